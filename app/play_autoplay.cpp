// --headless --autoplay POLICY --seconds S: the autoplayer plays S seconds of game time.
//
// The active player plays them in one sitting. The casual one plays 10 minutes, leaves as a
// focus loss does (the save file and the stored settings are written), and starts the game
// again 3 hours later on the device clock, so offline earnings and the boost timers come
// back through the same files a real restart reads. Time away counts toward S.
#include <algorithm>
#include <chrono>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "app/autoplay.h"
#include "app/modes.h"
#include "app/session.h"
#include "engine/files.h"
#include "engine/headless/headless_runner.h"
#include "game/core/shared_state.h"

namespace app {

namespace {

constexpr double kCasualSitting = 10 * 60;
constexpr double kCasualAway = 3 * 60 * 60;

}  // namespace

int PlayAutoplay(const Options& options, const std::string& executablePath) {
  const AutoplayPolicy policy = *options.autoplay;
  const auto wallStart = std::chrono::steady_clock::now();
  // The simulated player saves many times a game minute and its files are its own: a
  // flush to the disk on each would cost more than playing.
  engine::SetWritesFlushed(false);
  Options next = options;
  AutoplayRecord record;
  long long frames = 0;
  int sittings = 0;
  bool persisted = true;
  nlohmann::json fields = nlohmann::json::object();
  for (;;) {
    GameSession session;
    if (!StartWithoutWindow(next, executablePath, session)) return session.openFailure;
    if (sittings == 0)
      record.Begin(session.clock->Now());
    else
      record.Resumed(record.Since(session.clock->Now()));
    ++sittings;
    engine::HeadlessRunner runner(*session.scene, [&session] { session.AfterFrame(); });
    Autoplayer player(*session.scene, runner, session.prefs, *session.clock, policy, record);
    const double left = options.seconds - record.Since(session.clock->Now());
    player.Play(policy == AutoplayPolicy::Casual ? std::min(kCasualSitting, left) : left);
    frames += session.scene->time().frameCount;
    persisted = SaveAsFocusLoss(session) && persisted;
    const double now = record.Since(session.clock->Now());
    if (now >= options.seconds || session.app->quitRequested()) {
      for (const auto& f : game::SharedFields()) fields[f.name] = f.get();
      break;
    }
    // Away: the next start is later on the device clock, with a seed of its own.
    next.clock = session.clock->Now().AddSeconds(std::min(kCasualAway, options.seconds - now));
    if (next.seed) next.seed = *next.seed + 1;
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  const nlohmann::json summary = {{"frames", frames},
                                  {"time", options.seconds},
                                  {"sittings", sittings},
                                  {"wallSeconds", wall},
                                  {"microsecondsPerFrame", frames > 0 ? wall * 1e6 / static_cast<double>(frames) : 0.0},
                                  {"autoplay", record.ToJson(policy)},
                                  {"fields", std::move(fields)}};
  std::printf("%s\n", summary.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
  return persisted ? kExitOk : kExitNotSaved;
}

}  // namespace app
