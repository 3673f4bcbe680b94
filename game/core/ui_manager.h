// UIManager: the game manager, the one long-lived controller of the main screen.
//
// It sits on the main screen's root object ("UIManager", under "Canvas") and orders the
// start-up, runs the per-frame housekeeping and saves when the application loses focus.
//
// Creation (OnCreate): keep the screen awake, set up the VIP panel ("ImgVIP") and the
//   rebirth dialog ("ImgZhuanSheng"), read the save file, load the seven data tables,
//   restore the boost timers.
// First active (OnFirstActive): purchase multiplier 1, the two toggles' click handlers,
//   "离线时间" when absent; then prices, wave display, gold counter, slots, offline
//   earnings, background, red dots; last the first advertisement and "enter_main_scene".
// Every frame (OnFrame): treasure box, background, skill popup, lock covers, boosts,
//   prompt banner, hero-upgrade banner, back key, autosave, day change, and the banner
//   "SaveFailBanner" while the progress cannot be written.
//
// The manager's own work is defined in three files of this folder, one per concern, since
// each reads on its own and the save file also has a text form of its own: ui_manager.cpp
// (start-up, frame loop, focus, inspection), display.cpp (the wallet and everything shown:
// gold counter, banners, wave progress, background) and save_file.cpp (the save file). The
// offline offer is a unit of its own next door (offline_earnings.h). Work that belongs to
// the subsystems above core runs in their own units, found through the interfaces of
// game/core/manager_services.h; the entry points below only forward to them.
#pragma once
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/tween.h"
#include "engine/ui/widgets.h"
#include "game/core/field_values.h"
#include "game/core/game_state.h"
#include "game/core/kept_lookup.h"
#include "game/core/money.h"
#include "game/core/number_format.h"
#include "game/core/offline_earnings.h"
#include "game/core/reward_code.h"
#include "game/core/save_file.h"

namespace game {

class BoostService;

class UIManager : public engine::Component {
  ENGINE_COMPONENT(UIManager)

 public:
  // ---- Shared instance ------------------------------------------------------------------
  // The scene's game manager: the one found last while it lives, else the first active
  // UIManager of `scene`, else null.
  static UIManager* instance(engine::Scene& scene);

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
  // What the advertisement asked for pays (the driver's 0..9).
  RewardCode threeBuffChase = RewardCode::None;
  Money lx = 0;                 // offline gold last offered
  double ts1 = 0;               // seconds away measured by the last offer
  int Box_index = 0;            // treasure box reward kind: 0 gold, 1 stones
  int ZhanShengTimes = 0;       // total rebirths (rewards/achievement_dots.h)
  int pinZhiTimes = 0;          // total star ranks (rewards/achievement_dots.h)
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

  // ---- Wallet and display (display.cpp) ---------------------------------------------------
  static std::string GoldShow(double goldNumber) { return game::GoldShow(goldNumber); }
  static std::string FormatTime(int totalSeconds) { return game::FormatTime(totalSeconds); }
  // Shows the prompt banner for 2 unscaled seconds; a new prompt replaces the text and
  // restarts the time.
  void PromptTxt(const std::string& str);
  // The breathing pulse on `Obj`, called every frame it should breathe: it eases to 0.85
  // of its size in 1.1 s, then swings between 0.7 and 0.85 in turns of 1.1 s. One pulse at
  // a time: a call for another object moves it there.
  void Breathe(engine::Object& Obj);
  void ChangeLevelImg();   // wave markers, "n/10" and the slider, from WaveTime
  void ImgBgController();  // background sprite for the band of CheckPoint
  // Slides the hero-upgrade banner in with the sprite "heroUp/<aa>" for 2 unscaled seconds.
  void HeroUpPrompt(const std::string& aa);
  // The skill description popup with `str` in its child "Text", and the hint shown when a
  // class's first skill opens; both pop in (0.8 of their size, then an elastic punch). Any
  // press closes the description (frame loop); the hint is closed by the scene.
  void SkillShowOnClick(const std::string& str);
  void SkillreleaseClick();

