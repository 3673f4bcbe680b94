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

}  // namespace

std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string& error) {
  Options options;
  bool secondsGiven = false;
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
      options.autoplay = ParsePolicy(v);
      if (!options.autoplay) {
        error = "--autoplay wants active or casual, not \"" + engine::Excerpt(v) + "\"";
        return std::nullopt;
      }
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
  return options;
}

std::optional<AutoplayPolicy> ParsePolicy(std::string_view name) {
  if (name == "active") return AutoplayPolicy::Active;
  if (name == "casual") return AutoplayPolicy::Casual;
  return std::nullopt;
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
         "  --autoplay POLICY     with --headless: the simulated player plays the --seconds,\n"
         "                        active (watches every advertisement) or casual (plays\n"
         "                        10 minutes, then is away 3 hours, and again); prints its\n"
         "                        record with the state\n"
         "  --help                show this text\n";
}

}  // namespace app
