// Reading JSON that comes from outside the program: save and settings files, data tables,
// driver requests, the host's callbacks.
//
// Such text may nest arrays and objects without end. The parser itself copes, but copying,
// comparing or printing a value recurses once per level, and a few hundred thousand levels
// overflow the stack. So the depth is measured on the text, before any value exists, and
// anything deeper than kMaxJsonDepth is refused like any other malformed input.
//
// Error texts that quote outside input quote only a short prefix of it (Excerpt,
// JsonExcerpt), so a megabyte of rejected text does not come back in the message.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// The deepest nesting any of our own formats needs is 3 (the save file's hero records);
// the rest is headroom for what tests and tools send.
constexpr int kMaxJsonDepth = 32;

// The nesting depth of the arrays and objects in `text`: 0 for a plain value, 1 for [1, 2],
// 2 for [[1], {"a": 2}]. Brackets inside strings do not count. The scan stops as soon as
// the depth passes `limit`, so the result is at most limit + 1. The text need not be valid.
int JsonNestingDepth(std::string_view text, int limit = kMaxJsonDepth);

// Up to `maxBytes` bytes of `text`, cut at a character boundary, with "..." when cut.
std::string Excerpt(std::string_view text, size_t maxBytes = 60);

// The parser's complaint without its code prefix, shortened ("parse error at line 1,
// column 10: syntax error while parsing value - invalid literal; last read: '"a": tru}'").
std::string ParseErrorText(const nlohmann::json::exception& e);

// One JSON value from `text`, in the flavour J (the settings store reads floats as floats).
// Nullopt when the text nests deeper than kMaxJsonDepth or is not JSON; `error` then says
// which: "nested deeper than 32 levels", "not valid JSON: <what the parser saw>".
template <class J = nlohmann::json>
std::optional<J> ReadJson(std::string_view text, std::string& error) {
  if (JsonNestingDepth(text) > kMaxJsonDepth) {
    error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return std::nullopt;
  }
  try {
    return J::parse(text);
  } catch (const nlohmann::json::exception& e) {  // a parse error, or a number beyond a double
    error = "not valid JSON: " + ParseErrorText(e);
    return std::nullopt;
  }
}

// A value as it reads in JSON, shortened like Excerpt. Only for values read through
// ReadJson (or built by the program), whose depth is known to be small.
template <class J>
std::string JsonExcerpt(const J& value, size_t maxBytes = 60) {
  return Excerpt(value.dump(-1, ' ', false, J::error_handler_t::replace), maxBytes);
}

}  // namespace engine
