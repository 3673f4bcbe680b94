// The browser's storage as the folder mirror sees it, in memory: it can be made to refuse
// writes, and counts what is written and removed. For the mirror's tests and its fuzz target.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/web/folder_mirror.h"

namespace testing_support {

class MemoryStore : public engine::web::KeyValueStore {
 public:
  std::vector<std::string> Keys() override {
    std::vector<std::string> keys;
    for (const auto& [k, v] : values) keys.push_back(k);
    return keys;
  }
  std::optional<std::string> Get(const std::string& key) override {
    const auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
  bool Put(const std::string& key, const std::string& bytes) override {
    if (full || puts == putsUntilClosed) return false;
    ++puts;
    values[key] = bytes;
    return true;
  }
  void Remove(const std::string& key) override {
    ++removes;
    values.erase(key);
  }

  std::map<std::string, std::string> values;
  bool full = false;
  int puts = 0;
  int removes = 0;
  int putsUntilClosed = -1;  // the page goes away after this many puts
};

}  // namespace testing_support
