// --headless --autoplay PLAYER --seconds S: the autoplayer plays S seconds of game time.
//
// A player who is always on plays them in one sitting. One who sits down N times a day plays
// each sitting, leaves as a focus loss does (the save file and the stored settings are
// written), and starts the game again at the next sitting's time on the device clock, the
// sittings spread evenly over the day; offline earnings, the boost timers and the new day
// come back through the same files a real restart reads. Time away counts toward S.
#include <algorithm>
#include <chrono>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "app/autoplay.h"
#include "app/modes.h"
#include "app/session.h"
#include "engine/files.h"
#include "engine/headless/headless_runner.h"
#include "engine/tween.h"
#include "game/core/game_state.h"

namespace app {

namespace {

constexpr double kDay = 24 * 60 * 60;

}  // namespace

int PlayAutoplay(const Options& options, const std::string& executablePath) {
  const AutoplayHabits& habits = *options.autoplay;
  const auto wallStart = std::chrono::steady_clock::now();
  // The simulated player saves many times a game minute and its files are its own: a
  // flush to the disk on each would cost more than playing.
  engine::SetWritesFlushed(false);
  const bool sits = habits.sittingsPerDay > 0;
  const double every = sits ? kDay / habits.sittingsPerDay : options.seconds;
  const double length = sits ? habits.sittingMinutes * 60 : options.seconds;
  Options next = options;
  AutoplayRecord record;
  long long frames = 0;
  int sittings = 0;
  bool persisted = true;
  nlohmann::json fields = nlohmann::json::object();
  for (;; ++sittings) {
    GameSession session;
    if (!StartWithoutWindow(next, executablePath, session)) return session.openFailure;
    session.scene->tweens().SetUnseen(true);  // nothing draws this run
    if (sittings == 0) {
      record.Begin(session.clock->Now());
      // A sample a game minute would grow a run of many days; they wait on the disk.
      record.SpoolSamplesTo(session.dataDir + "/autoplay-samples.spool");
    }
    const double start = record.Since(session.clock->Now());
    record.SittingStarts(start);
    // The play the player expects after this sitting: the later sittings of the run.
    double later = 0;
    for (int k = sittings + 1; sits && k * every < options.seconds; ++k)
      later += std::min(length, options.seconds - k * every);
    engine::HeadlessRunner runner(*session.scene, [&session] { session.AfterFrame(); });
    Autoplayer player(*session.scene, runner, session.prefs, *session.clock, habits, record);
    player.Play(std::min(length, options.seconds - start), later);
    frames += session.scene->time().frameCount;
    persisted = SaveAsFocusLoss(session) && persisted;
    const double now = record.Since(session.clock->Now());
    record.SittingEnds(now);
    const double nextStart = (sittings + 1) * every;
    if (!sits || nextStart >= options.seconds || session.app->quitRequested()) {
      for (const auto& f : game::SharedFields()) fields[f.name] = f.get(*session.scene);
      break;
    }
    // Away: the next start is later on the device clock, with a seed of its own.
    next.clock = session.clock->Now().AddSeconds(std::max(0.0, nextStart - now));
    if (next.seed) next.seed = *next.seed + 1;
  }
  ++sittings;
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  const nlohmann::json summary = {{"frames", frames},
                                  {"time", options.seconds},
                                  {"sittings", sittings},
                                  {"wallSeconds", wall},
                                  {"microsecondsPerFrame", frames > 0 ? wall * 1e6 / static_cast<double>(frames) : 0.0},
                                  {"autoplay", record.ToJson(habits)},
                                  {"fields", std::move(fields)}};
  std::printf("%s\n", summary.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
  return persisted ? kExitOk : kExitNotSaved;
}

}  // namespace app
