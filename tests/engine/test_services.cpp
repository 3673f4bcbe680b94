/*
 * Exercises the engine's random numbers, colour parsing, resource lookup and log through their
 * public calls. The random and colour checks run in memory, while the resource and file-log checks
 * work on real files in temporary folders. The resource tests share a fixture that lays out a
 * shipped, an overlay and an outside folder before each test. The log tests read the written files
 * back or ask the log for its recent lines, with echo switched off first.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <functional>
#include <future>
#include <set>
#include <sstream>
#include <vector>

#include "engine/clock.h"
#include "engine/log.h"
#include "engine/math.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "tests/engine/temp_folder.h"

namespace fs = std::filesystem;
using testing_support::GetFile;
using testing_support::PutFile;
using testing_support::TempFolder;

namespace {

// ---- Random -----------------------------------------------------------------------------

std::vector<double> Draws(engine::Random& r) {
  // The argument types pick the int or the float overload, so the two kinds of draw alternate on
  // one generator. Both kinds fit a double exactly, which lets callers compare whole sequences
  // with ==.
  std::vector<double> out;
  for (int i = 0; i < 50; ++i) {
    out.push_back(r.Range(0, 1000));
    out.push_back(r.Range(-1.0f, 1.0f));
  }
  return out;
}

TEST(Random, ASeedGivesTheSameSequence) {
  engine::Random a(42), b(42), c(43);
  const auto first = Draws(a);
  EXPECT_EQ(first, Draws(b));
  EXPECT_NE(first, Draws(c));
  // By now this generator has made 100 draws; seeding must put it back at the very start, not
  // merely alter its state.
  a.Seed(42);
  EXPECT_EQ(Draws(a), first);
}

TEST(Random, IntRangeExcludesItsUpperBound) {
  engine::Random r(7);
  std::set<int> seen;
  // The five possible values are -2 to 2. With 2000 draws, missing one is practically impossible,
  // and the fixed seed makes the outcome repeatable.
  for (int i = 0; i < 2000; ++i) {
    const int v = r.Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(r.Range(5, 5), 5);  // empty ranges give the lower bound
  EXPECT_EQ(r.Range(5, 1), 5);
  for (int i = 0; i < 100; ++i) ASSERT_LT(r.Range(INT_MIN, INT_MAX), INT_MAX);  // span wider than int
}

TEST(Random, FloatRangeStaysWithinBothBounds) {
  engine::Random r(9);
  // Each starts beyond the opposite end of the range, so the first draw replaces both.
  float lo = 1, hi = 0;
  for (int i = 0; i < 5000; ++i) {
    const float v = r.Range(0.25f, 0.75f);
    ASSERT_GE(v, 0.25f);
    ASSERT_LE(v, 0.75f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  // The draws must also reach within 0.01 of either end; a generator stuck near the middle would
  // pass the bounds checks above.
  EXPECT_LT(lo, 0.26f);
  EXPECT_GT(hi, 0.74f);
  EXPECT_EQ(r.Range(2.0f, 2.0f), 2.0f);
}

// ---- Color --------------------------------------------------------------------------------

TEST(Color, FromHex) {
  engine::Color c;
  ASSERT_TRUE(engine::Color::FromHex("#FF8000", c));
  // Six digits leave alpha at 1, and 80 in hex is 128, hence 128 / 255.
  EXPECT_EQ(c, (engine::Color{1.0f, 128 / 255.0f, 0.0f, 1.0f}));
  ASSERT_TRUE(engine::Color::FromHex("#00ff0080", c));
  EXPECT_EQ(c, (engine::Color{0.0f, 1.0f, 0.0f, 128 / 255.0f}));

  // Four distinct values make a partial write visible: a rejected string must leave the target
  // exactly as it was.
  const engine::Color before{0.1f, 0.2f, 0.3f, 0.4f};
  for (const char* bad : {"FF8000", "#FF80", "#FF8000F", "#GG0000", "#FF8000FF00", "#", ""}) {
    c = before;
    EXPECT_FALSE(engine::Color::FromHex(bad, c)) << bad;
    EXPECT_EQ(c, before) << bad;
  }
  EXPECT_FALSE(engine::Color::FromHex(nullptr, c));
}

// ---- Resources ----------------------------------------------------------------------------

class ResourcesTest : public ::testing::Test {
 protected:
  // Json/gold exists in both folders with different text, and Sprite/Gold as svg in one and png in
  // the other, so each result shows which folder answered. The outside folder is never registered.
  ResourcesTest() {
    PutFile(shipped / "Json/gold.json", "shipped gold");
    PutFile(shipped / "Json/needGold.json", "shipped needGold");
    PutFile(shipped / "Json/notes.txt", "shipped notes");
    PutFile(shipped / "Sprite/Gold.svg", "<svg/>");
    PutFile(shipped / "Sprite/Stone.png", "png");
    PutFile(shipped / "Sound/3.wav", "wav");
    PutFile(overlay / "Json/gold.json", "overlay gold");
    PutFile(overlay / "Sprite/Gold.png", "overlay png");
    PutFile(outside / "secret.json", "secret");
    resources.SetShippedFolder(shipped.path());
    resources.SetOverlayFolder(overlay.path());
  }
  // Members are destroyed in reverse order, so the resources object goes before the folders it
  // points at.
  TempFolder shipped, overlay, outside;
  engine::Resources resources;
};

TEST_F(ResourcesTest, OverlayComesFirst) {
  EXPECT_EQ(resources.LoadText("Json/gold"), "overlay gold");
  EXPECT_EQ(resources.LoadText("Json/needGold"), "shipped needGold");
  // Text names carry no extension: the same call finds a .json or a .txt file.
  EXPECT_EQ(resources.LoadText("Json/notes"), "shipped notes");
  EXPECT_FALSE(resources.LoadText("Json/missing").has_value());
  // The overlay's sprite replaces the shipped one even in the other format.
  EXPECT_EQ(resources.SpriteFile("Sprite/Gold"), overlay / "Sprite/Gold.png");
  EXPECT_EQ(resources.SpriteFile("Sprite/Stone"), shipped / "Sprite/Stone.png");
  EXPECT_FALSE(resources.SpriteFile("Sprite/None").has_value());
  EXPECT_EQ(resources.FindFile("Sound/3.wav"), shipped / "Sound/3.wav");
  EXPECT_FALSE(resources.FindFile("Sound").has_value());  // a folder is not a file

  // The same name gave the overlay's text earlier, so a result remembered from then would fail
  // here.
  resources.SetOverlayFolder("");
  EXPECT_EQ(resources.LoadText("Json/gold"), "shipped gold");
}

TEST_F(ResourcesTest, PathsCannotLeaveTheResourceFolders) {
  const std::string escapes = fs::relative(outside.path(), shipped.path()).string() + "/secret";
  // Guards the test itself: the path must really climb out of the shipped folder, or the refusals
  // below would prove nothing.
  ASSERT_EQ(escapes.rfind("..", 0), 0u);
  const std::string absolute = outside / "secret";
  for (const std::string& path : {escapes, "Json/../" + escapes, absolute, absolute.substr(1), std::string("..")}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(resources.LoadText(path).has_value());
    // FindFile takes the full file name, so the extension is added here to aim at the existing
    // secret.json.
    EXPECT_FALSE(resources.FindFile(path + ".json").has_value());
  }
  // The explicit length keeps the zero byte inside the string. Cut off at that byte, the name
  // would be Json/gold, which exists.
  EXPECT_FALSE(resources.LoadText(std::string("Json/gold\0/x", 11)).has_value());
  // With no folder set, a relative name must not turn into an absolute one.
  engine::Resources none;
  EXPECT_FALSE(none.LoadText(absolute.substr(1)).has_value());
  // Dots inside names are fine.
  PutFile(shipped / "Json/a..b.json", "dots");
  EXPECT_EQ(resources.LoadText("Json/a..b"), "dots");
}

// ---- Log ----------------------------------------------------------------------------------

TEST(Log, HistoryKeepsTheNewestLines) {
  engine::Log log;
  log.SetEcho(false);
  for (size_t i = 0; i < engine::Log::kHistory + 10; ++i) log.Info("line " + std::to_string(i));
  log.Error("last");
  const auto recent = log.Recent();
  ASSERT_EQ(recent.size(), engine::Log::kHistory);
  EXPECT_EQ(recent.front().text, "line 11");
  EXPECT_EQ(recent.back().text, "last");
  EXPECT_EQ(recent.back().level, engine::LogLevel::Error);
}

TEST(Log, FileRotatesAtItsLimitAndKeepsOneLinePerWrite) {
  TempFolder dir;
  const std::string folder = dir / "logs";
  engine::Log log;
  log.SetEcho(false);
  log.OpenFile(folder, 400);
  for (int i = 0; i < 20; ++i) log.Info("entry " + std::to_string(i));
  log.Error("forged\nERROR line");

  const std::string current = GetFile(folder + "/game.log");
  const std::string previous = GetFile(folder + "/game.log.1");
  EXPECT_LE(current.size(), 400u);
  EXPECT_LE(previous.size(), 400u);
  EXPECT_FALSE(previous.empty());
  // The line break must reach the file as a backslash and an n.
  EXPECT_NE(current.find("forged\\nERROR line"), std::string::npos);
  EXPECT_NE(current.find("ERROR "), std::string::npos);
  // Every line starts with its time stamp: the line break in the text forged no line.
  std::istringstream lines(current);
  for (std::string line; std::getline(lines, line);)
    EXPECT_TRUE(engine::DateTime::Parse(line.substr(0, 19)).has_value()) << line;
  // The last entry may lie on either side of a rotation, so both files are searched.
  EXPECT_NE((previous + current).find("entry 19"), std::string::npos);

  // A new run appends and counts what is already there.
  engine::Log next;
  next.SetEcho(false);
  next.OpenFile(folder, 400);
  next.Info("after restart");
  // Counting only its own bytes, the second log could push the file past 400.
  EXPECT_LE(GetFile(folder + "/game.log").size(), 400u);
  EXPECT_NE(GetFile(folder + "/game.log").find("after restart"), std::string::npos);
}

// A link, a pipe or a folder at game.log: the log goes to standard error only and says why;
// nothing is written through the link and the start does not wait on the pipe.
TEST(Log, WritesThroughNoLinkAndWaitsOnNoPipe) {
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> plant;
    // A fragment expected in the log's own error line.
    const char* why;
  };
  TempFolder dir;
  PutFile(dir / "outside.txt", "kept");
  const std::string outside = dir / "outside.txt";
  const Case cases[] = {
      {"link", [&](const std::string& p) { std::filesystem::create_symlink(outside, p); }, "symbolic link"},
      {"pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "a named pipe"},
      {"folder", [](const std::string& p) { std::filesystem::create_directory(p); }, "a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = dir / c.name;
    std::filesystem::create_directory(folder);
    c.plant(folder + "/game.log");
    // Opening a pipe for writing normally blocks until a reader appears, so the log runs on its
    // own thread and the wait can be timed.
    auto opened = std::async(std::launch::async, [&] {
      engine::Log log;
      log.SetEcho(false);
      log.OpenFile(folder);
      log.Info("a line");
      return log.Recent();
    });
    if (opened.wait_for(std::chrono::seconds(3)) != std::future_status::ready) {
      ADD_FAILURE() << "the log waited on the pipe";
      // Opening the read end without blocking gives a stuck writer its reader. Otherwise the wait
      // below, or the future's destructor, would hang the whole run. The descriptor stays open
      // until the thread has finished.
      const int fd = ::open((folder + "/game.log").c_str(), O_RDONLY | O_NONBLOCK);
      opened.wait();
      if (fd >= 0) ::close(fd);
      continue;
    }
    const auto lines = opened.get();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().level, engine::LogLevel::Error);
    EXPECT_NE(lines.front().text.find(c.why), std::string::npos) << lines.front().text;
    // Catches both appending and truncating through the link.
    EXPECT_EQ(GetFile(outside), "kept");
  }
}

}  // namespace
