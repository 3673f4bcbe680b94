// The game binary's command line.
//
//   heroline [--headless [--automation | --seconds S]] [--data-dir DIR] [--seed N]
//            [--clock 2026-12-22T10:00:00] [--platform desktop|android] [--resources DIR]
//            [--ads scripted|simulated|none] [--autoplay active|casual]
//
// --automation implies --headless. Every option also takes the "--name=value" form.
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

// How the autoplayer plays (app/autoplay.h): watching every advertisement, or a player who
// never does and comes back every few hours.
enum class AutoplayPolicy { Active, Casual };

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
  std::optional<AutoplayPolicy> autoplay;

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

// "active" or "casual"; nullopt for anything else.
std::optional<AutoplayPolicy> ParsePolicy(std::string_view name);

// The usage text (several lines, ending in a line break).
std::string UsageText(const std::string& program);

}  // namespace app
