// Whole-file text read and crash-safe write, and the data folder's lock.
//
// Only regular files are read and replaced. Whatever else sits at a path (a folder, a named
// pipe, a device, a socket) is treated as a file that cannot be read or written: it is never
// opened in a way that could wait for a writer or a reader, and never replaced.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

bool FileExists(const std::string& path);
// True when anything at all is at `path` (a file, a folder, a link, even a dangling one).
bool PathTaken(const std::string& path);
// What is at `path` when it is neither a regular file, a link, nor nothing: "a folder",
// "a named pipe", "a device", "a socket"; nullptr otherwise. For the messages.
const char* NotAFile(const std::string& path);

// What tells one state of whatever is at a path from another without reading it: the
// object itself (device and inode), its kind, size, and the times of its last change of
// content and of status. A replacement (a rename over it), a write in place, a truncation
// and a folder or pipe put in its place all give another stamp; the status change time
// cannot be set back by a tool that restores the modification time.
struct FileStamp {
  unsigned long long device = 0, inode = 0;
  unsigned mode = 0;
  long long size = 0;
  long long modifiedNs = 0, changedNs = 0;
  bool operator==(const FileStamp&) const = default;
};
// The stamp of what is at `path` (a link itself, not what it points to); nullopt when
// nothing is there.
std::optional<FileStamp> StampOf(const std::string& path);

// The file's bytes; nullopt when it is missing, is not a regular file or cannot be read.
std::optional<std::string> ReadTextFile(const std::string& path);
// Writes to a temporary file of its own beside `path` ("<path>.tmp-<process>-<n>", a name
// no other process uses), flushes it to disk, then renames it over `path`, so a crash
// leaves either the old or the new complete file; a link at `path` is replaced, not written
// through. Returns false on any failure (errno tells which): for a path holding a NUL byte,
// which the system would read as a shorter name, and for a path taken by something other
// than a regular file or a link (EISDIR for a folder, EEXIST for a pipe, a device or a
// socket), which is left as it is.
bool WriteTextFileAtomic(const std::string& path, const std::string& text);
// Whether WriteTextFileAtomic flushes each file and its folder to the disk (the default).
// Without the flush a write is still whole or absent when the program dies, but the system
// may lose the last writes if the machine itself stops. Only a simulated player's
// fast-forward, whose files are its own and are written many times a game minute, turns
// it off.
void SetWritesFlushed(bool flushed);
// Whether `name` (a file name or a path) is one of WriteTextFileAtomic's temporary files.
bool IsTemporaryName(const std::string& name);
// Removes the temporary files that processes which died mid-write left in `folder`. Only
// for the holder of the folder's lock: nobody else can be writing there. Returns how many.
int RemoveStaleTemporaries(const std::string& folder);

// Opens `path` for appending, creating it when absent: a descriptor, or -1 (errno set). A
// link at `path` is not followed (ELOOP) and anything but a regular file is refused, so a
// log never writes through a planted link nor waits on a pipe.
int OpenAppendOnly(const std::string& path);

// Opens `path` for reading and writing, emptied, creating it when absent: a descriptor, or
// -1 (errno set). Like OpenAppendOnly, a link is not followed and only a regular file is
// taken. For a scratch file the program alone writes and reads back.
int OpenScratch(const std::string& path);

// Writes all of `text` to the descriptor, going on after a partial write or a signal;
// false (errno set) when the system stops taking it.
bool WriteAll(int fd, std::string_view text);

// Creates the folder and its parents; true if it exists afterwards.
bool MakeFolders(const std::string& path);
// A name next to `path` that no file has yet: "<path>.<suffix>-1", "-2", ...
std::string UnusedSiblingName(const std::string& path, const std::string& suffix);

// A lock on a folder, held by one process at a time while the object lives. The lock file
// in the folder holds the process id of its holder, for the message of the one refused; the
// system releases the lock when the holder ends, however it ends.
class FolderLock {
 public:
  FolderLock() = default;
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  enum class Result { Held, Busy, Failed };
  // Takes the lock on `folder` through the file `folder/<fileName>`. Busy: another process
  // holds it (`holder` is its process id as the lock file says, or empty). Failed: the lock
  // file cannot be made (errno set).
  Result Acquire(const std::string& folder, const std::string& fileName, std::string& holder);
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace engine
