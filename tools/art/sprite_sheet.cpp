// Looks at the shipped sprites through the same SVG rasterizer the game uses.
//
//   sprite_sheet check <resources>                  every SVG loads, has its declared size and draws something
//   sprite_sheet sheet <resources> <out.png> [cell] [filter]   contact sheet of all sprites
//   sprite_sheet one <resources> <sprite> <out.png> [scale]    one sprite, e.g. "Sprite/imgbg1"
//
// The sheet is for people: sprites sit on a checkerboard so transparency shows, scaled down to
// fit their cell when larger. `filter` keeps only sprite paths that contain it (several
// comma-separated parts: any of them).
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Size in pixels as written in the SVG source, for Check to hold against the size the rasterizer
// produces.
struct Declared {
  int width = 0;
  int height = 0;
};

// The width and height attributes of the root <svg> element.
bool ReadDeclaredSize(const fs::path& file, Declared& out) {
  // The file is searched as plain text, not parsed as XML. The search stops at the first '>' after
  // "<svg", so the width of a nested shape can't be taken for that of the root.
  std::ifstream in(file);
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  const auto open = text.find("<svg");
  if (open == std::string::npos) return false;
  const auto close = text.find('>', open);
  const std::string head = text.substr(open, close - open);
  std::smatch m;
  // The leading \s keeps attributes such as stroke-width from matching. Only whole numbers in
  // double quotes count: width="64" gives 64, while "64px" or "64.5" make the function return
  // false. `head` has to be a named string because `m` holds iterators into it.
  if (!std::regex_search(head, m, std::regex(R"re(\swidth="(\d+)")re"))) return false;
  out.width = std::stoi(m[1]);
  if (!std::regex_search(head, m, std::regex(R"re(\sheight="(\d+)")re"))) return false;
  out.height = std::stoi(m[1]);
  return true;
}

// Directory iteration has no guaranteed order, so the sort is what keeps the report of Check and
// the cell numbers of Sheet the same from run to run.
std::vector<fs::path> AllSvgs(const fs::path& root) {
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file() && e.path().extension() == ".svg") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

// Fraction of pixels that are not fully transparent.
double CoveredFraction(SDL_Surface* s) {
  // RGBA32 puts the bytes in the order R, G, B, A on any machine, so alpha is at x * 4 + 3
  // whatever format the rasterizer returned. Alpha of 8 or less counts as empty. If the conversion
  // fails the result is 0, which Check reports as drawing nothing.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return 0;
  long covered = 0;
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are stepped by pitch, not by w * 4, because SDL may pad the end of a row.
    const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x)
      if (row[x * 4 + 3] > 8) ++covered;
  }
  const double total = double(rgba->w) * rgba->h;
  SDL_FreeSurface(rgba);
  return total > 0 ? covered / total : 0;
}

// Each file adds at most one failure, the first that applies, and the loop goes on so that one run
// lists every bad sprite. Returns the process exit code.
int Check(const fs::path& root) {
  int failures = 0;
  int count = 0;
  for (const auto& file : AllSvgs(root)) {
    ++count;
    const std::string name = fs::relative(file, root).string();
    Declared d;
    if (!ReadDeclaredSize(file, d)) {
      std::printf("FAIL %s: no width/height on the <svg> element\n", name.c_str());
      ++failures;
      continue;
    }
    SDL_Surface* s = IMG_Load(file.string().c_str());
    if (!s) {
      std::printf("FAIL %s: does not load: %s\n", name.c_str(), IMG_GetError());
      ++failures;
      continue;
    }
    // Coverage is measured only once the size is right. At 100x100 a sprite needs at least 200
    // visible pixels to pass the 0.02 limit.
    if (s->w != d.width || s->h != d.height) {
      std::printf("FAIL %s: rasterized %dx%d, declared %dx%d\n", name.c_str(), s->w, s->h, d.width, d.height);
      ++failures;
    } else if (CoveredFraction(s) < 0.02) {
      std::printf("FAIL %s: draws (almost) nothing\n", name.c_str());
      ++failures;
    }
    SDL_FreeSurface(s);
  }
  // An empty or wrong folder would otherwise end with zero failures and pass.
  if (count == 0) {
    std::printf("FAIL no SVG found under %s\n", root.string().c_str());
    return 1;
  }
  std::printf("%d sprites checked, %d failed\n", count, failures);
  return failures == 0 ? 0 : 1;
}

// Tiles at the right and bottom edges are cut to stay inside `area`: with a width of 25 and a tile
// of 10 the last one is 5 wide. Colours are counted from the corner of the area, so each area
// starts with a light tile.
void Checkerboard(SDL_Surface* dst, SDL_Rect area, int tile) {
  for (int y = area.y; y < area.y + area.h; y += tile)
    for (int x = area.x; x < area.x + area.w; x += tile) {
      SDL_Rect r{x, y, std::min(tile, area.x + area.w - x), std::min(tile, area.y + area.h - y)};
      const bool dark = ((x - area.x) / tile + (y - area.y) / tile) % 2;
      SDL_FillRect(dst, &r, dark ? SDL_MapRGB(dst->format, 150, 150, 160) : SDL_MapRGB(dst->format, 190, 190, 200));
    }
}

