#include "app/autoplay.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>
#include <type_traits>

#include "app/automation_inspect.h"
#include "content/scene/ad_overlay.h"
#include "engine/files.h"
#include "engine/headless/headless_runner.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "game/battle/hero.h"
#include "game/battle/player_controller.h"
#include "game/core/game_rules.h"
#include "game/core/game_state.h"
#include "game/core/hero_panel_names.h"
#include "game/core/names.h"
#include "game/core/settings_keys.h"
#include "game/core/ui_manager.h"
#include "game/progression/hero_formulas.h"
#include "game/progression/panel_helpers.h"
#include "game/progression/swordsmen.h"
#include "game/progression/talent_rows.h"
#include "game/progression/ugui_drag.h"
#include "game/rewards/item_achievement.h"
#include "game/rewards/newbie_guide.h"

namespace app {

using nlohmann::json;

namespace {

constexpr int kClasses = 5;
constexpr int kPurchasesPerLook = 40;  // a player taps a while, then watches again
constexpr long long kFramesPerLook = 60;
constexpr int kDialogPopFrames = 24;  // 0.4 s: a pop-up dialog has settled
constexpr double kDay = 24 * 60 * 60;
// A full rebirth must bring its hero back within this much play.
constexpr double kFullRebirthPayback = AutoplayRecord::kIncomeWindowSeconds;
constexpr double kSaveForFirstRebirth = 50;
constexpr int kAdvertisementsForVip = 5;  // watched in a day, they make the player VIP for it

namespace obj = game::objects;
namespace attr = game::objects::attribute;
namespace tpl = game::templates;
using game::objects::Path;

std::string Panel(int heroClass) { return obj::AttributePanelName(heroClass); }
std::string Portrait(int heroClass) { return obj::HeroRowName(heroClass); }
// The star panel of a class's attribute panel.
std::string StarPanel(int heroClass) { return Path({Panel(heroClass), attr::kSkillPage, attr::kStarPanel}); }

// The paths the autoplayer looks for and taps, made once from the names the scene is built
// under. A path's first name is found anywhere in the scene (Scene::Find).
struct ScenePaths {
  std::string adOverlay = content::kAdOverlayName;
  std::string adClose = Path({content::kAdOverlayName, content::kAdOverlayClose});
  std::string guide = obj::kNewbieGuide;
  std::string guideShade = Path({obj::kNewbieGuide, obj::kGuideShade});
  std::string guideMarker = obj::kGuideMarker;
  std::string guideTarget = obj::FieldPositionName(game::NewbieGuide::kTargetPosition);
  std::string boxDialog = obj::kTreasureBoxDialog;
  std::string box = tpl::kTreasureBoxCopy;
  std::string boxConfirm = Path({obj::kTreasureBoxDialog, obj::kBoxConfirm});
  std::string boxClose = Path({obj::kTreasureBoxDialog, obj::kBoxClose});
  std::string menuDot = Path({obj::kFunctionMenu, obj::kMenuClosedFace, obj::kMenuClosedDot});
  std::string menuClosed = Path({obj::kFunctionMenu, obj::kMenuClosedFace});
  std::string menuOpen = Path({obj::kFunctionMenu, obj::kMenuOpenFace});
  std::string achievementsEntry = obj::kAchievementsEntry;
  std::string achievements = tpl::kAchievementPanelCopy;
  std::string achievementRows = Path({tpl::kAchievementList, tpl::kAchievementRows});
  std::string claim = Path({tpl::kItemUnclaimed, tpl::kItemClaim});
  std::string claimDouble = Path({tpl::kItemUnclaimed, tpl::kItemClaimDouble});
  std::string offline = obj::kOfflineGold;
  std::string offlineTake = Path({obj::kOfflineGold, obj::kOfflineGoldTake});
  std::string offlineTakeMore = Path({obj::kOfflineGold, obj::kOfflineGoldTakeMore});
  std::string stones = obj::kStoneDialog;
  std::string stonesTake = Path({obj::kStoneDialog, obj::kStoneTake});
  std::string stonesTakeMore = Path({obj::kStoneDialog, obj::kStoneTakeMore});
  std::string firstOffer = tpl::kFirstOfferName;
  std::string laterOffer = tpl::kAdvertisingPanel2Copy;
  std::string autoSkill = obj::kAutoSkillButton;
  std::string multiplier = obj::kMultiplierButton;
  std::string rebirthCount = obj::kRebirthCountDialog;
  std::string rebirthCountDown = Path({obj::kRebirthCountDialog, obj::kRebirthCountDown});
  std::string rebirthConfirm = Path({obj::kRebirthCountDialog, obj::kRebirthConfirm});
  std::string rebirthExit = Path({obj::kRebirthCountDialog, obj::kRebirthExit});
};

const ScenePaths& Paths() {
  static const ScenePaths paths;
  return paths;
}

// The boosts on the bar: its button, the stage that unlocks it and its seconds left.
// Its free use is ready when the cooldown the offer shows is over.
struct Boost {
  const char* button;  // on the boost bar
  int unlockStage;
  float game::UIManagerState::*secondsLeft;
  const char* cooldownKey;
};
const Boost kBoosts[] = {
    {obj::kAttackSpeedButton, 5, &game::UIManagerState::AttackSpeedCutTimr, "time2"},
    {obj::kMoreGoldButton, 15, &game::UIManagerState::MoreGoldTimr, "time1"},
    {obj::kAttackButton, 25, &game::UIManagerState::AttackCutTimr, "time3"},
};

double ClassPrice(const game::GameState& state, int heroClass) {
  const double prices[kClasses] = {state.UIManager.SwordSprice, state.UIManager.ShoterAprice,
                                   state.UIManager.MageSprice, state.UIManager.AlchemistSprice,
                                   state.UIManager.AssassinSprice};
  return prices[heroClass];
}

int ClassLevel(const game::GameState& state, int heroClass) {
  const int levels[kClasses] = {state.PlayerController.SwordTop, state.PlayerController.ShoterTop,
                                state.PlayerController.MageTop, state.PlayerController.AlchemistTop,
                                state.PlayerController.AssassinTop};
  return levels[heroClass];
}

game::swordsmen* HeroPanel(engine::Scene& scene, int heroClass) {
  game::UIManager* ui = game::UIManager::instance(scene);
  if (!ui || heroClass >= static_cast<int>(ui->HeroAttribute.size()) || !ui->HeroAttribute[heroClass]) return nullptr;
  return ui->HeroAttribute[heroClass]->Get<game::swordsmen>();
}

int& TalentLevel(game::swordsmen& panel, int row) {
  int* levels[game::kTalentCount] = {&panel.damage, &panel.PctDamage, &panel.crit, &panel.PctCrit, &panel.PctSkill};
  return *levels[row];
}

bool FullyUpgraded(game::swordsmen& panel) {
  if (panel.level < game::rules::kTopLevel) return false;
  for (int row = 0; row < game::kTalentCount; ++row)
    if (TalentLevel(panel, row) < game::kMaxTalentLevel) return false;
  return true;
}

}  // namespace

const char* IncomeName(Income source) {
  static const char* const names[] = {"waves", "boxes", "offline", "achievements", "rewards"};
  return names[static_cast<int>(source)];
}

// ---- The record ---------------------------------------------------------------------------

void AutoplayRecord::NoteIdle(double play) {
  const double idle = play - lastProgress_;
  if (idle > longestIdle_) {
    longestIdle_ = idle;
    longestIdleAt_ = lastProgress_;
    longestIdleStage_ = maxStage_;
  }
  if (maxStage_ < 100) longestIdleBefore100_ = std::max(longestIdleBefore100_, idle);
}

void AutoplayRecord::Progress(double play) {
  NoteIdle(play);
  lastProgress_ = play;
}

void AutoplayRecord::Look(double time, const Screen& now) {
  const double play = PlayTime(time);
  lastLook_ = time;
  if (looked_) {
    // The waves paid whatever the balance gained beyond what the other sources paid and
    // what was spent. A few frames of wave gold during a reward's taps go to the reward.
    double waves = now.gold - last_.gold + spentSinceLook_;
    for (int s = 0; s < kSources; ++s) {
      waves -= earnedSinceLook_[s];
      gold_[s] += earnedSinceLook_[s];
      stones_[s] += stonesSinceLook_[s];
      earnedSinceLook_[s] = 0;
      stonesSinceLook_[s] = 0;
    }
    gold_[static_cast<int>(Income::Waves)] += std::max(0.0, waves);
  }
  spentSinceLook_ = 0;
  last_ = now;
  looked_ = true;
  if (now.stage > maxStage_) {
    if (maxStage_ > 0) Progress(play);
    for (int s = maxStage_ + 1; s <= now.stage; ++s) stageTimes_.emplace(s, time);
    lastPurchase_ = play;
    maxStage_ = now.stage;
    for (Rebirth& r : fullRebirths_)
      if (!r.pastAt && maxStage_ > r.stage) r.pastAt = play;
    if (!sittings_.empty()) sittings_.back().stageAtEnd = maxStage_;
  }
  if (now.rebirths > 0 && !firstRebirth_) firstRebirth_ = time;
  if (now.starRanks > 0 && !firstStar_) firstStar_ = time;
  NoteIdle(play);
  if (!wall_ && play - lastPurchase_ >= kHardWallSeconds) wall_ = Wall{lastPurchase_, maxStage_};
  if (time >= nextSample_) {
    Sample sample{time, play, now, purchases_, ads_, {}, {}};
    std::copy(std::begin(gold_), std::end(gold_), sample.gold);
    std::copy(std::begin(stones_), std::end(stones_), sample.stones);
    samples_.push_back(sample);
    if (spool_ >= 0) Spool(sample);
    while (nextSample_ <= time) nextSample_ += kSampleEverySeconds;
  }
}

void AutoplayRecord::Acted(double time, const std::string& what, bool purchase) {
  ++actions_[what];
  const double play = PlayTime(time);
  Progress(play);
  if (purchase) {
    lastPurchase_ = play;
    ++purchases_;
    if (!sittings_.empty()) ++sittings_.back().purchases;
  }
}

void AutoplayRecord::Watched(double time) {
  Counted("advertisement");
  ++ads_;
  ++adsByDay_[static_cast<int>(std::floor(time / 86400))];
}

void AutoplayRecord::Earned(Income source, double gold, int stones) {
  earnedSinceLook_[static_cast<int>(source)] += std::max(0.0, gold);
  stonesSinceLook_[static_cast<int>(source)] += std::max(0, stones);
}

void AutoplayRecord::FullRebirth(double time, int heroClass, int stage) {
  fullRebirths_.push_back({time, PlayTime(time), heroClass, stage, std::nullopt});
}

void AutoplayRecord::SittingStarts(double time) {
  if (!sittings_.empty()) away_ += time - awaySince_;
  sittings_.push_back({time, time, maxStage_, maxStage_, 0});
}

void AutoplayRecord::SittingEnds(double time) {
  awaySince_ = time;
  if (!sittings_.empty()) {
    sittings_.back().end = time;
    sittings_.back().stageAtEnd = maxStage_;
  }
}

int AutoplayRecord::advertisementsOnDay(int day) const {
  const auto it = adsByDay_.find(day);
  return it == adsByDay_.end() ? 0 : it->second;
}

AutoplayRecord::~AutoplayRecord() {
  if (spool_ < 0) return;
  ::close(spool_);
  ::unlink(spoolPath_.c_str());
}

void AutoplayRecord::SpoolSamplesTo(const std::string& path) {
  if (spool_ >= 0 || !samples_.empty()) return;
  spool_ = engine::OpenScratch(path);
  spoolPath_ = path;
  if (spool_ < 0) StopSpooling("cannot be opened");
}

void AutoplayRecord::Spool(const Sample& sample) {
  static_assert(std::is_trivially_copyable_v<Sample>);
  if (!engine::WriteAll(spool_, {reinterpret_cast<const char*>(&sample), sizeof sample})) {
    StopSpooling("cannot be written");
    return;
  }
  ++spooled_;
  // IncomePerPlaySecond looks back to the last sample a whole window before the newest.
  while (samples_.size() > 1 && sample.play - samples_[1].play >= kIncomeWindowSeconds) samples_.pop_front();
}

void AutoplayRecord::StopSpooling(const char* why) {
  const int error = errno;
  if (spool_ >= 0) {
    // The samples the memory no longer holds come back from the file.
    std::deque<Sample> all;
    EachSample([&all](const Sample& x) { all.push_back(x); });
    if (!samples_.empty() && (all.empty() || all.back().time < samples_.back().time)) all.push_back(samples_.back());
    samples_ = std::move(all);
    ::close(spool_);
    ::unlink(spoolPath_.c_str());
    spool_ = -1;
  }
  std::fprintf(stderr, "heroline: the autoplay samples file %s %s (%s); the samples stay in memory\n",
               spoolPath_.c_str(), why, std::strerror(error));
}

// The samples in the order taken: from the spool when there is one, else from memory.
template <class F>
void AutoplayRecord::EachSample(F use) const {
  if (spool_ < 0) {
    for (const Sample& x : samples_) use(x);
    return;
  }
  Sample chunk[256];
  for (long long at = 0; at < spooled_;) {
    const long long want = std::min<long long>(spooled_ - at, std::size(chunk));
    const ssize_t n = ::pread(spool_, chunk, static_cast<size_t>(want) * sizeof(Sample),
                              static_cast<off_t>(at * static_cast<long long>(sizeof(Sample))));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    const long long got = n / static_cast<ssize_t>(sizeof(Sample));
    if (got == 0) break;
    for (long long k = 0; k < got; ++k) use(chunk[k]);
    at += got;
  }
}

double AutoplayRecord::IncomePerPlaySecond(double seconds) const {
  if (samples_.empty()) return 0;
  const Sample& now = samples_.back();
  const Sample* then = &samples_.front();
  for (auto it = samples_.rbegin(); it != samples_.rend(); ++it) {
    then = &*it;
    if (now.play - it->play >= seconds) break;
  }
  const double played = now.play - then->play;
  if (played <= 0) return 0;
  double earned = 0;
  for (int s = 0; s < kSources; ++s) earned += now.gold[s] - then->gold[s];
  return earned / played;
}

json AutoplayRecord::ToJson(const AutoplayHabits& habits) const {
  json stages = json::object();
  for (const auto& [stage, time] : stageTimes_) stages[std::to_string(stage)] = time;
  json columns = {"time",      "play",     "stage",     "gold",      "stones",
                  "nextPrice", "rebirths", "starRanks", "purchases", "advertisements"};
  for (int s = 0; s < kSources; ++s) columns.push_back(std::string("gold.") + IncomeName(static_cast<Income>(s)));
  for (int s = 0; s < kSources; ++s) columns.push_back(std::string("stones.") + IncomeName(static_cast<Income>(s)));
  json samples = json::array();
  EachSample([&samples](const Sample& x) {
    json row = {x.time,
                x.play,
                x.screen.stage,
                x.screen.gold,
                x.screen.stones,
                x.screen.nextPrice,
                x.screen.rebirths,
                x.screen.starRanks,
                x.purchases,
                x.ads};
    for (double g : x.gold) row.push_back(g);
    for (int st : x.stones) row.push_back(st);
    samples.push_back(std::move(row));
  });
  json sittings = json::array();
  for (const Sitting& s : sittings_)
    sittings.push_back({{"start", s.start},
                        {"end", s.end},
                        {"stageAtStart", s.stageAtStart},
                        {"stageAtEnd", s.stageAtEnd},
                        {"purchases", s.purchases}});
  json rebirths = json::array();
  for (const Rebirth& r : fullRebirths_)
    rebirths.push_back({{"time", r.time},
                        {"play", r.play},
                        {"heroClass", r.heroClass},
                        {"stage", r.stage},
                        {"pastAfter", r.pastAt ? json(*r.pastAt - r.play) : json(nullptr)}});
  json income = json::object(), stones = json::object();
  for (int s = 0; s < kSources; ++s) {
    income[IncomeName(static_cast<Income>(s))] = gold_[s];
    stones[IncomeName(static_cast<Income>(s))] = stones_[s];
  }
  json adsByDay = json::array();
  const int lastDay = adsByDay_.empty() ? -1 : adsByDay_.rbegin()->first;
  for (int d = 0; d <= lastDay; ++d) adsByDay.push_back(advertisementsOnDay(d));
  json wall = nullptr;
  if (wall_) wall = {{"since", wall_->play}, {"stage", wall_->stage}};
  double played = 0;
  for (const Sitting& s : sittings_) played += (s.end > s.start ? s.end : lastLook_) - s.start;
  return {{"player", habits.name},
          {"habits",
           {{"sittingsPerDay", habits.sittingsPerDay},
            {"sittingMinutes", habits.sittingMinutes},
            {"adsPerDay", habits.adsPerDay},
            {"fullRebirths", FullRebirthsName(habits.fullRebirths)}}},
          {"stage", maxStage_},
          {"stageTimes", std::move(stages)},
          {"firstRebirth", firstRebirth_ ? json(*firstRebirth_) : json(nullptr)},
          {"firstStarRank", firstStar_ ? json(*firstStar_) : json(nullptr)},
          {"playSeconds", played},
          {"longestIdle", {{"seconds", longestIdle_}, {"since", longestIdleAt_}, {"stage", longestIdleStage_}}},
          {"longestIdleBefore100", longestIdleBefore100_},
          {"hardWall", std::move(wall)},
          {"actions", actions_},
          {"advertisements", {{"total", ads_}, {"byDay", std::move(adsByDay)}}},
          {"income", {{"gold", std::move(income)}, {"stones", std::move(stones)}}},
          {"sittings", std::move(sittings)},
          {"fullRebirths", std::move(rebirths)},
          {"sampleColumns", std::move(columns)},
          {"samples", std::move(samples)}};
}

// ---- The hands ----------------------------------------------------------------------------

bool Hands::Frame() { return runner_.Step(1) == 1; }

void Hands::Wait(long long frames) { runner_.Step(frames); }

bool Hands::Tap(engine::Object* object) {
  if (!object || !object->activeInTree()) return false;
  return TapAt(CanvasCentre(*object));
}

bool Hands::TapAt(engine::Vec2 at) {
  scene_.input().QueuePointer(engine::PointerAction::Down, at);
  if (!Frame()) return false;
  scene_.input().QueuePointer(engine::PointerAction::Up, at);
  return Frame() && Frame();
}

bool Hands::Drag(engine::Object& from, engine::Object& to) {
  constexpr int kMoves = 4;
  const engine::Vec2 a = CanvasCentre(from), b = CanvasCentre(to);
  scene_.input().QueuePointer(engine::PointerAction::Down, a);
  if (!Frame()) return false;
  for (int i = 1; i <= kMoves; ++i) {
    scene_.input().QueuePointer(engine::PointerAction::Move, engine::Lerp(a, b, static_cast<float>(i) / kMoves));
    if (!Frame()) return false;
  }
  scene_.input().QueuePointer(engine::PointerAction::Up, b);
  return Frame();
}

// ---- The player ---------------------------------------------------------------------------

Autoplayer::Autoplayer(engine::Scene& scene, engine::HeadlessRunner& runner, engine::Prefs& prefs, engine::Clock& clock,
                       const AutoplayHabits& habits, AutoplayRecord& record)
    : scene_(scene),
      hands_(scene, runner),
      runner_(runner),
      prefs_(prefs),
      clock_(clock),
      habits_(habits),
      record_(record) {}

double Autoplayer::Now() const { return record_.Since(clock_.Now()); }

void Autoplayer::Acted(const std::string& what, bool purchase) { record_.Acted(Now(), what, purchase); }

template <class F>
bool Autoplayer::Earning(Income source, F act) {
  const double gold = game::StateOf(scene_).wallet.Gold;
  const int stones = Stones();
  const bool acted = act();
  record_.Earned(source, game::StateOf(scene_).wallet.Gold - gold, Stones() - stones);
  return acted;
}

bool Autoplayer::MayWatch() const {
  if (habits_.adsPerDay < 0) return true;
  const double now = Now();
  const int day = static_cast<int>(std::floor(now / kDay));
  int allowed = habits_.adsPerDay;
  if (habits_.sittingsPerDay > 0) {
    const double intoDay = now - day * kDay;
    const int sitting =
        std::min(habits_.sittingsPerDay - 1, static_cast<int>(intoDay / (kDay / habits_.sittingsPerDay)));
    allowed = (habits_.adsPerDay * (sitting + 1) + habits_.sittingsPerDay - 1) / habits_.sittingsPerDay;
  }
  return record_.advertisementsOnDay(day) < allowed;
}

// What the levels and talents cost to buy back after a full rebirth, against the gold the
// player has been earning per second of play (offline gold and rewards included), within
// the payback it accepts or the play it expects, whichever is shorter.
// The first rebirth of the Warrior and the Assassin shortens their attack interval to 0.33 s
// and 0.25 s, more than twice as fast at the top levels: a VIP player saves for it once
// the next purchases cost a fiftieth of it.
bool Autoplayer::FirstRebirthWanted(int heroClass) const {
  if (heroClass != 0 && heroClass != 4) return false;
  if (game::StateOf(scene_).UIManager.CheckPoint <= game::rules::kRebirthStage || !Placed(heroClass) ||
      Rebirths(heroClass) > 0)
    return false;
  if (game::keys::Get(prefs_, game::keys::VIP) != 1) return false;
  return game::RebirthPrice(0, 1) <= kSaveForFirstRebirth * NextPrice();
}

bool Autoplayer::SavingForRebirth() const { return FirstRebirthWanted(0) || FirstRebirthWanted(4); }

bool Autoplayer::FullRebirthPays(int heroClass) const {
  if (habits_.fullRebirths != FullRebirths::WhenTheyPay) return habits_.fullRebirths == FullRebirths::Always;
  // A VIP player buys rebirths with gold and keeps the levels: throwing them away for the
  // same rebirth is a loss (the balance report measures it so). A player whose budget
  // reaches the day's VIP is one, even before its first advertisements of the day.
  const bool vipEveryDay = habits_.adsPerDay < 0 || habits_.adsPerDay >= kAdvertisementsForVip;
  if (vipEveryDay || game::keys::Get(prefs_, game::keys::VIP) == 1) return false;
  const int rebirths = Rebirths(heroClass) + 1;
  double cost = 0;
  for (int level = 1; level < game::rules::kTopLevel; ++level) {
    const auto it = game::StateOf(scene_).UIManager.HeroLvelUpGold.find(level);
    if (it != game::StateOf(scene_).UIManager.HeroLvelUpGold.end())
      cost += game::LevelCharge(rebirths, it->second.gold);
  }
  for (const game::TalentRow& t : game::kTalentRows)
    for (int level = 1; level < game::kMaxTalentLevel; ++level)
      if (const game::SkillLevel* record = game::TalentRecord(game::StateOf(scene_), level))
        cost += game::TalentCharge(rebirths, record->*t.price, t.chargeDivisor);
  const double rate = record_.IncomePerPlaySecond(kFullRebirthPayback);
  const double horizon = std::min(kFullRebirthPayback, std::max(0.0, end_ - Now()) + playLeft_);
  return rate > 0 && cost / rate <= horizon;
}

void Autoplayer::Play(double seconds, double playLeft) {
  static constexpr Step kSteps[] = {
      &Autoplayer::FinishAdvertisement,
      &Autoplayer::FollowGuide,
      &Autoplayer::TakeOfflineGold,
      &Autoplayer::TakeRewards,
      &Autoplayer::OpenTreasureBox,
      &Autoplayer::ClaimAchievements,
      &Autoplayer::UseBoosts,
      &Autoplayer::ReleaseSkills,
      &Autoplayer::ChooseMultiplier,
      &Autoplayer::PlaceHeroes,
      &Autoplayer::BuyTalents,
      &Autoplayer::BuyLevels,
      &Autoplayer::Rebirth,
      &Autoplayer::BuyStarRanks,
  };
  const double end = Now() + seconds;
  end_ = end;
  playLeft_ = playLeft;
  while (Now() < end) {
    int rebirths = 0, ranks = 0;
    for (int c = 0; c < kClasses; ++c) {
      rebirths += Rebirths(c);
      ranks += StarRank(c);
    }
    record_.Look(Now(), {game::StateOf(scene_).UIManager.CheckPoint, game::StateOf(scene_).wallet.Gold, Stones(),
                         NextPrice(), rebirths, ranks});
    for (Step step : kSteps) {
      // An advertisement on screen, or the guide's dark cover, holds everything else back.
      const bool covers = step == &Autoplayer::FinishAdvertisement || step == &Autoplayer::FollowGuide;
      if ((this->*step)() && covers) break;
    }
    const long long left =
        engine::HeadlessRunner::FramesFor(std::max(0.0, end - Now()), engine::HeadlessRunner::kDefaultDt);
    if (left == 0) break;
    if (runner_.Step(std::min(kFramesPerLook, left)) == 0) break;
  }
}

// ---- What the player sees -------------------------------------------------------------------

int Autoplayer::Stones() const { return game::keys::Get(prefs_, game::keys::stone); }
int Autoplayer::Rebirths(int heroClass) const { return prefs_.GetInt(std::to_string(heroClass)); }
int Autoplayer::StarRank(int heroClass) const { return prefs_.GetInt(std::to_string(heroClass + 5)); }

bool Autoplayer::Placed(int heroClass) const {
  game::UIManager* ui = game::UIManager::instance(scene_);
  if (!ui || !ui->HeroAttribute[heroClass]) return false;
  const auto* drag = ui->HeroAttribute[heroClass]->Get<game::UGUIDrag>();
  return drag && drag->IsHeroUp;
}

engine::Object* Autoplayer::FieldHero(int heroClass) const {
  game::PlayerController* field = game::PlayerController::instance(scene_);
  if (!field) return nullptr;
  for (const auto& model : field->players) {
    const auto* h = model ? model->Get<game::hero>() : nullptr;
    if (h && h->IsMen == heroClass) return model->Find(tpl::kHeroBody);
  }
  return nullptr;
}

engine::Object* Autoplayer::FreePosition() const {
  game::PlayerController* field = game::PlayerController::instance(scene_);
  if (!field) return nullptr;
  for (const auto& pos : field->ShotPos)
    if (pos && pos->childCount() == 0) return pos.get();
  return nullptr;
}

double Autoplayer::LevelPrice(int heroClass) const {
  return ClassLevel(game::StateOf(scene_), heroClass) >= game::rules::kTopLevel
             ? std::numeric_limits<double>::infinity()
             : ClassPrice(game::StateOf(scene_), heroClass);
}

std::pair<int, double> Autoplayer::CheapestTalent(int heroClass) const {
  std::pair<int, double> best{-1, std::numeric_limits<double>::infinity()};
  game::swordsmen* panel = HeroPanel(scene_, heroClass);
  if (!panel) return best;
  for (int row = 0; row < game::kTalentCount; ++row) {
    const game::TalentRow& t = game::kTalentRows[row];
    const int talent = TalentLevel(*panel, row);
    if (panel->level < t.unlockLevel || talent >= game::kMaxTalentLevel) continue;
    const game::SkillLevel* record = game::TalentRecord(game::StateOf(scene_), talent);
    if (!record) continue;
    const double charge = game::TalentCharge(panel->reincarnate, record->*t.price, t.chargeDivisor);
    if (charge < best.second) best = {row, charge};
  }
  return best;
}

double Autoplayer::NextPrice() const {
  double best = std::numeric_limits<double>::infinity();
  int placed = 0;
  for (int c = 0; c < kClasses; ++c) placed += Placed(c);
  for (int c = 0; c < kClasses; ++c) {
    if (!Placed(c)) {
      if (placed < game::StateOf(scene_).UIManager.HeroUpnmber) best = std::min(best, game::rules::kPlacementFee);
      continue;
    }
    best = std::min({best, LevelPrice(c), CheapestTalent(c).second});
  }
  return std::isfinite(best) ? best : 0;
}

// Scene lookups walk the whole scene, so what was found is kept while it lives, and what
// was not is looked for again only once frames have run.
engine::Object* Autoplayer::Find(const std::string& path) {
  const long long frame = scene_.time().frameCount;
  auto it = seen_.find(path);
  if (it != seen_.end()) {
    if (engine::Object* o = it->second.object.get()) return o;
    if (it->second.missingAt == frame) return nullptr;
  }
  engine::Object* o = scene_.Find(path);
  seen_[path] = {engine::Ref<engine::Object>(o), o ? -1 : frame};
  return o;
}

bool Autoplayer::Shown(const std::string& path) {
  engine::Object* o = Find(path);
  return o && o->activeInTree();
}

// ---- Panels ---------------------------------------------------------------------------------

bool Autoplayer::OpenPanel(int heroClass) {
  if (Shown(Panel(heroClass))) return true;
  hands_.Tap(Find(Portrait(heroClass)));
  return Shown(Panel(heroClass));
}

void Autoplayer::ClosePanel(int heroClass) {
  if (Shown(Panel(heroClass))) hands_.Tap(Find(Path({Panel(heroClass), attr::kClose})));
}

// ---- The steps of the policy ----------------------------------------------------------------

// The simulated host's advertisement: watched to the end, then closed.
bool Autoplayer::FinishAdvertisement() {
  if (!Shown(Paths().adOverlay)) return false;
  if (Shown(Paths().adClose) && hands_.Tap(Find(Paths().adClose))) record_.Watched(Now());
  return true;
}

// Asks for an advertisement already requested by a button; waits for it and watches it.
bool Autoplayer::WatchAdvertisement() {
  for (int i = 0; i < 20 * 60 && !Shown(Paths().adClose); ++i) {
    if (i > 60 && !Shown(Paths().adOverlay)) return false;  // none came
    hands_.Wait(1);
  }
  return FinishAdvertisement();
}

// The guided first hunt of a new game: a press anywhere while the guide talks; the
// Warrior's portrait onto the field, then onto the Warrior, when it asks for them.
bool Autoplayer::FollowGuide() {
  if (!Shown(Paths().guide)) return false;
  engine::Object* portrait = Find(Portrait(0));
  if (Shown(Paths().guideShade) && portrait) {
    engine::Object* target = Placed(0) ? Find(Paths().guideMarker) : Find(Paths().guideTarget);
    const bool placed = Placed(0);
    const int level = ClassLevel(game::StateOf(scene_), 0);
    if (target) hands_.Drag(*portrait, *target);
    if (Placed(0) && !placed) Acted("placement", true);
    if (ClassLevel(game::StateOf(scene_), 0) > level) Acted("level", true);
  } else {
    hands_.TapAt(PixelToCanvas(600, 300));
  }
  return true;
}

// A treasure box pays through an advertisement only: the active player taps it and watches.
// A tap meant for something else can land on the walking box too; its dialog then covers the
// screen until somebody answers it, so an open dialog is answered whoever opened it.
bool Autoplayer::OpenTreasureBox() {
  const bool active = MayWatch();
  if (!Shown(Paths().boxDialog)) {
    if (!active || !Shown(Paths().box)) return false;
    hands_.Tap(Find(Paths().box));
    if (!Shown(Paths().boxDialog)) return false;
  }
  // The dialog pops in for 0.3 s and its confirm button swings with it: a press then a
  // release a frame later can land on either side of the button's edge.
  hands_.Wait(kDialogPopFrames);
  const bool watched =
      Earning(Income::Boxes, [&] { return active && hands_.Tap(Find(Paths().boxConfirm)) && WatchAdvertisement(); });
  if (Shown(Paths().boxDialog)) hands_.Tap(Find(Paths().boxClose));
  // Opening a box is watching its advertisement, not something to do in the game.
  if (watched) record_.Counted("treasure box");
  return watched;
}

// The menu's red dot tells of achievements to claim: each tab's open claims, doubled
// through an advertisement by the active player.
bool Autoplayer::ClaimAchievements() {
  // A panel is also left open when a dialog popped over it took the tap on its close button;
  // it would cover everything else, so it is finished here too.
  const bool open = Shown(Paths().achievements);
  if (!open && !Shown(Paths().menuDot)) return false;
  if (!open) {
    hands_.Tap(Find(Paths().menuClosed));
    hands_.Wait(30);
    hands_.Tap(Find(Paths().achievementsEntry));
    hands_.Wait(30);
  }
  // Rows are rebuilt after a claim, so each claim looks for the open rows again.
  engine::Ref<engine::Object> panel(Find(Paths().achievements));
  bool claimed = false;
  for (const char* tab : tpl::kAchievementTabNames) {
    if (!panel || !panel->activeInTree()) break;
    hands_.Tap(panel->Find(Path({tpl::kAchievementTabs, tab})));
    for (int n = 0; n < 30 && panel; ++n) {
      engine::Object* rows = panel->Find(Paths().achievementRows);
      engine::Object* open = nullptr;
      for (int i = 0; rows && i < rows->childCount() && !open; ++i) {
        engine::Object* claim = rows->child(i)->Find(Paths().claim);
        const auto* item = rows->child(i)->Get<game::itemAchievement>();
        if (claim && claim->activeInTree() && item && item->IsCanGet) open = rows->child(i);
      }
      if (!open) break;
      // When the advertisement does not pay, the plain claim follows.
      const bool paid = Earning(Income::Achievements, [&] {
        const bool doubled = MayWatch() && hands_.Tap(open->Find(Paths().claimDouble)) && WatchAdvertisement();
        return doubled || hands_.Tap(open->Find(Paths().claim));
      });
      if (!paid) break;
      claimed = true;
      Acted("achievement");
    }
  }
  if (panel && panel->activeInTree()) hands_.Tap(panel->Find(tpl::kAchievementClose));
  if (Shown(Paths().menuOpen)) hands_.Tap(Find(Paths().menuOpen));
  return claimed;
}

bool Autoplayer::TakeOfflineGold() {
  if (!Shown(Paths().offline)) return false;
  Earning(Income::Offline, [&] {
    if (MayWatch() && hands_.Tap(Find(Paths().offlineTakeMore))) return WatchAdvertisement();
    return hands_.Tap(Find(Paths().offlineTake));
  });
  Acted("offline gold");
  return true;
}

// Reward dialogs left open by a rebirth or a star rank: doubled through an advertisement
// by the active player, taken as they are by the casual one.
bool Autoplayer::TakeRewards() {
  return Earning(Income::Rewards, [this] { return TakeRewardsNow(); });
}

bool Autoplayer::TakeRewardsNow() {
  bool took = false;
  for (int c = 0; c < kClasses; ++c) {
    for (const std::string& dialog : {Path({Panel(c), attr::kReward}), Path({StarPanel(c), attr::kReward})}) {
      if (!Shown(dialog)) continue;
      if (MayWatch() && hands_.Tap(Find(Path({dialog, attr::kRewardDouble}))) && WatchAdvertisement() &&
          !Shown(dialog)) {
        took = true;
        continue;
      }
      took = hands_.Tap(Find(Path({dialog, attr::kRewardTake}))) || took;
    }
  }
  if (Shown(Paths().stones)) {
    if (!(MayWatch() && hands_.Tap(Find(Paths().stonesTakeMore)) && WatchAdvertisement() && !Shown(Paths().stones)))
      hands_.Tap(Find(Paths().stonesTake));
    took = true;
  }
  if (took) Acted("reward");
  return took;
}

// Each unlocked boost: the free use whenever its cooldown is over, and for the active
// player the advertisement's longer grant whenever little time is left.
bool Autoplayer::UseBoosts() {
  bool used = false;
  for (const Boost& b : kBoosts) {
    if (game::StateOf(scene_).UIManager.CheckPoint < b.unlockStage) continue;
    const bool wantAd = (game::StateOf(scene_).UIManager.*b.secondsLeft) < 120 && MayWatch();
    const bool freeReady = prefs_.GetFloat(b.cooldownKey) <= 1;
    if ((!wantAd && !freeReady) || !hands_.Tap(Find(Path({obj::kBoostBar, b.button})))) continue;
    engine::Object* dialog = Find(Paths().firstOffer);
    if (!dialog || !dialog->activeInTree()) dialog = Find(Paths().laterOffer);
    if (!dialog || !dialog->activeInTree()) continue;
    const float before = (game::StateOf(scene_).UIManager.*b.secondsLeft);
    if (hands_.Tap(dialog->Find(tpl::kOfferFree)) && (game::StateOf(scene_).UIManager.*b.secondsLeft) > before) {
      used = true;
      record_.Counted("free boost");  // a tap on a timer, not something to do
    }
    if (wantAd && hands_.Tap(dialog->Find(tpl::kOfferWatch)) && WatchAdvertisement()) used = true;
    hands_.Tap(dialog->Find(tpl::kOfferClose));
  }
  return used;
}

// Skills release themselves once AUTO is on (from stage 20).
bool Autoplayer::ReleaseSkills() {
  if (game::StateOf(scene_).UIManager.IsAutomatic ||
      game::StateOf(scene_).UIManager.CheckPoint < game::rules::kAutomaticStage)
    return false;
  hands_.Tap(Find(Paths().autoSkill));
  return game::StateOf(scene_).UIManager.IsAutomatic;
}

// The purchase multiplier (from stage 10) follows the balance: x100 while it covers fifty
// of the cheapest purchase, x10 while it covers five, else x1. The button steps
// x1 -> x10 -> x100 -> x1.
bool Autoplayer::ChooseMultiplier() {
  if (game::StateOf(scene_).UIManager.CheckPoint < game::rules::kMultiplierStage) return false;
  const double next = NextPrice();
  const double gold = game::StateOf(scene_).wallet.Gold;
  const int wanted = next > 0 && gold >= 50 * next ? 100 : next > 0 && gold >= 5 * next ? 10 : 1;
  bool changed = false;
  for (int i = 0; i < 3 && game::StateOf(scene_).UIManager.upGradeLevel != wanted; ++i)
    changed = hands_.Tap(Find(Paths().multiplier));
  return changed;
}

bool Autoplayer::PlaceHeroes() {
  bool placed = false;
  int onField = 0;
  for (int c = 0; c < kClasses; ++c) onField += Placed(c);
  for (int c = 0; c < kClasses && onField < game::StateOf(scene_).UIManager.HeroUpnmber; ++c) {
    if (Placed(c) || game::StateOf(scene_).wallet.Gold < game::rules::kPlacementFee) continue;
    engine::Object* portrait = Find(Portrait(c));
    engine::Object* pos = FreePosition();
    if (!portrait || !pos) break;
    ClosePanel(c);
    const double gold = game::StateOf(scene_).wallet.Gold;
    hands_.Drag(*portrait, *pos);
    record_.Spent(std::max(0.0, gold - game::StateOf(scene_).wallet.Gold));
    if (Placed(c)) {
      ++onField;
      placed = true;
      Acted("placement", true);
    }
  }
  return placed;
}

// The cheapest level on the field, one drop of the portrait on its hero at a time, as long
// as a level is the cheapest thing to buy.
bool Autoplayer::BuyLevels() {
  if (SavingForRebirth()) return false;
  bool bought = false;
  for (int n = 0; n < kPurchasesPerLook; ++n) {
    int best = -1;
    for (int c = 0; c < kClasses; ++c)
      if (Placed(c) && (best < 0 || LevelPrice(c) < LevelPrice(best))) best = c;
    if (best < 0 || LevelPrice(best) > game::StateOf(scene_).wallet.Gold) break;
    // A talent that costs less comes first, unless the game just refused it.
    bool talentCheaper = false;
    if (!talentRefused_)
      for (int c = 0; c < kClasses; ++c)
        talentCheaper = talentCheaper || (Placed(c) && CheapestTalent(c).second < LevelPrice(best));
    if (talentCheaper) break;
    engine::Object* portrait = Find(Portrait(best));
    engine::Object* body = FieldHero(best);
    if (!portrait || !body) break;
    ClosePanel(best);
    const int before = ClassLevel(game::StateOf(scene_), best);
    const double gold = game::StateOf(scene_).wallet.Gold;
    hands_.Drag(*portrait, *body);
    record_.Spent(std::max(0.0, gold - game::StateOf(scene_).wallet.Gold));
    if (ClassLevel(game::StateOf(scene_), best) <= before) break;
    bought = true;
    Acted("level", true);
  }
  return bought;
}

bool Autoplayer::BuyTalents() {
  talentRefused_ = false;
  if (SavingForRebirth()) return false;
  bool bought = false;
  for (int n = 0; n < kPurchasesPerLook; ++n) {
    int bestClass = -1;
    std::pair<int, double> best{-1, std::numeric_limits<double>::infinity()};
    for (int c = 0; c < kClasses; ++c) {
      if (!Placed(c)) continue;
      const auto t = CheapestTalent(c);
      if (t.first >= 0 && t.second < best.second) {
        best = t;
        bestClass = c;
      }
    }
    if (bestClass < 0 || best.second > game::StateOf(scene_).wallet.Gold) break;
    double cheapestLevel = std::numeric_limits<double>::infinity();
    for (int c = 0; c < kClasses; ++c)
      if (Placed(c)) cheapestLevel = std::min(cheapestLevel, LevelPrice(c));
    if (cheapestLevel < best.second) break;
    if (!OpenPanel(bestClass)) break;
    // The panel may still show the star tab from a rebirth or a star rank.
    const std::string button = Path({Panel(bestClass), attr::kTalentPage, game::kTalentRows[best.first].button});
    if (!Shown(button)) hands_.Tap(Find(Path({Panel(bestClass), attr::kTalentTab})));
    game::swordsmen* panel = HeroPanel(scene_, bestClass);
    const int before = TalentLevel(*panel, best.first);
    const double gold = game::StateOf(scene_).wallet.Gold;
    hands_.Tap(Find(button));
    record_.Spent(std::max(0.0, gold - game::StateOf(scene_).wallet.Gold));
    if (TalentLevel(*panel, best.first) <= before) {
      talentRefused_ = true;
      break;
    }
    bought = true;
    Acted("talent", true);
  }
  for (int c = 0; c < kClasses; ++c) ClosePanel(c);
  return bought;
}

// A fully upgraded hero has nothing left to buy: its full rebirth starts it over, stronger,
// but only while every other hero on the field stands at the top level, so the field never
// drops to several beginners at once, and only when it pays back (FullRebirthPays). A VIP
// player can instead buy rebirths with gold, which keeps the levels; one at a time, when
// the balance covers twice the price. A hero with levels or talents left to buy gets
// neither, as a rebirth raises what those cost, except a first one that speeds the hero up
// (FirstRebirthWanted).
bool Autoplayer::Rebirth() {
  if (game::StateOf(scene_).UIManager.CheckPoint <= game::rules::kRebirthStage) return false;
  bool reborn = false;
  for (int c = 0; c < kClasses; ++c) {
    game::swordsmen* panel = HeroPanel(scene_, c);
    if (!panel || !Placed(c)) continue;
    const int before = Rebirths(c);
    bool othersAtTop = true;
    for (int other = 0; other < kClasses; ++other)
      othersAtTop = othersAtTop && (other == c || !Placed(other) ||
                                    ClassLevel(game::StateOf(scene_), other) >= game::rules::kTopLevel);
    const bool first = FirstRebirthWanted(c);
    if (!FullyUpgraded(*panel) && !first) continue;
    const bool full = !first && othersAtTop && FullRebirthPays(c);
    const double gold = game::StateOf(scene_).wallet.Gold;
    if (full) {
      if (OpenPanel(c) && hands_.Tap(Find(Path({Panel(c), attr::kIcon, attr::kRebirthPrompt}))))
        hands_.Tap(Find(Path({Panel(c), attr::kRebirthDialog, attr::kDialogYes})));
    } else if (game::keys::Get(prefs_, game::keys::VIP) == 1 &&
               game::StateOf(scene_).wallet.Gold >= (first ? 1.0 : 2.0) * game::RebirthPrice(before, 1)) {
      if (OpenPanel(c) && hands_.Tap(Find(Path({Panel(c), attr::kSkillTab}))) &&
          hands_.Tap(Find(Path({StarPanel(c), attr::kStarRebirth})))) {
        hands_.Tap(Find(Paths().rebirthCountDown));  // the dialog offers 2 first
        hands_.Tap(Find(Paths().rebirthConfirm));
        if (Shown(Paths().rebirthCount)) hands_.Tap(Find(Paths().rebirthExit));
      }
    }
    if (Rebirths(c) > before) {
      reborn = true;
      record_.Spent(std::max(0.0, gold - game::StateOf(scene_).wallet.Gold));
      if (full) record_.FullRebirth(Now(), c, record_.stage());
      Acted(full ? "full rebirth" : "rebirth", true);
      TakeRewards();
    }
    ClosePanel(c);
  }
  return reborn;
}

bool Autoplayer::BuyStarRanks() {
  if (game::StateOf(scene_).UIManager.CheckPoint < game::rules::kStarRankStage) return false;
  bool bought = false;
  for (int c = 0; c < kClasses; ++c) {
    const int rank = StarRank(c);
    const game::HeroUpStar* next = game::StarRecord(game::StateOf(scene_), rank);
    if (!Placed(c) || rank >= game::rules::kTopStarRank || !next || next->stone > Stones()) continue;
    const std::string star = StarPanel(c);
    const std::string confirm = Path({star, attr::kStarUpgradeDialog});
    if (OpenPanel(c) && hands_.Tap(Find(Path({Panel(c), attr::kSkillTab}))) &&
        hands_.Tap(Find(Path({star, attr::kStarUpgrade}))))
      hands_.Tap(Find(Path({confirm, attr::kDialogYes})));
    if (StarRank(c) > rank) {
      bought = true;
      Acted("star rank", true);
      TakeRewards();
    }
    if (Shown(confirm)) hands_.Tap(Find(Path({confirm, attr::kDialogNo})));
    ClosePanel(c);
  }
  return bought;
}

}  // namespace app
