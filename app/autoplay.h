// The autoplayer: a simulated player that plays the real game through the pointer, the way a
// person at the screen would, as fast as the machine allows.
//
// It reads whatever a player can see (gold, prices, the stage, which dialogs are open) and
// acts only by tapping and dragging on scene objects; it never writes game state. Each
// look at the screen runs its steps in order (finish an advertisement, follow the first
// hunt's guide, take offline gold and offered rewards, the treasure box, achievements,
// boosts, AUTO skills, the purchase multiplier, place heroes, talents, levels, rebirths,
// star ranks); a step that acts spends the frames its taps and drags take, so acting costs
// game time as it would a player.
//
// Its habits (AutoplayHabits in app/options.h) say how often and how long it sits down, how
// many advertisements it watches a day and whether it takes full rebirths. It makes no move
// it can see is a loss: a full rebirth only when the levels and talents it throws away come
// back within the play it expects, a bought rebirth only for a hero with nothing left to buy.
//
// The record (AutoplayRecord) keeps what the balance report needs: the time each stage was
// first reached, the rebirths and star ranks, every sitting, samples of the balance against
// the next price and of the income by source, and the longest stretch of play with nothing
// to do, counted across sittings.
#pragma once
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/options.h"
#include "engine/clock.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"

namespace engine {
class HeadlessRunner;
class Object;
class Prefs;
class Scene;
}  // namespace engine

namespace app {

// Where gold and stones come from, as the record counts them.
enum class Income { Waves, Boxes, Offline, Achievements, Rewards, kCount };
const char* IncomeName(Income source);

// What one autoplayed run did, over every restart of the game. Times are game seconds since
// the first start (time away included); play time counts only the sittings.
class AutoplayRecord {
 public:
  // No purchase and no stage cleared for this much play is a hard wall.
  static constexpr double kHardWallSeconds = 3600;
  static constexpr double kSampleEverySeconds = 60;
  // The longest stretch of play IncomePerPlaySecond looks back over.
  static constexpr double kIncomeWindowSeconds = 3 * 60 * 60;
  static constexpr int kSources = static_cast<int>(Income::kCount);

  // What the screen shows at a look.
  struct Screen {
    int stage = 0;
    double gold = 0;
    int stones = 0;
    double nextPrice = 0;  // the cheapest thing the player could buy next; 0 when none
    int rebirths = 0;
    int starRanks = 0;
  };

  AutoplayRecord() = default;
  ~AutoplayRecord();
  AutoplayRecord(const AutoplayRecord&) = delete;
  AutoplayRecord& operator=(const AutoplayRecord&) = delete;

  void Begin(engine::DateTime start) { start_ = start; }
  // Writes each sample to the file at `path` as it is taken and keeps in memory only those
  // IncomePerPlaySecond needs, so a run of many days does not grow by a sample a minute;
  // the file is removed when the record ends. When the file cannot be opened, or later
  // written, the samples stay in memory as before and one line on standard error says why.
  void SpoolSamplesTo(const std::string& path);
  double Since(engine::DateTime now) const { return now.SecondsSince(start_); }
  double PlayTime(double time) const { return time - away_; }

  // A fresh look at the screen: the stage reached, the income since the last look, and a
  // sample when one is due.
  void Look(double time, const Screen& now);
  // A purchase (placement, level, talent, rebirth, star rank), or something else done that
  // is not an advertisement (offline gold, a claim, a reward taken).
  void Acted(double time, const std::string& what, bool purchase);
  // Something counted that is not something to do (a free boost, a box's advertisement).
  void Counted(const std::string& what) { ++actions_[what]; }
  // An advertisement was watched to its end.
  void Watched(double time);
  // Gold or stones paid by a source other than the waves; the waves get what is left.
  void Earned(Income source, double gold, int stones);
  // A purchase spent this much gold.
  void Spent(double gold) { spentSinceLook_ += gold; }
  // A full rebirth of `heroClass` at stage `stage`: the record notes when the player is past it.
  void FullRebirth(double time, int heroClass, int stage);
  // A sitting starts or ends; the time away between them is not play.
  void SittingStarts(double time);
  void SittingEnds(double time);

  int stage() const { return maxStage_; }
  bool hitWall() const { return wall_.has_value(); }
  int advertisementsOnDay(int day) const;
  // Gold earned from every source over the last `seconds` of play (at most
  // kIncomeWindowSeconds), per second of play.
  double IncomePerPlaySecond(double seconds) const;
  nlohmann::json ToJson(const AutoplayHabits& habits) const;

 private:
  void NoteIdle(double play);  // the stretch since the last thing done, up to `play`
  void Progress(double play);

  engine::DateTime start_;
  int maxStage_ = 0;
  std::map<int, double> stageTimes_;  // stage -> first reached
  std::optional<double> firstRebirth_, firstStar_;
  std::map<std::string, int> actions_;
  std::map<int, int> adsByDay_;  // day since the first start -> advertisements watched
  int ads_ = 0, purchases_ = 0;
  double away_ = 0, awaySince_ = 0, lastLook_ = 0;

