#include "engine/resources.h"

#include <initializer_list>

#include "engine/files.h"

namespace engine {

namespace {

// Resource paths may come from data files and designers' overlays; a path is a plain
// relative name that stays inside the resource folders, or it finds nothing.
bool IsSafeRelativePath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  for (char c : path)
    if (c == '\0' || c == '\\') return false;  // a NUL would cut the name short; '\' is a separator elsewhere
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

// The overlay wins for a resource as a whole: a designer's "Sprite/Gold.png" replaces a
// shipped "Sprite/Gold.svg", so folders are searched before extensions.
std::optional<std::string> FindFirst(const std::string& overlay, const std::string& shipped, std::string_view base,
                                     std::initializer_list<const char*> extensions) {
  if (!IsSafeRelativePath(base)) return std::nullopt;
  for (const std::string* folder : {&overlay, &shipped}) {
    if (folder->empty()) continue;  // an unset folder must not turn the name into "/name"
    for (const char* extension : extensions) {
      std::string candidate = *folder + "/" + std::string(base) + extension;
      if (FileExists(candidate)) return candidate;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> Resources::FindFile(std::string_view relativeName) const {
  return FindFirst(overlay_, shipped_, relativeName, {""});
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
  if (const auto it = texts_.find(path); it != texts_.end()) return it->second;
  if (auto file = FindFirst(overlay_, shipped_, path, {".json", ".txt"})) return ReadTextFile(*file);
  return std::nullopt;
}

std::optional<std::string> Resources::SpriteFile(std::string_view spritePath) const {
  return FindFirst(overlay_, shipped_, spritePath, {".svg", ".png"});
}

const TemplateBuilder* Resources::FindTemplate(std::string_view path) const {
  const auto it = templates_.find(path);
  return it == templates_.end() ? nullptr : &it->second;
}

}  // namespace engine
