// Templates of the interface, spawned by path at run time.
#include "content/scene/main_scene.h"
#include "content/scene/scene_kit.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "game/core/names.h"

namespace content {

using namespace kit;

void RegisterInterfaceTemplates(engine::Resources& resources) {
  // The treasure box the game manager spawns under "Canvas" every 180 s of game time; its
  // walk along the box path and its dialog come with the treasure box itself.
  resources.RegisterTemplate(game::templates::kTreasureBox, [](engine::Object& root) {
    root.SetSize({120, 108});
    root.Add<engine::Image>()->SetSprite(sprite::TreasureBox);
    root.Add<engine::Button>();
  });
}

}  // namespace content
