/*
 * Turns the host's JSON text into a HostResult, checking in order that it parses, is an object and
 * holds a usable code. A step that fails fills `error` and leaves `code` empty, so a caller can
 * decide on `code` alone.
 */
#include "game/platform/host_result.h"

#include <charconv>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/json_reader.h"

namespace game {

namespace {

std::optional<int> IntegerFromText(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be consumed: "12a" and "1.5" stop early and are refused, as are a leading
  // space or plus sign and numbers too large for int.
  if (text.empty() || ec != std::errc() || stop != end) return std::nullopt;
  return value;
}

std::string TextField(const nlohmann::json& object, const char* name) {
  const auto it = object.find(name);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

HostResult ParseHostResult(const std::string& jsonText) {
  HostResult result;
  const std::optional<nlohmann::json> parsed = engine::ReadJson(jsonText, result.error);
  if (!parsed) return result;
  const nlohmann::json& doc = *parsed;
  if (!doc.is_object()) {
    result.error = "not a JSON object";
    return result;
  }
  // Read before the code, so a result with a bad code still tells which request and unit it
  // belongs to.
  result.payload = TextField(doc, "payload");
  result.unionId = TextField(doc, "unionId");
  const auto it = doc.find("code");
  if (it == doc.end()) {
    result.error = "no \"code\"";
  } else if (it->is_number_integer()) {
    // Unsigned values are compared as unsigned: 18446744073709551615 read as long long would
    // become -1 and pass the range check.
    const bool fits = it->is_number_unsigned() ? it->get<unsigned long long>() <= std::numeric_limits<int>::max()
                                               : it->get<long long>() >= std::numeric_limits<int>::min() &&
                                                     it->get<long long>() <= std::numeric_limits<int>::max();
    if (fits)
      result.code = static_cast<int>(it->get<long long>());
    else
      result.error = "\"code\" is out of range";
  } else if (it->is_string()) {
    result.code = IntegerFromText(it->get<std::string>());
    if (!result.code) result.error = "\"code\" is text but not a whole number";
  } else {
    result.error = "\"code\" is neither a whole number nor text holding one";
  }
  return result;
}

}  // namespace game
