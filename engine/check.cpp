#include "engine/check.h"

#include <string>

namespace engine {

void ReportFailedCheck(Log& log, std::string_view what, const char* file, int line) {
  // The build names sources from the project's folder (-fmacro-prefix-map), so the place
  // reads the same on every machine.
  log.Error(std::string(what) + " [" + file + ":" + std::to_string(line) + "]");
}

}  // namespace engine
