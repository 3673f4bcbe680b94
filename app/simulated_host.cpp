#include "app/simulated_host.h"

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/clock.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/scene.h"

namespace app {

void SimulatedHost::Call(const std::string& method, const std::vector<std::string>& args) {
  HostCallRecorder::Call(method, args);
  // A missing argument reads as an empty string instead of indexing past the end.
  const auto arg = [&args](size_t i) { return i < args.size() ? args[i] : std::string(); };
  if (method == "setLumenObjectName") {
    receiverName_ = arg(0);
  } else if (method == "getRewardedAd") {
    // The counter rises before use, so the first load answers with sim-ad-1.
    const nlohmann::json result = {{"code", 0}, {"payload", arg(1)}, {"unionId", "sim-ad-" + std::to_string(++loads_)}};
    answers_.push_back({kLoadSeconds, arg(0), result.dump()});
  } else if (method == "showRewardedAd") {
    if (showing()) return;  // one advertisement at a time
    OpenOverlay(arg(0));
  } else if (method == "logEvent") {
    AppendAnalytics(arg(0));
  }
}

void SimulatedHost::AppendAnalytics(const std::string& eventName) {
  log_.Info("analytics: " + eventName);  // the log's readers (the browser's console) see each event too
  std::string time = clock_.Now().ToText();
  if (time.size() > 10) time[10] = 'T';
  const std::string line = nlohmann::json{{"time", time}, {"event", eventName}}.dump(
                               -1, ' ', false, nlohmann::json::error_handler_t::replace) +
                           "\n";
  // One write per line on an append-only file: a crash loses at most the line being written.
  // As the log: no link is followed, and a pipe or a folder at the name is refused.
  const int fd = engine::OpenAppendOnly(analyticsPath_);
  if (fd < 0 || !engine::WriteAll(fd, line)) log_.Error("simulated host: cannot append to " + analyticsPath_);
  if (fd >= 0) ::close(fd);
}

void SimulatedHost::OpenOverlay(const std::string& callbackMethod) {
  engine::Object* canvas = scene_ ? scene_->Find("Canvas") : nullptr;
  if (!canvas) {
    log_.Error("simulated host: no \"Canvas\" to show the advertisement on");
    answers_.push_back({0, callbackMethod, R"({"code":-5,"payload":"showRewardedAd"})"});
    return;
  }
  overlay_ = content::BuildAdOverlay(*canvas);
  showCallback_ = callbackMethod;
  watchLeft_ = kWatchSeconds;
  closedWith_ = 1;
  content::ShowAdCountdown(overlay_, watchLeft_);
  // Once the countdown has run out the advertisement counts as watched, whichever button
  // closes it; before that the corner's button ends it early.
  overlay_.skip->onClick.AddListener([this] { closedWith_ = watchLeft_ > 0 ? -1 : 0; });
  overlay_.close->onClick.AddListener([this] { closedWith_ = 0; });
  log_.Info("simulated host: advertisement shown");
}

void SimulatedHost::CloseOverlay(int code) {
  if (overlay_.root) overlay_.root->Destroy();
  // Emptied before Deliver, so showing() is already false if the callback asks for another
  // advertisement.
  overlay_ = {};
  log_.Info("simulated host: advertisement closed with code " + std::to_string(code));
  const nlohmann::json result = {{"code", code}, {"payload", "showRewardedAd"}};
  Deliver({0, showCallback_, result.dump()});
}

void SimulatedHost::Update(float realSeconds) {
  // Without a scene no time is counted: queued answers keep their full wait.
  if (!scene_) return;
  if (showing()) {
    if (closedWith_ != 1) {
      CloseOverlay(closedWith_);
    } else {
      const bool wasCounting = watchLeft_ > 0;
      watchLeft_ -= realSeconds;
      content::ShowAdCountdown(overlay_, watchLeft_);
      if (wasCounting && watchLeft_ <= 0) log_.Info("simulated host: advertisement watched, close button offered");
      // Stays over whatever the game opened under the canvas meanwhile.
      overlay_.root->MoveToLast();
    }
  }
  // Answers that are due, in the order they were asked for.
  std::vector<Answer> due;
  // Due answers are taken out before any is delivered, because a callback may call the host again
  // and append to answers_, which would invalidate this iterator.
  for (auto it = answers_.begin(); it != answers_.end();) {
    it->dueIn -= realSeconds;
    if (it->dueIn <= 0) {
      due.push_back(*it);
      it = answers_.erase(it);
    } else {
      ++it;
    }
  }
  for (const Answer& answer : due) Deliver(answer);
}

void SimulatedHost::Deliver(const Answer& answer) {
  for (engine::Object* o : scene_->FindAllByName(receiverName_))
    for (const auto& c : o->components())
      if (auto* receiver = dynamic_cast<game::HostCallbackReceiver*>(c.get())) {
        // The first matching receiver gets the answer and the search ends, so one answer never
        // arrives twice.
        receiver->OnHostCallback(answer.method, answer.json);
        return;
      }
  log_.Error("simulated host: no receiver \"" + receiverName_ + "\" for " + answer.method);
}

}  // namespace app
