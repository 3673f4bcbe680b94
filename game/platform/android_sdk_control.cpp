#include "game/platform/android_sdk_control.h"

#include "engine/scene.h"
#include "game/core/shared_instance.h"

namespace game {

engine::Ref<AndroidSDKControl> AndroidSDKControl::_instance;

AndroidSDKControl* AndroidSDKControl::instance() {
  if (AndroidSDKControl* live = _instance.get()) return live;
  _instance = nullptr;
  if (engine::Scene* scene = LookupScene())
    for (engine::Object* o : scene->FindAllByName("Guanggao"))
      if (o->activeInTree()) {
        _instance.Reset(o->Get<AndroidSDKControl>());
        break;
      }
  return _instance.get();
}

// The host calls ("getRewardedAd", "showRewardedAd", "logEvent"), the readiness code and
// the status texts belong to the bridge; these entry points exist so that the game
// manager's start-up can already make its calls.
void AndroidSDKControl::testRewardLoad() {}
void AndroidSDKControl::LogEvent(const std::string& /*eventName*/) {}
void AndroidSDKControl::testRewardShow(bool /*obj*/) {}

bool AndroidSDKControl::OnHostCallback(std::string_view /*method*/, const std::string& /*json*/) { return false; }

}  // namespace game
