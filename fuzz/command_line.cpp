// The game's command line: the input is cut into arguments at NUL bytes. Every command line
// is either refused with a message or read as options within their documented limits, and
// the options written back as a command line read back to the same options.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/options.h"
#include "fuzz/fuzz_check.h"

namespace {

std::optional<app::Options> Parse(const std::vector<std::string>& args, std::string& error) {
  std::vector<const char*> argv = {"heroline"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  return app::ParseOptions(static_cast<int>(argv.size()), argv.data(), error);
}

// The options as a command line that asks for exactly them. Values go after '=', so one that
// starts with '-' is not read as an option.
std::vector<std::string> Written(const app::Options& o) {
  std::vector<std::string> args;
  const auto put = [&args](const std::string& name, const std::string& value) { args.push_back(name + "=" + value); };
  if (o.help) args.push_back("--help");
  if (o.headless) args.push_back("--headless");
  if (o.automation) args.push_back("--automation");
  if (!o.dataDir.empty()) put("--data-dir", o.dataDir);
  if (!o.resourcesOverlay.empty()) put("--resources", o.resourcesOverlay);
  if (o.seed) put("--seed", std::to_string(*o.seed));
  if (o.clock) put("--clock", o.clock->ToText());
  put("--platform", o.platform == engine::Platform::Android ? "android" : "desktop");
  if (o.ads)
    put("--ads", *o.ads == app::AdsHost::Scripted    ? "scripted"
                 : *o.ads == app::AdsHost::Simulated ? "simulated"
                                                     : "none");
  if (o.autoplay) {
    const app::AutoplayHabits& h = *o.autoplay;
    char minutes[64];
    std::snprintf(minutes, sizeof minutes, "%.17g", h.sittingMinutes);
    put("--autoplay", h.name);
    put("--sittings", std::to_string(h.sittingsPerDay));
    if (h.sittingMinutes > 0) put("--sitting-minutes", minutes);
    put("--ads-per-day", h.adsPerDay < 0 ? "all" : std::to_string(h.adsPerDay));
    put("--full-rebirths", app::FullRebirthsName(h.fullRebirths));
  }
  // The default length is a plain run's only; the others refuse the option.
  if (o.headless && !o.automation) {
    char seconds[64];
    std::snprintf(seconds, sizeof seconds, "%.17g", o.seconds);
    put("--seconds", seconds);
  }
  return args;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args;
  if (size > 0) {
    std::string text(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    for (;;) {
      const size_t end = text.find('\0', start);
      args.push_back(text.substr(start, end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
  std::string error;
  const auto options = Parse(args, error);
  if (!options) {
    FUZZ_CHECK(!error.empty());
    FUZZ_CHECK(error.size() < 400);  // the value is quoted cut short, never in full
    return 0;
  }
  FUZZ_CHECK(!options->automation || options->headless);
  FUZZ_CHECK(options->seconds >= 0 && options->seconds <= app::kMaxHeadlessSeconds);
  FUZZ_CHECK(!options->autoplay || (options->headless && !options->automation));

  std::string again;
  const auto reread = Parse(Written(*options), again);
  FUZZ_CHECK(reread.has_value());
  FUZZ_CHECK(reread->help == options->help && reread->headless == options->headless);
  FUZZ_CHECK(reread->automation == options->automation && reread->dataDir == options->dataDir);
  FUZZ_CHECK(reread->resourcesOverlay == options->resourcesOverlay && reread->seed == options->seed);
  FUZZ_CHECK(reread->clock.has_value() == options->clock.has_value());
  if (options->clock) FUZZ_CHECK(reread->clock->ToText() == options->clock->ToText());
  FUZZ_CHECK(reread->platform == options->platform && reread->ads == options->ads);
  FUZZ_CHECK(reread->autoplay.has_value() == options->autoplay.has_value() && reread->seconds == options->seconds);
  if (options->autoplay) {
    const app::AutoplayHabits &a = *reread->autoplay, &b = *options->autoplay;
    FUZZ_CHECK(a.name == b.name && a.sittingsPerDay == b.sittingsPerDay && a.sittingMinutes == b.sittingMinutes);
    FUZZ_CHECK(a.adsPerDay == b.adsPerDay && a.fullRebirths == b.fullRebirths);
  }
  return 0;
}
