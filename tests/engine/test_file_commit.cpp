// Several files replaced as one: the journal's form, finishing an interrupted commit at
// start, and the settings committing their companion files with them.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/file_commit.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "tests/engine/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::FileText;
using testing_support::GetFile;
using testing_support::PutFile;
using testing_support::TempFolder;

const std::vector<FileText> kPair = {{"prefs.json", "{\"stone\":1}\n"}, {"ByJson.json", std::string("a\nb\0c", 5)}};

TEST(FileCommit, TheJournalReadsBackWholeAndNothingShortOfWhole) {
  const std::string text = engine::JournalText(kPair);
  const auto back = engine::ParseJournal(text);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), 2u);
  EXPECT_EQ((*back)[1].text, kPair[1].text);  // any bytes, newlines and NUL included
  // Every journal cut short by a stop, and one with a byte too many, is refused.
  for (size_t n = 0; n < text.size(); ++n) EXPECT_FALSE(engine::ParseJournal(text.substr(0, n))) << n;
  EXPECT_FALSE(engine::ParseJournal(text + "x"));
  EXPECT_FALSE(engine::ParseJournal(engine::JournalText({{"../prefs.json", "x"}})));
}

TEST(FileCommit, AStartFinishesAJournalAndKeepsADamagedOneAside) {
  TempFolder dir;
  PutFile(dir / "prefs.json", "old prefs");
  PutFile(dir / "ByJson.json", "old save");
  // A kill after the journal's rename, before the files were written.
  PutFile(dir / "c.journal", engine::JournalText(kPair));
  EXPECT_NE(engine::RecoverCommit(dir.path(), "c.journal").find("finished"), std::string::npos);
  EXPECT_EQ(GetFile(dir / "prefs.json"), kPair[0].text);
  EXPECT_EQ(GetFile(dir / "ByJson.json"), kPair[1].text);
  EXPECT_FALSE(fs::exists(dir / "c.journal"));
  EXPECT_EQ(engine::RecoverCommit(dir.path(), "c.journal"), "");

  PutFile(dir / "c.journal", engine::JournalText(kPair).substr(0, 30));
  EXPECT_NE(engine::RecoverCommit(dir.path(), "c.journal").find("kept as"), std::string::npos);
  EXPECT_EQ(GetFile(dir / "prefs.json"), kPair[0].text) << "a damaged journal writes nothing";
  EXPECT_TRUE(fs::exists(dir / "c.journal.corrupt-1"));
}

TEST(FileCommit, AFailedCommitsJournalIsReplacedNotLeftToRollBackLaterFiles) {
  TempFolder dir;
  PutFile(dir / "c.journal", engine::JournalText({{"prefs.json", "older"}}));
  std::string error;
  ASSERT_TRUE(engine::CommitFiles(dir.path(), "c.journal", {{"prefs.json", "newer"}}, error)) << error;
  EXPECT_FALSE(fs::exists(dir / "c.journal"));
  engine::RecoverCommit(dir.path(), "c.journal");
  EXPECT_EQ(GetFile(dir / "prefs.json"), "newer");
}

// The settings and their companions go in one commit; what a failed commit held goes with
// the next one.
TEST(FileCommit, SettingsCommitTheirCompanionsAndRetryThemAfterAFailure) {
  TempFolder dir;
  const std::string folder = dir / "data";
  fs::create_directory(folder);
  engine::Log log;
  log.SetEcho(false);
  engine::Prefs prefs;
  prefs.Open(folder + "/prefs.json", &log);
  prefs.SetInt("GiftNum", 1);
  prefs.SetCompanion("ByJson.json", "gold paid");
  fs::remove_all(folder);
  EXPECT_FALSE(prefs.Persist());
  EXPECT_TRUE(prefs.persistFailed());
  EXPECT_NE(prefs.persistError().find("cannot write"), std::string::npos) << prefs.persistError();

  fs::create_directory(folder);
  EXPECT_TRUE(prefs.Persist());
  EXPECT_FALSE(prefs.persistFailed());
  EXPECT_EQ(GetFile(folder + "/ByJson.json"), "gold paid");
  engine::Prefs back;
  back.Open(folder + "/prefs.json", &log);
  EXPECT_EQ(back.GetInt("GiftNum"), 1);
  EXPECT_FALSE(fs::exists(folder + "/prefs.json.journal"));
}

}  // namespace
