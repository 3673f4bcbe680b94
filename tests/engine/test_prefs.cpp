#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/prefs.h"
#include "tests/engine/temp_folder.h"

namespace fs = std::filesystem;
using engine::Prefs;
using testing_support::GetFile;
using testing_support::PutFile;
using testing_support::TempFolder;

namespace {

class PrefsTest : public ::testing::Test {
 protected:
  PrefsTest() { log.SetEcho(false); }

  // A second store on the same file, as the next run of the game would see it.
  Prefs Reopen() {
    Prefs next;
    next.Open(path, &log);
    return next;
  }
  size_t ErrorCount() const {
    size_t n = 0;
    for (const auto& line : log.Recent()) n += line.level == engine::LogLevel::Error;
    return n;
  }

  TempFolder dir;
  std::string path = dir / "prefs.json";
  engine::Log log;
};

TEST_F(PrefsTest, AbsentKeysReadTheirDefaults) {
  Prefs prefs;
  prefs.Open(path, &log);
  EXPECT_EQ(prefs.GetInt("stone"), 0);
  EXPECT_EQ(prefs.GetFloat("time-1"), 0.0f);
  EXPECT_EQ(prefs.GetString("离线时间"), "");
  EXPECT_EQ(prefs.GetInt("MusicOn", 1), 1);
  EXPECT_FALSE(prefs.HasKey("GiftNum"));
  EXPECT_FALSE(prefs.dirty());
  EXPECT_EQ(ErrorCount(), 0u);  // a first run is no error
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(PrefsTest, AKeyHoldsOneTypeAtATime) {
  Prefs prefs;
  prefs.SetInt("k", 7);
  EXPECT_EQ(prefs.GetFloat("k", -1.0f), -1.0f);  // another type reads as absent
  EXPECT_EQ(prefs.GetString("k", "none"), "none");
  prefs.SetString("k", "text");
  EXPECT_EQ(prefs.GetInt("k"), 0);
  EXPECT_EQ(prefs.GetString("k"), "text");
  prefs.SetFloat("k", 2.5f);
  EXPECT_EQ(prefs.GetFloat("k"), 2.5f);
  EXPECT_EQ(prefs.GetString("k"), "");
  EXPECT_EQ(prefs.all().size(), 1u);
}

TEST_F(PrefsTest, EraseKeyAndEraseAllPersist) {
  Prefs prefs;
  prefs.Open(path, &log);
  prefs.SetInt("stone", 5);
  prefs.SetInt("0", 2);
  prefs.SetString("离线时间", "2026-12-22 10:00:00");
  ASSERT_TRUE(prefs.Persist());

  prefs.DeleteKey("0");
  EXPECT_FALSE(prefs.HasKey("0"));
  EXPECT_TRUE(prefs.HasKey("stone"));
  ASSERT_TRUE(prefs.Persist());
  EXPECT_FALSE(Reopen().HasKey("0"));
  EXPECT_EQ(Reopen().GetInt("stone"), 5);

  prefs.DeleteAll();
  EXPECT_TRUE(prefs.all().empty());
  ASSERT_TRUE(prefs.Persist());
  EXPECT_TRUE(Reopen().all().empty());
}

TEST_F(PrefsTest, ValuesRoundTripExactlyThroughTheFile) {
  const float floats[] = {0.1f,
                          1.0f / 3.0f,
                          -0.0f,
                          123456.789f,
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::lowest(),
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()};
  const int ints[] = {0, -1, 42, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
  const std::string strings[] = {"", "2026-12-22 10:00:00", "quote \" backslash \\ newline \n tab \t", "离线时间"};

  Prefs prefs;
  prefs.Open(path, &log);
  for (size_t i = 0; i < std::size(floats); ++i) prefs.SetFloat("f" + std::to_string(i), floats[i]);
  for (size_t i = 0; i < std::size(ints); ++i) prefs.SetInt("i" + std::to_string(i), ints[i]);
  for (size_t i = 0; i < std::size(strings); ++i) prefs.SetString("s" + std::to_string(i), strings[i]);
  prefs.SetString("离线时间", "2026-12-22 10:00:00");
  prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  ASSERT_TRUE(prefs.Persist());
  EXPECT_FALSE(prefs.dirty());

  const Prefs back = Reopen();
  EXPECT_EQ(ErrorCount(), 0u);
  EXPECT_EQ(back.all().size(), prefs.all().size());
  for (size_t i = 0; i < std::size(floats); ++i) {
    SCOPED_TRACE(floats[i]);
    // Bit for bit: -0.0 and the smallest denormal must survive too.
    EXPECT_EQ(std::bit_cast<uint32_t>(back.GetFloat("f" + std::to_string(i), 99.0f)),
              std::bit_cast<uint32_t>(floats[i]));
  }
  EXPECT_TRUE(std::isnan(back.GetFloat("nan")));
  for (size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(back.GetInt("i" + std::to_string(i), 99), ints[i]);
  for (size_t i = 0; i < std::size(strings); ++i) EXPECT_EQ(back.GetString("s" + std::to_string(i), "?"), strings[i]);
  EXPECT_EQ(back.GetString("离线时间"), "2026-12-22 10:00:00");
}

TEST_F(PrefsTest, FileHoldsTypedEntries) {
  Prefs prefs;
  prefs.Open(path, &log);
  prefs.SetInt("stone", 12);
  prefs.SetFloat("time-1", 0.5f);
  prefs.SetString("离线时间", "2026-12-22 10:00:00");
  ASSERT_TRUE(prefs.Persist());
  const auto file = nlohmann::json::parse(GetFile(path));
  EXPECT_EQ(file, nlohmann::json::parse(R"({
    "stone": {"type": "int", "value": 12},
    "time-1": {"type": "float", "value": 0.5},
    "离线时间": {"type": "string", "value": "2026-12-22 10:00:00"}
  })"));
}

TEST_F(PrefsTest, BrokenUtf8IsStoredNotFatal) {
  Prefs prefs;
  prefs.Open(path, &log);
  prefs.SetString("name", "cut \xe7\xa6");  // a multi-byte character cut short
  prefs.SetInt("stone", 3);
  ASSERT_TRUE(prefs.Persist());
  const Prefs back = Reopen();
  EXPECT_EQ(ErrorCount(), 0u);
  EXPECT_EQ(back.GetInt("stone"), 3);
  EXPECT_EQ(back.GetString("name").rfind("cut ", 0), 0u);
}

TEST_F(PrefsTest, UnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
  const char* bad[] = {
      "",
      "{\"stone\": {\"type\": \"int\", \"value\": 5}",  // cut short by a crash
      "[1, 2]",
      R"({"stone": 5})",
      R"({"stone": {"type": "int"}})",
      R"({"stone": {"type": "int", "value": 1.5}})",
      R"({"stone": {"type": "int", "value": 99999999999}})",
      R"({"stone": {"type": "int", "value": 18446744073709551615}})",
      R"({"stone": {"type": "float", "value": "x"}})",
      R"({"stone": {"type": "string", "value": 5}})",
      R"({"stone": {"type": "bool", "value": true}})",
      "\xff\xfe{}",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    TempFolder folder;
    const std::string file = folder / "prefs.json";
    PutFile(file, text);
    engine::Log fileLog;
    fileLog.SetEcho(false);

    Prefs prefs;
    prefs.Open(file, &fileLog);
    EXPECT_TRUE(prefs.all().empty());
    EXPECT_EQ(GetFile(file + ".corrupt-1"), text);
    EXPECT_FALSE(fs::exists(file));
    ASSERT_FALSE(fileLog.Recent().empty());
    EXPECT_EQ(fileLog.Recent().back().level, engine::LogLevel::Error);
    EXPECT_NE(fileLog.Recent().back().text.find(".corrupt-1"), std::string::npos);

    // The game goes on and saves; the kept copy is not touched.
    prefs.SetInt("stone", 1);
    ASSERT_TRUE(prefs.Persist());
    EXPECT_EQ(GetFile(file + ".corrupt-1"), text);
  }
}

TEST_F(PrefsTest, ADeeplyNestedFileIsKeptAsideSayingSo) {
  const std::string text =
      R"({"stone": {"type": "int", "value": 5}, "x": )" + std::string(300'000, '[') + std::string(300'000, ']') + "}";
  PutFile(path, text);
  Prefs prefs;
  prefs.Open(path, &log);
  EXPECT_TRUE(prefs.all().empty());
  EXPECT_EQ(GetFile(path + ".corrupt-1"), text);
  ASSERT_FALSE(log.Recent().empty());
  EXPECT_NE(log.Recent().back().text.find("nested deeper than 32 levels"), std::string::npos)
      << log.Recent().back().text;
}

TEST_F(PrefsTest, TickWritesOnlyWhenDueAndDirty) {
  Prefs prefs;
  prefs.Open(path, &log);
  prefs.SetInt("stone", 1);
  for (double t : {0.0, 0.5, 1.0, 2.9}) {
    prefs.Tick(t, t);
    EXPECT_FALSE(fs::exists(path)) << "written at " << t;
  }
  prefs.Tick(Prefs::kFlushInterval, Prefs::kFlushInterval);
  EXPECT_EQ(Reopen().GetInt("stone"), 1);
  EXPECT_FALSE(prefs.dirty());

  // Changed every frame: still at most one write per interval.
  for (int frame = 1; frame < 60; ++frame) {
    prefs.SetInt("stone", 1 + frame);
    prefs.Tick(Prefs::kFlushInterval + frame / 60.0, Prefs::kFlushInterval + frame / 60.0);
  }
  EXPECT_EQ(Reopen().GetInt("stone"), 1);
  prefs.Tick(2 * Prefs::kFlushInterval, 2 * Prefs::kFlushInterval);
  EXPECT_EQ(Reopen().GetInt("stone"), 60);

  // A clean store does not write at all, and an unchanged value does not make it dirty.
  prefs.SetInt("stone", 60);
  EXPECT_FALSE(prefs.dirty());
  fs::remove(path);
  prefs.Tick(100.0, 100.0);
  EXPECT_FALSE(fs::exists(path));
}

// A fast-forward: a minute of frames per 1/64 s of wall time, a change every frame.
TEST_F(PrefsTest, TickPacesWritesOnTheWallClockToo) {
  Prefs prefs;
  prefs.Open(path, &log);
  int writes = 0;
  double wall = 1000.0;  // the wall clock's zero is wherever the machine's clock stands
  for (int frame = 1; frame <= 1000; ++frame) {
    prefs.SetInt("stone", frame);
    prefs.Tick(frame * 60.0, wall += 1.0 / 64);
    if (!prefs.dirty()) ++writes;
  }
  // 15.6 wall seconds: the first write, then one after each 3 of them, not one every frame.
  EXPECT_EQ(writes, 6);
  EXPECT_EQ(Reopen().GetInt("stone"), 1 + 15 * 64);
}

TEST_F(PrefsTest, FailedWriteIsReportedAndRetried) {
  const std::string folder = dir / "data";
  fs::create_directory(folder);
  const std::string file = folder + "/prefs.json";
  Prefs prefs;
  prefs.Open(file, &log);
  prefs.SetInt("stone", 4);
  fs::remove(folder);

  EXPECT_FALSE(prefs.Persist());
  EXPECT_TRUE(prefs.dirty());
  EXPECT_EQ(ErrorCount(), 1u);
  // Tick does not hammer a failing disk every frame.
  prefs.Tick(Prefs::kFlushInterval, Prefs::kFlushInterval);
  prefs.Tick(Prefs::kFlushInterval + 0.1, Prefs::kFlushInterval + 0.1);
  prefs.Tick(Prefs::kFlushInterval + 0.2, Prefs::kFlushInterval + 0.2);
  EXPECT_EQ(ErrorCount(), 2u);

  fs::create_directory(folder);
  EXPECT_TRUE(prefs.Persist());
  Prefs back;
  back.Open(file, &log);
  EXPECT_EQ(back.GetInt("stone"), 4);
}

// Replacing the whole store (a loaded save code): the settings and the companions handed
// with them reach the disk in one commit; a replacement that fails leaves the store as it
// was, and the next write puts back the store's own settings and companions, whole.
TEST_F(PrefsTest, ReplaceCommitsEverythingOrLeavesTheStoreToWriteItselfAgain) {
  const std::string folder = dir / "data";
  fs::create_directory(folder);
  const std::string file = folder + "/prefs.json";
  Prefs prefs;
  prefs.Open(file, &log);
  prefs.SetInt("stone", 4);
  prefs.SetCompanion("ByJson.json", "old save");
  ASSERT_TRUE(prefs.Persist());

  Prefs::Slot slot("time-1");
  prefs.SetFloat(slot, 1.5f);
  std::string error;
  ASSERT_TRUE(prefs.Replace({{"stone", 9}, {"time-1", 7.0f}}, {{"ByJson.json", "new save"}}, error)) << error;
  EXPECT_FALSE(prefs.dirty());
  EXPECT_EQ(prefs.GetInt("stone"), 9);
  prefs.SetFloat(slot, 8.0f);  // a slot of the replaced store finds its key again
  EXPECT_EQ(prefs.GetFloat("time-1"), 8.0f);
  EXPECT_EQ(GetFile(folder + "/ByJson.json"), "new save");
  Prefs back;
  back.Open(file, &log);
  EXPECT_EQ(back.GetInt("stone"), 9);
  EXPECT_FALSE(fs::exists(file + ".journal"));

  // The folder gone: nothing is replaced, and what the store held goes back whole once it can.
  fs::remove_all(folder);
  EXPECT_FALSE(prefs.Replace({{"stone", 100}}, {{"ByJson.json", "newer save"}}, error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(prefs.persistFailed());
  EXPECT_EQ(prefs.GetInt("stone"), 9);
  fs::create_directory(folder);
  ASSERT_TRUE(prefs.Persist());
  EXPECT_EQ(GetFile(folder + "/ByJson.json"), "new save");
  Prefs again;
  again.Open(file, &log);
  EXPECT_EQ(again.GetInt("stone"), 9);
  EXPECT_EQ(again.GetFloat("time-1"), 8.0f);
}

// A slot writes what the write by name would, and finds its key again whenever the store
// may have dropped the entry it remembered.
TEST_F(PrefsTest, ASlotWritesLikeTheKeyAndSurvivesEveryWayOfDroppingIt) {
  Prefs prefs;
  prefs.Open(path, &log);
  Prefs::Slot slot("time-1");
  prefs.SetFloat(slot, 5.0f);  // absent: created
  EXPECT_EQ(prefs.GetFloat("time-1"), 5.0f);
  ASSERT_TRUE(prefs.Persist());
  prefs.SetFloat(slot, 5.0f);  // unchanged: not dirty
  EXPECT_FALSE(prefs.dirty());
  prefs.SetFloat(slot, 4.5f);
  EXPECT_TRUE(prefs.dirty());
  EXPECT_EQ(prefs.GetFloat("time-1"), 4.5f);
  prefs.SetInt("time-1", 3);  // another type in place: the slot's write replaces it
  prefs.SetFloat(slot, 4.0f);
  EXPECT_EQ(prefs.GetFloat("time-1"), 4.0f);
  ASSERT_TRUE(prefs.Persist());
  EXPECT_EQ(Reopen().GetFloat("time-1"), 4.0f);

  const std::function<void(Prefs&)> drops[] = {
      [](Prefs& p) { p.DeleteKey("time-1"); },
      [](Prefs& p) { p.DeleteAll(); },
      [&](Prefs& p) { p.Open(path, &log); },
      [](Prefs& p) {
        Prefs other = std::move(p);
        other.SetFloat("time-1", 1.0f);
      },
  };
  for (size_t i = 0; i < std::size(drops); ++i) {
    prefs.SetInt("a", 1);
    prefs.SetFloat(slot, 2.0f);  // remembered here
    drops[i](prefs);
    prefs.SetInt("b", 1);  // a new entry may reuse the dropped one's memory
    prefs.SetFloat(slot, 3.0f + i);
    EXPECT_EQ(prefs.GetFloat("time-1"), 3.0f + i) << "case " << i;
    EXPECT_EQ(prefs.GetInt("b"), 1) << "case " << i;
  }
  // A slot used on a copy writes the copy, not the store it was taken from.
  Prefs copy = prefs;
  copy.SetFloat(slot, 9.0f);
  EXPECT_EQ(copy.GetFloat("time-1"), 9.0f);
  EXPECT_EQ(prefs.GetFloat("time-1"), 6.0f);
}

}  // namespace
