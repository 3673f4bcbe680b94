// The play window: events in, frames out.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/paint/canvas_fit.h"
#include "engine/paint/painter.h"
#include "engine/scene.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/sdl/sdl_paint_device.h"
#include "engine/ui/widgets.h"

namespace engine::sdl {
namespace {

constexpr Uint32 kFrameMilliseconds = 16;  // pacing when the display gives no vsync

std::string NoDisplay(const std::string& why) { return "no display available (SDL: " + why + "); run with --headless"; }

class SdlWindow final : public Window {
 public:
  SdlWindow(SDL_Window* window, SDL_Renderer* renderer, Resources& resources)
      : window_(window),
        renderer_(renderer),
        device_(std::make_unique<SdlPaintDevice>(renderer)),
        painter_(std::make_unique<Painter>(*device_, resources)) {
    SDL_RendererInfo info{};
    vsync_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    SDL_StopTextInput();  // desktop SDL starts with text input on; only a focused field wants it
  }

  ~SdlWindow() override {
    if (SDL_IsTextInputActive()) SDL_StopTextInput();
    painter_.reset();
    device_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  void PumpEvents(Scene& scene, const WindowEvents& events) override {
    Input& input = scene.input();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          Close(events);
          break;
        case SDL_WINDOWEVENT:
          switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
              Close(events);
              break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED:
              SetFocus(false, input, events);
              break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED:
              SetFocus(true, input, events);
              painter_->Invalidate();
              break;
            // What the window showed is gone: the next frame is presented even if unchanged.
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
              painter_->Invalidate();
              break;
            default:
              break;
          }
          break;
        // The mouse is the finger. Mouse events SDL makes up from touches are skipped:
        // the touches themselves arrive below.
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && !Held()) {
            mouseHeld_ = true;
            Press(input, PointerAction::Down, WindowToCanvas(e.button.x, e.button.y));
          }
          break;
        case SDL_MOUSEMOTION:
          if (mouseHeld_ && e.motion.which != SDL_TOUCH_MOUSEID)
            Press(input, PointerAction::Move, WindowToCanvas(e.motion.x, e.motion.y));
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.button == SDL_BUTTON_LEFT && mouseHeld_ && e.button.which != SDL_TOUCH_MOUSEID) {
            mouseHeld_ = false;
            Press(input, PointerAction::Up, WindowToCanvas(e.button.x, e.button.y));
          }
          break;
        // Touch: the first finger down is the pointer until it lifts.
        case SDL_FINGERDOWN:
          if (!Held()) {
            fingerHeld_ = true;
            finger_ = e.tfinger.fingerId;
            Press(input, PointerAction::Down, TouchToCanvas(e.tfinger.x, e.tfinger.y));
          }
          break;
        case SDL_FINGERMOTION:
          if (fingerHeld_ && e.tfinger.fingerId == finger_)
            Press(input, PointerAction::Move, TouchToCanvas(e.tfinger.x, e.tfinger.y));
          break;
        case SDL_FINGERUP:
          if (fingerHeld_ && e.tfinger.fingerId == finger_) {
            fingerHeld_ = false;
            Press(input, PointerAction::Up, TouchToCanvas(e.tfinger.x, e.tfinger.y));
          }
          break;
        case SDL_TEXTINPUT:
          if (InputField* field = painter_->focusedField()) field->Type(e.text.text);
          break;
        case SDL_KEYDOWN:
          Key(e.key, input);
          break;
        default:
          break;
      }
    }
    // The platform's text entry (and its IME) is on only while a field is focused.
    const bool wantText = painter_->focusedField() != nullptr;
    if (wantText != SDL_IsTextInputActive()) wantText ? SDL_StartTextInput() : SDL_StopTextInput();
  }

  void Draw(Scene& scene) override {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);  // drawable pixels: sharp on high DPI
    const bool presented = painter_->Draw(scene, width, height);
    if (presented) SDL_RenderPresent(renderer_);
    // Without vsync, while hidden (when presenting returns at once) or with nothing new
    // presented, keep to about 60 a second.
    const bool hidden = SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN);
    if (!vsync_ || hidden || !presented) {
      const Uint32 now = SDL_GetTicks();
      const Uint32 spent = now - lastPresent_;
      if (spent < kFrameMilliseconds) SDL_Delay(kFrameMilliseconds - spent);
    }
    lastPresent_ = SDL_GetTicks();
  }

  RenderStats stats() const override { return painter_->stats(); }

 private:
  bool Held() const { return mouseHeld_ || fingerHeld_; }

  void Press(Input& input, PointerAction action, Vec2 at) {
    last_ = at;
    input.QueuePointer(action, at);
  }

  void Key(const SDL_KeyboardEvent& key, Input& input) {
    switch (key.keysym.sym) {
      case SDLK_ESCAPE:
      case SDLK_AC_BACK:
        if (!key.repeat) input.QueueKey(engine::Key::Back);
        break;
      case SDLK_BACKSPACE:
        if (InputField* field = painter_->focusedField()) field->Backspace();
        break;
      case SDLK_v:
        // Paste: the clipboard's text, as if typed (a save code, a gift code).
        if (InputField* field = painter_->focusedField(); field && (key.keysym.mod & (KMOD_CTRL | KMOD_GUI)))
          if (char* text = SDL_GetClipboardText()) {
            field->Type(text);
            SDL_free(text);
          }
        break;
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
        if (InputField* field = painter_->focusedField()) field->SetFocused(false);  // runs onEndEdit
        break;
      default:
        break;
    }
  }

  void SetFocus(bool focused, Input& input, const WindowEvents& events) {
    if (focused == focused_) return;
    focused_ = focused;
    // A press cannot outlive the focus: its release may never come back to us.
    if (!focused && Held()) {
      mouseHeld_ = fingerHeld_ = false;
      input.QueuePointer(PointerAction::Up, last_);
    }
    if (events.onFocus) events.onFocus(focused);
  }

  void Close(const WindowEvents& events) {
    if (closed_) return;  // SDL reports a closing window twice (window event and quit)
    closed_ = true;
    if (events.onClose) events.onClose();
  }

  // Window points (mouse) and normalized window positions (touch) to canvas units.
  Vec2 WindowToCanvas(int x, int y) const {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    return FitCanvas(ow, oh).ToCanvas(x * static_cast<float>(ow) / std::max(ww, 1),
                                      y * static_cast<float>(oh) / std::max(wh, 1));
  }
  Vec2 TouchToCanvas(float x, float y) const {
    int ow = 1, oh = 1;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    return FitCanvas(ow, oh).ToCanvas(x * ow, y * oh);
  }

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  std::unique_ptr<SdlPaintDevice> device_;
  std::unique_ptr<Painter> painter_;
  bool vsync_ = false;
  Uint32 lastPresent_ = 0;
  bool focused_ = true;
  bool closed_ = false;
  bool mouseHeld_ = false, fingerHeld_ = false;
  SDL_FingerID finger_ = 0;
  Vec2 last_{};
};

}  // namespace

