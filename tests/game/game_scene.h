// A whole game on a stepped clock, for tests of the game rules.
//
//   GameScene game;        // services in a fresh temp data folder
//   game.OnFirstActive();  // shared state reset, the main scene built, Load()
//   game.Advance(60);      // frames of 1/60 s
//   game.Restart();        // a new process on the same data folder
//
// Resources are the shipped ones; tests may register extra templates before OnFirstActive().
#pragma once
#include <stdexcept>
#include <string>

#include "content/game_content.h"
#include "engine/app.h"
#include "engine/component.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/ui/widgets.h"
#include "game/core/ui_manager.h"
#include "tests/game/scene_fixture.h"

namespace testing_support {

class GameScene : public SceneFixture {
 public:
  explicit GameScene(engine::Platform platform = engine::Platform::Desktop)
      : SceneFixture(/*seed=*/1, /*frameSeconds=*/1.0f / 60, platform) {}

  // What a normal start does: the main scene with every template, then its creation and
  // first-active calls.
  void OnFirstActive() {
    OpenScene();
    content::RegisterTemplates(resources);
    content::BuildMainScene(*scene);
    scene->Load();
  }

  // The process ends (settings persisted) and a new one starts on the same data folder.
  void Restart() {
    EndProcess();
    OnFirstActive();
  }

  // A press and release over the object at `path`, as the player's finger would do it.
  void Tap(const std::string& path) {
    const engine::Rect r = Find(path).worldRect();
    const engine::Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
    scene->input().QueuePointer(engine::PointerAction::Down, at);
    Step(1);
    scene->input().QueuePointer(engine::PointerAction::Up, at);
    Step(1);
  }
  // Opens the function menu, waits for its entries to slide out and taps `entry`.
  void TapMenuEntry(const std::string& entry) {
    Tap("BtnFunction/Dropdown");
    Advance(0.4);
    Tap("BtnFunction/Template/Viewport/Content/" + entry);
  }

  game::UIManager& ui() { return *scene->FindComponent<game::UIManager>(true); }
  engine::Object& Find(const std::string& path) {
    engine::Object* o = scene->Find(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  std::string TextOf(const std::string& path) { return Find(path).Get<engine::Text>()->text(); }
};

}  // namespace testing_support
