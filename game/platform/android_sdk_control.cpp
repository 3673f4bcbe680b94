/*
 * Asks the host for rewarded advertisements, shows them and pays once the host reports the result.
 * testRewardLoad sends the request, adCallback keeps the answer in `code` and, on success, the
 * matching id; testRewardShow passes that id on only while `code` is 0, and ShowadCallback settles
 * the show and loads the next one. Failed loads come round again through RequestReload and
 * OnFrame, which share lastLoadRequest_ and reloadPending_. With no host, requests are logged and
 * dropped.
 */
#include "game/platform/android_sdk_control.h"

#include "engine/json_reader.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/ui/widgets.h"
#include "game/core/game_state.h"
#include "game/core/names.h"
#include "game/core/ui_manager.h"
#include "game/platform/host_result.h"
#include "game/platform/reward_dispatch.h"

namespace game {

namespace {

// The host's text goes into log lines and the status text; a runaway one is cut short
// (at a character boundary) so it cannot flood either.
std::string Shortened(const std::string& text) { return engine::Excerpt(text, 300); }

}  // namespace

AndroidSDKControl* AndroidSDKControl::instance(engine::Scene& scene) {
  return StateOf(scene).shared.Find<AndroidSDKControl>(scene, [](engine::Scene& s) -> AndroidSDKControl* {
    // The name alone does not settle it: inactive objects and ones without the component are
    // passed over and the search goes on.
    for (engine::Object* o : s.FindAllByName(objects::kAdBridge))
      if (o->activeInTree())
        if (auto* bridge = o->Get<AndroidSDKControl>()) return bridge;
    return nullptr;
  });
}

void AndroidSDKControl::Info(const std::string& text) { scene().log().Info(Shortened(text)); }
void AndroidSDKControl::Error(const std::string& text) { scene().log().Error(Shortened(text)); }

// ---- Lifecycle ---------------------------------------------------------------------------------

void AndroidSDKControl::OnCreate() {
  Info(std::string(TAG) + "start");
  // The host pointer is read only here, so a host installed after this point goes unnoticed.
  javaObject = HostOf(scene());
  if (javaObject) javaObject->Call("setLumenObjectName", {object().name()});
}

void AndroidSDKControl::OnFrame() {
  if (!reloadPending_) return;
  if (time().realElapsed - lastLoadRequest_ < kReloadSpacing) return;
  // Cleared before the attempt, because getRewardedAd returns early without a host and would leave
  // the flag set, repeating the attempt every frame.
  reloadPending_ = false;
  testRewardLoad();
}

// ---- Requests ----------------------------------------------------------------------------------

void AndroidSDKControl::testRewardLoad() {
  Info("开始加载广告");
  getRewardedAd(rewardedAdUnitId);
  showText("testRewardLoad call");
}

void AndroidSDKControl::getRewardedAd(const std::string& adid) {
  if (!javaObject) {
    Info(std::string(TAG) + "getRewardedAd javaObject null");
    return;
  }
  // This request takes the place of a waiting one, and the spacing is counted from it.
  lastLoadRequest_ = time().realElapsed;
  reloadPending_ = false;
  javaObject->Call("getRewardedAd", {"adCallback", "getRewardedAd", adid});
}

void AndroidSDKControl::testRewardShow(bool obj) {
  if (code == 0) {
    showRewardedAd(rewardUnionId);
    showText("testRewardShow call");
    return;
  }
  UIManager* ui = UIManager::instance(scene());
  // With `obj` false the refusal goes to the achievement panel; a panel that takes it ends the
  // call here, before the offline payout below.
  if (!obj) {
    engine::Object* panel = scene().Find(templates::kAchievementPanelCopy);
    if (auto* prompt = FindImplementation<AdRefusalPrompt>(panel)) {
      prompt->Prompt();
      return;
    }
    // No achievement panel to tell it: the main prompt says it instead.
  }
  if (!ui) return;
  ui->PromptTxt("Ad loading, please try again later!");
  // The offline double still pays the single amount when no advertisement is ready.
  if (ui->threeBuffChase == RewardCode::OfflineDouble && ui->TakeOfflineOffer()) {
    // The condition above tries TakeOfflineOffer only when the offline double was the reward asked
    // for, so other refusals leave the offer untouched.
    StateOf(*ui).wallet.Earn(ui->lx);
    ui->SaveByJson();  // with the offline time it was counted up to, at once
  }
}

void AndroidSDKControl::showRewardedAd(const std::string& unionId) {
  Error("广告显示");
  if (!javaObject) {
    Info(std::string(TAG) + "showRewardedAd javaObject null");
    return;
  }
  // Set before the call, so that a result arriving during it already counts.
  showPending_ = true;
  javaObject->Call("showRewardedAd", {"ShowadCallback", "showRewardedAd", unionId});
}

void AndroidSDKControl::LogEvent(const std::string& eventName) {
  if (!javaObject) {
    Info(std::string(TAG) + "LogEvent javaObject null");
    return;
  }
  javaObject->Call("logEvent", {eventName});
}

void AndroidSDKControl::showText(const std::string& text) {
  // child(0) needs at least one child, so a bridge without a status object shows nothing.
  if (object().childCount() == 0) return;
  if (auto* status = object().child(0)->Get<engine::Text>()) status->SetText(Shortened(text));
}

// ---- Host callbacks ----------------------------------------------------------------------------

void AndroidSDKControl::adCallback(const std::string& jsonString) {
  const HostResult result = ParseHostResult(jsonString);
  if (!result.code) {
    // Unreadable: counts as a failed load, so the bridge keeps asking (paced).
    Error(std::string(TAG) + "adCallback unreadable (" + result.error + "): " + engine::Excerpt(jsonString));
    code = -1;
    RequestReload();
    showText(jsonString);
    return;
  }
  code = *result.code;
  // Every code but 0 is a failure and is asked again. The switch only picks a log line, so -4 is
  // retried too, without a line of its own.
  if (code != 0) {
    RequestReload();
    switch (code) {
      case -2:
        Error("未初始化广告" + std::to_string(code));
        break;
      case -3:
        Error("广告初始化请求太频繁，建议请求间隔3秒以上。" + std::to_string(code));
        break;
      case -5:
        Error("广告未加载成功" + std::to_string(code));
        break;
      case -6:
        Error("传入广告对象错误" + std::to_string(code));
        break;
      default:
        break;
    }
    showText(jsonString);
    Info(std::string(TAG) + "adCallback result: " + jsonString);
    return;
  }
  // A successful load cancels a retry still waiting from an earlier failure.
  reloadPending_ = false;
  Info("广告加载完成");
  // The payload decides which id is replaced; an unknown one leaves all three as they were.
  if (result.payload == "getInterstitial") {
    interUnionId = result.unionId;
  } else if (result.payload == "getRewardedAd") {
    rewardUnionId = result.unionId;
  } else if (result.payload == "getBannerAd") {
    bannerUnionId = result.unionId;
  }
  Info(std::string(TAG) + "adCallback unionId: " + result.unionId);
  Info(std::string(TAG) + "adCallback result: " + jsonString);
}

void AndroidSDKControl::ShowadCallback(const std::string& jsonString) {
  const HostResult result = ParseHostResult(jsonString);
  // Every branch below clears the flag, so one show settles once: if code 0 arrives twice, the
  // first pays and the second lands here.
  if (!showPending_) {
    Error(std::string(TAG) + "ShowadCallback with no advertisement shown; nothing paid: " + jsonString);
  } else if (!result.code) {
    showPending_ = false;
    Error(std::string(TAG) + "ShowadCallback unreadable (" + result.error +
          "); nothing paid: " + engine::Excerpt(jsonString));
  } else if (*result.code == 0) {
    showPending_ = false;
    if (UIManager* ui = UIManager::instance(scene())) ThreeBuffOnclick(*ui);
    testRewardLoad();
    // Stays nonzero until the next successful adCallback, so testRewardShow refuses instead of
    // showing the used advertisement again.
    code = 333;
  } else if (*result.code == -1) {
    showPending_ = false;
    if (UIManager* ui = UIManager::instance(scene()))
      ui->PromptTxt("You can only get the reward if you finish watching the Ad.");
  } else {
    showPending_ = false;
  }
  showText(jsonString);
  Info(std::string(TAG) + "adCallback result: " + jsonString);
}

// True means the method exists, not that its text was readable; bad JSON is dealt with inside the
// callback.
bool AndroidSDKControl::OnHostCallback(std::string_view method, const std::string& json) {
  if (method == "adCallback") {
    adCallback(json);
    return true;
  }
  if (method == "ShowadCallback") {
    ShowadCallback(json);
    return true;
  }
  return false;
}

void AndroidSDKControl::RequestReload() {
  // Before any request the value is -1 and the load goes out at once. After a request at 10 s, a
  // failure at 11 s only sets the flag and OnFrame asks from 13 s on, while a failure at 14 s asks
  // immediately.
  if (lastLoadRequest_ < 0 || time().realElapsed - lastLoadRequest_ >= kReloadSpacing)
    testRewardLoad();
  else
    reloadPending_ = true;
}

void AndroidSDKControl::DescribeFields(engine::FieldList& out) const {
  out.Add("AndroidSDKControl.code", code);
  out.Add("AndroidSDKControl.rewardUnionId", rewardUnionId);
  out.Add("AndroidSDKControl.interUnionId", interUnionId);
  out.Add("AndroidSDKControl.bannerUnionId", bannerUnionId);
  out.Add("AndroidSDKControl.hasHost", javaObject != nullptr);
}

}  // namespace game