bool SystemClipboard::SetText(const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; }

void SystemClipboard::ReadText(TextArrived arrived) {
  std::optional<std::string> text;
  if (SDL_HasClipboardText()) {
    if (char* got = SDL_GetClipboardText()) {
      if (*got) text = got;
      SDL_free(got);
    }
  }
  arrived(std::move(text));
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, Resources& resources, std::string& error) {
  // Initialization: video, refusing the stand-in drivers SDL falls back to without a
  // display unless someone asked for one by name (tests do).
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = NoDisplay(SDL_GetError());
    return nullptr;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
      !(asked && std::strstr(asked, driver))) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    error = NoDisplay(std::string("only the '") + driver + "' video driver is available");
    return nullptr;
  }

  // A window that fits the screen, keeping the portrait shape asked for.
  int width = std::max(options.width, 1), height = std::max(options.height, 1);
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    const float k = std::min({1.0f, usable.w * 0.95f / width, usable.h * 0.92f / height});
    width = std::max(1, static_cast<int>(width * k));
    height = std::max(1, static_cast<int>(height * k));
  }
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");  // the click that focuses the window counts
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                        height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    error = NoDisplay(SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, 90, 160);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    error = std::string("cannot create a renderer (SDL: ") + SDL_GetError() + ")";
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  return std::make_unique<SdlWindow>(window, renderer, resources);
}

}  // namespace engine::sdl
