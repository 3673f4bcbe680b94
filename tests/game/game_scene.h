// A whole game on a stepped clock, for tests of the game rules.
//
//   GameScene game;        // services in a fresh temp data folder
//   game.OnFirstActive();  // shared state reset, the main scene built, Load()
//   game.Advance(60);      // frames of 1/60 s
//   game.Restart();        // a new process on the same data folder
//
// Resources are the shipped ones; tests may register extra templates before OnFirstActive().
#pragma once
#include <filesystem>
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
  // first-active calls. Unless the test asks for a first start, the player has played
  // before: a save file of a new game is in place, so the tutorial does not run.
  void OnFirstActive() {
    if (!firstStart && !std::filesystem::exists(savePath()))
      PutFile(savePath(), R"({"Gold":500.0,"CheckPoint":1,"allheroes":[]})");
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
  // Press at `from`, move in steps, release at `to`, as a finger drags.
  void Drag(engine::Vec2 from, engine::Vec2 to, int moves = 6) {
    scene->input().QueuePointer(engine::PointerAction::Down, from);
    Step(1);
    for (int i = 1; i <= moves; ++i) {
      scene->input().QueuePointer(engine::PointerAction::Move, from + (to - from) * (static_cast<float>(i) / moves));
      Step(1);
    }
    scene->input().QueuePointer(engine::PointerAction::Up, to);
    Step(2);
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

  // A start with no save file: the first one on this device, with the tutorial.
  bool firstStart = false;
};

}  // namespace testing_support
