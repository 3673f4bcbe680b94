// UIManager: the game manager, the one long-lived controller of the main screen.
//
// It sits on the main screen's root object ("UIManager", under "Canvas") and orders the
// start-up, runs the per-frame housekeeping and saves when the application loses focus.
// It also owns the wallet and the shown numbers (wallet.cpp, display.cpp), the save file
// (save_file.cpp) and the entry points that other subsystems fill in (offline earnings,
// prices and slots, achievements, boosts, skill toggles; see "Filled in by other
// subsystems" below).
//
// Creation (OnCreate):
//   1. keep the screen awake        2. VIP panel ("ImgVIP")   3. rebirth dialog ("ImgZhuanSheng")
//   4. save file (LoadByJson)       5. the seven data tables  6. boost timers
// First active (Start):
//   1. IsOneLevel, upGradeLevel := 1   2. the two toggles' click handlers, IsAutomatic := false
//   3. "离线时间" when absent           4. prices, wave display, gold counter, slots, offline
//   earnings, background, red dots     5. first advertisement, "enter_main_scene"
// Every frame (Update): treasure box, background, skill popup, lock covers, boosts, prompt
//   banner, hero-upgrade banner, back key, autosave, day change.
#pragma once
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui/widgets.h"
#include "game/core/number_format.h"
#include "game/core/save_file.h"
#include "game/core/shared_state.h"

namespace game {

class UIManager : public engine::Component, public UIManagerShared {
  ENGINE_COMPONENT(UIManager)

 public:
  // ---- Shared instance ------------------------------------------------------------------
  // The live instance, else the first active UIManager of the game's scene, else null.
  static UIManager* instance();

  // ---- Scene references (set by the scene) ------------------------------------------------
  std::vector<engine::Ref<engine::Object>> HeroAttribute;  // hero panel rows, by class 0..4
  engine::Ref<engine::Object> GoldImg;                     // target of flying coins
  engine::Ref<engine::Text> GoldText;
  engine::Ref<engine::Text> AtteckTxt, AtteckSpeedTxt, MoreGoldTxt;  // boost timers; sibling "Image"
  engine::Ref<engine::Object> PromptImg;                             // prompt banner, child "Text"
  engine::Ref<engine::Object> SkillShow, Skillrelease;
  engine::Ref<engine::Object> HeroUp;       // hero-upgrade banner (an image)
  engine::Ref<engine::Object> offlineGold;  // offline earnings dialog
  engine::Ref<engine::Text> monsterlevel, nextmosterlevel;
  std::vector<engine::Ref<engine::Object>> levelimg;         // one marker per wave, ten
  engine::Ref<engine::Object> levelSlider;                   // slider + child text
  engine::Ref<engine::Object> RedCode;                       // red dot of the menu button
  engine::Ref<engine::Object> ZhuanSheng, Gems;              // rebirth count and stone dialogs
  engine::Ref<engine::Button> upgradeBtn, SkillsReleaseBtn;  // each with a lock cover "bg"
  engine::Ref<engine::Text> SwordSpriceTxt, ShoterApriceTxt, MageSpriceTxt, AlchemistTxt, AssassinTxt;

  // ---- Instance state other components use ------------------------------------------------
  int threeBuffChase = 0;       // pending reward code 1..9
  double lx = 0;                // offline gold last offered
  double ts1 = 0;               // seconds away measured by the last offer
  int Box_index = 0;            // treasure box reward kind: 0 gold, 1 stones
  int ZhanShengTimes = 0;       // total rebirths (AchievementsReached)
  int pinZhiTimes = 0;          // total star ranks (AchievementsReached)
  int IsOneLevel = 0;           // state of the purchase multiplier button
  float heroUpNumberTimer = 0;  // seconds the hero-upgrade banner has left
  bool IsheroUp = false;        // the hero-upgrade banner is showing

  // ---- Lifecycle --------------------------------------------------------------------------
  void OnCreate() override;
  void OnFirstActive() override;
  void OnFrame() override;
  void OnFocusChanged(bool focused) override;
  void DescribeFields(engine::FieldList& out) const override;

