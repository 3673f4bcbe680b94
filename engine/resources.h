// Resources by path: text (data tables), sprites (image files) and templates.
//
// Files are looked up first in the overlay folder (if one is set), then in the shipped
// resources folder: the text resource "Json/gold" is the file "Json/gold.json"; the sprite
// "Sprite/Gold" is "Sprite/Gold.svg" or "Sprite/Gold.png". Templates are functions that
// build an object; scene content registers them by path ("Prefabs/monster/3").
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class Object;

using TemplateBuilder = std::function<void(Object& root)>;

class Resources {
 public:
  void SetShippedFolder(std::string folder) { shipped_ = std::move(folder); }
  void SetOverlayFolder(std::string folder) { overlay_ = std::move(folder); }
  const std::string& shippedFolder() const { return shipped_; }

  // The text of "<path>.json" (or "<path>.txt"); nullopt when no such file exists. A text
  // set with SetText comes first.
  std::optional<std::string> LoadText(std::string_view path) const;
  // A text resource held in memory (tools and fuzz targets feed tables this way).
  void SetText(std::string path, std::string text) { texts_[std::move(path)] = std::move(text); }
  // The file that holds a sprite, or nullopt.
  std::optional<std::string> SpriteFile(std::string_view spritePath) const;
  // Any file under the resource folders by its relative name ("Sound/3.wav").
  std::optional<std::string> FindFile(std::string_view relativeName) const;

  void RegisterTemplate(std::string path, TemplateBuilder build) { templates_[std::move(path)] = std::move(build); }
  const TemplateBuilder* FindTemplate(std::string_view path) const;

 private:
  std::string shipped_;
  std::string overlay_;
  // Looked up by path for every spawn: a hash finds it without comparing path prefixes
  // ("Prefabs/...") all the way down a tree.
  struct PathHash {
    using is_transparent = void;
    size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
  };
  std::unordered_map<std::string, TemplateBuilder, PathHash, std::equal_to<>> templates_;
  std::map<std::string, std::string, std::less<>> texts_;
};

}  // namespace engine
