// A library preloaded into the game by the kill tests: it counts every call that changes a
// file of one folder (opening a file to write it, each write, each flush, each rename,
// each removal) and can end the process with SIGKILL just before the N-th one, so a test
// can stop the game at every step of a save in turn.
//
//   KILL_SHIM_DIR     the folder watched (absolute, no trailing slash); the log files in it
//                     ("game.log*", "analytics.jsonl") are not counted
//   KILL_SHIM_ARM     a path: calls are counted only while a file exists there, so the
//                     test arms the count once the game is ready for the step it tests
//   KILL_SHIM_AT      the 1-based call to stop before; absent or 0: count only
//   KILL_SHIM_REPORT  a file that gets one line per counted call: "<n> <call> <path>"
//
// The report is written with raw system calls, which the shim does not see itself.
#undef _FORTIFY_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

static long counted = 0;

static const char* Env(const char* name) {
  const char* v = getenv(name);
  return v && *v ? v : NULL;
}

// The path an open descriptor names, or "" when it cannot be told.
static void FdPath(int fd, char* out, size_t size) {
  char link[64];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  ssize_t n = readlink(link, out, size - 1);
  out[n > 0 ? n : 0] = '\0';
}

// `name` as an absolute path: relative names resolve against `dirfd`.
static void AtPath(int dirfd, const char* name, char* out, size_t size) {
  if (!name) {
    out[0] = '\0';
    return;
  }
  if (name[0] == '/') {
    snprintf(out, size, "%s", name);
    return;
  }
  char base[4096];
  if (dirfd == AT_FDCWD) {
    if (!getcwd(base, sizeof base)) base[0] = '\0';
  } else {
    FdPath(dirfd, base, sizeof base);
  }
  snprintf(out, size, "%s/%s", base, name);
}

static int Watched(const char* path) {
  const char* dir = Env("KILL_SHIM_DIR");
  if (!dir || !path) return 0;
  size_t n = strlen(dir);
  if (strncmp(path, dir, n) != 0) return 0;
  if (path[n] == '\0') return 1;  // the folder itself: flushing a rename into it
  if (path[n] != '/') return 0;
  const char* name = path + n + 1;
  return strncmp(name, "game.log", 8) != 0 && strcmp(name, "analytics.jsonl") != 0;
}

static void Step(const char* call, const char* path) {
  if (!Watched(path)) return;
  const char* arm = Env("KILL_SHIM_ARM");
  struct stat st;
  if (!arm || stat(arm, &st) != 0) return;
  ++counted;
  const char* report = Env("KILL_SHIM_REPORT");
  if (report) {
    char line[4200];
    int len = snprintf(line, sizeof line, "%ld %s %s\n", counted, call, path);
    int fd = (int)syscall(SYS_openat, AT_FDCWD, report, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd >= 0) {
      syscall(SYS_write, fd, line, (size_t)(len < (int)sizeof line ? len : (int)sizeof line - 1));
      syscall(SYS_close, fd);
    }
  }
  const char* at = Env("KILL_SHIM_AT");
  if (at && atol(at) == counted) syscall(SYS_kill, getpid(), SIGKILL);
}

static void StepFd(const char* call, int fd) {
  if (!Env("KILL_SHIM_DIR")) return;
  char path[4096];
  FdPath(fd, path, sizeof path);
  Step(call, path);
}

#define REAL(name) (reinterpret_cast<decltype(&::name)>(dlsym(RTLD_NEXT, #name)))

static int Writes(int flags) { return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0; }

extern "C" {

int open(const char* path, int flags, ...) {
  va_list ap;
  va_start(ap, flags);
  mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(ap, int)) : 0;
  va_end(ap);
  if (Writes(flags)) {
    char full[4096];
    AtPath(AT_FDCWD, path, full, sizeof full);
    Step("open", full);
  }
  return REAL(open)(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  va_list ap;
  va_start(ap, flags);
  mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(ap, int)) : 0;
  va_end(ap);
  if (Writes(flags)) {
    char full[4096];
    AtPath(AT_FDCWD, path, full, sizeof full);
    Step("open", full);
  }
  return REAL(open64)(path, flags, mode);
}

int openat(int dirfd, const char* path, int flags, ...) {
  va_list ap;
  va_start(ap, flags);
  mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(ap, int)) : 0;
  va_end(ap);
  if (Writes(flags)) {
    char full[4096];
    AtPath(dirfd, path, full, sizeof full);
    Step("open", full);
  }
  return REAL(openat)(dirfd, path, flags, mode);
}

int openat64(int dirfd, const char* path, int flags, ...) {
  va_list ap;
  va_start(ap, flags);
  mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(ap, int)) : 0;
  va_end(ap);
  if (Writes(flags)) {
    char full[4096];
    AtPath(dirfd, path, full, sizeof full);
    Step("open", full);
  }
  return REAL(openat64)(dirfd, path, flags, mode);
}

ssize_t write(int fd, const void* buffer, size_t size) {
  if (fd > 2) StepFd("write", fd);
  return REAL(write)(fd, buffer, size);
}

ssize_t pwrite(int fd, const void* buffer, size_t size, off_t offset) {
  StepFd("write", fd);
  return REAL(pwrite)(fd, buffer, size, offset);
}

int fsync(int fd) {
  StepFd("fsync", fd);
  return REAL(fsync)(fd);
}

int fdatasync(int fd) {
  StepFd("fsync", fd);
  return REAL(fdatasync)(fd);
}

int rename(const char* from, const char* to) {
  char a[4096], b[4096];
  AtPath(AT_FDCWD, from, a, sizeof a);
  AtPath(AT_FDCWD, to, b, sizeof b);
  Step("rename", Watched(b) ? b : a);
  return REAL(rename)(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
  char a[4096], b[4096];
  AtPath(fromDir, from, a, sizeof a);
  AtPath(toDir, to, b, sizeof b);
  Step("rename", Watched(b) ? b : a);
  return REAL(renameat)(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
  char a[4096], b[4096];
  AtPath(fromDir, from, a, sizeof a);
  AtPath(toDir, to, b, sizeof b);
  Step("rename", Watched(b) ? b : a);
  return REAL(renameat2)(fromDir, from, toDir, to, flags);
}

int unlink(const char* path) {
  char full[4096];
  AtPath(AT_FDCWD, path, full, sizeof full);
  Step("unlink", full);
  return REAL(unlink)(path);
}

int unlinkat(int dirfd, const char* path, int flags) {
  char full[4096];
  AtPath(dirfd, path, full, sizeof full);
  Step("unlink", full);
  return REAL(unlinkat)(dirfd, path, flags);
}

}  // extern "C"
