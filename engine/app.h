// Application services the game may ask of the platform.
#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/clipboard.h"

namespace engine {

enum class Platform { Desktop, Android };

// Whether the data folder outlives what a browser may clear on its own.
enum class StorageKeeping {
  Durable,     // files on a disk of the player's: kept as any file is
  NotAsked,    // a browser's storage, not yet asked to keep it (the page asks once a hero is placed)
  Asking,      // asked, no answer yet
  Granted,     // the browser promised to keep it
  NotGranted,  // the browser may clear it (space running out, a site not visited for a while)
};

class App {
 public:
  virtual ~App() = default;
  virtual Platform platform() const = 0;
  // Asks the application to end after the current frame.
  virtual void Quit() = 0;
  virtual bool quitRequested() const = 0;
  virtual void SetNeverSleep(bool on) = 0;
  // The per-user folder for saves, settings and logs (no trailing slash).
  virtual std::string dataDir() const = 0;
  // Seconds on a steady wall clock, which frames never move. Frame time measures the game;
  // this measures the machine: how often the disk is written is paced on both, so that a
  // fast-forward through hours of game time in seconds does not write a file every frame.
  virtual double wallSeconds() const = 0;
  // Why the platform cannot keep the data folder, when it cannot (the browser's storage
  // refuses the saves); empty while all is well. The game tells the player.
  virtual std::string storageError() const { return ""; }
  virtual StorageKeeping storageKeeping() const = 0;
  // Asks the application to start the game again after the current frame, from its files:
  // the progress they hold was replaced (a save code was loaded). No frame of the running
  // game follows the request.
  virtual void RequestRestart() = 0;
  virtual bool restartRequested() const = 0;
  // The clipboard of the platform (engine/clipboard.h).
  virtual Clipboard& clipboard() = 0;
};

// The plain implementation used by every backend: it only records what was asked.
class BasicApp : public App {
 public:
  BasicApp(Platform platform, std::string dataDir) : platform_(platform), dataDir_(std::move(dataDir)) {}
  Platform platform() const override { return platform_; }
  void Quit() override { quit_ = true; }
  bool quitRequested() const override { return quit_; }
  void SetNeverSleep(bool on) override { neverSleep_ = on; }
  bool neverSleep() const { return neverSleep_; }
  std::string dataDir() const override { return dataDir_; }
  double wallSeconds() const override {
    if (wallSource_) return wallSource_();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }
  // Tests stand in for the wall clock (a fast-forward is one that never moves it).
  void SetWallSource(std::function<double()> source) { wallSource_ = std::move(source); }
  std::string storageError() const override { return storageError_; }
  void SetStorageError(std::string why) { storageError_ = std::move(why); }
  StorageKeeping storageKeeping() const override { return storageKeeping_; }
  void SetStorageKeeping(StorageKeeping keeping) { storageKeeping_ = keeping; }
  void RequestRestart() override { restart_ = true; }
  bool restartRequested() const override { return restart_; }
  // The application starts the game again and clears the request.
  void ClearRestartRequest() { restart_ = false; }
  Clipboard& clipboard() override { return *clipboard_; }
  // A platform's own clipboard in place of the in-memory one.
  void SetClipboard(std::unique_ptr<Clipboard> clipboard) { clipboard_ = std::move(clipboard); }

 private:
  Platform platform_;
  std::string dataDir_;
  bool quit_ = false;
  bool neverSleep_ = false;
  std::function<double()> wallSource_;
  std::string storageError_;
  StorageKeeping storageKeeping_ = StorageKeeping::Durable;
  bool restart_ = false;
  std::unique_ptr<Clipboard> clipboard_ = std::make_unique<MemoryClipboard>();
};

}  // namespace engine
