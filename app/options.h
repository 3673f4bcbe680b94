// The game binary's command line.
//
//   heroline [--headless [--automation | --seconds S]] [--data-dir DIR] [--seed N]
//            [--clock 2026-12-22T10:00:00] [--platform desktop|android] [--resources DIR]
//            [--ads scripted|simulated|none] [--autoplay PLAYER [--sittings N]
//            [--sitting-minutes M] [--ads-per-day N|all] [--full-rebirths never|pays|always]]
//
// --automation implies --headless. Every option also takes the "--name=value" form. The
// options are read by CLI11; options.cpp declares each in one place, with its help, its range
// or its choices, and the usage text is made from those declarations.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/app.h"
#include "engine/clock.h"

namespace app {

// Who plays the advertisement host: the scripted host records calls and answers only what
// the automation client sends; the simulated one shows our own advertisements; none means
// the game finds no host at all.
enum class AdsHost { Scripted, Simulated, None };

// When the autoplayer takes a full rebirth of a fully upgraded hero: never, only when it sees
// the levels and talents bought back within the time it expects to play, or at once.
enum class FullRebirths { Never, WhenTheyPay, Always };

// How the autoplayer plays (app/autoplay.h): the habits of one kind of player.
struct AutoplayHabits {
  std::string name;           // the player's name in the record
  int sittingsPerDay = 0;     // 0: always playing, one sitting for the whole run
  double sittingMinutes = 0;  // each sitting's length; the rest of the day is time away
  int adsPerDay = -1;         // -1: every advertisement offered
  FullRebirths fullRebirths = FullRebirths::WhenTheyPay;
};

// The players the economy is judged by: casual (3 sittings of 10 minutes a day, no
// advertisements), regular (5 of 15 minutes, at most 30 a day), devoted (8 of 30 minutes, at
// most 100) and unlimited (always on, every advertisement; "active" is its older name).
// nullopt for any other name.
std::optional<AutoplayHabits> AutoplayPlayer(std::string_view name);

struct Options {
  bool help = false;
  bool headless = false;
  bool automation = false;
  std::string dataDir;                    // empty: the per-user data folder
  std::optional<uint64_t> seed;           // none: seeded from the time
  std::optional<engine::DateTime> clock;  // none: the real local time
  engine::Platform platform = engine::Platform::Desktop;
  std::string resourcesOverlay;  // empty: the shipped resources only
  double seconds = 60;           // length of a plain headless run, in game seconds
  // none: scripted in headless runs, simulated in a window.
  std::optional<AdsHost> ads;
  // set: the headless run is played by the autoplayer
  std::optional<AutoplayHabits> autoplay;

  // The autoplayer needs a host that answers by itself.
  AdsHost adsHost() const {
    if (ads) return *ads;
    return headless && !autoplay ? AdsHost::Scripted : AdsHost::Simulated;
  }
};

// The longest plain headless run, about 115 days of frames at 60 a second.
constexpr double kMaxHeadlessSeconds = 10'000'000;

// Reads argv[1..]. On a bad command line returns nullopt and sets `error` to what was wrong.
std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string& error);

// "never", "pays" or "always"; nullopt for anything else.
std::optional<FullRebirths> ParseFullRebirths(std::string_view name);
const char* FullRebirthsName(FullRebirths f);

// The usage text (several lines, ending in a line break), made from the options' declarations.
std::string UsageText(const std::string& program);

}  // namespace app
