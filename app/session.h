// One run of the game: the platform services, the scene, and its start-up.
//
// Every mode (window, headless, automation) starts the same way:
//   OpenServices   data folder, log, stored settings, random, clock, resources
//   (audio)        the mode installs a device, a silent backend, or (for the driver) a
//                  recording one
//   StartScene     shared state, templates, main scene, scene.Load()
// A broken data table makes StartScene fail before anything writes the save file or the
// stored settings; the caller then exits without persisting.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/simulated_host.h"
#include "engine/app.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/component.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "game/platform/host_calls.h"

namespace app {

// Exit codes of the binary.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;      // the data folder cannot be made, and the like
constexpr int kExitUsage = 2;        // bad command line, or no display for a window
constexpr int kExitBrokenData = 3;   // a data table is broken
constexpr int kExitNotSaved = 4;     // the progress could not be written at the end
constexpr int kExitFolderInUse = 5;  // another game is running on the data folder

struct GameSession {
  Options options;
  std::string dataDir;
  engine::FolderLock folderLock;             // one game per data folder, for as long as the session lives
  int openFailure = kExitFailure;            // the exit code when OpenServices fails
  std::vector<std::string> keptAsideBefore;  // the ".corrupt-<n>" files there before this start
  std::unique_ptr<engine::BasicApp> app;
  engine::Log log;
  engine::Prefs prefs;
  engine::Random random;
  std::unique_ptr<engine::Clock> clock;
  engine::VirtualClock* virtualClock = nullptr;  // set when the clock is virtual
  engine::Resources resources;
  std::unique_ptr<engine::Audio> audio;
  engine::RecordingAudio* recordingAudio = nullptr;  // set when sound is recorded for the driver
  game::HostCallRecorder hostCalls;                  // the scripted host
  std::unique_ptr<SimulatedHost> simulatedHost;      // set with --ads simulated
  std::unique_ptr<engine::Scene> scene;

  GameSession() = default;
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;
  ~GameSession();

  std::string savePath() const { return dataDir + "/ByJson.json"; }
  std::string analyticsPath() const { return dataDir + "/analytics.jsonl"; }
  // The installed host's record of calls; null with --ads none.
  const game::HostCallRecorder* hostRecord() const;
  // Between two frames: the simulated host answers and runs its advertisement.
  void AfterFrame();
  std::string prefsPath() const { return dataDir + "/prefs.json"; }
};

// The per-user data folder: $XDG_DATA_HOME/heroline, else ~/.local/share/heroline.
std::string DefaultDataDir();
// The running binary's own path (for finding the shipped resources).
std::string ExecutablePath(const char* argv0);

// Creates the data folder, takes its lock and opens the services. The clock is virtual in
// headless runs and whenever --clock is given; windowed play otherwise uses the real clock.
// False with `error` set, and `openFailure` the exit code, when the data folder cannot be
// made (kExitFailure) or another game holds it (kExitFolderInUse): nothing of the folder
// has been touched then, not even the log.
bool OpenServices(const Options& options, const std::string& executablePath, GameSession& session, std::string& error);
// Only a mode that takes the recorded effects (the driver's `sounds`) may record them.
void UseRecordingAudio(GameSession& session);
void UseSilentAudio(GameSession& session);
void UseAudio(GameSession& session, std::unique_ptr<engine::Audio> audio);

// Builds and loads the main scene. False with `error` naming the fault (a broken data
// table) when loading failed; nothing has been persisted then, and nothing must be.
bool StartScene(GameSession& session, std::string& error);

// Between two frames, once the game asked to start again (a save code was read): the code's
// progress is committed (game/core/save_code.h), the running scene goes without saving (its
// progress was replaced on purpose) and a new scene starts from the files, as a start does.
// A code that could not be committed leaves the game playing as it was. Returns whether a
// new scene started; a broken data table in it ends the process, as at a start.
bool RestartIfAsked(GameSession& session);

// The start of the windowless modes: services, sound (recorded under the driver, which
// hands it out; silent otherwise), the scene. False (after printing why) when the data
// folder cannot be made; a broken table ends the process.
bool StartWithoutWindow(const Options& options, const std::string& executablePath, GameSession& session);

// Leaving the way a focus loss does: the game saves (scene.SetFocus(false)), then the
// stored settings are written. Returns false when the progress could not be written.
bool SaveAsFocusLoss(GameSession& session);
// The exit code of a run that ends now: kExitNotSaved when the last save failed (the
// progress on the disk is older than the game's), else kExitOk. Says why on standard error.
int ExitCodeAfterSaving(GameSession& session);

}  // namespace app

namespace app {

// What a start that stops on broken data leaves of the saves, for its last message: that
// nothing was written, and which unreadable files this start set aside.
std::string BrokenDataNote(const GameSession& session);

// The broken-data exit: says why on standard error and in the log, then ends the process
// at once with kExitBrokenData. Nothing is persisted and no destructor runs, so no
// component's teardown can write the save file or the settings on the way out.
[[noreturn]] void ExitBrokenData(GameSession& session, const std::string& error);

}  // namespace app
