// heroline: the game binary. Windowed play by default; --headless and --automation run it
// with no window (see README.md and docs/AUTOMATION.md).
#include <cstdio>
#include <string>

#include "app/modes.h"
#include "app/options.h"
#include "app/session.h"

int main(int argc, char** argv) {
  // Initialization: the command line decides the mode.
  const std::string program = argc > 0 && argv[0] ? argv[0] : "heroline";
  std::string error;
  const auto options = app::ParseOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "heroline: %s\n%s", error.c_str(), app::UsageText(program).c_str());
    return app::kExitUsage;
  }
  if (options->help) {
    std::fputs(app::UsageText(program).c_str(), stdout);
    return app::kExitOk;
  }

  // Update and Draw happen inside the mode; each returns the exit code.
  const std::string executable = app::ExecutablePath(argv[0]);
  if (options->automation) return app::PlayAutomation(*options, executable);
  if (options->autoplay) return app::PlayAutoplay(*options, executable);
  if (options->headless) return app::PlayHeadless(*options, executable);
  return app::PlayWindowed(*options, executable);
}
