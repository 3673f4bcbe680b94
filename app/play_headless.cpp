#include <csignal>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "app/modes.h"
#include "app/session.h"
#include "engine/headless/headless_runner.h"
#include "engine/tween.h"
#include "game/core/game_state.h"

namespace app {

namespace {

volatile std::sig_atomic_t gStop = 0;
void OnStopSignal(int) { gStop = 1; }

}  // namespace

int PlayHeadless(const Options& options, const std::string& executablePath) {
  // Initialization: services, silent audio, the scene.
  GameSession session;
  if (!StartWithoutWindow(options, executablePath, session)) return session.openFailure;
  session.scene->tweens().SetUnseen(true);  // nothing draws this run
  std::signal(SIGTERM, OnStopSignal);
  std::signal(SIGINT, OnStopSignal);

  // Update: fixed 1/60 s frames, in slices so a stop signal is seen quickly.
  engine::HeadlessRunner runner(*session.scene, [&session] { session.AfterFrame(); });
  const long long total = engine::HeadlessRunner::FramesFor(options.seconds, engine::HeadlessRunner::kDefaultDt);
  long long done = 0;
  while (done < total && !gStop && !session.app->quitRequested()) {
    const long long ran = runner.Step(std::min<long long>(600, total - done));
    if (ran == 0) break;
    done += ran;
  }

  // De-initialization: leave as a focus loss does, then report where the game stands.
  SaveAsFocusLoss(session);
  nlohmann::json fields = nlohmann::json::object();
  for (const auto& f : game::SharedFields()) fields[f.name] = f.get(*session.scene);
  const nlohmann::json summary = {{"frames", session.scene->time().frameCount},
                                  {"time", session.scene->time().realElapsed},
                                  {"fields", std::move(fields)}};
  std::printf("%s\n", summary.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
  return ExitCodeAfterSaving(session);
}

}  // namespace app
