#include "app/session.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <random>
#include <system_error>

#include "content/game_content.h"
#include "engine/files.h"
#include "game/core/game_state.h"
#include "game/core/save_code.h"

namespace app {

GameSession::~GameSession() {
  // The scene goes first: its components may still talk to the services and the host.
  scene.reset();
}

// The answer follows the same adsHost() choice as StartScene. In the simulated case it is null
// until StartScene has created the host.
const game::HostCallRecorder* GameSession::hostRecord() const {
  switch (options.adsHost()) {
    case AdsHost::Scripted:
      return &hostCalls;
    case AdsHost::Simulated:
      return simulatedHost.get();
    case AdsHost::None:
      return nullptr;
  }
  return nullptr;
}

// Hands the host the delta of the frame just run, so it belongs once after each RunFrame; a second
// call would count that frame twice. With the scripted host or none it does nothing.
void GameSession::AfterFrame() {
  if (simulatedHost && scene) simulatedHost->Update(scene->time().realDelta);
}

// HOME must be absolute too. An empty result means neither variable was usable, and OpenServices
// reports that as an error.
std::string DefaultDataDir() {
  // The XDG base directory rules want an absolute XDG_DATA_HOME; a relative one is ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/heroline";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.local/share/heroline";
  return "";
}

std::string ExecutablePath(const char* argv0) {
  char buffer[4096];
  // readlink adds no terminating zero, so the string is built from the returned length. If the
  // link cannot be read, argv[0] serves instead, with a null check because a std::string cannot be
  // made from a null pointer.
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n > 0) return std::string(buffer, static_cast<size_t>(n));
  return argv0 ? argv0 : "";
}

namespace {

// The data folder's lock file (engine::FolderLock).
constexpr const char* kLockFileName = "game.lock";

// The device's 32 random bits go into the upper half, so runs started on the same clock tick still
// tend to get different seeds.
uint64_t SeedFromTime() {
  const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  std::random_device device;
  return static_cast<uint64_t>(ticks) ^ (static_cast<uint64_t>(device()) << 32);
}

// Names every overlay file that replaces a shipped one, so a tuning session can see in the
// log which tables and sprites it is running on.
void LogOverlay(GameSession& s) {
  const std::string& overlay = s.options.resourcesOverlay;
  if (overlay.empty()) return;
  std::error_code ec;
  int listed = 0;
  // The error_code forms end the listing at an unreadable folder instead of throwing; the overlay
  // is only being logged here.
  for (auto it = std::filesystem::recursive_directory_iterator(overlay, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string relative = std::filesystem::relative(it->path(), overlay, ec).string();
    if (ec) break;
    // Fifty files are named; the fifty-first produces this one line and ends the walk.
    if (++listed > 50) {
      s.log.Info("overlay: more files not listed");
      break;
    }
    const bool shipped = engine::FileExists(s.resources.shippedFolder() + "/" + relative);
    s.log.Info("overlay: " + relative + (shipped ? " replaces the shipped file" : " (no shipped file of that name)"));
  }
}

// The files set aside so far as unreadable ("ByJson.json.corrupt-1"), by name.
std::vector<std::string> KeptAside(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec))
    if (const std::string name = it->path().filename().string(); name.find(".corrupt-") != std::string::npos)
      names.push_back(name);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

bool OpenServices(const Options& options, const std::string& executablePath, GameSession& s, std::string& error) {
  s.options = options;
  s.openFailure = kExitFailure;
  s.dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
  if (s.dataDir.empty()) {
    error = "no data folder: HOME is not set; give one with --data-dir";
    return false;
  }
  // Absolute, so the log and the driver's answers name the files unambiguously.
  std::error_code ec;
  const auto absolute = std::filesystem::absolute(s.dataDir, ec);
  if (!ec) s.dataDir = absolute.lexically_normal().string();
  while (s.dataDir.size() > 1 && s.dataDir.back() == '/') s.dataDir.pop_back();
  if (!engine::MakeFolders(s.dataDir)) {
    error = "cannot create the data folder " + s.dataDir;
    return false;
  }
  // Two games on one folder would write over each other's saves: the second one stops here,
  // before it writes anything, even a log line.
  std::string lockTrouble;
#ifndef __EMSCRIPTEN__  // the page has a folder in memory of its own; the tabs check each other
  std::string holder;
  switch (s.folderLock.Acquire(s.dataDir, kLockFileName, holder)) {
    case engine::FolderLock::Result::Held:
      break;
    case engine::FolderLock::Result::Busy:
      error = "the data folder " + s.dataDir + " is in use by another game" +
              (holder.empty() ? std::string() : " (process " + holder + ")") +
              "; close that one first, or give this one another folder with --data-dir";
      s.openFailure = kExitFolderInUse;
      return false;
    case engine::FolderLock::Result::Failed:
      // A folder that cannot hold the lock file (a file system without locks) still plays.
      lockTrouble = std::string("cannot lock the data folder (") + std::strerror(errno) +
                    "); a second game started on it would not be stopped";
      break;
  }
#endif
  s.keptAsideBefore = KeptAside(s.dataDir);

  s.log.OpenFile(s.dataDir);
  if (!lockTrouble.empty()) s.log.Error(lockTrouble);
  if (const int stale = engine::RemoveStaleTemporaries(s.dataDir))
    s.log.Info("removed " + std::to_string(stale) + " temporary files left by a game that stopped mid-write");
  s.app = std::make_unique<engine::BasicApp>(options.platform, s.dataDir);
  s.prefs.Open(s.prefsPath(), &s.log);

  const uint64_t seed = options.seed ? *options.seed : SeedFromTime();
  s.random.Seed(seed);

  if (options.headless || options.clock) {
    auto clock = std::make_unique<engine::VirtualClock>(options.clock ? *options.clock : engine::SystemClock().Now());
    s.virtualClock = clock.get();
    s.clock = std::move(clock);
  } else {
    s.clock = std::make_unique<engine::SystemClock>();
  }

  s.resources.SetShippedFolder(content::ShippedResourcesFolder(executablePath));
  if (!options.resourcesOverlay.empty()) s.resources.SetOverlayFolder(options.resourcesOverlay);

  LogOverlay(s);
  s.log.Info("start: data folder " + s.dataDir + ", seed " + std::to_string(seed) + ", clock " +
             s.clock->Now().ToText() + (s.virtualClock ? " (virtual)" : "") + ", resources " +
             s.resources.shippedFolder() +
             (options.resourcesOverlay.empty() ? "" : " under the overlay " + options.resourcesOverlay));
  return true;
}

void UseRecordingAudio(GameSession& s) {
  auto audio = std::make_unique<engine::RecordingAudio>();
  s.recordingAudio = audio.get();
  s.audio = std::move(audio);
}

void UseSilentAudio(GameSession& s) { UseAudio(s, std::make_unique<engine::SilentAudio>()); }

void UseAudio(GameSession& s, std::unique_ptr<engine::Audio> audio) {
  // Replacing the audio destroys the earlier backend, which recordingAudio may still point at.
  s.recordingAudio = nullptr;
  s.audio = std::move(audio);
}

bool StartScene(GameSession& s, std::string& error) {
  if (!s.audio) UseSilentAudio(s);
  engine::Services services;
  services.app = s.app.get();
  services.prefs = &s.prefs;
  services.clock = s.clock.get();
  services.random = &s.random;
  services.log = &s.log;
  services.resources = &s.resources;
  services.audio = s.audio.get();
  s.scene = std::make_unique<engine::Scene>(services);

  // The bridge takes the host at its creation, so the host is chosen before the scene loads.
  // Only the driver reads the host's record of calls (`host_calls`).
  switch (s.options.adsHost()) {
    case AdsHost::Scripted:
      s.hostCalls.SetKeeping(s.options.automation);
      game::SetHost(*s.scene, &s.hostCalls);
      break;
    case AdsHost::Simulated:
      s.simulatedHost = std::make_unique<SimulatedHost>(s.analyticsPath(), *s.clock, s.log);
      s.simulatedHost->SetKeeping(s.options.automation);
      s.simulatedHost->SetScene(s.scene.get());
      game::SetHost(*s.scene, s.simulatedHost.get());
      break;
    case AdsHost::None:
      break;
  }

  try {
    content::RegisterTemplates(s.resources);
    content::BuildMainScene(*s.scene);
    s.scene->Load();
  } catch (const std::exception& e) {
    error = e.what();
    s.log.Error(std::string("cannot start the game: ") + e.what());
    return false;
  }
  return true;
}

bool SaveAsFocusLoss(GameSession& s) {
  // Focus goes first so that preferences changed in response are included in the write below. The
  // result speaks for that write alone.
  if (s.scene && s.scene->loaded()) s.scene->SetFocus(false);
  return s.prefs.Persist();
}

int ExitCodeAfterSaving(GameSession& s) {
  if (!s.prefs.persistFailed()) return kExitOk;
  s.log.Error("the progress could not be saved: " + s.prefs.persistError());
  std::fprintf(stderr, "heroline: the progress could not be saved: %s\n", s.prefs.persistError().c_str());
  return kExitNotSaved;
}

}  // namespace app