  // ---- Save file (save_file.cpp) ----------------------------------------------------------
  Save CreatSaveGo() const;
  void SaveByJson();
  void LoadByJson();  // at creation only
  void SetGame(const Save& save);
  std::string saveFilePath() const;

  // ---- Offline earnings (offline_earnings.h) ----------------------------------------------
  void OfflineGold() { offline_.OfflineGold(); }
  void GoldAddOnClick() { offline_.GoldAddOnClick(); }
  void GaungGaoGoldOnClick() { offline_.GaungGaoGoldOnClick(); }
  void GoldAddTwo() { offline_.GoldAddTwo(); }
  bool TakeOfflineOffer() { return offline_.TakeOfflineOffer(); }

  // ---- Forwarded to the services on this object (manager_services.h) --------------------
  void ChangeSprice();          // class prices (progression/hero_slots.h)
  void upgradeBtnOnclick();     // purchase multiplier (skills/skill_toggles.h)
  void SkillsReleaseOnClick();  // automatic skills (skills/skill_toggles.h)
  // Timed boosts: free use (IsTwice false) or a watched advertisement (true)
  // (skills/boost_timers.h).
  void MoreGoldOnClick(bool IsTwice);
  void AttackSpeedOnClick(bool IsTwice);
  void AttackOnClick(bool IsTwice);

 private:
  // The game this component reads every frame, looked up once.
  GameState& state() const { return state_.Of(*this); }
  mutable KeptState state_;
  // The manager's fields as the driver names them (ui_manager.cpp).
  static const std::vector<MemberField<UIManager>>& Fields();
  void RegisterInstanceFields();
  void StoreOfflineTimeNow();
  void ShowGold(Money gold);  // the gold counter, on every change of the wallet
  engine::Subscription goldShown_;
  engine::Subscription stageSaved_;  // every stage clear is saved at once
  engine::Subscription placeSaved_;  // and every placement
  void PromptCountdown();            // hides the prompt banner when its time is up (display.cpp)
  void HeroUpCountdown();            // parks the hero-upgrade banner when its time is up (display.cpp)
  void CheckDayChange();             // a new calendar day while the game runs expires VIP
  // The boost timers at creation and every frame (skills/boost_timers.h).
  void RestoreBoosts();
  void CountDownBoosts();
  // The manager's component that counts the boosts down, found once.
  KeptImplementation<BoostService> boosts_;
  // Children the frame loop asks for every frame: the stage background and the lock covers
  // of the two toggles.
  KeptChild imgBg_, upgradeLock_, releaseLock_;
  // The banner "SaveFailBanner", shown while saving fails.
  KeptChild saveFailure_;
  // What the save file keeps of the heroes on the field (progression/field_hero_save.h).
  std::vector<engine::Object*> FieldPositions() const;
  bool ReadFieldHero(engine::Object& model, Allhero& out) const;
  void ApplyFieldHero(engine::Object& model, const Allhero& entry);
  // The save file and its twin as this game last read or wrote them (save_file.cpp).
  KnownSaveFiles saveFiles_;

  // Frame loop timers, in scaled seconds.
  float Time_control = 0;  // since the last treasure box
  float refreshTime = 60;  // until the next autosave
  // Wall seconds of the last autosave: a fast-forward runs many autosave intervals of game
  // time in one wall second, and the disk needs none of them in between.
  double lastAutosaveWall_ = -1e300;
  float timecontrol = 0;  // into the current 15-second day-check window
  engine::DateTime time_storage{};
  engine::DateTime time_now1{};

  // Prompt banner.
  float PromptImgTime = 0;
  bool IsPromptImg = false;

  // The breathing pulse: the object it runs on, and its endless swing.
  engine::Ref<engine::Object> breathing_;
  engine::TweenHandle breath_;

  OfflineEarnings offline_{*this};
};

}  // namespace game
