#include "app/options.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/json_reader.h"

namespace app {

namespace {

bool ParseUnsigned(std::string_view text, uint64_t& out) {
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

bool ParseSeconds(std::string_view text, double& out) {
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out >= 0 && out <= kMaxHeadlessSeconds;
}

constexpr uint64_t kMaxSittingsPerDay = 96;

}  // namespace

std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string& error) {
  Options options;
  bool secondsGiven = false;
  // The habit options change the player --autoplay names, wherever they stand.
  struct {
    std::optional<int> sittingsPerDay, adsPerDay;
    std::optional<double> sittingMinutes;
    std::optional<FullRebirths> fullRebirths;
  } habits;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    std::optional<std::string_view> inlineValue;
    if (arg.starts_with("--")) {
      if (const size_t eq = arg.find('='); eq != std::string_view::npos) {
        inlineValue = arg.substr(eq + 1);
        arg = arg.substr(0, eq);
      }
    }
    const auto flag = [&](bool& target) {
      if (inlineValue) {
        error = std::string(arg) + " takes no value";
        return false;
      }
      target = true;
      return true;
    };
    // The option's value: after '=' or the next argument.
    const auto value = [&](std::string_view& out) {
      if (inlineValue) {
        out = *inlineValue;
      } else if (i + 1 < argc) {
        out = argv[++i];
      } else {
        error = std::string(arg) + " needs a value";
        return false;
      }
      if (out.empty()) {
        error = std::string(arg) + " needs a value";
        return false;
      }
      return true;
    };

    std::string_view v;
    if (arg == "--help" || arg == "-h") {
      if (!flag(options.help)) return std::nullopt;
    } else if (arg == "--headless") {
      if (!flag(options.headless)) return std::nullopt;
    } else if (arg == "--automation") {
      if (!flag(options.automation)) return std::nullopt;
    } else if (arg == "--data-dir") {
      if (!value(v)) return std::nullopt;
      options.dataDir = std::string(v);
    } else if (arg == "--resources") {
      if (!value(v)) return std::nullopt;
      options.resourcesOverlay = std::string(v);
      // A mistyped folder would otherwise be ignored without a word, and the designer
      // would wonder why the tuned table changes nothing.
      std::error_code ec;
      if (!std::filesystem::is_directory(options.resourcesOverlay, ec)) {
        error = "--resources: no folder \"" + engine::Excerpt(options.resourcesOverlay) + "\"";
        return std::nullopt;
      }
    } else if (arg == "--seed") {
      if (!value(v)) return std::nullopt;
      uint64_t seed = 0;
      if (!ParseUnsigned(v, seed)) {
        error = "--seed wants a whole number from 0 to 18446744073709551615, not \"" + engine::Excerpt(v) + "\"";
        return std::nullopt;
      }
      options.seed = seed;
    } else if (arg == "--clock") {
      if (!value(v)) return std::nullopt;
      const auto when = engine::DateTime::Parse(v);
      if (!when) {
        error = "--clock wants a local date and time such as 2026-12-22T10:00:00, not \"" + engine::Excerpt(v) + "\"";
        return std::nullopt;
      }
      options.clock = *when;
    } else if (arg == "--platform") {
      if (!value(v)) return std::nullopt;
      if (v == "desktop") {
        options.platform = engine::Platform::Desktop;
      } else if (v == "android") {
        options.platform = engine::Platform::Android;
      } else {
        error = "--platform wants desktop or android, not \"" + engine::Excerpt(v) + "\"";
        return std::nullopt;
      }
    } else if (arg == "--ads") {
      if (!value(v)) return std::nullopt;
      if (v == "scripted") {
        options.ads = AdsHost::Scripted;
      } else if (v == "simulated") {
        options.ads = AdsHost::Simulated;
      } else if (v == "none") {
        options.ads = AdsHost::None;
      } else {
        error = "--ads wants scripted, simulated or none, not \"" + engine::Excerpt(v) + "\"";
        return std::nullopt;
      }
    } else if (arg == "--autoplay") {
      if (!value(v)) return std::nullopt;
      options.autoplay = AutoplayPlayer(v);
      if (!options.autoplay) {
        error = "--autoplay wants casual, regular, devoted or unlimited, not \"" + engine::Excerpt(v) + "\"";
        return std::nullopt;
      }
    } else if (arg == "--sittings") {
      if (!value(v)) return std::nullopt;
      uint64_t n = 0;
      if (!ParseUnsigned(v, n) || n > kMaxSittingsPerDay) {
        error = "--sittings wants a number of sittings a day from 0 (always on) to " +
                std::to_string(kMaxSittingsPerDay) + ", not \"" + engine::Excerpt(v) + "\"";
        return std::nullopt;
      }
      habits.sittingsPerDay = static_cast<int>(n);
    } else if (arg == "--sitting-minutes") {
      if (!value(v)) return std::nullopt;
      double minutes = 0;
      if (!ParseSeconds(v, minutes) || minutes <= 0 || minutes > 24 * 60) {
        error = "--sitting-minutes wants minutes above 0, at most a day, not \"" + engine::Excerpt(v) + "\"";
        return std::nullopt;
      }
      habits.sittingMinutes = minutes;
    } else if (arg == "--ads-per-day") {
      if (!value(v)) return std::nullopt;
      uint64_t n = 0;
      if (v == "all") {
        habits.adsPerDay = -1;
      } else if (ParseUnsigned(v, n) && n <= 100000) {
        habits.adsPerDay = static_cast<int>(n);
      } else {
        error = "--ads-per-day wants a number from 0 to 100000 or all, not \"" + engine::Excerpt(v) + "\"";
        return std::nullopt;
      }
    } else if (arg == "--full-rebirths") {
      if (!value(v)) return std::nullopt;
      const auto f = ParseFullRebirths(v);
      if (!f) {
        error = "--full-rebirths wants never, pays or always, not \"" + engine::Excerpt(v) + "\"";
        return std::nullopt;
      }
      habits.fullRebirths = *f;
    } else if (arg == "--seconds") {
      if (!value(v)) return std::nullopt;
      if (!ParseSeconds(v, options.seconds)) {
        error = "--seconds wants a number of seconds from 0 to 10000000, not \"" + engine::Excerpt(v) + "\"";
        return std::nullopt;
      }
      secondsGiven = true;
    } else {
      error = "unknown option \"" + engine::Excerpt(argv[i]) + "\"";
      return std::nullopt;
    }
  }
  // The driver never opens a window, so asking for it is asking for a headless run.
  if (options.automation) options.headless = true;
  if (secondsGiven && (!options.headless || options.automation)) {
    error = "--seconds is for a plain headless run (--headless without --automation)";
    return std::nullopt;
  }
  if (options.autoplay && (!options.headless || options.automation)) {
    error = "--autoplay is for a plain headless run (--headless --seconds S); under the driver, send \"autoplay\"";
    return std::nullopt;
  }
  const bool habitsGiven = habits.sittingsPerDay || habits.adsPerDay || habits.sittingMinutes || habits.fullRebirths;
  if (habitsGiven && !options.autoplay) {
    error = "--sittings, --sitting-minutes, --ads-per-day and --full-rebirths change the player of --autoplay";
    return std::nullopt;
  }
  if (options.autoplay) {
    AutoplayHabits& h = *options.autoplay;
    if (habits.sittingsPerDay) h.sittingsPerDay = *habits.sittingsPerDay;
    if (habits.sittingMinutes) h.sittingMinutes = *habits.sittingMinutes;
    if (habits.adsPerDay) h.adsPerDay = *habits.adsPerDay;
    if (habits.fullRebirths) h.fullRebirths = *habits.fullRebirths;
    if (h.sittingsPerDay > 0 && h.sittingMinutes <= 0) {
      error = "--sittings " + std::to_string(h.sittingsPerDay) + " needs --sitting-minutes";
      return std::nullopt;
    }
    if (h.sittingsPerDay > 0 && h.sittingsPerDay * h.sittingMinutes > 24 * 60) {
      error = "the sittings do not fit a day: " + std::to_string(h.sittingsPerDay) + " of " +
              std::to_string(static_cast<long long>(h.sittingMinutes)) + " minutes or more";
      return std::nullopt;
    }
  }
  return options;
}

