// A small client of the automation driver for end-to-end tests: it starts the real game
// binary (HEROLINE_BINARY) with pipes on standard input and output, writes request lines
// and reads answer lines with a timeout. Standard error goes to a file the test can read.
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/engine/temp_folder.h"

namespace e2e {

using nlohmann::json;
using namespace std::chrono_literals;

// How a finished process ended.
struct Exit {
  bool exited = false;  // ended by itself (then `code`), else by a signal (then `signal`)
  int code = -1;
  int signal = 0;
};

class GameProcess {
 public:
  // Starts the binary with `args` (argv[1..]); its standard error goes to `stderrPath`.
  // `env` changes the environment the game sees: "NAME" removes a variable, "NAME=value"
  // sets it.
  GameProcess(const std::vector<std::string>& args, const std::string& stderrPath,
              const std::vector<std::string>& env = {})
      : stderrPath_(stderrPath) {
    ::signal(SIGPIPE, SIG_IGN);  // writing to a game that has ended must fail, not kill the test
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    std::vector<std::string> argvText = {HEROLINE_BINARY};
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argvText) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      bool drop = false;
      for (const auto& change : env) drop = drop || entry.starts_with(change.substr(0, change.find('=')) + "=");
      if (!drop) envText.push_back(entry);
    }
    for (const auto& change : env)
      if (change.find('=') != std::string::npos) envText.push_back(change);
    std::vector<char*> envp;
    for (auto& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
      // Child: only async-signal-safe calls from here to exec.
      const int err = ::open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(in[0], STDIN_FILENO);
      ::dup2(out[1], STDOUT_FILENO);
      if (err >= 0) ::dup2(err, STDERR_FILENO);
      ::execve(argv[0], argv.data(), envp.data());
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    toGame_ = in[1];
    fromGame_ = out[0];
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;
  ~GameProcess() {
    if (!exit_) {
      Kill(SIGKILL);
      Wait(10s);
    }
    if (toGame_ >= 0) ::close(toGame_);
    if (fromGame_ >= 0) ::close(fromGame_);
  }

  pid_t pid() const { return pid_; }

  bool WriteLine(const std::string& line) {
    const std::string text = line + "\n";
    size_t done = 0;
    while (done < text.size()) {
      const ssize_t n = ::write(toGame_, text.data() + done, text.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      done += static_cast<size_t>(n);
    }
    return true;
  }

  // The next line of standard output, or nullopt on timeout or end of output.
  std::optional<std::string> ReadLine(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
      if (const size_t nl = buffer_.find('\n'); nl != std::string::npos) {
        std::string line = buffer_.substr(0, nl);
        buffer_.erase(0, nl + 1);
        return line;
      }
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return std::nullopt;
      pollfd p{fromGame_, POLLIN, 0};
      const int r = ::poll(&p, 1, static_cast<int>(left.count()));
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) return std::nullopt;
      char chunk[65536];
      const ssize_t n = ::read(fromGame_, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return std::nullopt;  // the game closed its output
      buffer_.append(chunk, static_cast<size_t>(n));
    }
  }

  // Everything still to come on standard output until it closes (or the timeout).
  std::string ReadRest(std::chrono::milliseconds timeout) {
    std::string all;
    while (auto line = ReadLine(timeout)) all += *line + "\n";
    all += buffer_;
    buffer_.clear();
    return all;
  }

  // One request, one answer. Throws when no answer line comes or it is not JSON.
  json Request(const json& request, std::chrono::milliseconds timeout = 20s) {
    return RequestLine(request.dump(), timeout);
  }
  json RequestLine(const std::string& line, std::chrono::milliseconds timeout = 20s) {
    if (!WriteLine(line)) throw std::runtime_error("the game no longer reads requests; sent: " + line);
    const auto answer = ReadLine(timeout);
    if (!answer) throw std::runtime_error("no answer to: " + line + "\nstandard error:\n" + Stderr());
    const json parsed = json::parse(*answer, nullptr, false);
    if (parsed.is_discarded()) throw std::runtime_error("answer is not JSON: " + *answer);
    return parsed;
  }

  void CloseInput() {
    if (toGame_ >= 0) ::close(toGame_);
    toGame_ = -1;
  }

  void Kill(int sig) {
    if (!exit_) ::kill(pid_, sig);
  }

  // Waits for the process to end; nullopt when it is still running after `timeout`.
  std::optional<Exit> Wait(std::chrono::milliseconds timeout) {
    if (exit_) return exit_;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
      int status = 0;
      const pid_t r = ::waitpid(pid_, &status, WNOHANG);
      if (r == pid_) {
        Exit e;
        e.exited = WIFEXITED(status);
        e.code = e.exited ? WEXITSTATUS(status) : -1;
        e.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        exit_ = e;
        return exit_;
      }
      if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
      ::usleep(2000);
    }
  }

  std::string Stderr() const { return testing_support::GetFile(stderrPath_); }

 private:
  pid_t pid_ = -1;
  int toGame_ = -1;
  int fromGame_ = -1;
  std::string buffer_;
  std::string stderrPath_;
  std::optional<Exit> exit_;
};

// A fresh data folder and a scratch folder for one test.
struct Sandbox {
  testing_support::TempFolder root;
  std::string data() const { return root / "data"; }
  std::string log() const { return root / "stderr.txt"; }
  std::string savePath() const { return data() + "/ByJson.json"; }
  std::string prefsPath() const { return data() + "/prefs.json"; }
  // A player who has played before: the save file of a new game (at `stage`) is in place,
  // so the game starts without its tutorial.
  void PlayedBefore(int stage = 1) const {
    testing_support::PutFile(savePath(),
                             R"({"Gold":500.0,"CheckPoint":)" + std::to_string(stage) + R"(,"allheroes":[]})");
  }
};

// The game under --automation in `dataDir`, with a fixed seed and clock unless `extra`
// says otherwise (later options win).
inline std::vector<std::string> AutomationArgs(const std::string& dataDir, std::vector<std::string> extra = {}) {
  std::vector<std::string> args = {"--headless", "--automation", "--data-dir",         dataDir, "--seed",
                                   "7",          "--clock",      "2026-12-22T10:00:00"};
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

// Runs the binary to its end with no input; standard output and error come back.
struct RunResult {
  Exit exit;
  std::string out;
  std::string err;
};
inline RunResult RunToEnd(const std::vector<std::string>& args, const std::string& stderrPath,
                          const std::vector<std::string>& env = {}, std::chrono::milliseconds timeout = 20s) {
  GameProcess p(args, stderrPath, env);
  p.CloseInput();
  RunResult r;
  r.out = p.ReadRest(timeout);
  const auto e = p.Wait(timeout);
  if (!e) throw std::runtime_error("the game did not end; standard error:\n" + p.Stderr());
  r.exit = *e;
  r.err = p.Stderr();
  return r;
}

}  // namespace e2e
