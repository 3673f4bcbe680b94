#include "engine/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace engine {

namespace {

bool writesFlushed = true;

// Temporary files are "<target>.tmp-<process id>-<count>".
constexpr const char* kTemporaryMark = ".tmp-";

// Whether `text` is one or more ASCII digits.
bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// The folder that holds `path`, for syncing the rename into it.
std::string ParentFolder(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Makes the rename itself durable. Some file systems cannot sync a folder (EINVAL);
// the rename has happened there all the same, so that is no failure.
bool SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
  ::close(fd);
  return ok;
}

}  // namespace

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool PathTaken(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

std::optional<FileStamp> StampOf(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
  constexpr long long kNs = 1'000'000'000;
  return FileStamp{static_cast<unsigned long long>(st.st_dev),
                   static_cast<unsigned long long>(st.st_ino),
                   static_cast<unsigned>(st.st_mode),
                   static_cast<long long>(st.st_size),
                   static_cast<long long>(st.st_mtim.tv_sec) * kNs + st.st_mtim.tv_nsec,
                   static_cast<long long>(st.st_ctim.tv_sec) * kNs + st.st_ctim.tv_nsec};
}

const char* NotAFile(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) return nullptr;
  if (S_ISDIR(st.st_mode)) return "a folder";
  if (S_ISFIFO(st.st_mode)) return "a named pipe";
  if (S_ISSOCK(st.st_mode)) return "a socket";
  return "a device";
}

namespace {

// Opens without waiting: O_NONBLOCK keeps a named pipe with nobody at its other end from
// stopping the game, and O_NOCTTY keeps a terminal device from becoming ours. Whatever is
// not a regular file is then refused (EISDIR for a folder, EINVAL for the rest).
int OpenRegular(const std::string& path, int flags, mode_t mode = 0) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, mode);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int why = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    errno = why;
    return -1;
  }
  // A regular file never blocks; clearing the flag keeps the reads and writes plain.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

}  // namespace

std::optional<std::string> ReadTextFile(const std::string& path) {
  const int fd = OpenRegular(path, O_RDONLY);
  if (fd < 0) return std::nullopt;
  std::string text;
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return text;
}

bool WriteTextFileAtomic(const std::string& path, const std::string& text) {
  if (path.empty() || path.find('\0') != std::string::npos) {
    errno = EINVAL;
    return false;
  }
  // Only a regular file or a link is replaced: a folder cannot be, and renaming over a pipe
  // or a device would destroy the node (a screenshot asked for at /dev/full).
  if (const char* what = NotAFile(path)) {
    errno = std::string_view(what) == "a folder" ? EISDIR : EEXIST;
    return false;
  }
  // The temporary's name is this process's alone, and O_EXCL makes sure no file of that
  // name is reused; O_NOFOLLOW: a link planted there must not be written through.
  static std::atomic<unsigned> written{0};
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = path + kTemporaryMark + std::to_string(::getpid()) + "-" + std::to_string(++written);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  bool ok = WriteAll(fd, text) && (!writesFlushed || ::fsync(fd) == 0);
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    const int why = errno;
    ::unlink(temp.c_str());
    errno = why;
    return false;
  }
  return !writesFlushed || SyncFolder(ParentFolder(path));
}

void SetWritesFlushed(bool flushed) { writesFlushed = flushed; }

bool IsTemporaryName(const std::string& name) {
  const size_t mark = name.rfind(kTemporaryMark);
  if (mark == std::string::npos || mark == 0) return false;
  const std::string_view tail = std::string_view(name).substr(mark + std::string_view(kTemporaryMark).size());
  const size_t dash = tail.find('-');
  return dash != std::string_view::npos && AllDigits(tail.substr(0, dash)) && AllDigits(tail.substr(dash + 1));
}

int RemoveStaleTemporaries(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return 0;
  int removed = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (!IsTemporaryName(name)) continue;
    const std::string path = folder + "/" + name;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(path.c_str()) == 0) ++removed;
  }
  ::closedir(dir);
  return removed;
}

bool WriteAll(int fd, std::string_view text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

int OpenAppendOnly(const std::string& path) {
  if (path.empty() || path.find('\0') != std::string::npos) {
    errno = EINVAL;
    return -1;
  }
  return OpenRegular(path, O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW, 0644);
}

int OpenScratch(const std::string& path) {
  if (path.empty() || path.find('\0') != std::string::npos) {
    errno = EINVAL;
    return -1;
  }
  const int fd = OpenRegular(path, O_RDWR | O_CREAT | O_NOFOLLOW, 0600);
  if (fd >= 0 && ::ftruncate(fd, 0) != 0) {
    const int why = errno;
    ::close(fd);
    errno = why;
    return -1;
  }
  return fd;
}

bool MakeFolders(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  return std::filesystem::is_directory(path, ec);
}

std::string UnusedSiblingName(const std::string& path, const std::string& suffix) {
  for (unsigned n = 1;; ++n) {
    std::string candidate = path + "." + suffix + "-" + std::to_string(n);
    struct stat st {};
    // Anything there (file, folder, dangling link) takes the name. Any other error means
    // the folder cannot be inspected; the caller's rename will fail and say so.
    if (::lstat(candidate.c_str(), &st) != 0) return candidate;
  }
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the lock
}

FolderLock::Result FolderLock::Acquire(const std::string& folder, const std::string& fileName, std::string& holder) {
  holder.clear();
  if (fd_ >= 0) return Result::Held;
  const int fd = OpenRegular(folder + "/" + fileName, O_RDWR | O_CREAT | O_NOFOLLOW, 0644);
  if (fd < 0) return Result::Failed;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int why = errno;
    if (why == EWOULDBLOCK) {
      char buffer[32] = {};
      const ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
      if (n > 0 && AllDigits(std::string_view(buffer, static_cast<size_t>(n))))
        holder.assign(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    errno = why;
    return why == EWOULDBLOCK ? Result::Busy : Result::Failed;
  }
  // The holder's id, for the message of a game refused: only the holder ever writes here.
  // Should the write fail, the lock holds all the same; only that message lacks the id.
  const std::string pid = std::to_string(::getpid());
  const bool noted =
      ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
  (void)noted;
  fd_ = fd;
  return Result::Held;
}

}  // namespace engine
