// The page: the finger and keys in, frames out, focus as the page's visibility.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input.h"
#include "engine/paint/canvas_fit.h"
#include "engine/scene.h"
#include "engine/ui/widgets.h"
#include "engine/web/js_calls.h"
#include "engine/web/web_backend.h"
#include "engine/web/web_paint_device.h"

namespace engine::web {
namespace {

// Text: typed from a hardware keyboard; Replace: the page's text box over the field holds this now.
enum class PageKey { Back = 0, Backspace = 1, Enter = 2, Text = 3, Replace = 4 };

// One entry for either kind of input: `pointer` tells whether action, x and y count, or key and
// text.
struct RawEvent {
  bool pointer = true;
  PointerAction action = PointerAction::Down;
  float x = 0, y = 0;  // device pixels of the canvas
  PageKey key = PageKey::Back;
  std::string text;
};

class WebPage;
// Set by the WebPage constructor and cleared by its destructor; the extern "C" functions below
// test it, so events with no page are dropped.
WebPage* gPage = nullptr;  // the page's events have one place to go

class WebPage final : public Page {
 public:
  WebPage(Resources& resources, PageEvents events) : painter_(device_, resources), events_(std::move(events)) {
    gPage = this;
  }
  ~WebPage() override {
    // A page made later may have taken the pointer over already; then it must stay.
    if (gPage == this) gPage = nullptr;
  }

  void PumpEvents(Scene& scene) override {
    Input& input = scene.input();
    for (RawEvent& e : queue_) {
      if (e.pointer) {
        // Where the painter put the canvas in the buffer the pixels came from.
        const Vec2 at = FitCanvas(width_, height_, safe_).ToCanvas(e.x, e.y);
        held_ = e.action != PointerAction::Up;
        last_ = at;
        input.QueuePointer(e.action, at);
        continue;
      }
      InputField* field = painter_.focusedField();
      switch (e.key) {
        case PageKey::Back:
          input.QueueKey(Key::Back);
          break;
        case PageKey::Backspace:
          if (field) field->Backspace();
          break;
        case PageKey::Enter:
          if (field) field->SetFocused(false);  // runs onEndEdit
          break;
        case PageKey::Text:
          if (field) field->Type(e.text);
          break;
        case PageKey::Replace:
          if (field && field->interactable) field->SetText(e.text);
          break;
      }
    }
    queue_.clear();
    // A press cannot outlive the focus: its release may never come back to us.
    if (!focused_ && held_) {
      held_ = false;
      input.QueuePointer(PointerAction::Up, last_);
    }
  }

  bool Draw(Scene& scene) override {
    // Nobody sees a hidden page: it is drawn again, whole, once it shows.
    if (!focused_) return false;
    float insets[4] = {0, 0, 0, 0};
    hl_canvas_size(&width_, &height_, insets);
    safe_ = {insets[0], insets[1], insets[2], insets[3]};
    const bool drew = painter_.Draw(scene, width_, height_, safe_);
    TellFields();
    return drew;
  }

  RenderStats stats() const override { return painter_.stats(); }

  // ---- From the page's events ------------------------------------------------------------
  void Queue(RawEvent e) { queue_.push_back(std::move(e)); }

  void SetFocus(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    if (focused) painter_.Invalidate();
    if (events_.onFocus) events_.onFocus(focused);
  }

  // Focus goes first, so onFocus(false) has run before onPageHide. If the tab was hidden already,
  // just onPageHide runs.
  void PageHide() {
    SetFocus(false);
    if (events_.onPageHide) events_.onPageHide();
  }

  void TabLost() {
    if (events_.onTabLost) events_.onTabLost();
  }

  void PresentWhole() { painter_.PresentWhole(); }

