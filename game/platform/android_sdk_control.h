// AndroidSDKControl: the game's side of the advertisement and analytics bridge, on the
// scene object "Guanggao" (its first child's text widget shows short status lines).
//
// The bridge calls methods of the host (host_calls.h) with text arguments; the host answers
// later through adCallback (a load result) and ShowadCallback (a show result), each with one
// JSON text. `code` is the readiness state: 0 a rewarded advertisement is loaded, 77 nothing
// asked yet, 333 the last one was just used, negative a failed load.
//
// A show result pays only for the show that was asked for, and only when the result's own
// "code" says the advertisement was watched to the end (0). Failed loads are asked again,
// but no sooner than kReloadSpacing real seconds after the previous request.
#pragma once
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/ref.h"
#include "game/core/manager_services.h"
#include "game/platform/host_calls.h"

namespace game {

// The advertisement unit the game asks the host for; a scene value of the bridge.
inline constexpr const char* kRewardedAdUnitId = "heroline-rewarded-main";

// Implemented by a panel that shows its own refusal when no advertisement is ready (the
// achievement panel "achievementPanel(Clone)"); asked by testRewardShow(false).
class AdRefusalPrompt {
 public:
  virtual ~AdRefusalPrompt() = default;
  virtual void Prompt() = 0;
};

class AndroidSDKControl : public engine::Component, public AdBridge, public HostCallbackReceiver {
  ENGINE_COMPONENT(AndroidSDKControl)

 public:
  static constexpr const char* TAG = "KESTREL_WORKS_BRIDGE--> ";
  static constexpr float kReloadSpacing = 3;  // real seconds between two load requests after a failure

  // The scene's bridge: the one found last while it lives, else the component on the first
  // active object of `scene` named "Guanggao".
  static AndroidSDKControl* instance(engine::Scene& scene);

  // ---- Scene values and state -------------------------------------------------------------
  std::string rewardedAdUnitId = kRewardedAdUnitId;
  Host* javaObject = nullptr;  // the host, obtained at creation; null when there is none
  std::string interUnionId, rewardUnionId, bannerUnionId;
  int code = 77;

  // ---- Requests ---------------------------------------------------------------------------
  void testRewardLoad() override;
  void getRewardedAd(const std::string& adid);
  void testRewardShow(bool obj) override;
  void showRewardedAd(const std::string& unionId);
  void LogEvent(const std::string& eventName) override;
  void showText(const std::string& text);

  // ---- Host callbacks ---------------------------------------------------------------------
  void adCallback(const std::string& jsonString);
  void ShowadCallback(const std::string& jsonString);
  bool OnHostCallback(std::string_view method, const std::string& json) override;

  // ---- Lifecycle --------------------------------------------------------------------------
  void OnCreate() override;
  void OnFrame() override;
  void DescribeFields(engine::FieldList& out) const override;

 private:
  void Info(const std::string& text);
  void Error(const std::string& text);
  // A failed load asks again, paced by kReloadSpacing.
  void RequestReload();

  double lastLoadRequest_ = -1;  // real seconds since start of the last load request; -1 none
  bool reloadPending_ = false;   // a paced load request waits for its time
  bool showPending_ = false;     // a show was asked for and its result has not come
};

}  // namespace game
