// The command line: what each option sets, what a bad line is told, and that README.md lists
// the options the usage text has.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"

namespace {

// Runs the parser on a line as main would receive it, with a program name in argv[0]. The pointers
// borrow from args, which outlives the call. On refusal the result is empty and error holds the
// message.
std::optional<app::Options> Parse(const std::vector<std::string>& args, std::string& error) {
  std::vector<const char*> argv = {"heroline"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  return app::ParseOptions(static_cast<int>(argv.size()), argv.data(), error);
}

// The options that differ from a bare command line, in a fixed order.
std::string Described(const app::Options& o) {
  // Each piece ends in a space except the advertisement host, which is written for every line, so
  // the expected strings need no trailing blank.
  std::ostringstream out;
  if (o.help) out << "help ";
  if (o.headless) out << "headless ";
  if (o.automation) out << "automation ";
  if (!o.dataDir.empty()) out << "data=" << o.dataDir << " ";
  // Tests that a seed is present, not its value, so a seed of 0 would be written too.
  if (o.seed) out << "seed=" << *o.seed << " ";
  if (o.clock) out << "clock=" << o.clock->ToText() << " ";
  if (o.platform == engine::Platform::Android) out << "android ";
  if (!o.resourcesOverlay.empty()) out << "resources=" << o.resourcesOverlay << " ";
  // 60 is treated as the default and left out, so a line that asks for exactly 60 reads like one
  // that doesn't mention seconds.
  if (o.seconds != 60) out << "seconds=" << o.seconds << " ";
  // Indexed by the enum's number, so the order here must follow that of app::AdsHost.
  const char* hosts[] = {"scripted", "simulated", "none"};
  out << "ads=" << hosts[static_cast<int>(o.adsHost())];
  if (o.autoplay) {
    const app::AutoplayHabits& h = *o.autoplay;
    out << " autoplay=" << h.name << " " << h.sittingsPerDay << "x" << h.sittingMinutes << "min ads/day=" << h.adsPerDay
        << " full=" << app::FullRebirthsName(h.fullRebirths);
  }
  return out.str();
}

TEST(Options, GoodLinesSetTheirOptions) {
  struct Case {
    std::vector<std::string> args;
    std::string options;
  };
  // The whole description is compared, so an option that sets something extra fails its case too.
  // The host shows the defaults: simulated in a window, scripted when headless, simulated again
  // under autoplay, unless --ads names one.
  const Case cases[] = {
      {{}, "ads=simulated"},
      {{"-h"}, "help ads=simulated"},
      {{"--automation"}, "headless automation ads=scripted"},
      {{"--headless", "--seconds=0"}, "headless seconds=0 ads=scripted"},
      {{"--headless", "--seconds", "2.5e3"}, "headless seconds=2500 ads=scripted"},
      // Read as decimal, never as octal or hexadecimal.
      {{"--headless", "--seed", "010"}, "headless seed=10 ads=scripted"},
      {{"--headless", "--seed=18446744073709551615"}, "headless seed=18446744073709551615 ads=scripted"},
      {{"--clock", "2026-12-22T10:00:00", "--platform=android", "--ads", "none"},
       "clock=2026-12-22 10:00:00 android ads=none"},
      {{"--data-dir", "/tmp/a", "--data-dir=/tmp/b"}, "data=/tmp/b ads=simulated"},  // the last one holds
      {{"--data-dir=--headless"}, "data=--headless ads=simulated"},
      {{"--resources", "/tmp"}, "resources=/tmp ads=simulated"},
      {{"--headless", "--autoplay", "casual"}, "headless ads=simulated autoplay=casual 3x10min ads/day=0 full=pays"},
      {{"--headless", "--autoplay", "active"}, "headless ads=simulated autoplay=unlimited 0x0min ads/day=-1 full=pays"},
      // The habits change the player wherever they stand.
      {{"--sittings", "4", "--headless", "--autoplay", "regular", "--sitting-minutes", "20.5", "--ads-per-day", "all",
        "--full-rebirths", "never"},
       "headless ads=simulated autoplay=regular 4x20.5min ads/day=-1 full=never"},
      {{"--headless", "--autoplay", "devoted", "--sittings", "0", "--ads-per-day", "7", "--full-rebirths=always",
        "--ads", "scripted"},
       "headless ads=scripted autoplay=devoted 0x30min ads/day=7 full=always"},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const auto& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    std::string error;
    const auto options = Parse(c.args, error);
    // Stops the whole test at the first refused line, because the next step dereferences the
    // result.
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(Described(*options), c.options);
  }
}

TEST(Options, BadLinesSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    std::string error;  // a part of the message
  };
  // Several values sit just past a limit: 18446744073709551616 is one more than 64 bits hold, and
  // 97 sittings one more than 96. Thirty sittings of 60 minutes make 1800 minutes against the 1440
  // of a day. An empty "--seed=" must not swallow the argument after it.
  const Case cases[] = {
      {{"--fly"}, "unknown option \"--fly\""},
      {{"stray"}, "unknown option \"stray\""},
      {{"--help", "--fly"}, "unknown option \"--fly\""},  // a help request is read with the rest
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--headless=true"}, "--headless takes no value"},
      {{"--"}, "unknown option \"--\""},
      {{"-hh"}, "unknown option \"-hh\""},
      {{"--headless", "--data-dir"}, "--data-dir"},
      {{"--headless", "--data-dir", ""}, "--data-dir: needs a value"},
      {{"--headless", "--seed=", "5"}, "--seed needs a value"},
      {{"--headless", "--seed", "abc"}, "--seed: wants a whole number from 0 to 18446744073709551615, not \"abc\""},
      {{"--headless", "--seed", "0x10"}, "--seed: wants a whole number"},
      {{"--headless", "--seed", "-4"}, "--seed"},
      {{"--headless", "--seed", "18446744073709551616"}, "--seed: wants a whole number"},
      {{"--clock", "2026-13-01T10:00:00"}, "--clock: wants a local date and time"},
      {{"--platform", "ios"}, "--platform: wants desktop, android, not \"ios\""},
      {{"--ads", "always"}, "--ads: wants scripted, simulated, none"},
      {{"--resources", "/no/such/folder"}, "--resources: wants a folder that exists, not \"/no/such/folder\""},
      {{"--headless", "--seconds", "-1"}, "--seconds: wants a number of seconds from 0 to 10000000"},
      {{"--headless", "--seconds", "1e18"}, "--seconds: wants"},
      {{"--headless", "--seconds", "nan"}, "--seconds: wants"},
      {{"--seconds", "5"}, "--seconds is for a plain headless run"},
      {{"--automation", "--seconds", "5"}, "--seconds is for a plain headless run"},
      {{"--automation", "--autoplay", "casual"}, "--autoplay is for a plain headless run"},
      {{"--headless", "--autoplay", "lazy"}, "--autoplay: wants casual, regular, devoted or unlimited"},
      {{"--headless", "--sittings", "3", "--sitting-minutes", "10"}, "change the player of --autoplay"},
      {{"--headless", "--autoplay", "casual", "--sittings", "97"}, "--sittings: wants a whole number from 0 to 96"},
      {{"--headless", "--autoplay", "casual", "--sitting-minutes", "0"}, "--sitting-minutes: wants minutes above 0"},
      {{"--headless", "--autoplay", "unlimited", "--sittings", "2"}, "--sittings 2 needs --sitting-minutes"},
      {{"--headless", "--autoplay", "casual", "--sittings", "30", "--sitting-minutes", "60"},
       "the sittings do not fit a day"},
      {{"--headless", "--autoplay", "casual", "--ads-per-day", "100001"}, "--ads-per-day: wants a number from 0"},
      {{"--headless", "--autoplay", "casual", "--full-rebirths", "sometimes"}, "--full-rebirths: wants never, pays"},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const auto& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    std::string error;
    EXPECT_FALSE(Parse(c.args, error));
    // Looks for a fragment, so the rest of the wording may change freely; an empty message fails,
    // as no fragment is empty.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

// A refused value is quoted cut short, whatever its length.
TEST(Options, ALongBadValueIsQuotedShort) {
  // The 5000 characters come as an option's value, as an unknown option itself, and behind another
  // unknown option.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--seed", std::string(5000, '9')},
                                               {std::string(5000, 'x')},
                                               {"--headless", "--fly", std::string(5000, 'x')}}) {
    std::string error;
    EXPECT_FALSE(Parse(args, error));
    // The limit covers the entire message, fixed words included.
    EXPECT_LT(error.size(), 200u) << error;
  }
}

// The option names of the first cells of the README's command-line table, and of the usage
// text's option lines.
std::set<std::string> ReadmeOptions() {
  // The macro must be a string literal, since it is joined to the path at compile time. A file
  // that cannot be opened gives an empty set, which then differs from the usage text's.
  std::ifstream in(HEROLINE_SOURCE_DIR "/README.md");
  std::set<std::string> names;
  bool inSection = false;
  // The match ends at the first character that is neither a lowercase letter nor a hyphen, so a
  // cell with `--name VALUE` yields --name. Single-dash spellings are passed over.
  const std::regex name("`(--[a-z-]+)");
  for (std::string line; std::getline(in, line);) {
    // Every second-level heading switches the section on or off; a "### " heading does not match
    // and leaves it as it was.
    if (line.starts_with("## ")) inSection = line == "## Command line";
    if (!inSection || !line.starts_with("| `")) continue;
    // The search starts at 1 to skip the row's opening bar. Options mentioned in later cells are
    // thereby not counted. The cell needs a name of its own because the regex iterator keeps
    // pointing into it.
    const std::string cell = line.substr(0, line.find('|', 1));
    for (std::sregex_iterator it(cell.begin(), cell.end(), name), end; it != end; ++it) names.insert((*it)[1]);
  }
  return names;
}

std::set<std::string> UsageOptions() {
  std::istringstream usage(app::UsageText("heroline"));
  std::set<std::string> names;
  for (std::string line; std::getline(usage, line);) {
    const size_t first = line.find_first_not_of(' ');
    // Option lines are those indented by exactly two spaces with a dash next; deeper text is
    // skipped. A blank line gives npos, which fails the first test before line[first] is read.
    if (first != 2 || line[first] != '-') continue;
    // Takes the text up to the next space and splits it at commas: "  -x,--example  words" gives
    // "-x" and "--example", of which only the second is kept.
    std::istringstream spelling(line.substr(first, line.find(' ', first) - first));
    for (std::string n; std::getline(spelling, n, ',');)
      if (n.starts_with("--")) names.insert(n);
  }
  return names;
}

TEST(Options, TheReadmeListsEveryOptionOfTheUsageText) {
  const std::set<std::string> usage = UsageOptions();
  // Guards the comparison below: if neither text were recognised, two empty sets would count as
  // equal.
  EXPECT_TRUE(usage.contains("--headless") && usage.contains("--full-rebirths")) << app::UsageText("heroline");
  // Equality works both ways, so an option listed only in the README fails as well.
  EXPECT_EQ(ReadmeOptions(), usage) << app::UsageText("heroline");
}

}  // namespace
