// ErrorOnce: logs each distinct error text once.
//
// For faults met on every frame or every hit (a missing table row, a missing part of the
// scene): one line is enough to find the fault, and a line per frame would bury the log.
//
//   errors_.Report(scene().log(), "hero: no row for level 7 in the hero level table");
#pragma once
#include <set>
#include <string>

namespace engine {
class Log;
}

namespace game {

class ErrorOnce {
 public:
  // Logs `text` as an error unless this reporter has logged the same text before.
  void Report(engine::Log& log, const std::string& text);

 private:
  std::set<std::string> reported_;
};

}  // namespace game
