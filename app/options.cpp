#include "app/options.h"

#include <CLI/CLI.hpp>

#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/json_reader.h"

namespace app {

namespace {

constexpr uint64_t kMaxSittingsPerDay = 96;
constexpr uint64_t kMaxAdsPerDay = 100000;
constexpr double kMinutesADay = 24 * 60;

template <class T>
using Names = std::vector<std::pair<const char*, T>>;

const Names<engine::Platform> kPlatforms = {{"desktop", engine::Platform::Desktop},
                                            {"android", engine::Platform::Android}};
const Names<AdsHost> kAdsHosts = {
    {"scripted", AdsHost::Scripted}, {"simulated", AdsHost::Simulated}, {"none", AdsHost::None}};
const Names<FullRebirths> kFullRebirths = {
    {"never", FullRebirths::Never}, {"pays", FullRebirths::WhenTheyPay}, {"always", FullRebirths::Always}};

// A value check that names the option's range in the usage text (`range`) and says what the
// option wants when a value is refused, quoting the value cut short. `read` may rewrite the
// value before it is stored.
CLI::Validator Wants(std::string range, std::string want, std::function<bool(std::string&)> read) {
  return CLI::Validator(
      [want = std::move(want), read = std::move(read)](std::string& value) -> std::string {
        if (value.empty()) return "needs a value";
        if (read(value)) return {};
        return "wants " + want + ", not \"" + engine::Excerpt(value) + "\"";
      },
      std::move(range));
}

// Numbers are read here, not by the parser's own conversion, which would also take 0x10, and
// 010 as eight: a seed in a script must mean what it always has. The value is written back in
// a form that conversion reads the same way.
bool ReadWhole(std::string& text, uint64_t max) {
  uint64_t n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size() || n > max) return false;
  text = std::to_string(n);
  return true;
}

bool ReadNumber(std::string& text, double above, double atMost, bool zeroToo) {
  double x = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), x);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  if (!(x <= atMost && (x > above || (zeroToo && x == above)))) return false;
  char exact[64];
  std::snprintf(exact, sizeof exact, "%.17g", x);
  text = exact;
  return true;
}

CLI::Validator Whole(uint64_t max) {
  return Wants("0.." + std::to_string(max), "a whole number from 0 to " + std::to_string(max),
               [max](std::string& v) { return ReadWhole(v, max); });
}

// The choice of a few names: the usage text lists them as the option's value, and the value
// given is stored as the thing it names.
template <class T>
CLI::Option* AddChoice(CLI::App& cli, const std::string& option, const Names<T>& names, std::function<void(T)> store,
                       const std::string& help) {
  std::string list, want;
  for (const auto& [name, value] : names) {
    list += (list.empty() ? "" : "|") + std::string(name);
    want += (want.empty() ? "" : ", ") + std::string(name);
  }
  const auto find = [&names](const std::string& v) -> const std::pair<const char*, T>* {
    for (const auto& n : names)
      if (v == n.first) return &n;
    return nullptr;
  };
  return cli
      .add_option_function<std::string>(
          option, [find, store](const std::string& v) { store(find(v)->second); }, help)
      ->type_name(list)
      ->check(Wants("", want, [find](std::string& v) { return find(v) != nullptr; }));
}

// The habit options change the player --autoplay names, wherever they stand.
struct HabitOptions {
  std::optional<int> sittingsPerDay, adsPerDay;
  std::optional<double> sittingMinutes;
  std::optional<FullRebirths> fullRebirths;
  bool any() const { return sittingsPerDay || adsPerDay || sittingMinutes || fullRebirths; }
};