namespace app {

std::string BrokenDataNote(const GameSession& s) {
  std::string set;
  for (const std::string& name : KeptAside(s.dataDir))
    if (!std::binary_search(s.keptAsideBefore.begin(), s.keptAsideBefore.end(), name))
      set += (set.empty() ? "" : ", ") + name;
  if (set.empty()) return "the save file and the settings were not touched";
  // A save or settings file that could not be read was moved aside before the tables were
  // read: the player must hear of it, for the next start begins without it.
  return "the save file and the settings were not written, but this start set aside what it could not read: " + set +
         " (in " + s.dataDir + ")";
}

void ExitBrokenData(GameSession& s, const std::string& error) {
  // StartScene has logged the fault (standard error and the log file); this line says
  // what happens next, in words a designer tuning tables can act on.
  s.log.Error("the game did not start because of the fault above; " + BrokenDataNote(s));
  std::fflush(stderr);
  std::_Exit(kExitBrokenData);
}

bool RestartIfAsked(GameSession& session) {
  if (!session.app->restartRequested()) return false;
  session.app->ClearRestartRequest();
  if (!session.scene || !game::CommitStagedSaveCode(*session.scene)) return false;
  session.log.Info("restart: the game starts again from its files");
  session.scene.reset();
  std::string error;
  if (!StartScene(session, error)) ExitBrokenData(session, error);
  return true;
}

bool StartWithoutWindow(const Options& options, const std::string& executablePath, GameSession& session) {
  std::string error;
  if (!OpenServices(options, executablePath, session, error)) {
    std::fprintf(stderr, "heroline: %s\n", error.c_str());
    return false;
  }
  if (options.automation)
    UseRecordingAudio(session);
  else
    UseSilentAudio(session);
  if (!StartScene(session, error)) ExitBrokenData(session, error);
  return true;
}

}  // namespace app
