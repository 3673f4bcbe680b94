// Animation triggers: recorded for headless checks, played as poses, back to rest after.
#include <gtest/gtest.h>

#include "engine/animator.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/ui/widgets.h"

using namespace engine;

namespace {

struct AnimatorTest : ::testing::Test {
  Log log;
  Scene scene{Services{.log = &log}};
  Object* obj = scene.CreateObject("Look");
  Animator* anim = nullptr;
  AnimatorTest() {
    log.SetEcho(false);
    AnimatorController c;
    c.clips["Attack"] = {0.2f, {{0, {0, 0}}, {0.5f, {20, 0}}, {1, {0, 0}}}, false};
    c.clips["Death"] = {0.2f, {{0, {}, {1, 1}, 0}, {1, {}, {1, 1}, 90}}, true};
    Animator::RegisterController("test/look", c);
    obj->SetLocalPosition({100, 100});
    obj->Add<Image>();
    anim = obj->Add<Animator>();
    anim->SetController("test/look");
    scene.Load();
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 0.05f) scene.RunFrame(0.05f);
  }
};

TEST_F(AnimatorTest, ClipMovesThenReturnsToRest) {
  anim->SetTrigger("Attack");
  scene.RunFrame(0.05f);
  scene.RunFrame(0.05f);
  EXPECT_NEAR(obj->localPosition().x, 120, 0.01) << "halfway through: the lunge";
  Run(0.3f);
  EXPECT_EQ(obj->localPosition(), (Vec2{100, 100}));
  EXPECT_EQ(anim->playing(), "");
}

TEST_F(AnimatorTest, HeldPoseStaysAndEveryTriggerIsRecorded) {
  anim->SetTrigger("ByAttack");  // not in the controller: recorded, nothing plays
  anim->SetTrigger("Death");
  Run(0.5f);
  EXPECT_NEAR(obj->rotation(), 90, 0.01);
  EXPECT_EQ(anim->triggers(), (std::vector<std::string>{"ByAttack", "Death"}));
}

// The history drops its oldest names once full; asking for it midway must not freeze it.
TEST_F(AnimatorTest, HistoryKeepsTheLatestTriggersInOrder) {
  const auto names = [](int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i < to; ++i) out.push_back("t" + std::to_string(i));
    return out;
  };
  const int full = static_cast<int>(Animator::kHistory);
  for (int i = 0; i < full - 1; ++i) anim->SetTrigger("t" + std::to_string(i));
  EXPECT_EQ(anim->triggers(), names(0, full - 1));
  for (int i = full - 1; i < full + 5; ++i) anim->SetTrigger("t" + std::to_string(i));
  EXPECT_EQ(anim->triggers(), names(5, full + 5));
  anim->SetTrigger("Death");
  std::vector<std::string> latest = names(6, full + 5);
  latest.push_back("Death");
  EXPECT_EQ(anim->triggers(), latest);
}

// Animators remember the controller they found; one registered or replaced later still counts.
TEST_F(AnimatorTest, ControllersRegisteredLaterAreFound) {
  anim->SetController("test/later");
  anim->SetTrigger("Attack");
  scene.RunFrame(0.05f);
  EXPECT_EQ(anim->playing(), "") << "no such controller yet";

  AnimatorController later;
  later.clips["Attack"] = {0.2f, {{0, {0, 0}}, {1, {0, 40}}}, false};
  Animator::RegisterController("test/later", later);
  anim->SetTrigger("Attack");
  scene.RunFrame(0.1f);
  EXPECT_NEAR(obj->localPosition().y, 120, 0.01);

  // Replaced mid-clip by a controller without that clip: back to rest.
  Animator::RegisterController("test/later", AnimatorController{});
  scene.RunFrame(0.05f);
  EXPECT_EQ(anim->playing(), "");
  EXPECT_EQ(obj->localPosition(), (Vec2{100, 100}));
}

}  // namespace
