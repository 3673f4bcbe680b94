// ENGINE_CHECK: a guard against a programmer's error that the program can go on from.
//
//   if (!ENGINE_CHECK(scene().log(), canvas, "SkillDrag: no \"Canvas\" to drag a card over")) return;
//
// True when the condition holds. Otherwise it logs the message as an error with the file
// and line of the check ("SkillDrag: no "Canvas" to drag a card over [game/skills/
// skill_drag.cpp:56]") and is false, so the caller skips what it cannot do. The message is
// built only when the check fails.
//
// For faults of our own making: a part of the scene the content builds that is missing, a
// call out of order. Bad outside input (a table, a save, a host callback, a request) is no
// programmer's error: it gets a message of its own that says what was wrong with it.
#pragma once
#include <string_view>

#include "engine/log.h"

namespace engine {

// Logs "<what> [<file>:<line>]" as an error; for ENGINE_CHECK.
void ReportFailedCheck(Log& log, std::string_view what, const char* file, int line);

}  // namespace engine

#define ENGINE_CHECK(log, condition, what) \
  (static_cast<bool>(condition) || (::engine::ReportFailedCheck((log), (what), __FILE__, __LINE__), false))
