// The ways the binary runs. Each starts the game its own way and returns the exit code.
#pragma once
#include <string>

#include "app/options.h"

namespace app {

// --automation: the driver on standard input / output (docs/AUTOMATION.md).
int PlayAutomation(const Options& options, const std::string& executablePath);
// --headless alone: plays `options.seconds` of game time at 60 frames a second as fast as
// the machine allows, leaves as a focus loss does, prints the shared state as one JSON line.
int PlayHeadless(const Options& options, const std::string& executablePath);
// --headless --autoplay: the autoplayer plays `options.seconds` of game time (app/autoplay.h)
// and the run prints its record with the shared state.
int PlayAutoplay(const Options& options, const std::string& executablePath);
// Default: a window, real time, sound when a device opens.
int PlayWindowed(const Options& options, const std::string& executablePath);

}  // namespace app