  // Quits and saves; for a control the scene may bind (nothing in the game calls it).
  void SaveGame();

  // ---- Wallet and display (wallet.cpp, display.cpp) --------------------------------------
  // The only way gold changes: a == 0 earns, anything else spends. No balance check, no
  // boost, no save; refreshes the gold counter.
  void MyGold(int a, double numbr);
  static std::string GoldShow(double goldNumber) { return game::GoldShow(goldNumber); }
  static std::string FormatTime(int totalSeconds) { return game::FormatTime(totalSeconds); }
  // Shows the prompt banner for 2 unscaled seconds; a new prompt replaces the text and
  // restarts the time.
  void PromptTxt(const std::string& str);
  // One frame of the breathing pulse (0.85 and 0.7 in turns of 1.1 s) on `Obj`.
  void Breathe(engine::Object& Obj);
  void ChangeLevelImg();   // wave markers, "n/10" and the slider, from WaveTime
  void ImgBgController();  // background sprite for the band of CheckPoint

  // ---- Save file (save_file.cpp) ----------------------------------------------------------
  Save CreatSaveGo() const;
  void SaveByJson();
  void LoadByJson();  // at creation only
  void SetGame(const Save& save);
  std::string saveFilePath() const;

  // ---- Filled in by other subsystems -------------------------------------------------------
  // Offline earnings (core/offline_gold.cpp).
  void OfflineGold();
  void GoldAddOnClick();
  void GaungGaoGoldOnClick();
  void GoldAddTwo();
  // True once per offer shown: the caller pays it (the bridge's single payment uses it too).
  bool TakeOfflineOffer();
  // Class prices, slot limit, hero-upgrade banner (progression/hero_slots.cpp).
  void ChangeSprice();
  void HeroUpNumber();
  void HeroUpPrompt(const std::string& aa);
  // Menu red dots (rewards/achievements_reached.cpp).
  void AchievementsReached();
  // Purchase multiplier and automatic-skill toggles (skills/skill_toggles.cpp).
  void upgradeBtnOnclick();
  void SkillsReleaseOnClick();
  // Timed boosts: free use (IsTwice false) or a watched advertisement (true); restored at
  // creation, counted down every frame (the BoostService on this object, skills/boost_timers.h).
  void MoreGoldOnClick(bool IsTwice);
  void AttackSpeedOnClick(bool IsTwice);
  void AttackOnClick(bool IsTwice);
  void RestoreBoosts();
  void CountDownBoosts();

 private:
  static engine::Ref<UIManager> _instance;

  void RegisterInstanceFields();
  void StoreOfflineTimeNow();
  void PromptCountdown();  // frame step 6 (display.cpp)
  void HeroUpCountdown();  // frame step 7
  void CheckDayChange();   // frame step 10
  // The field positions in order: the children of "Player" tagged "Pos".
  std::vector<engine::Object*> FieldPositions() const;
  // What the save file reads from and writes to a hero on the field and its class's panel
  // row (save_file.cpp).
  bool ReadFieldHero(engine::Object& model, Allhero& out) const;
  void ApplyFieldHero(engine::Object& model, const Allhero& entry);

  // Frame loop timers, in scaled seconds.
  float Time_control = 0;  // since the last treasure box
  float refreshTime = 60;  // until the next autosave
  float timecontrol = 0;   // into the current 15-second day-check window
  engine::DateTime time_storage{};
  engine::DateTime time_now1{};

  // The offline offer shown and not yet paid.
  bool offlineOfferOpen_ = false;

  // Prompt banner.
  float PromptImgTime = 0;
  bool IsPromptImg = false;

  // Breathing pulse, shared by every object passed to Breathe.
  float beginTime = 0;
  bool Breathe_In = true;
  bool Method_In = true;
  bool Breathe_Out = false;
  bool Method_Out = false;
};

}  // namespace game
