#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "engine/ref.h"
#include "engine/slab.h"

namespace {

// Tokens across several slabs, half of them let go and their blocks handed out again: each
// watcher must still see exactly its own token's fate.
TEST(LifeTokenSlab, ReusedBlocksKeepEveryWatcherRight) {
  constexpr int kTokens = 700;  // more than one slab
  std::vector<std::shared_ptr<engine::LifeToken>> tokens;
  std::vector<std::weak_ptr<engine::LifeToken>> watchers;
  std::set<const void*> seen;
  for (int i = 0; i < kTokens; ++i) {
    tokens.push_back(engine::NewLifeToken());
    watchers.push_back(tokens.back());
    seen.insert(tokens.back().get());
  }
  EXPECT_EQ(seen.size(), static_cast<size_t>(kTokens));

  for (int i = 0; i < kTokens; i += 2) tokens[i].reset();
  // With the watchers of the dead ones gone too, their blocks come free for newcomers.
  std::vector<std::weak_ptr<engine::LifeToken>> kept;
  for (int i = 1; i < kTokens; i += 2) kept.push_back(watchers[i]);
  std::vector<std::weak_ptr<engine::LifeToken>> deadWatchers;
  deadWatchers.push_back(watchers[0]);  // one dead token still watched: its block stays taken
  watchers.clear();

  std::vector<std::shared_ptr<engine::LifeToken>> newcomers;
  for (int i = 0; i < kTokens; ++i) newcomers.push_back(engine::NewLifeToken());

  EXPECT_TRUE(deadWatchers[0].expired());
  for (size_t i = 0; i < kept.size(); ++i) EXPECT_FALSE(kept[i].expired()) << i;
  std::set<const void*> live;
  for (int i = 1; i < kTokens; i += 2) live.insert(tokens[i].get());
  for (auto& t : newcomers) live.insert(t.get());
  EXPECT_EQ(live.size(), kept.size() + newcomers.size());  // no block handed out twice

  for (int i = 1; i < kTokens; i += 2) tokens[i].reset();
  for (size_t i = 0; i < kept.size(); ++i) EXPECT_TRUE(kept[i].expired()) << i;
}

// Every size up to and past the pooled range, each block filled to its last byte, some freed
// and taken again in between: a block smaller than asked for, or one handed out twice,
// shows as another block's bytes overwritten.
TEST(SizedSlab, EveryBlockHoldsItsWholeSizeAlone) {
  struct Block {
    unsigned char* p;
    std::size_t size;
    unsigned char fill;
  };
  std::vector<Block> blocks;
  const auto take = [&](std::size_t size) {
    auto* p = static_cast<unsigned char*>(engine::TakeSized(size));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % engine::kSizedSlabStep, 0u) << size;
    const auto fill = static_cast<unsigned char>(blocks.size() * 7 + 1);
    std::memset(p, fill, size);
    blocks.push_back({p, size, fill});
  };
  for (int round = 0; round < 3; ++round)
    for (std::size_t size = 1; size <= engine::kSizedSlabMax + 40; size += 5) take(size);
  for (size_t i = 0; i < blocks.size(); i += 3) engine::GiveSized(blocks[i].p, blocks[i].size);
  std::vector<Block> kept;
  for (size_t i = 0; i < blocks.size(); ++i)
    if (i % 3 != 0) kept.push_back(blocks[i]);
  blocks = kept;
  for (std::size_t size = 1; size <= engine::kSizedSlabMax + 40; size += 5) take(size);

  for (const Block& b : blocks) {
    for (std::size_t i = 0; i < b.size; ++i)
      if (b.p[i] != b.fill) {
        ADD_FAILURE() << "a block of " << b.size << " bytes was overwritten at byte " << i;
        break;
      }
    engine::GiveSized(b.p, b.size);
  }
}

}  // namespace
