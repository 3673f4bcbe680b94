// The stored-settings reader: any text either is refused or reads as a store, and a store
// that was read writes back as text that reads back to the same values.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "engine/prefs.h"
#include "fuzz/fuzz_check.h"

namespace {

bool Same(const engine::Prefs::Value& a, const engine::Prefs::Value& b) {
  const float* fa = std::get_if<float>(&a);
  const float* fb = std::get_if<float>(&b);
  if (fa && fb && std::isnan(*fa)) return std::isnan(*fb);
  return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  engine::Prefs::Values values;
  std::string why;
  if (!engine::Prefs::FromText(text, values, why)) {
    FUZZ_CHECK(!why.empty());
    return 0;
  }
  const std::string written = engine::Prefs::ToText(values);
  engine::Prefs::Values again;
  FUZZ_CHECK(engine::Prefs::FromText(written, again, why));
  FUZZ_CHECK(again.size() == values.size());
  for (const auto& [key, value] : values) {
    const auto it = again.find(key);
    FUZZ_CHECK(it != again.end());
    FUZZ_CHECK(Same(it->second, value));
  }
  FUZZ_CHECK(engine::Prefs::ToText(again) == written);
  return 0;
}
