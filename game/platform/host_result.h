// The JSON text the host sends back with a load or show result:
//   {"code": 0, "payload": "getRewardedAd", "unionId": "..."}
// "code" is an integer given as a number or as text holding one ("0", "-3"). Anything
// else (not JSON, nested deeper than engine::kMaxJsonDepth, not an object, no code, a
// fraction, text that is not a whole number) leaves `code` empty and says why in `error`;
// the host's text never decides more than the fields read here.
#pragma once
#include <optional>
#include <string>

namespace game {

struct HostResult {
  std::optional<int> code;
  std::string payload;  // empty when absent or not text
  std::string unionId;  // empty when absent or not text
  std::string error;    // why `code` is empty
};

HostResult ParseHostResult(const std::string& jsonText);

}  // namespace game
