#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "engine/ref.h"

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

}  // namespace
