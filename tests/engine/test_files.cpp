#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>

#include "engine/files.h"
#include "tests/engine/temp_folder.h"

namespace fs = std::filesystem;
using testing_support::GetFile;
using testing_support::Names;
using testing_support::PutFile;
using testing_support::TempFolder;

namespace {

// Unflushed writes (a fast-forward's) still replace the file whole.
TEST(Files, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
  for (bool flushed : {true, false}) {
    SCOPED_TRACE(flushed ? "flushed" : "not flushed");
    engine::SetWritesFlushed(flushed);
    TempFolder dir;
    const std::string path = dir / "ByJson.json";
    ASSERT_TRUE(engine::WriteTextFileAtomic(path, "first"));
    ASSERT_TRUE(engine::WriteTextFileAtomic(path, "second, longer"));
    EXPECT_EQ(engine::ReadTextFile(path), "second, longer");
    ASSERT_TRUE(engine::WriteTextFileAtomic(path, ""));
    EXPECT_EQ(engine::ReadTextFile(path), "");
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"ByJson.json"});
  }
  engine::SetWritesFlushed(true);
}

TEST(Files, FailedAtomicWriteKeepsTheOldFile) {
  TempFolder dir;
  const std::string path = dir / "ByJson.json";
  PutFile(path, "old save");

  // The target cannot be replaced (it is a folder): nothing is left behind.
  const std::string folderTarget = dir / "taken";
  fs::create_directory(folderTarget);
  PutFile(folderTarget + "/inside", "kept");
  EXPECT_FALSE(engine::WriteTextFileAtomic(folderTarget, "text"));
  EXPECT_EQ(errno, EISDIR);
  EXPECT_EQ(GetFile(folderTarget + "/inside"), "kept");
  EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"ByJson.json", "taken"}));
  EXPECT_EQ(GetFile(path), "old save");

  // The folder does not exist.
  EXPECT_FALSE(engine::WriteTextFileAtomic(dir / "missing/file", "text"));
}

TEST(Files, AtomicWriteReportsAFullDiskAndKeepsTheOldFile) {
  TempFolder dir;
  const std::string path = dir / "shot.png";
  PutFile(path, "old picture");
  {
    testing_support::FileSizeLimit disk(4096);
    EXPECT_FALSE(engine::WriteTextFileAtomic(path, std::string(10000, 'x')));
    EXPECT_EQ(errno, EFBIG);
  }
  EXPECT_EQ(GetFile(path), "old picture");
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"shot.png"});
}

TEST(Files, AtomicWriteReplacesALinkAndRefusesANulInTheName) {
  TempFolder dir;
  // A link at the path is replaced by the file; what it pointed at is left alone.
  PutFile(dir / "victim", "precious");
  fs::create_symlink(dir / "victim", dir / "shot.png");
  ASSERT_TRUE(engine::WriteTextFileAtomic(dir / "shot.png", "picture"));
  EXPECT_EQ(GetFile(dir / "victim"), "precious");
  EXPECT_FALSE(fs::is_symlink(dir / "shot.png"));
  EXPECT_EQ(GetFile(dir / "shot.png"), "picture");

  // The system would stop the name at the NUL and write "a" instead.
  EXPECT_FALSE(engine::WriteTextFileAtomic(dir / std::string("a\0b.png", 7), "picture"));
  EXPECT_FALSE(fs::exists(dir / "a"));
  EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"shot.png", "victim"}));
}

// Runs `open` (which opens `fifo`) and fails the test if it waits for the pipe's other end;
// a writer is then let in so that the test itself does not hang.
void ExpectNoWaitOn(const std::string& fifo, const std::function<void()>& open) {
  auto done = std::async(std::launch::async, open);
  if (done.wait_for(std::chrono::seconds(3)) == std::future_status::ready) return;
  ADD_FAILURE() << "opening the named pipe " << fifo << " waited for its other end";
  for (int flags : {O_WRONLY | O_NONBLOCK, O_RDONLY | O_NONBLOCK}) {
    const int fd = ::open(fifo.c_str(), flags);
    if (fd >= 0) ::close(fd);
  }
  done.wait();
}