// "usage: ..." first, then what the game is, then the options, their help wrapped to fit a
// terminal of 100 columns.
class UsageFormat : public CLI::Formatter {
 public:
  static constexpr size_t kNameColumns = 30, kHelpColumns = 70;
  UsageFormat() { column_width(kNameColumns); }
  std::string make_description(const CLI::App*) const override { return {}; }
  std::string make_usage(const CLI::App* cli, std::string name) const override {
    return "usage: " + name + " [options]\n\n" + cli->get_description() + "\n";
  }
  std::string make_option_desc(const CLI::Option* option) const override {
    std::string wrapped, line;
    std::istringstream words(option->get_description());
    for (std::string word; words >> word;) {
      if (!line.empty() && line.size() + 1 + word.size() > kHelpColumns) {
        wrapped += line + "\n";
        line.clear();
      }
      line += (line.empty() ? "" : " ") + word;
    }
    return wrapped + line;
  }
};

// What the parser would accept that this command line has always refused: "--" (the end of
// the options to the parser), "-hh" (short options run together), a value given to a flag
// ("--headless=true") and nothing after '=' ("--seed=", which the parser would fill from the
// next argument).
std::optional<std::string> Refused(const CLI::App& cli, std::string_view arg) {
  if (arg == "--" ||
      (arg.size() > 2 && arg[0] == '-' && arg[1] != '-' && !std::isdigit(static_cast<unsigned char>(arg[1]))))
    return "unknown option \"" + engine::Excerpt(arg) + "\"";
  if (const size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
    const std::string name(arg.substr(0, eq));
    const CLI::Option* option = cli.get_option_no_throw(name);
    if (option && option->get_expected_max() == 0) return engine::Excerpt(name) + " takes no value";
    if (option && eq + 1 == arg.size()) return engine::Excerpt(name) + " needs a value";
  }
  return std::nullopt;
}

// Every option of the command line, one line each: name, value, range or choices, and help.
// The usage text is made from this too.
void Describe(CLI::App& cli, Options& o, HabitOptions& habits) {
  cli.formatter(std::make_shared<UsageFormat>());
  cli.set_help_flag();  // ours below: a help request is read with the rest, so --help --fly is refused
  cli.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);  // the last one holds

  cli.add_flag("-h,--help", o.help, "show this text");
  cli.add_flag("--headless", o.headless, "run without a window or sound device");
  cli.add_option("--seconds", o.seconds,
                 "with --headless: play S seconds of game time as fast as possible, save, print the shared state as "
                 "JSON (default 60)")
      ->type_name("S")
      ->transform(Wants("0..10000000", "a number of seconds from 0 to 10000000",
                        [](std::string& v) { return ReadNumber(v, 0, kMaxHeadlessSeconds, true); }));
  cli.add_flag("--automation", o.automation,
               "drive the game with JSON requests on standard input, one per line (docs/AUTOMATION.md); implies "
               "--headless");
  cli.add_option("--data-dir", o.dataDir,
                 "folder of the save file, settings and log (default $XDG_DATA_HOME/heroline or "
                 "~/.local/share/heroline)")
      ->type_name("DIR")
      ->check(Wants("", "a folder", [](std::string&) { return true; }));
  cli.add_option("--seed", o.seed, "seed of every random draw (default: from the time)")
      ->type_name("N")
      ->transform(Whole(UINT64_MAX));
  cli.add_option_function<std::string>(
         "--clock", [&o](const std::string& v) { o.clock = engine::DateTime::Parse(v); },
         "start the device clock at this local time; it then moves with frame time")
      ->type_name("DATE-TIME")
      ->check(Wants("", "a local date and time such as 2026-12-22T10:00:00",
                    [](std::string& v) { return engine::DateTime::Parse(v).has_value(); }));
  AddChoice<engine::Platform>(
      cli, "--platform", kPlatforms, [&o](engine::Platform p) { o.platform = p; },
      "what the game believes it runs on (default desktop); on android the back key quits");
  // A mistyped folder would otherwise be ignored without a word, and the designer would
  // wonder why the tuned table changes nothing.
  cli.add_option("--resources", o.resourcesOverlay,
                 "folder laid over the shipped resources: DIR/Json/gold.json replaces the shipped table, and so on")
      ->type_name("DIR")
      ->check(Wants("", "a folder that exists", [](std::string& v) {
        std::error_code ec;
        return std::filesystem::is_directory(v, ec);
      }));
  AddChoice<AdsHost>(
      cli, "--ads", kAdsHosts, [&o](AdsHost h) { o.ads = h; },
      "the advertisement host: scripted (headless default: the automation client answers), simulated (window "
      "default: our own advertisements) or none (every advertisement stays unavailable)");

  const std::string withAutoplay = "The autoplayer (with --headless)";
  cli.add_option_function<std::string>(
         "--autoplay", [&o](const std::string& v) { o.autoplay = AutoplayPlayer(v); },
         "the simulated player plays the --seconds and prints its record with the state: casual (3 sittings of 10 "
         "minutes a day, no advertisements), regular (5 of 15 minutes, at most 30 a day), devoted (8 of 30 "
         "minutes, at most 100) or unlimited (always on, every advertisement)")
      ->type_name("casual|regular|devoted|unlimited")
      ->check(Wants("", "casual, regular, devoted or unlimited",
                    [](std::string& v) { return AutoplayPlayer(v).has_value(); }))
      ->group(withAutoplay);
  cli.add_option("--sittings", habits.sittingsPerDay, "sittings a day, spread evenly (0: always on)")
      ->type_name("N")
      ->transform(Whole(kMaxSittingsPerDay))
      ->group(withAutoplay);
  cli.add_option("--sitting-minutes", habits.sittingMinutes, "the length of each sitting")
      ->type_name("M")
      ->transform(Wants(">0..1440", "minutes above 0, at most a day (1440)",
                        [](std::string& v) { return ReadNumber(v, 0, kMinutesADay, false); }))
      ->group(withAutoplay);
  cli.add_option("--ads-per-day", habits.adsPerDay, "advertisements watched a day at most, or all")
      ->type_name("N")
      ->transform(Wants("0..100000|all", "a number from 0 to 100000 or all",
                        [](std::string& v) {
                          if (v != "all") return ReadWhole(v, kMaxAdsPerDay);
                          v = "-1";  // the record's word for every one offered
                          return true;
                        }))
      ->group(withAutoplay);
  AddChoice<FullRebirths>(
      cli, "--full-rebirths", kFullRebirths, [&habits](FullRebirths f) { habits.fullRebirths = f; },
      "whether it takes full rebirths: pays (the default) when the levels come back within the play it expects")
      ->group(withAutoplay);
}

}  // namespace