  // Income: what was paid since the last look, and in all.
  double earnedSinceLook_[kSources] = {}, spentSinceLook_ = 0;
  int stonesSinceLook_[kSources] = {};
  double gold_[kSources] = {};
  int stones_[kSources] = {};
  Screen last_;
  bool looked_ = false;

  struct Sample {
    double time, play;
    Screen screen;
    int purchases, ads;
    double gold[kSources];
    int stones[kSources];
  };
  // Every sample, or with a spool only the recent ones (the file has them all).
  std::deque<Sample> samples_;
  double nextSample_ = 0;
  int spool_ = -1;
  std::string spoolPath_;
  long long spooled_ = 0;  // samples written to the spool
  void Spool(const Sample& sample);
  void StopSpooling(const char* why);
  template <class F>
  void EachSample(F use) const;

  struct Sitting {
    double start, end;
    int stageAtStart, stageAtEnd, purchases;
  };
  std::vector<Sitting> sittings_;

  struct Rebirth {
    double time, play;
    int heroClass, stage;
    std::optional<double> pastAt;  // play time when a stage above `stage` was reached
  };
  std::vector<Rebirth> fullRebirths_;

  // Stretches, in play time.
  double lastProgress_ = 0;  // the last thing done or stage cleared
  double lastPurchase_ = 0;  // the last purchase or stage cleared
  double longestIdle_ = 0, longestIdleBefore100_ = 0;
  double longestIdleAt_ = 0;
  int longestIdleStage_ = 0;
  struct Wall {
    double play;
    int stage;
  };
  std::optional<Wall> wall_;
};

// The hands on the screen: taps and drags on scene objects, each frame 1/60 s.
class Hands {
 public:
  Hands(engine::Scene& scene, engine::HeadlessRunner& runner) : scene_(scene), runner_(runner) {}
  // Taps the object's centre, then lets one more frame pass; false when it is not shown.
  bool Tap(engine::Object* object);
  bool TapAt(engine::Vec2 canvasPoint);
  // Drags from one object's centre to another's.
  bool Drag(engine::Object& from, engine::Object& to);
  void Wait(long long frames);

 private:
  bool Frame();
  engine::Scene& scene_;
  engine::HeadlessRunner& runner_;
};

class Autoplayer {
 public:
  Autoplayer(engine::Scene& scene, engine::HeadlessRunner& runner, engine::Prefs& prefs, engine::Clock& clock,
             const AutoplayHabits& habits, AutoplayRecord& record);

  // Plays until the device clock has moved `seconds` on, looking at the screen once a
  // game second. `playLeft` is the play the player expects after this sitting's end.
  void Play(double seconds, double playLeft = 0);

 private:
  // One step of the policy: true when it did something.
  using Step = bool (Autoplayer::*)();
  bool FinishAdvertisement();
  bool FollowGuide();
  bool OpenTreasureBox();
  bool ClaimAchievements();
  bool TakeOfflineGold();
  bool TakeRewards();
  bool TakeRewardsNow();
  bool UseBoosts();
  bool ReleaseSkills();
  bool ChooseMultiplier();
  bool PlaceHeroes();
  bool BuyLevels();
  bool BuyTalents();
  bool Rebirth();
  bool BuyStarRanks();

  bool WatchAdvertisement();
  // Whether the day's budget leaves an advertisement for now: the budget is spread over
  // the day's sittings, so the first sitting does not spend the whole day's.
  bool MayWatch() const;
  // Whether a full rebirth of `heroClass` comes back within the play the player expects.
  bool FullRebirthPays(int heroClass) const;
  bool FirstRebirthWanted(int heroClass) const;
  bool SavingForRebirth() const;
  // Runs `act` and books the gold and stones it brought to `source`.
  template <class F>
  bool Earning(Income source, F act);
  bool OpenPanel(int heroClass);
  void ClosePanel(int heroClass);
  engine::Object* Find(const std::string& path);
  bool Shown(const std::string& path);
  engine::Object* FieldHero(int heroClass) const;
  engine::Object* FreePosition() const;
  bool Placed(int heroClass) const;
  int Rebirths(int heroClass) const;
  int StarRank(int heroClass) const;
  int Stones() const;
  double LevelPrice(int heroClass) const;
  // The talent row that is cheapest to raise now, with its charge; row -1 when none.
  std::pair<int, double> CheapestTalent(int heroClass) const;
  double NextPrice() const;
  double Now() const;
  void Acted(const std::string& what, bool purchase = false);

  engine::Scene& scene_;
  Hands hands_;
  engine::HeadlessRunner& runner_;
  engine::Prefs& prefs_;
  engine::Clock& clock_;
  AutoplayHabits habits_;
  AutoplayRecord& record_;
  double end_ = 0, playLeft_ = 0;
  bool talentRefused_ = false;  // the last talent tapped was not bought
  struct Seen {
    engine::Ref<engine::Object> object;
    long long missingAt;  // the frame it was last looked for and not found
  };
  std::unordered_map<std::string, Seen> seen_;
};

}  // namespace app
