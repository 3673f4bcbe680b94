// The kept child answers as Object::Find would, also after the child it kept went away,
// moved or was renamed.
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/scene.h"
#include "game/core/kept_child.h"

namespace {

using engine::Object;

// The members build on each other in the order they stand: the scene takes the log's address, and
// the objects need the scene. Both children are named "bg", so a search by that name answers with
// the one created first.
struct KeptChildTest : ::testing::Test {
  engine::Log log;
  engine::Scene scene{engine::Services{.log = &log}};
  Object* parent = scene.CreateObject("Panel");
  Object* first = scene.CreateObject("bg", parent);
  Object* second = scene.CreateObject("bg", parent);
  game::KeptChild kept;
  KeptChildTest() { log.SetEcho(false); }
};

TEST_F(KeptChildTest, LooksAgainOnceTheKeptChildIsNoLongerThatChild) {
  ASSERT_EQ(kept.Find(*parent, "bg"), first);

  // The kept pointer is still a live child of the panel here; only its name no longer fits, so the
  // name has to be checked on each call.
  first->SetName("cover");
  EXPECT_EQ(kept.Find(*parent, "bg"), second) << "renamed";

  first->SetName("bg");
  second->SetParent(nullptr);
  EXPECT_EQ(kept.Find(*parent, "bg"), first) << "moved away";

  Object* other = scene.CreateObject("Other");
  Object* otherBg = scene.CreateObject("bg", other);
  EXPECT_EQ(kept.Find(*other, "bg"), otherBg) << "asked under another parent";

  otherBg->Destroy();
  // A frame runs after Destroy so that the object has gone by the next question.
  scene.RunFrame(1.0f / 60);
  EXPECT_EQ(kept.Find(*other, "bg"), nullptr) << "destroyed";
  EXPECT_EQ(kept.Find(*parent, "bg"), first);
}

}  // namespace
