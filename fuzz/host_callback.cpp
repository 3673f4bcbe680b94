// The host's callback text: any text either leaves the result code empty with a reason, or
// gives a code, and a result written back as the host writes it reads back the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz/fuzz_check.h"
#include "game/platform/host_result.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const game::HostResult result = game::ParseHostResult(text);
  if (!result.code) {
    FUZZ_CHECK(!result.error.empty());
    return 0;
  }
  FUZZ_CHECK(result.error.empty());
  const std::string written =
      nlohmann::json{{"code", *result.code}, {"payload", result.payload}, {"unionId", result.unionId}}.dump();
  const game::HostResult again = game::ParseHostResult(written);
  FUZZ_CHECK(again.code == result.code);
  FUZZ_CHECK(again.payload == result.payload);
  FUZZ_CHECK(again.unionId == result.unionId);
  FUZZ_CHECK(again.error.empty());
  return 0;
}
