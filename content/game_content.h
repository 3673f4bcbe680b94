// The game's content: every template and the main scene, built in code.
//
// Start-up of any mode (window, headless, automation, tests) goes:
//   content::RegisterTemplates(resources);   // a new scene is a new game: no state to reset
//   content::BuildMainScene(scene);
//   scene.Load();   // may throw game::DataError for broken data tables
#pragma once
#include <string>

namespace engine {
class Object;
class Resources;
class Scene;
}  // namespace engine

namespace content {

// The shipped resources folder: "resources" next to the running binary when present,
// else the source tree's content/resources.
std::string ShippedResourcesFolder(const std::string& executablePath);

void RegisterTemplates(engine::Resources& resources);
void BuildMainScene(engine::Scene& scene);

// The services the game manager hands its work to (game/core/manager_services.h) that have
// no object of their own: boost timers, prices and slots, the saved field heroes, skill
// toggles, achievement dots, and the keeper of a doubled achievement claim whose row has
// gone. They go on the manager's object, after its UIManager; the main scene does this, and
// so does a test scene that builds its own manager.
void AddManagerServices(engine::Object& managerObject);

}  // namespace content
