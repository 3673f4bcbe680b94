// breakthrough: the star panel of one hero class ("Attribute/breakthrough" of the class's
// attribute panel), where Holy Stones buy star ranks 0..35 from stage 100 on.
//
// A rank raises the class's base damage through the star table's bonus and opens the
// class's third, fourth and fifth skills at ranks 6, 18 and 30 (swordsmen::Unlock). Ranks
// come in tiers of six: a tier lights up to five small stars in its colour, and the sixth
// step ("Advance") starts the next tier. Every upgrade pays back a stone reward that an
// advertisement doubles.
//
// Lifecycle:
//   OnCreate()        the rank (stored key "5".."9", the number in `ismen`) and the stones;
//                     listens for watched advertisements (GameState::doubledRewardDue)
//   OnFirstActive()   children bound, buttons wired, tier frame, stars, refreshShow
//   OnFrame()         refreshShow on every 30th frame
// The doubled reward is paid in the frame after its advertisement has paid out, by the
// panel that asked for it; one that arrives with no panel asking pays nothing.
//
// Children, bound by the names of game/core/hero_panel_names.h: the stones' bar with its
// text, the upgrade button (it opens the confirmation in the scene) and the grey one, each
// with a label, the confirmation's text (what an upgrade costs and pays back) and yes, and
// the reward dialog with its amount and its two ways to take it. The tier frame `kuang`,
// the dot `remind` and the five stars `starlist` are set by the scene.
#pragma once
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/report_once.h"
#include "engine/ui/widgets.h"
#include "game/core/game_state.h"
#include "game/core/tables.h"

namespace game {

class breakthrough : public engine::Component {
  ENGINE_COMPONENT(breakthrough)

 public:
  int ismen = 5;  // stored key of this class's rank: class index + 5 (scene)
  engine::Ref<engine::Slider> sliderBar;
  engine::Ref<engine::Button> levelStarBtn;
  engine::Ref<engine::Text> stoneNumberTxt;
  engine::Ref<engine::Button> blackBtn;
  engine::Ref<engine::Button> trueUpstar;
  engine::Ref<engine::Object> rewardPanel;
  engine::Ref<engine::Button> advertisingTrue, advertisingFalse;
  int LevelStar = 0;                                 // star rank 0..35
  engine::Ref<engine::Image> kuang;                  // tier frame (scene)
  engine::Ref<engine::Object> remind;                // dot while an upgrade is affordable (scene)
  int stoneNumber = 0;                               // the stones as last shown
  std::vector<engine::Ref<engine::Image>> starlist;  // the five small stars (scene)

  void OnCreate() override;
  void OnFirstActive() override;
  void OnFrame() override;

  // Stone text, slider and buttons.
  void refreshShow();
  // The upgrade, on "UpPanel/true".
  void UpStarOnClick();
  // The grey button's answer: why no rank can be bought now (the stage or the stones).
  void blackBtnOnClick();
  // The reward dialog: twice the stones through an advertisement, or the plain reward.
  void advertisingTrueOnClick();
  void advertisingFalseOnClick();
  // Erases every stored setting. Kept for maintainers; no control of the game is bound to it.
  void OnClickaaaaaaaaaaaaa();

  void DescribeFields(engine::FieldList& out) const override;

 private:
  // The game this component reads every frame, looked up once.
  GameState& state() const { return state_.Of(*this); }
  mutable KeptState state_;
  bool HasClassKey() const;
  int StoredRank() const;
  // Frame and lit stars in the colour of the record for `rank`.
  void ShowTier(int rank);
  // Stone text and slider only.
  void ShowStones();
  // The reward of the rank just reached (record LevelStar - 1), times `times`.
  void PayReward(int times);
  // The reward dialog of the rank just reached; it is stored as open (keys::StarRewardOpen)
  // until paid, so a game stopped before the player takes it shows it again.
  void ShowReward();
  bool RewardLeftOpen() const;
  // Twice the reward, once its advertisement has been watched, if this panel asked for it.
  void PayDoubledReward();
  void ReportOnce(const std::string& text);

  // What the confirmation costs and pays, for the current rank.
  void ShowOffer(const HeroUpStar* record);

  engine::Ref<engine::Text> rewardText_;  // "rewardPanel/Text"
  engine::Ref<engine::Text> offerText_;   // "UpPanel/Text"
  engine::ReportOnce errors_;
  engine::Subscription doubledDue_;
};

}  // namespace game
