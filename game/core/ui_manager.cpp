#include "game/core/ui_manager.h"

#include "engine/app.h"
#include "engine/check.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "game/core/field_values.h"
#include "game/core/game_rules.h"
#include "game/core/manager_services.h"
#include "game/core/names.h"
#include "game/core/save_code.h"
#include "game/core/settings_keys.h"
#include "game/core/table_loader.h"

namespace game {

namespace {

constexpr float kTreasureBoxInterval = 180;   // scaled seconds between two boxes
constexpr float kAutosaveInterval = 60;       // scaled seconds between two autosaves
constexpr double kAutosaveWallInterval = 30;  // and wall seconds at least (60 at double speed)
constexpr float kDayCheckWindow = 15;         // scaled seconds of one day-change window
constexpr float kDayCheckFirstSample = 3;     // the window's first sample is taken this early

// The VIP panel's status on the child "ImgVIP", or null (and an error line).
VipStatus* VipPanel(engine::Object& owner) {
  VipStatus* vip = FindVipStatus(owner);
  ENGINE_CHECK(owner.scene().log(), vip,
               "UIManager: no VIP panel on \"" + owner.path() + "/" + objects::kVipPanel + "\"");
  return vip;
}

// The service I on the manager's own object, or null (and an error line naming `what`).
template <class I>
I* Service(engine::Object& owner, const char* what) {
  I* service = FindImplementation<I>(&owner);
  ENGINE_CHECK(owner.scene().log(), service, std::string("UIManager: no ") + what + " on \"" + owner.path() + "\"");
  return service;
}

// The rebirth count dialog on the child "ImgZhuanSheng", or null (and an error line).
RebirthCountDialog* RebirthDialog(engine::Object& owner) {
  RebirthCountDialog* dialog = FindRebirthCountDialog(owner);
  if (!dialog)
    owner.scene().log().Error("UIManager: no ZhuanShengLayer on \"" + owner.path() + "/" +
                              objects::kRebirthCountDialog + "\"");
  return dialog;
}

}  // namespace

UIManager* UIManager::instance(engine::Scene& scene) {
  return StateOf(scene).shared.Find<UIManager>(scene, FirstActive<UIManager>);
}

// ---- Creation ------------------------------------------------------------------------------

void UIManager::OnCreate() {
  RegisterInstanceFields();
  goldShown_ = state().wallet.changed.Subscribe([this](Money gold) { ShowGold(gold); });
  stageSaved_ = state().stageCleared.Subscribe([this](int) { SaveByJson(); });
  placeSaved_ = state().heroPlaced.Subscribe([this](int) { SaveByJson(); });

  // The screen stays on while the game runs.
  scene().app().SetNeverSleep(true);
  // VIP panel (ends hidden).
  if (VipStatus* vip = VipPanel(object())) vip->ISVIP();
  // Rebirth count dialog (ends hidden).
  if (RebirthCountDialog* rebirth = RebirthDialog(object())) rebirth->SetText();
  // Save file, before the tables: loading reads none of them.
  LoadByJson();
  // The seven data tables; broken data stops the start with a DataError.
  LoadAllTables(scene().resources(), state().UIManager, &scene().log());
  state().tablesLoaded.Notify();
  // Boost timers from stored settings.
  RestoreBoosts();
}

// ---- First active --------------------------------------------------------------------------

void UIManager::OnFirstActive() {
  IsOneLevel = 1;
  state().UIManager.upGradeLevel = 1;
  // The two toggles of the hero panel.
  engine::Ref<UIManager> self(this);
  if (upgradeBtn)
    upgradeBtn->onClick.AddListener([self] {
      if (self) self->upgradeBtnOnclick();
    });
  state().UIManager.IsAutomatic = false;
  if (SkillsReleaseBtn)
    SkillsReleaseBtn->onClick.AddListener([self] {
      if (self) self->SkillsReleaseOnClick();
    });
  // The first run starts the offline clock; later runs keep the stored moment.
  if (!keys::Exists(scene().prefs(), keys::OfflineTime)) StoreOfflineTimeNow();
  ChangeSprice();
  ChangeLevelImg();
  ShowGold(state().wallet.Gold);
  if (auto* slots = Service<HeroSlotsService>(object(), "hero slots")) slots->HeroUpNumber(*this);
  OfflineGold();
  ImgBgController();
  if (auto* dots = Service<AchievementDotsService>(object(), "achievement dots")) dots->AchievementsReached(*this);
  if (AdBridge* sdk = FindAdBridge(scene())) {
    sdk->testRewardLoad();
    sdk->LogEvent("enter_main_scene");
  } else {
    scene().log().Error(std::string("UIManager: no advertisement bridge on an active \"") + objects::kAdBridge + "\"");
  }
  time_now1 = time_storage = scene().clock().Now();
  // A start that a loaded save code asked for says so.
  if (TakeSaveCodeLoaded()) PromptTxt("Save code loaded!");
}

// ---- Every frame ---------------------------------------------------------------------------

void UIManager::OnFrame() {
  const engine::Time& t = time();

  // A treasure box every 180 seconds of game time, whether or not the last one is taken.
  Time_control += t.delta;
  if (Time_control > kTreasureBoxInterval) {
    if (engine::Object* canvas = scene().Find(objects::kCanvas))
      scene().Spawn(templates::kTreasureBox, canvas);
    else
      scene().log().Error(std::string("UIManager: no \"") + objects::kCanvas + "\" for the treasure box");
    Time_control = 0;
  }
  // Background for the current stage.
  ImgBgController();
  // Any press closes the skill description.
  if (scene().input().pointerDown() && SkillShow) SkillShow->SetActive(false);
  // The toggles unlock with the stage.
  if (state().UIManager.CheckPoint >= rules::kAutomaticStage && SkillsReleaseBtn)
    if (engine::Object* cover = releaseLock_.Find(SkillsReleaseBtn->object(), "bg")) cover->SetActive(false);
  if (state().UIManager.CheckPoint >= rules::kMultiplierStage && upgradeBtn)
    if (engine::Object* cover = upgradeLock_.Find(upgradeBtn->object(), "bg")) cover->SetActive(false);
  // Boosts and their cooldowns.
  CountDownBoosts();
  // Prompt banner.
  PromptCountdown();
  // Hero-upgrade banner.
  HeroUpCountdown();
  // The phone's back key saves and ends the game.
  if (scene().app().platform() == engine::Platform::Android && scene().input().keyDown(engine::Key::Back)) {
    SaveByJson();
    StoreOfflineTimeNow();
    scene().app().Quit();
  }
  // Autosave. The stage clears, purchases and focus losses save on their own; this one also
  // waits for the wall clock, which a fast-forward leaves behind. The offline time goes
  // first, so that the settings written with the save hold it.
  refreshTime -= t.delta;
  const double wall = scene().app().wallSeconds();
  if (refreshTime <= 0 && wall - lastAutosaveWall_ >= kAutosaveWallInterval) {
    refreshTime = kAutosaveInterval;
    lastAutosaveWall_ = wall;
    StoreOfflineTimeNow();
    SaveByJson();
  }
  // Calendar day change while the game runs.
  CheckDayChange();
  // While the progress cannot be written or kept, a banner says so.
  if (engine::Object* banner = saveFailure_.Find(object(), "SaveFailBanner")) {
    const bool failing = scene().prefs().persistFailed() || !scene().app().storageError().empty();
    if (banner->ownActive() != failing) banner->SetActive(failing);
  }
}

void UIManager::CheckDayChange() {
  // Two samples per window: one from its first 3 seconds, one from its end. A date that
  // moved forward between them expires VIP.
  timecontrol += time().delta;
  time_storage = scene().clock().Now();
  if (timecontrol < kDayCheckFirstSample) time_now1 = time_storage;
  if (timecontrol > kDayCheckWindow) {
    if (time_storage.dayNumber() >= time_now1.dayNumber() + 1)
      if (VipStatus* vip = VipPanel(object())) vip->VIPexpire();
    timecontrol = 0;
  }
}

// ---- Forwarded to the services on the manager's object ---------------------------------------

void UIManager::MoreGoldOnClick(bool IsTwice) {
  if (auto* b = Service<BoostService>(object(), "boost timers")) b->GrantBoost(1, IsTwice);
}
void UIManager::AttackSpeedOnClick(bool IsTwice) {
  if (auto* b = Service<BoostService>(object(), "boost timers")) b->GrantBoost(2, IsTwice);
}
void UIManager::AttackOnClick(bool IsTwice) {
  if (auto* b = Service<BoostService>(object(), "boost timers")) b->GrantBoost(3, IsTwice);
}
void UIManager::RestoreBoosts() {
  if (auto* b = Service<BoostService>(object(), "boost timers")) b->RestoreBoosts();
}
void UIManager::CountDownBoosts() {
  // Every frame: a scene without boosts (a test's small scene) stays quiet here.
  // A copied manager brings the original's cache along: it only counts on its own object.
  if (BoostService* boosts = boosts_.Find(object())) boosts->CountDownBoosts();
}

void UIManager::ChangeSprice() {
  if (auto* slots = Service<HeroSlotsService>(object(), "hero slots")) slots->ChangeSprice(*this);
}
void UIManager::upgradeBtnOnclick() {
  if (auto* toggles = Service<SkillToggleService>(object(), "skill toggles")) toggles->upgradeBtnOnclick(*this);
}
void UIManager::SkillsReleaseOnClick() {
  if (auto* toggles = Service<SkillToggleService>(object(), "skill toggles")) toggles->SkillsReleaseOnClick(*this);
}

std::vector<engine::Object*> UIManager::FieldPositions() const {
  auto* heroes = Service<FieldHeroSaveService>(object(), "field hero save");
  return heroes ? heroes->FieldPositions(*this) : std::vector<engine::Object*>{};
}
bool UIManager::ReadFieldHero(engine::Object& model, Allhero& out) const {
  auto* heroes = Service<FieldHeroSaveService>(object(), "field hero save");
  return heroes && heroes->ReadFieldHero(*this, model, out);
}
void UIManager::ApplyFieldHero(engine::Object& model, const Allhero& entry) {
  if (auto* heroes = Service<FieldHeroSaveService>(object(), "field hero save"))
    heroes->ApplyFieldHero(*this, model, entry);
}

// ---- Focus and quitting ----------------------------------------------------------------------

void UIManager::OnFocusChanged(bool focused) {
  if (focused) {
    OfflineGold();
  } else {
    SaveByJson();
    StoreOfflineTimeNow();
  }
}

void UIManager::SaveGame() {
  scene().app().Quit();
  SaveByJson();
}

void UIManager::StoreOfflineTimeNow() { keys::StoreOfflineTime(scene().prefs(), scene().clock().Now()); }

// ---- Inspection ------------------------------------------------------------------------------

const std::vector<MemberField<UIManager>>& UIManager::Fields() {
  // The shared rows are the fields other components use; the driver reads and sets them
  // through the current instance. The others are the manager's own timers and banner state.
  static const std::vector<MemberField<UIManager>> table = {
      {"UIManager.threeBuffChase", &UIManager::threeBuffChase, true},
      {"UIManager.lx", &UIManager::lx, true},
      {"UIManager.ts1", &UIManager::ts1, true},
      {"UIManager.Box_index", &UIManager::Box_index, true},
      {"UIManager.ZhanShengTimes", &UIManager::ZhanShengTimes, true},
      {"UIManager.pinZhiTimes", &UIManager::pinZhiTimes, true},
      {"UIManager.IsOneLevel", &UIManager::IsOneLevel, true},
      {"UIManager.heroUpNumberTimer", &UIManager::heroUpNumberTimer, true},
      {"UIManager.IsheroUp", &UIManager::IsheroUp, true},
      {"UIManager.Time_control", &UIManager::Time_control},
      {"UIManager.refreshTime", &UIManager::refreshTime},
      {"UIManager.timecontrol", &UIManager::timecontrol},
      {"UIManager.PromptImgTime", &UIManager::PromptImgTime},
      {"UIManager.IsPromptImg", &UIManager::IsPromptImg},
  };
  return table;
}

void UIManager::RegisterInstanceFields() {
  RegisterSharedMembers(
      Fields(), +[](engine::Scene& scene) { return scene.FindComponent<UIManager>(); });
}

void UIManager::DescribeFields(engine::FieldList& out) const { DescribeMembers(*this, Fields(), out); }

}  // namespace game
