#include "engine/sdl/fonts.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace engine::sdl {
namespace {

// The game's texts mix Latin, CJK and full-width forms: ask for a face that covers
// Chinese, preferring the one the setup script installs.
bool FindFontFile(std::string& file, int& index) {
  if (!FcInit()) return false;
  bool found = false;
  for (const char* name : {"WenQuanYi Micro Hei:lang=zh-cn", "sans-serif:lang=zh-cn", "sans-serif"}) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name));
    if (!pattern) continue;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* path = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
      file = reinterpret_cast<const char*>(path);
      if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
      found = true;
    }
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    if (found) break;
  }
  // Only the lookup needs fontconfig: shut it down so its configuration and caches do not
  // stay allocated for the whole run (and are gone before a leak check at exit).
  FcFini();
  return found;
}

}  // namespace

Fonts::Fonts() {
  if (TTF_Init() != 0) {
    error_ = std::string("font library failed to start: ") + TTF_GetError();
    return;
  }
  ttfStarted_ = true;
  if (!FindFontFile(file_, index_)) {
    error_ = "no font found through fontconfig (install fonts-wqy-microhei)";
    return;
  }
  const int fd = open(file_.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info {};
  if (fd >= 0 && fstat(fd, &info) == 0 && info.st_size > 0 && info.st_size <= INT_MAX) {
    void* mapped = mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapped != MAP_FAILED) {
      data_ = mapped;
      size_ = static_cast<size_t>(info.st_size);
    }
  }
  if (fd >= 0) close(fd);  // the mapping stays valid without the descriptor
  if (!size_) error_ = "cannot read font file " + file_;
}

Fonts::~Fonts() {
  for (auto& [key, open] : open_)
    if (open.font) TTF_CloseFont(open.font);
  if (ttfStarted_) TTF_Quit();
  if (data_) munmap(const_cast<void*>(data_), size_);
}

TTF_Font* Fonts::Get(int pixelSize, bool bold, int outlinePixels) {
  if (!ok() || pixelSize <= 0) return nullptr;
  const auto key = std::make_tuple(pixelSize, bold, outlinePixels);
  if (auto it = open_.find(key); it != open_.end()) {
    it->second.lastUse = ++uses_;
    return it->second.font;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(data_, static_cast<int>(size_));
  TTF_Font* font = rw ? TTF_OpenFontIndexRW(rw, 1, pixelSize, index_) : nullptr;
  if (font) {
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    if (outlinePixels > 0) TTF_SetFontOutline(font, outlinePixels);
  }
  open_[key] = {font, ++uses_};  // a failure is remembered too, so it is not retried every frame
  ++opened_;
  return font;
}

void Fonts::CloseAllButRecent(size_t keep) {
  if (open_.size() <= keep) return;  // the case of almost every frame: nothing sorted or allocated
  std::vector<decltype(open_)::iterator> open;
  for (auto it = open_.begin(); it != open_.end(); ++it)
    if (it->second.font) open.push_back(it);  // a failure stays remembered
  if (open.size() <= keep) return;
  std::sort(open.begin(), open.end(), [](auto a, auto b) { return a->second.lastUse > b->second.lastUse; });
  for (size_t i = keep; i < open.size(); ++i) {
    TTF_CloseFont(open[i]->second.font);
    open_.erase(open[i]);
  }
#if defined(__GLIBC__)
  // The faces' tables sat among longer-lived blocks: the allocator would keep their pages.
  malloc_trim(0);
#endif
}

}  // namespace engine::sdl
