// The SDL2 backend: a window with a renderer, mouse and touch input, offscreen
// screenshots, and sound through SDL_mixer. The only place SDL is included (in the .cpp).
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/audio.h"
#include "engine/clipboard.h"
#include "engine/paint/painter.h"

namespace engine {
class Scene;
class Resources;
}  // namespace engine

namespace engine::sdl {

struct WindowOptions {
  std::string title = "Hero Line";
  int width = 540;  // window size in screen points; the canvas is scaled to fit
  int height = 960;
};

// What the window reports while pumping events.
struct WindowEvents {
  std::function<void(bool focused)> onFocus;  // minimised / left = false, back = true
  std::function<void()> onClose;              // window closed
};

// What a renderer has done since it was made. A still screen draws frames without
// rasterizing anything (sprites and texts come from its caches), and the window does not
// present a frame that shows nothing new.
using RenderStats = engine::RenderStats;

class Window {
 public:
  virtual ~Window() = default;
  // Opens a resizable, high-DPI aware window. Null and an error text when no display.
  static std::unique_ptr<Window> Open(const WindowOptions& options, Resources& resources, std::string& error);
  // Moves OS events into the scene: pointer (mouse and touch, in canvas units) to
  // scene.input(), text typed to the focused input field, escape as the back key.
  // Backspace deletes in the focused field, Ctrl+V (Cmd+V) pastes the clipboard's text into
  // it and enter ends its editing. Losing focus
  // while pressed releases the pointer where it was.
  virtual void PumpEvents(Scene& scene, const WindowEvents& events) = 0;
  // Draws the scene letterboxed into the window and presents it, unless the frame is the
  // one on screen already. Keeps to about 60 frames a second: vsync when a frame is
  // presented, else (no vsync, minimised, or nothing new to show) it waits.
  virtual void Draw(Scene& scene) = 0;
  // What the window's renderer has done so far (benchmarks).
  virtual RenderStats stats() const = 0;
};

// The desktop's clipboard, through SDL; it works once a window is open.
class SystemClipboard : public Clipboard {
 public:
  bool SetText(const std::string& text) override;
  void ReadText(TextArrived arrived) override;
};

// Renders one frame of `scene` offscreen at the canvas size (720 x 1280) and writes it
// as PNG. Works with no display (SDL's offscreen driver and software renderer).
bool SaveScreenshot(Scene& scene, Resources& resources, const std::string& pngPath, std::string& error);
// Size in pixels of what SaveScreenshot renders.
constexpr int kScreenshotWidth = 720;
constexpr int kScreenshotHeight = 1280;

// A renderer that draws into a pixel buffer of its own, with no window and no display,
// keeping its caches between frames (the screenshot path, tests and benchmarks).
class OffscreenRenderer {
 public:
  virtual ~OffscreenRenderer() = default;
  // Null and an error text when SDL cannot make the buffer or find a font.
  static std::unique_ptr<OffscreenRenderer> Create(Resources& resources, std::string& error,
                                                   int width = kScreenshotWidth, int height = kScreenshotHeight);
  // Draws one frame of the scene, letterboxed like the window would.
  virtual void Draw(Scene& scene) = 0;
  // Writes the last frame drawn as PNG, crash-safely (a temporary file renamed over the path,
  // which replaces a link there rather than writing through it). False, with `error`, when
  // any step fails, a full disk included, and for a path holding a NUL byte.
  virtual bool SavePng(const std::string& pngPath, std::string& error) = 0;
  virtual RenderStats stats() const = 0;
};

// Sound effects "Sound/<index>.wav" and the music "Sound/music.wav" from the resources.
// Null and an error text when no audio device opens (the game then runs silent).
std::unique_ptr<Audio> OpenAudio(Resources& resources, std::string& error);

}  // namespace engine::sdl