// Draws `src` into `cell`, scaled down to fit (never up), centred.
void BlitFit(SDL_Surface* src, SDL_Surface* dst, SDL_Rect cell) {
  // The 1.0 in the minimum is what prevents enlarging. A 320x200 sprite in a 160 cell gets k =
  // min(1, 0.5, 0.8) = 0.5, is drawn 160x100 and sits 30 pixels down. The max(1, ...) below keeps
  // very thin sprites from rounding to nothing.
  const double k = std::min({1.0, double(cell.w) / src->w, double(cell.h) / src->h});
  SDL_Rect r{0, 0, std::max(1, int(src->w * k)), std::max(1, int(src->h * k))};
  r.x = cell.x + (cell.w - r.w) / 2;
  r.y = cell.y + (cell.h - r.h) / 2;
  // Blending lets the checkerboard already in `dst` show through transparent pixels.
  SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
  if (k == 1.0)
    SDL_BlitSurface(src, nullptr, dst, &r);
  else
    SDL_BlitScaled(src, nullptr, dst, &r);
}

// Loads and draws the kept sprites row by row in sorted order, then saves the sheet as a PNG.
// Returns the process exit code.
int Sheet(const fs::path& root, const std::string& out, int cell, const std::string& filter) {
  std::vector<fs::path> files;
  // `filter` may hold several comma-separated parts; a sprite matching any of them is kept.
  std::vector<std::string> parts;
  // When no comma is left, find returns npos and min turns it into the filter's length, so the
  // last part is taken and the loop ends. Empty parts are dropped: "a,,b" gives "a" and "b", and
  // an empty filter gives no parts, which keeps every sprite.
  for (size_t start = 0; start <= filter.size();) {
    const size_t comma = std::min(filter.find(',', start), filter.size());
    if (comma > start) parts.push_back(filter.substr(start, comma - start));
    start = comma + 1;
  }
  for (const auto& file : AllSvgs(root)) {
    const std::string name = fs::relative(file, root).string();
    bool keep = parts.empty();
    for (const auto& p : parts) keep = keep || name.find(p) != std::string::npos;
    if (keep) files.push_back(file);
  }
  if (files.empty()) {
    std::fprintf(stderr, "no sprites match\n");
    return 1;
  }
  // `files` is not empty here, so columns is at least 1 and the divisions below are valid. Rows
  // round up: 10 sprites make 8 columns and (10 + 7) / 8 = 2 rows.
  const int columns = std::min<int>(8, int(files.size()));
  const int rows = (int(files.size()) + columns - 1) / columns;
  const int pad = 6;
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, columns * (cell + pad) + pad, rows * (cell + pad) + pad, 32,
                                                      SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 60, 50, 45));
  for (size_t i = 0; i < files.size(); ++i) {
    // Sprite 9 of a full-width sheet lands in column 1, row 1, both counted from 0. The index
    // printed below is this same `i`, so the listing serves as the key to the picture.
    SDL_Rect r{pad + int(i % columns) * (cell + pad), pad + int(i / columns) * (cell + pad), cell, cell};
    Checkerboard(sheet, r, 10);
    SDL_Surface* s = IMG_Load(files[i].string().c_str());
    if (!s) continue;
    BlitFit(s, sheet, r);
    SDL_FreeSurface(s);
    std::printf("%2zu %s\n", i, fs::relative(files[i], root).string().c_str());
  }
  const int rc = IMG_SavePNG(sheet, out.c_str());
  SDL_FreeSurface(sheet);
  return rc == 0 ? 0 : 1;
}

// `sprite` is a path below root without its extension. Unlike in Sheet, a scale above 1 does
// enlarge, and it stretches the pixels already rasterized, so edges show as the game's pixels
// would when magnified.
int One(const fs::path& root, const std::string& sprite, const std::string& out, double scale) {
  SDL_Surface* s = IMG_Load((root / (sprite + ".svg")).string().c_str());
  if (!s) {
    std::fprintf(stderr, "%s\n", IMG_GetError());
    return 1;
  }
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, int(s->w * scale)), std::max(1, int(s->h * scale)),
                                                    32, SDL_PIXELFORMAT_RGBA32);
  SDL_Rect all{0, 0, dst->w, dst->h};
  Checkerboard(dst, all, 16);
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
  SDL_BlitScaled(s, nullptr, dst, &all);
  const int rc = IMG_SavePNG(dst, out.c_str());
  SDL_FreeSurface(dst);
  SDL_FreeSurface(s);
  return rc == 0 ? 0 : 1;
}

}  // namespace

// SDL_Init isn't called because the tool only works on surfaces in memory. Exit codes are 0 for
// success, 1 for a failed command and 2 for wrong usage.
int main(int argc, char** argv) {
  if (argc >= 3 && std::string(argv[1]) == "check") return Check(argv[2]);
  if (argc >= 4 && std::string(argv[1]) == "sheet")
    return Sheet(argv[2], argv[3], argc >= 5 ? std::stoi(argv[4]) : 160, argc >= 6 ? argv[5] : "");
  if (argc >= 5 && std::string(argv[1]) == "one")
    return One(argv[2], argv[3], argv[4], argc >= 6 ? std::stod(argv[5]) : 1.0);
  std::fprintf(stderr,
               "usage: %s check <resources>\n"
               "       %s sheet <resources> <out.png> [cell] [filter]\n"
               "       %s one <resources> <sprite> <out.png> [scale]\n",
               argv[0], argv[0], argv[0]);
  return 2;
}
