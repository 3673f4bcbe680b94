// The platform log: information and error lines to standard error, to a rotating file
// in the data folder, and to a short in-memory history the automation driver reads.
#pragma once
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  Log() = default;
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;
  // Starts writing to `<folder>/game.log` (moved to game.log.1 once it passes maxBytes). A
  // link, a folder, a pipe or a device at that name is not written to: the log then goes
  // to standard error only, and says why.
  void OpenFile(const std::string& folder, size_t maxBytes = 1 << 20);
  void SetEcho(bool toStandardError) { echo_ = toStandardError; }

  void Info(std::string_view text) { Write(LogLevel::Info, text); }
  void Error(std::string_view text) { Write(LogLevel::Error, text); }
  void Write(LogLevel level, std::string_view text);

  // The most recent lines, oldest first (at most kHistory).
  std::vector<LogLine> Recent() const { return {history_.begin(), history_.end()}; }
  static constexpr size_t kHistory = 500;

 private:
  void Rotate();
  void CloseFile();
  bool echo_ = true;
  std::string path_;
  int fd_ = -1;
  size_t maxBytes_ = 1 << 20;
  size_t written_ = 0;
  std::deque<LogLine> history_;
};

}  // namespace engine
