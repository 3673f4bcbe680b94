// The real game in a real window, on a virtual X display: a stop signal must end it
// cleanly, saving the game the way a focus loss does.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/driver.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// No sound card on a test machine: SDL's silent driver keeps the run quiet and quick. No GPU
// either: SDL's software renderer, so the system's GL driver is not loaded (its allocations
// at exit would fail the sanitizer build's leak check).
const std::vector<std::string> kWindowedEnv = {"SDL_AUDIODRIVER=dummy", "SDL_RENDER_DRIVER=software",
                                               "SDL_FRAMEBUFFER_ACCELERATION=0"};

std::optional<std::string> FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    const fs::path candidate = fs::path(dir.empty() ? "." : dir) / program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return std::nullopt;
}

// The pid of the game started by xvfb-run (its child running our binary), once it exists.
std::optional<pid_t> FindGameUnder(pid_t wrapper) {
  const std::string binary = fs::path(HEROLINE_BINARY).filename().string();
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // "pid (comm) state ppid ...": comm may hold spaces, so read from the last ')'.
    const size_t open = line.find('('), close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    const std::string comm = line.substr(open + 1, close - open - 1);
    std::istringstream rest(line.substr(close + 2));
    char state = 0;
    pid_t ppid = 0;
    rest >> state >> ppid;
    if (ppid == wrapper && binary.compare(0, comm.size(), comm) == 0) return static_cast<pid_t>(std::stoi(name));
  }
  return std::nullopt;
}

std::optional<int> WaitExit(pid_t pid, std::chrono::milliseconds timeout, int& status) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(10ms);
  }
  return std::nullopt;
}

TEST(Windowed, StopSignalEndsCleanlyAndSaves) {
  const auto xvfbRun = FindOnPath("xvfb-run");
  if (!xvfbRun) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup.sh installs it); no windowed run";

  Sandbox box;
  const std::string out = box.root / "stdout.txt";
  // -a picks a free display number, so parallel runs do not collide.
  std::vector<std::string> args = {*xvfbRun,        "-a",         "-s",      "-screen 0 720x1280x24",
                                   HEROLINE_BINARY, "--data-dir", box.data()};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, box.log().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> envText = kWindowedEnv;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('=') + 1);  // "NAME="
    if (std::none_of(kWindowedEnv.begin(), kWindowedEnv.end(),
                     [&](const std::string& f) { return f.starts_with(name); }))
      envText.push_back(entry);
  }
  std::vector<char*> envp;
  for (auto& e : envText) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t wrapper = -1;
  const int spawned = posix_spawn(&wrapper, argv[0], &files, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&files);
  ASSERT_EQ(spawned, 0) << "could not start xvfb-run";

  // The game is up once it says it plays in its window: the window, the sound and the scene
  // are open and the next thing it does is draw.
  std::optional<pid_t> gamePid;
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  while (std::chrono::steady_clock::now() < deadline) {
    if (!gamePid) gamePid = FindGameUnder(wrapper);
    if (gamePid && testing_support::GetFile(box.log()).find("playing in a window") != std::string::npos) break;
    int status = 0;
    if (::waitpid(wrapper, &status, WNOHANG) == wrapper)
      FAIL() << "the windowed game ended by itself; its output:\n" << testing_support::GetFile(box.log());
    std::this_thread::sleep_for(20ms);
  }
  ASSERT_TRUE(gamePid) << "no game process under xvfb-run; output:\n" << testing_support::GetFile(box.log());
  ASSERT_NE(testing_support::GetFile(box.log()).find("playing in a window"), std::string::npos)
      << "the game did not come up within 30 s; output:\n"
      << testing_support::GetFile(box.log());
  const bool savedBefore = fs::exists(box.savePath());
  const auto signalled = fs::file_time_type::clock::now();

  ASSERT_EQ(::kill(*gamePid, SIGTERM), 0);
  int status = 0;
  const auto code = WaitExit(wrapper, 30s, status);
  if (!code) {
    ::kill(*gamePid, SIGKILL);
    ::kill(wrapper, SIGKILL);
    ::waitpid(wrapper, &status, 0);
    FAIL() << "the game did not end after SIGTERM; output:\n" << testing_support::GetFile(box.log());
  }
  // xvfb-run hands back the game's own exit code.
  EXPECT_EQ(*code, 0) << testing_support::GetFile(box.log());

  ASSERT_TRUE(fs::exists(box.savePath())) << testing_support::GetFile(box.log());
  if (savedBefore) {
    EXPECT_GE(fs::last_write_time(box.savePath()), signalled) << "the save was not written on the way out";
  }
  const json save = json::parse(testing_support::GetFile(box.savePath()), nullptr, false);
  ASSERT_FALSE(save.is_discarded()) << testing_support::GetFile(box.savePath());
  EXPECT_TRUE(save.contains("Gold") && save.contains("CheckPoint")) << save.dump();
  EXPECT_TRUE(fs::exists(box.prefsPath()));
}

}  // namespace
}  // namespace e2e

