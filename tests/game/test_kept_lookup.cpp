// The kept lookups answer as the searches they stand for would, also after what they kept
// went away, moved or was renamed, or the scene was handed a new game.
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/scene.h"
#include "game/core/game_state.h"
#include "game/core/kept_lookup.h"

namespace {

using engine::Object;

// Member order matters: the log is built before the scene that takes its address, and the scene
// before the objects it creates. Two children share the name "bg", so a search has a runner-up
// whenever the first stops matching.
struct KeptChildTest : ::testing::Test {
  engine::Log log;
  engine::Scene scene{engine::Services{.log = &log}};
  Object* parent = scene.CreateObject("Panel");
  Object* first = scene.CreateObject("bg", parent);
  Object* second = scene.CreateObject("bg", parent);
  game::KeptChild kept;
  KeptChildTest() { log.SetEcho(false); }
};

// One KeptChild serves every step, so each question is asked while it still holds the previous
// answer. With a fresh one per step the checks would pass without testing any staleness.
TEST_F(KeptChildTest, LooksAgainOnceTheKeptChildIsNoLongerThatChild) {
  ASSERT_EQ(kept.Find(*parent, "bg"), first);

  first->SetName("cover");
  EXPECT_EQ(kept.Find(*parent, "bg"), second) << "renamed";

  first->SetName("bg");
  // The kept answer at this point is the second child. Moving it away leaves the first as the only
  // "bg" under the panel.
  second->SetParent(nullptr);
  EXPECT_EQ(kept.Find(*parent, "bg"), first) << "moved away";

  Object* other = scene.CreateObject("Other");
  Object* otherBg = scene.CreateObject("bg", other);
  EXPECT_EQ(kept.Find(*other, "bg"), otherBg) << "asked under another parent";

  // A frame runs between the destruction and the next lookup, so nothing is tested about the
  // answer in between.
  otherBg->Destroy();
  scene.RunFrame(1.0f / 60);
  EXPECT_EQ(kept.Find(*other, "bg"), nullptr) << "destroyed";
  EXPECT_EQ(kept.Find(*parent, "bg"), first);
}

struct Service {
  virtual ~Service() = default;
};
struct Provider : engine::Component, Service {
  ENGINE_COMPONENT(Provider)
};

TEST_F(KeptChildTest, KeptImplementationLooksAgainOnceItsComponentIsGone) {
  game::KeptImplementation<Service> service;
  EXPECT_EQ(service.Find(*parent), nullptr);
  Provider* provider = parent->Add<Provider>();
  EXPECT_EQ(service.Find(*parent), provider) << "none is not kept";

  Provider* otherProvider = first->Add<Provider>();
  EXPECT_EQ(service.Find(*first), otherProvider) << "asked on another object";

  // With two providers on one object the kept one must still win; once it is destroyed, this one
  // is the only match left.
  Provider* later = parent->Add<Provider>();
  ASSERT_EQ(service.Find(*parent), provider) << "the first stays the first";
  parent->DestroyComponent(*provider);
  scene.RunFrame(1.0f / 60);
  EXPECT_EQ(service.Find(*parent), later) << "destroyed";
}

struct Reader : engine::Component {
  ENGINE_COMPONENT(Reader)
};

TEST_F(KeptChildTest, KeptStateFollowsTheSceneToANewGame) {
  auto* reader = parent->Add<Reader>();
  game::KeptState kept;
  game::StateOf(scene).UIManager.CheckPoint = 5;
  ASSERT_EQ(kept.Of(*reader).UIManager.CheckPoint, 5);

  auto next = std::make_unique<game::GameState>();
  next->UIManager.CheckPoint = 9;
  // The address is taken before the move, because the unique_ptr is empty afterwards.
  game::GameState* nextState = next.get();
  scene.SetModel(std::move(next));  // the first game ends here
  EXPECT_EQ(&kept.Of(*reader), nextState);
  EXPECT_EQ(kept.Of(*reader).UIManager.CheckPoint, 9);
}

}  // namespace
