/*
 * Keeps one host pointer per scene in the scene's shared state; it is null until SetHost stores
 * one.
 */
#include "game/platform/host_calls.h"

#include "game/core/game_state.h"

namespace game {

namespace {

struct HostSlot {
  Host* host = nullptr;
};

}  // namespace

Host* HostOf(engine::Scene& scene) { return StateOf(scene).shared.Own<HostSlot>().host; }
void SetHost(engine::Scene& scene, Host* host) { StateOf(scene).shared.Own<HostSlot>().host = host; }

}  // namespace game