// A pipe, a folder or a device where a file belongs reads as no file and is never replaced:
// a screenshot asked for at /dev/full must not turn the device into a picture. (A pipe and
// a folder stand in here for every node that is not a file; the write checks them alike.)
TEST(Files, NothingButAFileIsReadOrReplaced) {
  TempFolder dir;
  const std::string fifo = dir / "prefs.json";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const std::string folder = dir / "ByJson.json";
  fs::create_directory(folder);

  ExpectNoWaitOn(fifo, [&] { EXPECT_FALSE(engine::ReadTextFile(fifo).has_value()); });
  EXPECT_FALSE(engine::ReadTextFile(folder).has_value());
  EXPECT_FALSE(engine::WriteTextFileAtomic(fifo, "{}"));
  EXPECT_EQ(errno, EEXIST);
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_FALSE(engine::WriteTextFileAtomic(folder, "{}"));
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"ByJson.json", "prefs.json"}));

  EXPECT_STREQ(engine::NotAFile(fifo), "a named pipe");
  EXPECT_STREQ(engine::NotAFile(folder), "a folder");
  EXPECT_STREQ(engine::NotAFile("/dev/null"), "a device");
  PutFile(dir / "file", "x");
  fs::create_symlink("/dev/full", dir / "link");
  EXPECT_EQ(engine::NotAFile(dir / "file"), nullptr);
  EXPECT_EQ(engine::NotAFile(dir / "link"), nullptr);  // a link is replaced, never followed
  EXPECT_EQ(engine::NotAFile(dir / "none"), nullptr);
  EXPECT_TRUE(engine::PathTaken(folder));
  EXPECT_FALSE(engine::PathTaken(dir / "none"));
}

TEST(Files, AppendingFollowsNoLinkAndWaitsOnNoPipe) {
  TempFolder dir;
  PutFile(dir / "outside", "kept");
  fs::create_symlink(dir / "outside", dir / "game.log");
  EXPECT_LT(engine::OpenAppendOnly(dir / "game.log"), 0);
  EXPECT_EQ(errno, ELOOP);
  EXPECT_EQ(GetFile(dir / "outside"), "kept");

  const std::string fifo = dir / "analytics.jsonl";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  ExpectNoWaitOn(fifo, [&] { EXPECT_LT(engine::OpenAppendOnly(fifo), 0); });

  const int fd = engine::OpenAppendOnly(dir / "new.log");
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, "a\n", 2), 2);
  ::close(fd);
  EXPECT_EQ(GetFile(dir / "new.log"), "a\n");
}

// A game killed mid-write leaves its temporary behind; the next holder of the folder clears
// those, and only those.
TEST(Files, StaleTemporariesAreRemovedAndNothingElse) {
  TempFolder dir;
  for (const char* name : {"ByJson.json.tmp-4242-1", "prefs.json.tmp-17-230", "notes.tmp", "ByJson.json.tmp",
                           "a.tmp-x-1", "b.tmp-1-", ".tmp-1-1", "ByJson.json"})
    PutFile(dir / name, "x");
  fs::create_directory(dir / "folder.tmp-1-1");
  EXPECT_EQ(engine::RemoveStaleTemporaries(dir.path()), 2);
  EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{".tmp-1-1", "ByJson.json", "ByJson.json.tmp", "a.tmp-x-1",
                                                         "b.tmp-1-", "folder.tmp-1-1", "notes.tmp"}));
}

