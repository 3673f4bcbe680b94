// The page's local storage as a key-value store: synchronous, so a save written while the
// page is being closed is stored before it goes, and each value is replaced whole.
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/web/js_calls.h"
#include "engine/web/web_backend.h"

namespace engine::web {
namespace {

class BrowserStorage final : public KeyValueStore {
 public:
  std::vector<std::string> Keys() override {
    char* text = hl_storage_keys();
    std::vector<std::string> keys;
    if (!text) return keys;
    const nlohmann::json list = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    std::free(text);
    if (list.is_array())
      for (const auto& key : list)
        if (key.is_string()) keys.push_back(key.get<std::string>());
    return keys;
  }

  std::optional<std::string> Get(const std::string& key) override {
    int length = 0;
    char* bytes = hl_storage_get(key.c_str(), &length);
    if (!bytes) return std::nullopt;
    std::string value(bytes, static_cast<size_t>(length));
    std::free(bytes);
    return value;
  }

  bool Put(const std::string& key, const std::string& bytes) override {
    return hl_storage_put(key.c_str(), bytes.data(), static_cast<int>(bytes.size())) != 0;
  }

  void Remove(const std::string& key) override { hl_storage_remove(key.c_str()); }
};

}  // namespace

std::unique_ptr<KeyValueStore> OpenBrowserStorage() { return std::make_unique<BrowserStorage>(); }

}  // namespace engine::web