std::optional<AutoplayHabits> AutoplayPlayer(std::string_view name) {
  if (name == "casual") return AutoplayHabits{"casual", 3, 10, 0};
  if (name == "regular") return AutoplayHabits{"regular", 5, 15, 30};
  if (name == "devoted") return AutoplayHabits{"devoted", 8, 30, 100};
  if (name == "unlimited" || name == "active") return AutoplayHabits{"unlimited", 0, 0, -1};
  return std::nullopt;
}

std::optional<FullRebirths> ParseFullRebirths(std::string_view name) {
  if (name == "never") return FullRebirths::Never;
  if (name == "pays") return FullRebirths::WhenTheyPay;
  if (name == "always") return FullRebirths::Always;
  return std::nullopt;
}

const char* FullRebirthsName(FullRebirths f) {
  return f == FullRebirths::Never ? "never" : f == FullRebirths::Always ? "always" : "pays";
}

std::string UsageText(const std::string& program) {
  return "usage: " + program +
         " [options]\n"
         "\n"
         "Hero Line, a portrait idle battle game. With no options it opens a window.\n"
         "\n"
         "  --headless            run without a window or sound device\n"
         "  --seconds S           with --headless: play S seconds of game time (0 to 10000000)\n"
         "                        as fast as possible, save, print the shared state as JSON\n"
         "                        (default 60)\n"
         "  --automation          drive the game with JSON requests on standard input, one\n"
         "                        per line (see docs/AUTOMATION.md); implies --headless\n"
         "  --data-dir DIR        folder of the save file, settings and log\n"
         "                        (default $XDG_DATA_HOME/heroline or ~/.local/share/heroline)\n"
         "  --seed N              seed of every random draw (default: from the time)\n"
         "  --clock DATE-TIME     start the device clock at this local time, e.g.\n"
         "                        2026-12-22T10:00:00; it then moves with frame time\n"
         "  --platform P          desktop (default) or android (the back key quits)\n"
         "  --resources DIR       folder laid over the shipped resources: DIR/Json/gold.json\n"
         "                        replaces the shipped table, and so on\n"
         "  --ads HOST            the advertisement host: scripted (headless default: calls\n"
         "                        are recorded, the automation client answers), simulated\n"
         "                        (window default: our own advertisements, analytics.jsonl)\n"
         "                        or none (no host: every advertisement stays unavailable)\n"
         "  --autoplay PLAYER     with --headless: the simulated player plays the --seconds:\n"
         "                        casual (3 sittings of 10 minutes a day, no advertisements),\n"
         "                        regular (5 of 15 minutes, at most 30 a day), devoted (8 of\n"
         "                        30 minutes, at most 100) or unlimited (always on, every\n"
         "                        advertisement); prints its record with the state\n"
         "  --sittings N          with --autoplay: sittings a day, spread evenly (0: always on)\n"
         "  --sitting-minutes M   with --autoplay: the length of each sitting\n"
         "  --ads-per-day N       with --autoplay: advertisements watched a day at most, or all\n"
         "  --full-rebirths WHEN  with --autoplay: never, pays (when the levels come back within\n"
         "                        the play it expects; the default) or always\n"
         "  --help                show this text\n";
}

}  // namespace app