TEST(FolderLock, OneHolderAtATime) {
  TempFolder dir;
  std::string holder;
  auto first = std::make_unique<engine::FolderLock>();
  ASSERT_EQ(first->Acquire(dir.path(), "game.lock", holder), engine::FolderLock::Result::Held);
  engine::FolderLock second;
  EXPECT_EQ(second.Acquire(dir.path(), "game.lock", holder), engine::FolderLock::Result::Busy);
  EXPECT_EQ(holder, std::to_string(::getpid()));
  EXPECT_FALSE(second.held());
  first.reset();  // the holder ends
  EXPECT_EQ(second.Acquire(dir.path(), "game.lock", holder), engine::FolderLock::Result::Held);

  // A lock file that is a link is not followed.
  TempFolder other;
  PutFile(other / "target", "kept");
  fs::create_symlink(other / "target", other / "game.lock");
  engine::FolderLock third;
  EXPECT_EQ(third.Acquire(other.path(), "game.lock", holder), engine::FolderLock::Result::Failed);
  EXPECT_EQ(GetFile(other / "target"), "kept");
}

TEST(Files, ReadAndExistOnlyForRegularFiles) {
  TempFolder dir;
  // The length 8 is needed because a plain C string would end at the NUL; all 8 bytes must come
  // back.
  PutFile(dir / "a.txt", std::string("with\0nul", 8));
  EXPECT_TRUE(engine::FileExists(dir / "a.txt"));
  EXPECT_EQ(engine::ReadTextFile(dir / "a.txt"), std::string("with\0nul", 8));
  EXPECT_FALSE(engine::FileExists(dir.path()));
  EXPECT_FALSE(engine::ReadTextFile(dir.path()).has_value());
  EXPECT_FALSE(engine::FileExists(dir / "none"));
  EXPECT_FALSE(engine::ReadTextFile(dir / "none").has_value());
}

// A stamp stays while nothing touches the file and changes with anything another writer
// can do to it, a replacement by the same bytes included.
TEST(Files, AStampChangesWithWhateverHappensAtThePath) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> change;
  };
  const Case cases[] = {
      {"written in place", [](const std::string& p) { PutFile(p, "{broken"); }},
      {"replaced by the same bytes",
       [](const std::string& p) { ASSERT_TRUE(engine::WriteTextFileAtomic(p, "{\"Gold\":1}")); }},
      {"a folder in its place", [](const std::string& p) { fs::remove(p), fs::create_directory(p); }},
      {"removed", [](const std::string& p) { fs::remove(p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    const std::string path = dir / "ByJson.json";
    PutFile(path, "{\"Gold\":1}");
    const std::optional<engine::FileStamp> before = engine::StampOf(path);
    ASSERT_TRUE(before);
    EXPECT_EQ(engine::StampOf(path), before) << "untouched";
    c.change(path);
    EXPECT_NE(engine::StampOf(path), before);
  }
  TempFolder dir;
  EXPECT_EQ(engine::StampOf(dir / "none"), std::nullopt);
}

TEST(Files, MakeFolders) {
  TempFolder dir;
  EXPECT_TRUE(engine::MakeFolders(dir / "a/b/c"));
  EXPECT_TRUE(fs::is_directory(dir / "a/b/c"));
  EXPECT_TRUE(engine::MakeFolders(dir / "a/b/c"));  // already there
  PutFile(dir / "file", "x");
  EXPECT_FALSE(engine::MakeFolders(dir / "file"));
  // A file standing where a parent folder is needed is a failure too, just like a file at the path
  // itself.
  EXPECT_FALSE(engine::MakeFolders(dir / "file/sub"));
}

TEST(Files, UnusedSiblingNameSkipsEveryTakenName) {
  TempFolder dir;
  const std::string path = dir / "prefs.json";
  EXPECT_EQ(engine::UnusedSiblingName(path, "corrupt"), path + ".corrupt-1");
  PutFile(path + ".corrupt-1", "x");
  fs::create_directory(path + ".corrupt-2");
  fs::create_symlink(dir / "nowhere", path + ".corrupt-3");  // dangling, still taken
  // A file, a folder and a link each take a number, which leaves 4 as the first free one. A check
  // that follows links would find nothing behind the dangling one and return 3.
  EXPECT_EQ(engine::UnusedSiblingName(path, "corrupt"), path + ".corrupt-4");
}

}  // namespace