  // The page learns where the text fields are whenever that changes, so that a tap on one
  // can focus a real text box over it in the tap's own handler.
  void TellFields() {
    if (painter_.fields() == toldFields_) return;
    toldFields_ = painter_.fields();
    nlohmann::json list = nlohmann::json::array();
    for (const FieldSpot& f : toldFields_)
      list.push_back({{"x", f.x}, {"y", f.y}, {"w", f.w}, {"h", f.h}, {"text", f.text}, {"focused", f.focused}});
    hl_text_fields(list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
  }

  std::string Debug(const std::string& request) {
    return events_.onDebug ? events_.onDebug(request) : R"({"ok":false,"error":"no debug hook"})";
  }

 private:
  WebPaintDevice device_;
  Painter painter_;
  PageEvents events_;
  std::deque<RawEvent> queue_;
  int width_ = 1, height_ = 1;
  SafeInsets safe_;
  std::vector<FieldSpot> toldFields_;
  bool focused_ = true;
  bool held_ = false;
  Vec2 last_{};
};

}  // namespace

std::unique_ptr<Page> Page::Open(const std::string& canvasId, const std::string& dataFolder, Resources& resources,
                                 PageEvents events) {
  // The page object is made before hl_page_open starts the listening, so gPage is set when the
  // first event arrives.
  auto page = std::make_unique<WebPage>(resources, std::move(events));
  hl_page_open(canvasId.c_str(), dataFolder.c_str());
  return page;
}

void ShowFailure(const std::string& why) { hl_page_failed(why.c_str()); }

bool ClaimTab() { return hl_claim_tab() != 0; }

namespace {
std::map<int, std::function<void(bool)>> gStorageAnswers;  // by question, until answered
int gStorageQuestions = 0;
}  // namespace

void KeepStorage(bool ask, std::function<void(bool kept)> answer) {
  const int question = ++gStorageQuestions;
  gStorageAnswers[question] = std::move(answer);
  hl_storage_keep(question, ask ? 1 : 0);
}

}  // namespace engine::web

// ---- Called by the page's JavaScript ---------------------------------------------------------

using engine::web::gPage;
using engine::web::gStorageAnswers;

extern "C" {

// Action 0 is down, 1 move, 2 up; other numbers are dropped. The position stays in device pixels
// until PumpEvents converts it.
EMSCRIPTEN_KEEPALIVE void hl_on_pointer(int action, float x, float y) {
  if (!gPage || action < 0 || action > 2) return;
  engine::web::RawEvent e;
  e.action = action == 0   ? engine::PointerAction::Down
             : action == 1 ? engine::PointerAction::Move
                           : engine::PointerAction::Up;
  e.x = x;
  e.y = y;
  gPage->Queue(std::move(e));
}

EMSCRIPTEN_KEEPALIVE void hl_on_key(int key, const char* text) {
  if (!gPage || key < 0 || key > 4) return;
  engine::web::RawEvent e;
  e.pointer = false;
  e.key = static_cast<engine::web::PageKey>(key);
  if (text) e.text = text;
  gPage->Queue(std::move(e));
}

EMSCRIPTEN_KEEPALIVE void hl_on_visibility(int visible) {
  if (gPage) gPage->SetFocus(visible != 0);
}

EMSCRIPTEN_KEEPALIVE void hl_on_page_hide() {
  if (gPage) gPage->PageHide();
}

EMSCRIPTEN_KEEPALIVE void hl_on_tab_lost() {
  if (gPage) gPage->TabLost();
}

EMSCRIPTEN_KEEPALIVE void hl_on_storage_kept(int question, int kept) {
  const auto it = gStorageAnswers.find(question);
  if (it == gStorageAnswers.end()) return;
  const auto answer = std::move(it->second);
  gStorageAnswers.erase(it);
  if (answer) answer(kept != 0);
}

EMSCRIPTEN_KEEPALIVE void hl_present_whole() {
  if (gPage) gPage->PresentWhole();
}

// The answer is malloc'd; the page frees it.
EMSCRIPTEN_KEEPALIVE char* hl_debug(const char* request) {
  const std::string answer = gPage ? gPage->Debug(request ? request : "") : R"({"ok":false,"error":"no game"})";
  // One byte more for the terminating zero: an answer of "{}" takes 3 bytes. When malloc fails the
  // page gets null.
  char* out = static_cast<char*>(std::malloc(answer.size() + 1));
  if (out) std::memcpy(out, answer.c_str(), answer.size() + 1);
  return out;
}

}  // extern "C"
