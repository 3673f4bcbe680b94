// The clipboard the player copies to and pastes from, and, where the platform has them, a
// text handed to the player as a file and a file the player picks.
//
//   app.clipboard().SetText(code);
//   app.clipboard().ReadText([self](std::optional<std::string> text) { ... });
//
// Reading may have to wait: a page asks the browser, which may ask the player. The answer
// then comes later, between two frames, so a reader keeps a weak reference to whoever asked.
#pragma once
#include <functional>
#include <optional>
#include <string>

namespace engine {

class Clipboard {
 public:
  using TextArrived = std::function<void(std::optional<std::string> text)>;
  virtual ~Clipboard() = default;

  // Puts `text` on the clipboard; false when the platform refused at once.
  virtual bool SetText(const std::string& text) = 0;
  // Calls `arrived` with the clipboard's text, or nullopt when it holds none or may not be
  // read: at once where reading is immediate, later where the platform asks first.
  virtual void ReadText(TextArrived arrived) = 0;

  // ---- Files (a page: a download, and a file the player opens) ---------------------------
  virtual bool hasFiles() const { return false; }
  // Hands `text` to the player as a file named `fileName`.
  virtual void OfferFile(const std::string& fileName, const std::string& text) {
    (void)fileName;
    (void)text;
  }
  // Lets the player pick a file; `arrived` gets its text, or nullopt when none was picked.
  virtual void OpenFile(TextArrived arrived) { arrived(std::nullopt); }
};

// A clipboard of this process only: headless runs, tests, and a window whose platform has none.
class MemoryClipboard : public Clipboard {
 public:
  bool SetText(const std::string& text) override {
    text_ = text;
    return true;
  }
  void ReadText(TextArrived arrived) override {
    arrived(text_.empty() ? std::nullopt : std::optional<std::string>(text_));
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace engine
