// The browser build's data folder mirrored into a key-value store: what is restored, what
// is stored when, and that a file moved aside is never lost on the way.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/web/folder_mirror.h"
#include "tests/engine/memory_store.h"
#include "tests/engine/temp_folder.h"

namespace fs = std::filesystem;
using engine::web::FolderMirror;
using testing_support::GetFile;
using testing_support::MemoryStore;
using testing_support::PutFile;
using testing_support::TempFolder;

namespace {

class Mirror : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return data_ / name; }
  // Stored keys are the file name behind "heroline/", so ByJson.json is kept as
  // heroline/ByJson.json. The list names files that stay in the folder and are not stored.
  FolderMirror Make() { return FolderMirror(store_, data_.path(), "heroline/", {"game.log"}, nullptr); }

  TempFolder data_;
  MemoryStore store_;
};

TEST_F(Mirror, RestoresStoredFilesAndStoresOnlyWhatChanges) {
  store_.values = {{"heroline/ByJson.json", "{\"Gold\":5}"},
                   {"heroline/prefs.json", "{}"},
                   {"heroline/../escape", "x"},  // not a file of this folder
                   // A NUL would cut the name to "ByJson.json" and write over the save.
                   {std::string("heroline/ByJson.json\0.bak", 25), "not the save"},
                   {"heroline/prefs.json.tmp-12-1", "half a write"},  // never a file to restore
                   {"other/ByJson.json", "someone else's"}};
  FolderMirror mirror = Make();
  EXPECT_EQ(mirror.Restore(), 2);
  EXPECT_EQ(GetFile(Path("ByJson.json")), "{\"Gold\":5}");
  EXPECT_FALSE(fs::exists(data_ / "../escape"));
  EXPECT_FALSE(fs::exists(data_ / "prefs.json.tmp-12-1"));

  EXPECT_TRUE(mirror.Sync());
  EXPECT_EQ(store_.puts, 0) << "restored files are stored already";

  ASSERT_TRUE(engine::WriteTextFileAtomic(Path("ByJson.json"), "{\"Gold\":6}"));
  PutFile(Path("game.log"), "lines only for this visit");
  PutFile(Path("prefs.json.tmp-321-1"), "half a write");
  EXPECT_TRUE(mirror.Sync());
  EXPECT_EQ(store_.puts, 1);
  EXPECT_EQ(store_.values["heroline/ByJson.json"], "{\"Gold\":6}");
  EXPECT_FALSE(store_.values.count("heroline/game.log"));
  EXPECT_FALSE(store_.values.count("heroline/prefs.json.tmp-321-1"));
  EXPECT_TRUE(store_.values.count("other/ByJson.json"));

  EXPECT_TRUE(mirror.Sync());
  EXPECT_EQ(store_.puts, 1) << "nothing changed since";
}

TEST_F(Mirror, FileMovedAsideIsStoredBeforeItsOldKeyGoes) {
  store_.values = {{"heroline/prefs.json", "not json"}};
  FolderMirror mirror = Make();
  mirror.Restore();
  // Now the old key has no file and the new file has no key. If the sync removed the old key first
  // and the store then refused the new one, the content would be lost from the store.
  fs::rename(Path("prefs.json"), Path("prefs.json.corrupt-1"));

  store_.full = true;
  EXPECT_FALSE(mirror.Sync());
  EXPECT_EQ(store_.values["heroline/prefs.json"], "not json") << "the only stored copy must stay";

  store_.full = false;
  // The refused file must not have been noted as stored, or this sync would skip it and then drop
  // the old key.
  EXPECT_TRUE(mirror.Sync()) << "tried again";
  EXPECT_EQ(store_.values["heroline/prefs.json.corrupt-1"], "not json");
  EXPECT_FALSE(store_.values.count("heroline/prefs.json"));
}

// A full storage refuses every sync until it has room: the log tells it once, not once a
// sync, and tells it again when it comes back after a sync that went through.
TEST_F(Mirror, ARefusalIsToldOnceUntilASyncGoesThrough) {
  engine::Log log;
  log.SetEcho(false);
  FolderMirror mirror(store_, data_.path(), "heroline/", {}, &log);
  const auto refusals = [&] {
    int n = 0;
    for (const engine::LogLine& line : log.Recent()) n += line.text.find("refused to store") != std::string::npos;
    return n;
  };
  store_.full = true;
  for (int i = 0; i < 3; ++i) {
    PutFile(Path("ByJson.json"), "{\"Gold\":" + std::to_string(i) + "}");
    EXPECT_FALSE(mirror.Sync());
  }
  EXPECT_EQ(refusals(), 1);
  store_.full = false;
  EXPECT_TRUE(mirror.Sync());
  store_.full = true;
  PutFile(Path("ByJson.json"), "{\"Gold\":99}");  // another size: seen without reading
  EXPECT_FALSE(mirror.Sync());
  EXPECT_EQ(refusals(), 2);
}

TEST_F(Mirror, LastSyncComparesTheBytes) {
  FolderMirror mirror = Make();
  mirror.Restore();
  PutFile(Path("ByJson.json"), "{\"Gold\":1}");
  // Stores the first version, so that the next sync has a record by which it could take the
  // rewritten file for unchanged.
  ASSERT_TRUE(mirror.Sync());
  // Rewritten in place with as many bytes: same file, size and (most likely) second.
  { std::ofstream(Path("ByJson.json"), std::ios::binary | std::ios::trunc) << "{\"Gold\":2}"; }
  ASSERT_TRUE(mirror.Sync(/*compareContent=*/true));
  EXPECT_EQ(store_.values["heroline/ByJson.json"], "{\"Gold\":2}");
}

// The save file and the settings of one commit change together; a page closed after the
// first of their keys is stored comes back with both new, never one old and one new.
TEST_F(Mirror, FilesChangedTogetherComeBackTogetherFromAPageClosedMidSync) {
  PutFile(Path("ByJson.json"), "save 1");
  PutFile(Path("prefs.json"), "prefs 1");
  FolderMirror first = Make();
  ASSERT_TRUE(first.Sync());
  PutFile(Path("ByJson.json"), "save 2, the gift paid");
  PutFile(Path("prefs.json"), "prefs 2, the gift claimed");
  store_.putsUntilClosed = store_.puts + 1;  // one value stored, then the page is gone
  EXPECT_FALSE(first.Sync());
  EXPECT_TRUE(first.failing());

  TempFolder next;
  store_.putsUntilClosed = -1;
  FolderMirror reloaded(store_, next.path(), "heroline/", {"game.log"}, nullptr);
  EXPECT_EQ(reloaded.Restore(), 2);
  EXPECT_EQ(GetFile(next / "ByJson.json"), "save 2, the gift paid");
  EXPECT_EQ(GetFile(next / "prefs.json"), "prefs 2, the gift claimed");
  EXPECT_FALSE(store_.values.count("heroline/.pending-sync"));
  EXPECT_TRUE(reloaded.Sync());
  EXPECT_FALSE(reloaded.failing());
}

}  // namespace
