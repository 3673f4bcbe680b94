// The advertisement host of windowed play (and of any run started with --ads simulated):
// it plays the host application's part so that every advertisement button works on the
// desktop.
//
//   "getRewardedAd"   answers adCallback with a loaded advertisement about a second later
//   "showRewardedAd"  opens our own full-screen advertisement over the game; it counts
//                     down about five seconds, then offers its close button. Closing it
//                     then, by either button, answers ShowadCallback with success (0);
//                     the corner's close button, there from the start, ends it early
//                     (-1) while the countdown runs
//   "logEvent"        appends {"time": ..., "event": ...} as one line to analytics.jsonl,
//                     and names the event in the log
//
// Under the driver every call is also recorded, as the scripted host does. Answers go to the
// object named by "setLumenObjectName", between frames, in real time: the time scale of
// the game neither speeds up nor slows down an advertisement.
#pragma once
#include <string>
#include <vector>

#include "content/scene/ad_overlay.h"
#include "game/platform/host_calls.h"

namespace engine {
class Clock;
class Log;
class Scene;
}  // namespace engine

namespace app {

class SimulatedHost : public game::HostCallRecorder {
 public:
  static constexpr float kLoadSeconds = 1.0f;
  static constexpr float kWatchSeconds = 5.0f;

  SimulatedHost(std::string analyticsPath, engine::Clock& clock, engine::Log& log)
      : analyticsPath_(std::move(analyticsPath)), clock_(clock), log_(log) {}

  // The scene the answers go to; calls before it is set are queued.
  void SetScene(engine::Scene* scene) { scene_ = scene; }

  void Call(const std::string& method, const std::vector<std::string>& args) override;
  // Between frames: `realSeconds` of the frame that just ran.
  void Update(float realSeconds);

  bool showing() const { return overlay_.root.get() != nullptr; }

 private:
  struct Answer {
    float dueIn;
    std::string method;  // the bridge method named by the request
    std::string json;
  };
  void AppendAnalytics(const std::string& eventName);
  void OpenOverlay(const std::string& callbackMethod);
  void CloseOverlay(int code);
  void Deliver(const Answer& answer);

  std::string analyticsPath_;
  engine::Clock& clock_;
  engine::Log& log_;
  engine::Scene* scene_ = nullptr;
  std::string receiverName_;  // from "setLumenObjectName"
  std::vector<Answer> answers_;
  int loads_ = 0;

  content::AdOverlay overlay_;
  std::string showCallback_;
  float watchLeft_ = 0;
  int closedWith_ = 1;  // set by a click on the overlay: 0 finished, -1 early; 1 none yet
};

}  // namespace app
