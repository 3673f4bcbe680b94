#include <gtest/gtest.h>

#include <string>

#include "engine/json_reader.h"

namespace {

std::string Nested(int depth, const std::string& inner = "1") {
  return std::string(depth, '[') + inner + std::string(depth, ']');
}

TEST(JsonReader, CountsNestingOutsideStrings) {
  struct Case {
    const char* text;
    int depth;
  } cases[] = {
      {"12", 0},
      {"\"[[[{{{\"", 0},                    // brackets in a string
      {R"("a \"[[" )", 0},                  // an escaped quote does not end the string
      {R"("\\" [)", 1},                     // an escaped backslash does
      {R"({"a":[1,{"b":[]}],"c":{}})", 4},  // the deepest branch counts
      {"[[]][[[]]]", 3},
      {"]]]][", 1},  // broken text: closing brackets never go below zero
  };
  for (const Case& c : cases) EXPECT_EQ(engine::JsonNestingDepth(c.text), c.depth) << c.text;
}

TEST(JsonReader, RefusesTextNestedPastTheLimitBeforeParsing) {
  std::string error;
  EXPECT_TRUE(engine::ReadJson(Nested(engine::kMaxJsonDepth), error)) << error;

  // Far past any stack: refused at once, with the reader's usual kind of message.
  const std::string deep = Nested(1'000'000);
  EXPECT_EQ(engine::JsonNestingDepth(deep), engine::kMaxJsonDepth + 1);
  for (const std::string& text : {Nested(engine::kMaxJsonDepth + 1), deep, "{\"Gold\":" + Nested(65'000) + "}"}) {
    error.clear();
    EXPECT_FALSE(engine::ReadJson(text, error));
    EXPECT_EQ(error, "nested deeper than 32 levels");
  }
}

TEST(JsonReader, ParseErrorsQuoteOnlyAShortPrefix) {
  std::string error;
  EXPECT_FALSE(engine::ReadJson("{\"a\": tru}", error));
  EXPECT_EQ(error.rfind("not valid JSON: parse error at line 1, column 10: syntax error", 0), 0u) << error;

  // A number beyond a double is refused the same way, not thrown at the caller.
  EXPECT_FALSE(engine::ReadJson("[1e999]", error));
  EXPECT_EQ(error, "not valid JSON: number overflow parsing '1e999'");

  const std::string longToken = "\"" + std::string(100'000, 'x');  // a string that never ends
  EXPECT_FALSE(engine::ReadJson(longToken, error));
  EXPECT_LT(error.size(), 200u) << error;
}

TEST(JsonReader, ExcerptsCutAtACharacterBoundary) {
  EXPECT_EQ(engine::Excerpt("short"), "short");
  EXPECT_EQ(engine::Excerpt(std::string(100, 'a'), 10), "aaaaaaaaaa...");
  // "é" is two bytes; a cut inside it backs up to before it.
  EXPECT_EQ(engine::Excerpt("aaaaaaaaa\xC3\xA9zzz", 10), "aaaaaaaaa...");
  EXPECT_EQ(engine::JsonExcerpt(nlohmann::json::array({1, 2, 3}), 4), "[1,2...");
}

}  // namespace
