// A whole game whose advertisement host is a recorder: the test reads the host calls and
// plays the host's answers.
//
//   AdScene g;
//   g.OnFirstActive();
//   g.LoadAd("u1");                 // the host reports a loaded rewarded advertisement
//   g.WatchAd(game::RewardCode::OfflineDouble);  // asked for, shown, and watched to the end
#pragma once
#include <string>
#include <vector>

#include "game/core/game_state.h"
#include "game/platform/android_sdk_control.h"
#include "game/platform/host_calls.h"
#include "tests/game/game_scene.h"

namespace testing_support {

class AdScene : public GameScene {
 public:
  AdScene() { sceneHost = &host; }
  // The scene goes before the host it talks to.
  ~AdScene() { scene.reset(); }

  game::AndroidSDKControl& bridge() { return *Find("Guanggao").Get<game::AndroidSDKControl>(); }

  // The calls of one host method, in order.
  std::vector<game::HostCall> Calls(const std::string& method) const {
    std::vector<game::HostCall> out;
    for (const auto& c : host.calls())
      if (c.method == method) out.push_back(c);
    return out;
  }
  size_t CallCount(const std::string& method) const { return Calls(method).size(); }

  void LoadAd(const std::string& unionId) {
    bridge().OnHostCallback("adCallback", R"({"code":"0","payload":"getRewardedAd","unionId":")" + unionId + "\"}");
  }
  void ShowResult(const std::string& json) { bridge().OnHostCallback("ShowadCallback", json); }
  // A loaded advertisement, asked for with `code` and watched to the end.
  void WatchAd(game::RewardCode code, bool obj = true) {
    LoadAd("u" + std::to_string(++loads_));
    ui().threeBuffChase = code;
    bridge().testRewardShow(obj);
    ShowResult(R"({"code":0})");
  }
  std::string prompt() { return TextOf("PromptImg/Text"); }

  game::HostCallRecorder host;

 private:
  int loads_ = 0;
};

}  // namespace testing_support