std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string& error) {
  Options options;
  HabitOptions habits;
  CLI::App cli("Hero Line, a portrait idle battle game. With no options it opens a window.", "heroline");
  Describe(cli, options, habits);
  for (int i = 1; i < argc; ++i) {
    if (auto refused = Refused(cli, argv[i])) {
      error = *refused;
      return std::nullopt;
    }
  }
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ExtrasError&) {
    // The parser's own message lists every stray argument in full.
    const std::vector<std::string> extras = cli.remaining();
    error = "unknown option \"" + engine::Excerpt(extras.empty() ? std::string() : extras.front()) + "\"";
    return std::nullopt;
  } catch (const CLI::ParseError& e) {
    error = e.what();
    return std::nullopt;
  }
  const bool secondsGiven = cli.get_option("--seconds")->count() > 0;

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
  if (habits.any() && !options.autoplay) {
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
    if (h.sittingsPerDay > 0 && h.sittingsPerDay * h.sittingMinutes > kMinutesADay) {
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
  for (const auto& [n, value] : kFullRebirths)
    if (name == n) return value;
  return std::nullopt;
}

const char* FullRebirthsName(FullRebirths f) {
  for (const auto& [n, value] : kFullRebirths)
    if (f == value) return n;
  return "pays";
}

std::string UsageText(const std::string& program) {
  Options options;
  HabitOptions habits;
  CLI::App cli("Hero Line, a portrait idle battle game. With no options it opens a window.", program);
  Describe(cli, options, habits);
  return cli.help();
}

}  // namespace app
