/*
 * Logs a text only when inserting it into the set succeeds.
 */
#include "game/core/error_once.h"

#include "engine/log.h"

namespace game {

void ErrorOnce::Report(engine::Log& log, const std::string& text) {
  if (reported_.insert(text).second) log.Error(text);
}

}  // namespace game
