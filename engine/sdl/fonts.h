// The UI font, found through fontconfig and opened at each pixel size the renderer needs.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

class Fonts {
 public:
  Fonts();
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // False (and why) when no font file could be found or read.
  bool ok() const { return !data_.empty(); }
  const std::string& error() const { return error_; }
  const std::string& file() const { return file_; }

  // The font at `pixelSize`, optionally bold and with an outline of `outlinePixels`.
  // Owned here; null when it cannot be opened.
  TTF_Font* Get(int pixelSize, bool bold, int outlinePixels = 0);

 private:
  std::string file_;
  int index_ = 0;
  std::vector<unsigned char> data_;  // the font file, read once; every size opens from it
  std::string error_;
  std::map<std::tuple<int, bool, int>, TTF_Font*> open_;
  bool ttfStarted_ = false;
};

}  // namespace engine::sdl
