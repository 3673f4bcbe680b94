// ReportOnce: lets each distinct text through once.
//
// For faults met on every frame or every hit (a missing table row, a missing sprite, a
// store that keeps refusing): one line is enough to find the fault, and a line per frame
// would bury the log.
//
//   errors_.Report(scene().log(), "hero: no row for level 7 in the hero level table");
//   if (warned_.First(text)) std::fprintf(stderr, "%s\n", text.c_str());
#pragma once
#include <set>
#include <string>

#include "engine/log.h"

namespace engine {

class ReportOnce {
 public:
  // True the first time `text` is given, false after (until Forget).
  bool First(const std::string& text) { return told_.insert(text).second; }
  // Logs `text` as an error the first time it is given.
  void Report(Log& log, const std::string& text) {
    if (First(text)) log.Error(text);
  }
  // Every text counts as new again: for a fault that went away, whose return is news.
  void Forget() { told_.clear(); }

 private:
  std::set<std::string> told_;
};

}  // namespace engine