namespace e2e {
namespace {

// The window's clicks come from xdotool inside the same virtual display; the script
// clicks at window pixels of the 540 x 960 window (the canvas at scale 0.75).
constexpr const char* kAdScript = R"SH(#!/bin/sh
"$BIN" --data-dir "$DATA" --clock 2026-12-22T10:00:30 2>"$LOG" &
game=$!
wid=""
for i in $(seq 1 150); do
  wid=$(xdotool search --name "Hero Line" 2>/dev/null | head -n 1)
  [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || { kill $game; exit 10; }
click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; }
logged() { [ "$(grep -c -F "$1" "$LOG")" -ge "$2" ]; }
# The script follows the game's log rather than guessing how long a busy machine takes.
# waitlog PATTERN COUNT waits (at most 30 s) until the log holds PATTERN COUNT times.
waitlog() {
  for i in $(seq 1 300); do
    logged "$1" "$2" && return 0
    sleep 0.1
  done
  echo "timed out waiting for: $1 (x$2)"; kill $game; exit 11
}
# clickuntil X Y PATTERN COUNT clicks until the log holds PATTERN COUNT times, once a second
# (at most 30 times): a dialog that pops in takes clicks only once it has grown into place.
clickuntil() {
  for i in $(seq 1 30); do
    click "$1" "$2"
    for j in $(seq 1 10); do
      logged "$3" "$4" && return 0
      sleep 0.1
    done
  done
  echo "timed out clicking for: $3 (x$4)"; kill $game; exit 11
}
waitlog 'adCallback result: {"code":0' 1   # the first advertisement has loaded
click 36 128        # the Double Gold boost
clickuntil 172 525 'advertisement shown' 1   # its advertisement button
click 495 42        # the advertisement's corner close: early, no reward
waitlog 'advertisement closed with code -1' 1
# The advertisement button again (the loaded one was not used up)
clickuntil 172 525 'advertisement shown' 2
waitlog 'close button offered' 1           # the countdown is over
click 270 832       # close after the countdown: the reward
waitlog 'advertisement closed with code 0' 1
kill -TERM $game
wait $game
)SH";

TEST(Windowed, AWatchedSimulatedAdvertisementGrantsTheBoostAndAnEarlyCloseNothing) {
  const auto xvfbRun = FindOnPath("xvfb-run");
  const auto xdotool = FindOnPath("xdotool");
  if (!xvfbRun || !xdotool) GTEST_SKIP() << "xvfb-run or xdotool is not installed (scripts/setup.sh installs them)";

  Sandbox box;
  {
    // Stage 30, so the boost is unlocked, saved the way leaving the game saves it.
    GameProcess game(AutomationArgs(box.data()), box.log());
    ASSERT_TRUE(game.Request({{"cmd", "set"}, {"field", "UIManager.CheckPoint"}, {"value", 30}}).value("ok", false));
    game.Request({{"cmd", "focus"}, {"focused", false}});
    game.Request({{"cmd", "quit"}});
    ASSERT_TRUE(game.Wait(20s));
  }
  const std::string script = box.root / "play.sh";
  {
    std::ofstream out(script);
    out << kAdScript;
  }
  const std::string gameLog = box.root / "game.txt";
  const auto quoted = [](const std::string& text) { return "'" + text + "'"; };
  // The sandbox paths are the test's own; the wrapper's own output goes to the log file.
  std::string command;
  for (const std::string& setting : kWindowedEnv) command += setting + " ";
  command += "BIN=" + quoted(HEROLINE_BINARY) + " DATA=" + quoted(box.data()) + " LOG=" + quoted(gameLog) +
             " timeout 90 " + quoted(*xvfbRun) + " -a -s '-screen 0 720x1280x24' /bin/sh " + quoted(script) + " >" +
             quoted(box.log()) + " 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "status " << status << "\n"
      << testing_support::GetFile(box.log()) << testing_support::GetFile(gameLog);

  const json prefs = json::parse(testing_support::GetFile(box.prefsPath()));
  ASSERT_TRUE(prefs.is_object()) << testing_support::GetFile(box.prefsPath());
  const auto number = [&](const char* key) { return prefs.contains(key) ? prefs[key]["value"].get<double>() : -1.0; };
  const std::string log = testing_support::GetFile(gameLog);
  // One advertisement finished: 1800 s granted (a few counted down since), one video counted.
  EXPECT_NEAR(number("time-1"), 1800, 15) << prefs.dump() << log;
  EXPECT_EQ(number("VIPVideoNum"), 1) << prefs.dump();
  EXPECT_NE(log.find(R"(adCallback result: {"code":-1)"), std::string::npos) << "the early close reached the game\n"
                                                                             << log;
}

}  // namespace
}  // namespace e2e
