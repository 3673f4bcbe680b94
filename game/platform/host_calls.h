// The host application as the advertisement bridge sees it.
//
// On a phone the host is the activity that shows advertisements and records analytics;
// the bridge calls its methods with text arguments and the host answers later by calling
// back into the bridge's scene object with one JSON text. Here the host is whatever the
// application installs at start-up:
//   - automation: a HostCallRecorder, which only records the calls; the test client reads
//     them (`host_calls`) and answers through `host_callback`;
//   - none installed: the bridge finds no host object and takes its no-host paths: every request ends in the loading
//   prompt.
//
// Everything runs on the main thread; callbacks are delivered between frames.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Scene;
}

namespace game {

struct HostCall {
  std::string method;
  std::vector<std::string> args;
};

class Host {
 public:
  virtual ~Host() = default;
  // One call of a host method ("getRewardedAd", "logEvent", ...) with its text arguments.
  virtual void Call(const std::string& method, const std::vector<std::string>& args) = 0;
};

// The scripted host: remembers every call, in order, and answers nothing by itself.
// Every analytics event is a call, so a run with nobody to read them (no driver) turns
// the keeping off; otherwise the list grows as long as the game runs.
class HostCallRecorder : public Host {
 public:
  void Call(const std::string& method, const std::vector<std::string>& args) override {
    if (keeping_) calls_.push_back({method, args});
  }
  const std::vector<HostCall>& calls() const { return calls_; }
  void SetKeeping(bool keep) { keeping_ = keep; }

 private:
  std::vector<HostCall> calls_;
  bool keeping_ = true;
};

// The host the bridge of a scene's game obtains at its creation; null when the platform
// offers none. The application hands it to the scene before the scene loads, and owns it
// and keeps it alive while the scene runs. Each scene has its own: two games alive at once
// never talk to each other's host.
Host* HostOf(engine::Scene& scene);
void SetHost(engine::Scene& scene, Host* host);

// Implemented by the bridge component on the object "Guanggao": the host's callbacks
// ("adCallback", "ShowadCallback") arrive here with their JSON text. Returns false for a
// method the bridge does not have.
class HostCallbackReceiver {
 public:
  virtual ~HostCallbackReceiver() = default;
  virtual bool OnHostCallback(std::string_view method, const std::string& json) = 0;
};

}  // namespace game
