// The autoplayer: a simulated player that plays the real game through the pointer, the way a
// person at the screen would, as fast as the machine allows.
//
// It reads whatever a player can see (gold, prices, the stage, which dialogs are open) and
// acts only by tapping and dragging on scene objects; it never writes game state. Each
// look at the screen runs its steps in order (finish an advertisement, follow the first
// hunt's guide, take offline gold and offered rewards, the treasure box, achievements,
// boosts, AUTO skills, the purchase multiplier, place heroes, talents, levels, rebirths,
// star ranks); a step that acts
// spends the frames its taps and drags take, so acting costs game time as it would a
// player.
//
//   active   watches every advertisement offered (through the simulated host)
//   casual   never watches one; plays 10 minutes, then is away 3 hours, again and again
//            (the caller saves, ends the game and starts it again after the time away)
//
// The record (AutoplayRecord) keeps what the balance report needs: the time each stage was
// first reached, the first rebirth and star rank, samples of the balance against the next
// price, and the longest stretch with nothing bought and no stage cleared.
#pragma once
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

const char* PolicyName(AutoplayPolicy policy);

// What one autoplayed run did, over every restart of the game, in game seconds since the
// first start (time away included).
class AutoplayRecord {
 public:
  // No purchase and no stage cleared for this long is a hard wall (boosts, rewards and
  // advertisements do not count).
  static constexpr double kHardWallSeconds = 3600;
  static constexpr double kSampleEverySeconds = 60;

  struct Sample {
    double time;
    int stage;
    double gold;
    int stones;
    double nextPrice;  // the cheapest thing the player could buy next; 0 when none
    int rebirths;
    int starRanks;
  };

  void Begin(engine::DateTime start) { start_ = start; }
  double Since(engine::DateTime now) const { return now.SecondsSince(start_); }

  // A fresh look at the screen: the stage reached, and a sample when one is due.
  void Look(double time, const Sample& now);
  // Something was done (a boost, a reward, an advertisement) or bought.
  void Acted(double time, const std::string& what, bool purchase);
  // The game started again after time away: the stretches count from here.
  void Resumed(double time) { lastProgress_ = lastPurchase_ = time; }

  int stage() const { return maxStage_; }
  bool hitWall() const { return wall_.has_value(); }
  nlohmann::json ToJson(AutoplayPolicy policy) const;

 private:
  void NoteIdle(double time);  // the stretch since the last thing done, up to `time`
  void Progress(double time);

  engine::DateTime start_;
  int maxStage_ = 0;
  std::map<int, double> stageTimes_;  // stage -> first reached
  std::optional<double> firstRebirth_, firstStar_;
  std::map<std::string, int> actions_;
  std::vector<Sample> samples_;
  double nextSample_ = 0;
  double lastProgress_ = 0;  // the last thing done or stage cleared
  double lastPurchase_ = 0;  // the last purchase or stage cleared
  double longestIdle_ = 0, longestIdleBefore100_ = 0;
  double longestIdleAt_ = 0;
  int longestIdleStage_ = 0;
  struct Wall {
    double time;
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
             AutoplayPolicy policy, AutoplayRecord& record);

  // Plays until the device clock has moved `seconds` on, looking at the screen once a
  // game second.
  void Play(double seconds);

 private:
  // One step of the policy: true when it did something.
  using Step = bool (Autoplayer::*)();
  bool FinishAdvertisement();
  bool FollowGuide();
  bool OpenTreasureBox();
  bool ClaimAchievements();
  bool TakeOfflineGold();
  bool TakeRewards();
  bool UseBoosts();
  bool ReleaseSkills();
  bool ChooseMultiplier();
  bool PlaceHeroes();
  bool BuyLevels();
  bool BuyTalents();
  bool Rebirth();
  bool BuyStarRanks();

  bool WatchAdvertisement();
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
  AutoplayPolicy policy_;
  AutoplayRecord& record_;
  bool talentRefused_ = false;  // the last talent tapped was not bought
  struct Seen {
    engine::Ref<engine::Object> object;
    long long missingAt;  // the frame it was last looked for and not found
  };
  std::unordered_map<std::string, Seen> seen_;
};

}  // namespace app
