// The play window on SDL's offscreen driver: OS events (as SDL would deliver them) become
// canvas pointer events, text for the focused field, the back key, focus and close; with
// no display at all, opening says to run headless.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/paint/canvas_fit.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/ui/widgets.h"
#include "tests/sdl/stand_in_drivers.h"

using namespace engine;
using testing_support::ScopedEnv;

namespace {

// The one window the test opened (ids count up within a process).
SDL_Window* TheWindow() {
  for (Uint32 id = 1; id < 64; ++id)
    if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
  return nullptr;
}

void PushWindowEvent(Uint32 windowId, SDL_WindowEventID what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = windowId;
  e.window.event = what;
  SDL_PushEvent(&e);
}

void PushButton(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

void PushMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  SDL_PushEvent(&e);
}

void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  SDL_PushEvent(&e);
}

void PushKey(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  SDL_PushEvent(&e);
}

void PushText(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
  SDL_PushEvent(&e);
}

}  // namespace

TEST(SdlWindow, NoDisplayAsksForHeadless) {
  // Nothing to show a window on, and no driver asked for: SDL would fall back to its
  // offscreen stand-in, which the play command must not take for a screen.
  ScopedEnv driver("SDL_VIDEODRIVER", std::nullopt);
  ScopedEnv x11("DISPLAY", std::nullopt);
  ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
  Resources resources;
  std::string error;
  auto window = sdl::Window::Open({}, resources, error);
  EXPECT_FALSE(window);
  EXPECT_NE(error.find("--headless"), std::string::npos) << error;
  EXPECT_NE(error.find("no display"), std::string::npos) << error;
}

