/*
 * Looks for the advertisement bridge, passing over same-named objects that are inactive or have no
 * implementation, until one has it.
 */
#include "game/core/manager_services.h"

#include "engine/scene.h"
#include "game/core/names.h"

namespace game {

AdBridge* FindAdBridge(engine::Scene& scene) {
  for (engine::Object* o : scene.FindAllByName(objects::kAdBridge))
    if (o->activeInTree())
      if (AdBridge* bridge = FindImplementation<AdBridge>(o)) return bridge;
  return nullptr;
}

}  // namespace game
