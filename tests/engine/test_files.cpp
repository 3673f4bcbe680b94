/*
 * Exercises the engine's file helpers on a real disk. Each test makes its own TempFolder, lays out
 * the starting state with PutFile or std::filesystem, calls the helper and then reads back what is
 * really there. The atomic write is judged mostly by what a failure leaves: the old content must
 * still be in place, and no temporary of its own may remain beside it.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "engine/files.h"
#include "tests/engine/temp_folder.h"

namespace fs = std::filesystem;
using testing_support::GetFile;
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
    // An empty text is still a write: the file must exist afterwards and read as "", which is a
    // different result from the nullopt of a file that cannot be read.
    ASSERT_TRUE(engine::WriteTextFileAtomic(path, ""));
    EXPECT_EQ(engine::ReadTextFile(path), "");
    EXPECT_FALSE(fs::exists(path + ".tmp"));
  }
  // The loop ends with flushing off, and the setting outlives this test, so it is put back for the
  // tests that run later.
  engine::SetWritesFlushed(true);
}

TEST(Files, FailedAtomicWriteKeepsTheOldFile) {
  TempFolder dir;
  const std::string path = dir / "ByJson.json";
  PutFile(path, "old save");

  // The temporary cannot be created (a folder holds its name).
  fs::create_directory(path + ".tmp");
  EXPECT_FALSE(engine::WriteTextFileAtomic(path, "new save"));
  EXPECT_EQ(GetFile(path), "old save");
  fs::remove(path + ".tmp");

  // The target cannot be replaced (it is a folder): nothing is left behind.
  const std::string folderTarget = dir / "taken";
  fs::create_directory(folderTarget);
  // The file inside would be gone if the folder had been emptied or removed to make room for the
  // text.
  PutFile(folderTarget + "/inside", "kept");
  EXPECT_FALSE(engine::WriteTextFileAtomic(folderTarget, "text"));
  EXPECT_EQ(GetFile(folderTarget + "/inside"), "kept");
  EXPECT_FALSE(fs::exists(folderTarget + ".tmp"));

  // The folder does not exist.
  EXPECT_FALSE(engine::WriteTextFileAtomic(dir / "missing/file", "text"));
}

TEST(Files, AtomicWriteReportsAFullDiskAndKeepsTheOldFile) {
  TempFolder dir;
  const std::string path = dir / "shot.png";
  PutFile(path, "old picture");
  {
    // While this object lives no file may grow past 4096 bytes, so the write of 10000 bytes fails
    // partway, as on a full disk. The block ends the limit before the results are checked.
    testing_support::FileSizeLimit disk(4096);
    EXPECT_FALSE(engine::WriteTextFileAtomic(path, std::string(10000, 'x')));
    // Checked before any other file call can overwrite errno. It must still hold the cause of the
    // failed write, even though the temporary had to be cleared away in between.
    EXPECT_EQ(errno, EFBIG);
  }
  EXPECT_EQ(GetFile(path), "old picture");
  EXPECT_FALSE(fs::exists(path + ".tmp"));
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
  // The name was built with an explicit length of 7 to keep its NUL. A name cut there would show
  // up as "a" or as its temporary "a.tmp".
  EXPECT_FALSE(fs::exists(dir / "a"));
  EXPECT_FALSE(fs::exists(dir / "a.tmp"));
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
