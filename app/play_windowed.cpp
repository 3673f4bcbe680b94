#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>

#include "app/modes.h"
#include "app/session.h"
#include "engine/sdl/sdl_backend.h"

namespace app {

namespace {

// A long stall (a dragged window, a debugger) must not turn into one giant game step.
constexpr double kMaxFrameSeconds = 0.25;

volatile std::sig_atomic_t gStop = 0;
void OnStopSignal(int) { gStop = 1; }

}  // namespace

int PlayWindowed(const Options& options, const std::string& executablePath) {
  // Initialization: services, then the window (before any game code runs, so a machine
  // with no display stops here), then sound, then the scene.
  std::signal(SIGTERM, OnStopSignal);
  std::signal(SIGINT, OnStopSignal);
  GameSession session;
  std::string error;
  if (!OpenServices(options, executablePath, session, error)) {
    std::fprintf(stderr, "heroline: %s\n", error.c_str());
    return session.openFailure;
  }
  auto window = engine::sdl::Window::Open(engine::sdl::WindowOptions{}, session.resources, error);
  if (!window) {
    std::fprintf(stderr, "heroline: %s\n", error.c_str());
    return kExitUsage;
  }
  session.app->SetClipboard(std::make_unique<engine::sdl::SystemClipboard>());
  if (auto audio = engine::sdl::OpenAudio(session.resources, error)) {
    UseAudio(session, std::move(audio));
  } else {
    session.log.Error("no sound device (" + error + "); playing silent");
    UseSilentAudio(session);
  }
  if (!StartScene(session, error)) ExitBrokenData(session, error);
  session.log.Info("playing in a window; closing it saves and quits");

  bool closed = false;
  engine::sdl::WindowEvents events;
  events.onFocus = [&](bool focused) {
    session.scene->SetFocus(focused);
    if (!focused) session.prefs.Persist();
  };
  events.onClose = [&] { closed = true; };

  using Clock = std::chrono::steady_clock;
  Clock::time_point last = Clock::now();
  while (!closed && !gStop) {
    // Update: OS events into the scene, then one frame of real time.
    engine::Scene& scene = *session.scene;
    window->PumpEvents(scene, events);
    if (closed || gStop) break;
    const Clock::time_point now = Clock::now();
    const double dt = std::clamp(std::chrono::duration<double>(now - last).count(), 0.0, kMaxFrameSeconds);
    last = now;
    scene.RunFrame(static_cast<float>(dt));
    session.AfterFrame();
    // The game asked to end (the back key on Android): it has saved; the settings follow.
    if (session.app->quitRequested()) {
      session.prefs.Persist();
      return ExitCodeAfterSaving(session);
    }

    // A loaded save code: the game starts again on it before anything more is drawn.
    if (RestartIfAsked(session)) continue;

    // Draw: the frame, letterboxed into the window.
    window->Draw(scene);
  }

  // De-initialization: closing the window or a stop signal saves as a focus loss does.
  const engine::sdl::RenderStats drawn = window->stats();
  session.log.Info("window: " + std::to_string(drawn.framesDrawn) + " frames, " +
                   std::to_string(drawn.framesPresented) + " of them with something new to show");
  SaveAsFocusLoss(session);
  return ExitCodeAfterSaving(session);
}

}  // namespace app
