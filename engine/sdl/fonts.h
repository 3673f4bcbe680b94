// The UI font, found through fontconfig and opened at each pixel size the renderer needs.
//
// The font file is mapped, not read: a face that covers Chinese is several megabytes, of
// which a game touches only the tables and the glyphs it draws, and mapped pages the kernel
// can drop and read back are not the game's own memory.
#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

class Fonts {
 public:
  Fonts();
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // False (and why) when no font file could be found or read.
  bool ok() const { return size_ > 0; }
  const std::string& error() const { return error_; }
  const std::string& file() const { return file_; }

  // The font at `pixelSize`, optionally bold and with an outline of `outlinePixels`.
  // Owned here, until CloseAllButRecent closes it; null when it cannot be opened.
  TTF_Font* Get(int pixelSize, bool bold, int outlinePixels = 0);

  // Closes all but the `keep` fonts asked for last; a closed one opens again when asked for.
  // Each open size costs several hundred kilobytes (its own copy of the face's tables and
  // of the hinter's data), while a screen that is drawn already needs none of them.
  void CloseAllButRecent(size_t keep);
  // Fonts opened so far, reopened ones included (benchmarks).
  long long opened() const { return opened_; }

 private:
  std::string file_;
  int index_ = 0;
  // The font file, mapped once; every size opens from it.
  const void* data_ = nullptr;
  size_t size_ = 0;
  std::string error_;
  struct Open {
    TTF_Font* font = nullptr;  // null: it could not be opened, and is not tried again
    long long lastUse = 0;
  };
  std::map<std::tuple<int, bool, int>, Open> open_;
  long long uses_ = 0;
  long long opened_ = 0;
  bool ttfStarted_ = false;
};

}  // namespace engine::sdl
