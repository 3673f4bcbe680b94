// The browser backend: the page's canvas with touch and mouse input, sound through Web
// Audio, and a data folder kept in the browser's persistent storage. The only place that
// talks to the page's JavaScript (engine/web/page_library.js).
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/audio.h"
#include "engine/clipboard.h"
#include "engine/paint/painter.h"
#include "engine/web/folder_mirror.h"

namespace engine {
class Log;
class Resources;
class Scene;
}  // namespace engine

namespace engine::web {

// What the page reports. Each runs inside the page's own event, so a focus loss has
// saved (and the saves are stored) before a closing page goes.
struct PageEvents {
  std::function<void(bool focused)> onFocus;  // tab hidden or page closed = false, shown again = true
  std::function<void()> onPageHide;           // the page is going away (closed, reloaded, left)
  // Answers a JSON request of the page's debug hook (window.heroline.debug) with JSON.
  std::function<std::string(const std::string& request)> onDebug;
  // Another tab of the game has taken over this address's storage: nothing more is stored
  // from this tab (the storage refuses it), and the game should stop.
  std::function<void()> onTabLost;
};

class Page {
 public:
  virtual ~Page() = default;
  // Takes over the <canvas> with this element id. One page at a time.
  static std::unique_ptr<Page> Open(const std::string& canvasId, const std::string& dataFolder, Resources& resources,
                                    PageEvents events);
  // Moves the finger's events since the last call into the scene (in canvas units), typed
  // text into the focused input field, escape as the back key.
  virtual void PumpEvents(Scene& scene) = 0;
  // Draws the scene into the canvas at the device's pixel ratio, unless the frame is the one
  // on screen already or the page is hidden. Returns whether it drew.
  virtual bool Draw(Scene& scene) = 0;
  virtual RenderStats stats() const = 0;
};

// Tells the player, on the page, that the game cannot go on (and why).
void ShowFailure(const std::string& why);

// Makes this tab the one that plays the game on this address, unless another tab of the
// game is open: then false, and this tab must not write to the storage at all.
bool ClaimTab();

// Asks the browser to keep the page's storage even when it runs short of space or the page
// is not visited for a while (`ask`), or only whether it does already. `answer` is called
// later, once, with what the browser said; a browser that cannot keep it answers false.
void KeepStorage(bool ask, std::function<void(bool kept)> answer);

// Effects "Sound/<index>.wav" and the music "Sound/music.wav" through Web Audio, which the
// browser lets start only on the first touch, click or key; effects before that are not heard.
std::unique_ptr<Audio> OpenAudio(Resources& resources);

// The page's clipboard, and files: a text downloaded as a file and a file the player opens.
std::unique_ptr<Clipboard> OpenClipboard();

// The browser's persistent storage (the page's local storage) as a key-value store.
std::unique_ptr<KeyValueStore> OpenBrowserStorage();

}  // namespace engine::web
