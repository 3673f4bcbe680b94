#include "engine/log.h"

#include <cstdio>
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

}  // namespace

void Log::OpenFile(const std::string& folder, size_t maxBytes) {
  if (file_.is_open()) file_.close();
  maxBytes_ = maxBytes;
  path_ = folder + "/game.log";
  written_ = 0;
  if (!MakeFolders(folder)) {
    path_.clear();
    Error("log: cannot create the folder " + folder + "; logging to standard error only");
    return;
  }
  std::error_code ec;
  const auto size = std::filesystem::file_size(path_, ec);
  written_ = ec ? 0 : static_cast<size_t>(size);
  file_.open(path_, std::ios::out | std::ios::app | std::ios::binary);
  if (!file_.is_open()) {
    const std::string failed = path_;
    path_.clear();
    Error("log: cannot open " + failed + "; logging to standard error only");
  }
}

void Log::Write(LogLevel level, std::string_view text) {
  history_.push_back({level, std::string(text)});
  while (history_.size() > kHistory) history_.pop_front();

  const std::string line = Prefix(level) + OneLine(text) + "\n";
  if (echo_) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
  }
  if (!file_.is_open()) return;
  const std::string stamped = SystemClock().Now().ToText() + " " + line;
  if (written_ > 0 && written_ + stamped.size() > maxBytes_) Rotate();
  if (!file_.is_open()) return;
  file_.write(stamped.data(), static_cast<std::streamsize>(stamped.size()));
  file_.flush();  // a crash should not eat the lines that explain it
  written_ += stamped.size();
}

// Keeps one previous file: game.log becomes game.log.1, replacing the older one.
void Log::Rotate() {
  file_.close();
  std::error_code ec;
  std::filesystem::rename(path_, path_ + ".1", ec);
  written_ = 0;
  // When the move failed, keep appending rather than wipe lines nobody has kept.
  file_.open(path_, std::ios::out | (ec ? std::ios::app : std::ios::trunc) | std::ios::binary);
  if (!file_.is_open() && echo_) {
    const std::string msg = "ERROR log: cannot reopen " + path_ + " after rotation\n";
    std::fwrite(msg.data(), 1, msg.size(), stderr);
  }
}

}  // namespace engine
