// The page's clipboard and files (engine/web/clipboard_library.js): writing is at once;
// reading the clipboard and opening a file answer later, between two frames.
#include <emscripten/emscripten.h>

#include <map>
#include <memory>
#include <utility>

#include "engine/web/web_backend.h"

extern "C" {
int hl_clipboard_write(const char* text);
void hl_clipboard_read(int request);
void hl_file_offer(const char* name, const char* bytes, int length);
void hl_file_open(int request);
}

namespace engine::web {
namespace {

// The readers waiting for the page, by request.
std::map<int, Clipboard::TextArrived>& Waiting() {
  // A function-local static is built on first use and lives as long as the program, so a late
  // answer from the page still finds the map.
  static std::map<int, Clipboard::TextArrived> waiting;
  return waiting;
}

int Wait(Clipboard::TextArrived arrived) {
  static int last = 0;
  // Numbers start at 1 and go up by one per request, shared by clipboard reads and file opens, so
  // two waiting readers cannot collide.
  Waiting()[++last] = std::move(arrived);
  return last;
}

class PageClipboard : public Clipboard {
 public:
  bool SetText(const std::string& text) override { return hl_clipboard_write(text.c_str()) != 0; }
  // The argument is evaluated first, so the reader is already stored when the page hears of the
  // request.
  void ReadText(TextArrived arrived) override { hl_clipboard_read(Wait(std::move(arrived))); }
  bool hasFiles() const override { return true; }
  void OfferFile(const std::string& fileName, const std::string& text) override {
    hl_file_offer(fileName.c_str(), text.data(), static_cast<int>(text.size()));
  }
  void OpenFile(TextArrived arrived) override { hl_file_open(Wait(std::move(arrived))); }
};

}  // namespace

std::unique_ptr<Clipboard> OpenClipboard() { return std::make_unique<PageClipboard>(); }

}  // namespace engine::web

extern "C" EMSCRIPTEN_KEEPALIVE void hl_on_text_arrived(int request, const char* text, int has) {
  auto& waiting = engine::web::Waiting();
  const auto it = waiting.find(request);
  if (it == waiting.end()) return;
  // The reader is moved out and its entry erased before it runs, so it may start another read, and
  // a repeated answer finds nothing.
  engine::Clipboard::TextArrived arrived = std::move(it->second);
  waiting.erase(it);
  // An empty text with `has` set arrives as an empty string, distinct from nullopt.
  arrived(has && text ? std::optional<std::string>(text) : std::nullopt);
}
