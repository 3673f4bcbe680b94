// AndroidSDKControl: the game's side of the advertisement and analytics bridge, on the
// scene object "Guanggao".
//
// For now it only takes the calls the game manager makes at start-up: the host calls, the
// callbacks and the reward dispatch come with the bridge itself. Until then the three entry
// points below do nothing and record nothing.
#pragma once
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/ref.h"
#include "game/platform/host_calls.h"

namespace game {

class AndroidSDKControl : public engine::Component, public HostCallbackReceiver {
  ENGINE_COMPONENT(AndroidSDKControl)

 public:
  // The live instance, else the component on the first active object named "Guanggao".
  static AndroidSDKControl* instance();

  // Asks the host for a rewarded advertisement. Not wired to the host yet.
  void testRewardLoad();
  // Records an analytics event with the host. Not wired to the host yet.
  void LogEvent(const std::string& eventName);
  // Every advertisement request goes through here. Not wired to the host yet.
  void testRewardShow(bool obj);

  // No callback method exists yet, so every callback is refused.
  bool OnHostCallback(std::string_view method, const std::string& json) override;

 private:
  static engine::Ref<AndroidSDKControl> _instance;
};

}  // namespace game