TEST(SdlWindow, EventsReachTheScene) {
  testing_support::UseStandInDrivers();
  Log log;
  Resources resources;
  Scene scene(Services{.log = &log, .resources = &resources});
  Object* fieldObject = scene.CreateObject("field");
  auto* field = fieldObject->Add<InputField>();
  Object* textObject = scene.CreateObject("text", fieldObject);
  field->textComponent = textObject->Add<Text>();
  std::vector<std::string> ended;
  field->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
  field->SetFocused(true);
  scene.Load();

  std::string error;
  auto window = sdl::Window::Open({}, resources, error);
  ASSERT_TRUE(window) << error;
  std::vector<bool> focusCalls;
  int closeCalls = 0;
  sdl::WindowEvents events;
  events.onFocus = [&](bool f) { focusCalls.push_back(f); };
  events.onClose = [&] { ++closeCalls; };
  // The first frame: the window learns which field is focused and turns text entry on.
  window->Draw(scene);
  window->PumpEvents(scene, events);
  scene.input().BeginFrame();
  focusCalls.clear();
  ASSERT_TRUE(SDL_IsTextInputActive());

  SDL_Window* sdlWindow = TheWindow();
  ASSERT_NE(sdlWindow, nullptr);
  const Uint32 id = SDL_GetWindowID(sdlWindow);
  int w = 0, h = 0;
  SDL_GetWindowSize(sdlWindow, &w, &h);

  PushButton(SDL_MOUSEBUTTONDOWN, w / 2, h / 2);
  PushButton(SDL_MOUSEBUTTONDOWN, 0, 0, SDL_TOUCH_MOUSEID);  // made up from a touch: ignored
  PushMotion(w / 4, h / 4);
  PushButton(SDL_MOUSEBUTTONUP, w / 4, h / 4);
  PushMotion(0, 0);  // not pressed: no pointer event
  PushFinger(SDL_FINGERDOWN, 7, 0.75f, 0.75f);
  PushFinger(SDL_FINGERDOWN, 8, 0.1f, 0.1f);  // a second finger is not the pointer
  PushFinger(SDL_FINGERUP, 8, 0.1f, 0.1f);
  PushFinger(SDL_FINGERUP, 7, 0.75f, 0.75f);
  PushText("h\xC3\xA9llo");
  PushKey(SDLK_BACKSPACE);
  PushKey(SDLK_RETURN);
  PushKey(SDLK_ESCAPE);
  PushWindowEvent(id, SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindowEvent(id, SDL_WINDOWEVENT_MINIMIZED);  // already unfocused: reported once
  PushWindowEvent(id, SDL_WINDOWEVENT_RESTORED);
  PushWindowEvent(id, SDL_WINDOWEVENT_CLOSE);
  window->PumpEvents(scene, events);

  auto pointer = scene.input().BeginFrame();
  struct Expected {
    PointerAction action;
    Vec2 at;
  };
  const std::vector<Expected> expected = {
      {PointerAction::Down, {360, 640}}, {PointerAction::Move, {180, 960}}, {PointerAction::Up, {180, 960}},
      {PointerAction::Down, {540, 320}}, {PointerAction::Up, {540, 320}},
  };
  ASSERT_EQ(pointer.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(pointer[i].action, expected[i].action) << i;
    // The window keeps the canvas shape only to the pixel it was rounded to.
    EXPECT_NEAR(pointer[i].position.x, expected[i].at.x, 3) << i;
    EXPECT_NEAR(pointer[i].position.y, expected[i].at.y, 3) << i;
  }
  EXPECT_EQ(field->text(), "h\xC3\xA9ll");
  EXPECT_FALSE(field->focused());
  EXPECT_EQ(ended, std::vector<std::string>{"h\xC3\xA9ll"});
  EXPECT_TRUE(scene.input().keyDown(Key::Back));
  EXPECT_EQ(focusCalls, (std::vector<bool>{false, true}));
  EXPECT_EQ(closeCalls, 1);

  // No focused field any more: the next pump turns text entry off.
  window->Draw(scene);
  window->PumpEvents(scene, events);
  EXPECT_FALSE(SDL_IsTextInputActive());
}

// A save code copied elsewhere reaches a focused field by Ctrl+V, and the game's own copy
// reads back from the same clipboard.
TEST(SdlWindow, CtrlVPastesTheClipboardIntoTheFocusedField) {
  testing_support::UseStandInDrivers();
  Resources resources;
  Scene scene(Services{.resources = &resources});
  auto* field = scene.CreateObject("field")->Add<InputField>();
  field->SetFocused(true);
  scene.Load();
  std::string error;
  auto window = sdl::Window::Open({}, resources, error);
  ASSERT_TRUE(window) << error;
  sdl::WindowEvents events;
  window->Draw(scene);  // the window learns which field is focused

  sdl::SystemClipboard clipboard;
  ASSERT_TRUE(clipboard.SetText("HL1-AbC"));
  PushKey(SDLK_v);  // a plain v is text input's, not a paste
  PushKey(SDLK_v, KMOD_LCTRL);
  window->PumpEvents(scene, events);
  EXPECT_EQ(field->text(), "HL1-AbC");
  std::optional<std::string> read;
  clipboard.ReadText([&](std::optional<std::string> text) { read = std::move(text); });
  EXPECT_EQ(read, "HL1-AbC");
}

TEST(SdlWindow, FocusLostWhilePressedReleasesThePointer) {
  testing_support::UseStandInDrivers();
  Resources resources;
  Scene scene(Services{.resources = &resources});
  scene.Load();
  std::string error;
  auto window = sdl::Window::Open({}, resources, error);
  ASSERT_TRUE(window) << error;
  sdl::WindowEvents events;
  window->PumpEvents(scene, events);
  scene.input().BeginFrame();
  SDL_Window* sdlWindow = TheWindow();
  ASSERT_NE(sdlWindow, nullptr);
  int w = 0, h = 0;
  SDL_GetWindowSize(sdlWindow, &w, &h);

  PushButton(SDL_MOUSEBUTTONDOWN, w / 2, h / 2);
  PushWindowEvent(SDL_GetWindowID(sdlWindow), SDL_WINDOWEVENT_FOCUS_LOST);
  window->PumpEvents(scene, events);
  auto pointer = scene.input().BeginFrame();
  ASSERT_EQ(pointer.size(), 2u);
  EXPECT_EQ(pointer[1].action, PointerAction::Up);
  EXPECT_FALSE(scene.input().pointerHeld());
}

TEST(CanvasFit, PixelsAndCanvasRoundTripAcrossShapes) {
  struct Case {
    int w, h;
    float scale, offsetX, offsetY;
  };
  const std::vector<Case> cases = {
      {720, 1280, 1, 0, 0},                // exact
      {540, 960, 0.75f, 0, 0},             // the default window
      {1000, 1000, 0.78125f, 218.75f, 0},  // bars left and right
      {720, 2000, 1, 0, 360},              // bars above and below
  };
  for (const auto& c : cases) {
    const CanvasFit fit = FitCanvas(c.w, c.h);
    EXPECT_FLOAT_EQ(fit.scale, c.scale) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(fit.offsetX, c.offsetX) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(fit.offsetY, c.offsetY) << c.w << "x" << c.h;
    // The canvas origin is the lower-left corner of the picture area.
    EXPECT_FLOAT_EQ(fit.PixelX(0), c.offsetX);
    EXPECT_FLOAT_EQ(fit.PixelY(0), c.offsetY + kCanvasHeight * c.scale);
    const Vec2 back = fit.ToCanvas(fit.PixelX(123), fit.PixelY(456));
    EXPECT_NEAR(back.x, 123, 1e-3);
    EXPECT_NEAR(back.y, 456, 1e-3);
  }
}
