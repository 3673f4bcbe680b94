// The automation driver: JSON requests on standard input, one per line; exactly one JSON
// answer per line, in order, on the answer channel. docs/AUTOMATION.md is the protocol.
//
// Frames run only on step, advance, tap and drag, each of 1/60 s unless the request gives
// "dt". tap runs 2 frames (pointer down, then up); drag runs frames + 2 (down at "from";
// `frames` moves in equal steps, the last one reaching "to"; up at "to"). A bad request
// is answered {"ok": false, "error": ...} and changes nothing.
#pragma once
#include <istream>

#include "app/session.h"

namespace app {

// Answers every request of `in` on the file descriptor `answerFd` until `quit`, the end of
// input, or the game asking to quit; then persists the stored settings. Returns the exit code.
int RunAutomation(GameSession& session, std::istream& in, int answerFd);

}  // namespace app
