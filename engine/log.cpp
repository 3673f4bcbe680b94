#include "engine/log.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/clock.h"
#include "engine/files.h"

namespace engine {

namespace {

const char* Prefix(LogLevel level) { return level == LogLevel::Error ? "ERROR " : "INFO  "; }

// Text can come from outside (host callbacks, data files): a line break in it must not
// forge a second log line, so breaks are written as the two characters "\n".
std::string OneLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else
      out += c;
  }
  return out;
}

// Why a log file could not be opened, in words.
std::string WhyNot(const std::string& path, int error) {
  if (const char* what = NotAFile(path)) return std::string("it is ") + what;
  if (error == ELOOP) return "it is a symbolic link, which the log does not follow";
  return std::strerror(error);
}

}  // namespace

Log::~Log() { CloseFile(); }

void Log::CloseFile() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void Log::OpenFile(const std::string& folder, size_t maxBytes) {
  CloseFile();
  maxBytes_ = maxBytes;
  path_ = folder + "/game.log";
  written_ = 0;
  if (!MakeFolders(folder)) {
    path_.clear();
    Error("log: cannot create the folder " + folder + "; logging to standard error only");
    return;
  }
  fd_ = OpenAppendOnly(path_);
  if (fd_ < 0) {
    const std::string failed = path_;
    const std::string why = WhyNot(failed, errno);
    path_.clear();
    Error("log: cannot write " + failed + " (" + why + "); logging to standard error only");
    return;
  }
  struct stat st {};
  written_ = ::fstat(fd_, &st) == 0 ? static_cast<size_t>(st.st_size) : 0;
}

void Log::Write(LogLevel level, std::string_view text) {
  history_.push_back({level, std::string(text)});
  while (history_.size() > kHistory) history_.pop_front();

  const std::string line = Prefix(level) + OneLine(text) + "\n";
  if (echo_) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
  }
  if (fd_ < 0) return;
  const std::string stamped = SystemClock().Now().ToText() + " " + line;
  if (written_ > 0 && written_ + stamped.size() > maxBytes_) Rotate();
  if (fd_ < 0) return;
  // Unbuffered: a crash should not eat the lines that explain it.
  if (WriteAll(fd_, stamped)) written_ += stamped.size();
}

// Keeps one previous file: game.log becomes game.log.1, replacing the older one.
void Log::Rotate() {
  CloseFile();
  // Only a file is moved over the older one: with a folder or a pipe planted at
  // game.log.1 the move fails, and the log keeps appending rather than wipe lines nobody has
  // kept. The file is reopened the way it was first opened: no link followed.
  const std::string older = path_ + ".1";
  std::error_code ec;
  if (NotAFile(older))
    ec = std::make_error_code(std::errc::file_exists);
  else
    std::filesystem::rename(path_, older, ec);
  written_ = 0;  // after a failed move, another maxBytes before the next try
  fd_ = OpenAppendOnly(path_);
  if (fd_ < 0 && echo_) {
    const std::string msg = "ERROR log: cannot reopen " + path_ + " after rotation\n";
    std::fwrite(msg.data(), 1, msg.size(), stderr);
  }
}

}  // namespace engine
