/*
 * Turns a player's progress into a one-line text code and reads it back, checking that nothing is
 * lost and that a bad code is refused with the right reason. SaveCodeText encodes a Progress, and
 * ReadSaveCode returns either the progress or a fault with an explanation. One rich sample,
 * LateGame, feeds most of the tests, and ExpectSame compares the two ends of a round trip. The
 * refusal tests then start from a good code and cut, change or extend it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "game/core/game_state.h"
#include "game/core/save_code.h"
#include "game/core/save_file.h"

namespace {

using game::Progress;
using game::ReadSaveCode;
using game::SaveCodeFault;
using game::SaveCodeText;

// A late game: heroes, every kind of key (known, numbered, other) and of value.
Progress LateGame() {
  Progress p;
  p.save.Gold = 1.23456789012346e17;
  p.save.CheckPoint = 143;
  // The last row has a negative number and zeros: the code must carry hero values as they are,
  // signed, without judging whether they make sense.
  p.save.allheroes = {{3, 0, 100, 50, 50, 49, 12, 1}, {12, 4, 87, 1, 2, 3, 4, 5}, {0, 7, -5, 0, 0, 0, 0, 0}};
  // The explicit length of 14 keeps the zero byte and the "here" after it; built from the literal
  // alone, the string would end after 9 characters.
  p.prefs = {{"stone", 98765},
             {"0", 3},
             {"9", 35},
             {"1004", 1},
             {"time-1", 123.25f},
             {"time1", -0.0f},
             {"离线时间", std::string("2026-12-22 10:00:00")},
             {"zhuanshangTimes", std::numeric_limits<int>::min()},
             {"a key of a later build", std::string("any\nbytes\0here", 14)},
             {"007", 7},  // a decimal key with a leading zero is not the key "7"
             {"big", std::numeric_limits<int>::max()}};
  return p;
}

// The save text covers the stage and the heroes but rounds gold to 15 digits, so the gold is
// compared bit by bit as well. The preferences use plain equality, which a NaN would always fail,
// so a progress holding one can't be checked here.
void ExpectSame(const Progress& a, const Progress& b) {
  EXPECT_EQ(game::SaveToText(a.save), game::SaveToText(b.save));
  EXPECT_EQ(std::memcmp(&a.save.Gold, &b.save.Gold, sizeof(double)), 0);
  EXPECT_EQ(a.prefs, b.prefs);
}

TEST(SaveCode, RoundTripsTheWholeProgress) {
  const Progress p = LateGame();
  const std::string code = SaveCodeText(p);
  EXPECT_TRUE(code.starts_with("HL1-"));
  // The 64 letters, digits, dashes and underscores leave no space, quote or line break at which
  // the code could be split or altered when pasted.
  EXPECT_EQ(code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
            std::string::npos)
      << "one line a chat keeps: " << code;
  const game::SaveCodeRead read = ReadSaveCode(code);
  // An ASSERT, because the next line dereferences the optional.
  ASSERT_TRUE(read.progress) << read.why;
  ExpectSame(*read.progress, p);
}

TEST(SaveCode, FloatsKeepTheirBitsAndNaNStaysNaN) {
  Progress p;
  p.save.Gold = -0.1;
  p.save.CheckPoint = 1;
  // NaN must be tested with isnan since it equals nothing, itself included. 1e-40 lies below the
  // smallest normal float, about 1.2e-38, and would come back as 0 if subnormals were flushed.
  p.prefs = {{"time-2", std::numeric_limits<float>::quiet_NaN()},
             {"time-3", std::numeric_limits<float>::infinity()},
             {"time2", 1e-40f}};  // a subnormal
  const auto read = ReadSaveCode(SaveCodeText(p));
  ASSERT_TRUE(read.progress) << read.why;
  EXPECT_TRUE(std::isnan(std::get<float>(read.progress->prefs.at("time-2"))));
  EXPECT_EQ(std::get<float>(read.progress->prefs.at("time-3")), std::numeric_limits<float>::infinity());
  EXPECT_EQ(std::get<float>(read.progress->prefs.at("time2")), 1e-40f);
  EXPECT_EQ(read.progress->save.Gold, -0.1);
}

TEST(SaveCode, WhitespaceAChatAddsIsIgnored) {
  const Progress p = LateGame();
  const std::string code = SaveCodeText(p);
  std::string wrapped = "  ";
  // Inserts a break after each 20 characters, by turns a space with a tab (i = 0, 40, ...) and a
  // carriage return with a line feed (i = 20, 60, ...).
  for (size_t i = 0; i < code.size(); i += 20) wrapped += code.substr(i, 20) + (i % 40 ? "\r\n" : " \t");
  const auto read = ReadSaveCode(wrapped + "\n");
  ASSERT_TRUE(read.progress) << read.why;
  ExpectSame(*read.progress, p);
}

TEST(SaveCode, ALateGameFitsAChatMessage) {
  // Five heroes, every class reborn and ranked, thirty achievements claimed, the boosts, VIP
  // and the offline time: what a player of some weeks carries.
  Progress p;
  p.save.Gold = 4.2e21;
  p.save.CheckPoint = 140;
  // With the entries below this makes 5 heroes and 56 preferences: 10 classes' counters, 30
  // achievements, 6 timers, 8 flags, the stones and the time.
  for (int c = 0; c < 5; ++c) p.save.allheroes.push_back({c * 3, c, 100, 50, 50, 50, 50, 50});
  for (int k = 0; k < 10; ++k) p.prefs[std::to_string(k)] = 12 + k;
  for (int id = 1001; id < 1031; ++id) p.prefs[std::to_string(id)] = 1;
  for (const char* timer : {"time-1", "time-2", "time-3", "time1", "time2", "time3"}) p.prefs[timer] = 812.5f;
  for (const char* flag :
       {"MoreGold1", "AtteckSpeed2", "Atteck3", "VIP", "VIPVideoNum", "MusicOn", "BoxNum", "GiftNum"})
    p.prefs[flag] = 1;
  p.prefs["stone"] = 123456;
  p.prefs["离线时间"] = std::string("2026-12-22 10:00:00");
  const std::string code = SaveCodeText(p);
  const size_t files = game::SaveToText(p.save).size() + engine::Prefs::ToText(p.prefs).size();
  EXPECT_LT(code.size(), 500u) << code;
  // The fixed limit alone would not notice a sample that became trivial. A code of 499 characters
  // passes only if the two texts together exceed 2495 bytes.
  EXPECT_LT(code.size() * 5, files) << "the code is not much shorter than the files it holds";
}

struct RefusalCase {
  const char* what;
  std::string text;
  SaveCodeFault fault;
};

TEST(SaveCode, RefusesWhatIsNotAWholeCodeOfThisVersion) {
  const std::string code = SaveCodeText(LateGame());
  // SaveCodeText encodes stage 0 and NaN gold without objecting. Those codes arrive whole, so
  // refusing them depends on the reader checking the values it has decoded.
  Progress noStage = LateGame();
  noStage.save.CheckPoint = 0;
  Progress nanGold = LateGame();
  nanGold.save.Gold = std::numeric_limits<double>::quiet_NaN();
  std::string flipped = code;
  // Swaps in B where the middle character is already A, so the text is certain to differ.
  flipped[code.size() / 2] = flipped[code.size() / 2] == 'A' ? 'B' : 'A';

  // substr(4) drops the "HL1-" prefix to put another in front of the same body. The version is
  // judged before the body: "HL40-AAAA" is Newer although its body is no real code, and version 0
  // is not a code at all. Too little body counts as Cut, while a second body after the first
  // counts as Damaged.
  const RefusalCase cases[] = {
      {"empty", "", SaveCodeFault::Empty},
      {"only whitespace", " \n\t", SaveCodeFault::Empty},
      {"a sentence", "hello there, here is my game", SaveCodeFault::NotACode},
      {"the save file itself", R"({"Gold":500.0,"CheckPoint":1,"allheroes":[]})", SaveCodeFault::NotACode},
      {"no version", "HL-" + code.substr(4), SaveCodeFault::NotACode},
      {"version zero", "HL0-" + code.substr(4), SaveCodeFault::NotACode},
      {"prefix alone", "HL1-", SaveCodeFault::Cut},
      {"newer version", "HL2-" + code.substr(4), SaveCodeFault::Newer},
      {"far newer version", "HL40-AAAA", SaveCodeFault::Newer},
      {"cut in half", code.substr(0, code.size() / 2), SaveCodeFault::Cut},
      {"last character lost", code.substr(0, code.size() - 1), SaveCodeFault::Cut},
      {"one character changed", flipped, SaveCodeFault::Damaged},
      {"a character outside the alphabet", code.substr(0, 10) + "*" + code.substr(11), SaveCodeFault::Damaged},
      {"two codes run together", code + code.substr(4), SaveCodeFault::Damaged},
      {"stage the game never saves", SaveCodeText(noStage), SaveCodeFault::Damaged},
      {"gold that is not a number", SaveCodeText(nanGold), SaveCodeFault::Damaged},
  };
  for (const RefusalCase& c : cases) {
    const game::SaveCodeRead read = ReadSaveCode(c.text);
    EXPECT_FALSE(read.progress) << c.what;
    EXPECT_EQ(read.fault, c.fault) << c.what << ": " << read.why;
    // Each of these faults needs a message to show the player, separate from the technical text in
    // why.
    EXPECT_FALSE(game::SaveCodeRefusal(read.fault).empty()) << c.what;
  }
}

TEST(SaveCode, EveryCutAndEverySingleChangeIsRefused) {
  const std::string code = SaveCodeText(LateGame());
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  // Starts at 4 because anything shorter lacks the full prefix and would not be recognised as a
  // code.
  for (size_t length = 4; length < code.size(); ++length)
    EXPECT_EQ(ReadSaveCode(code.substr(0, length)).fault, SaveCodeFault::Cut) << "cut to " << length;
  // Tries the 63 other characters at each place in the body. The prefix is left out, since
  // changing it gives a different version or no code. Only the first four body characters, 4 to 7,
  // may also be reported as Cut.
  for (size_t i = 4; i < code.size(); ++i) {
    for (char c : alphabet) {
      if (c == code[i]) continue;
      std::string changed = code;
      changed[i] = c;
      const auto read = ReadSaveCode(changed);
      ASSERT_FALSE(read.progress) << "character " << i << " changed to " << c;
      // A change in the leading length may make the code look longer than it is.
      EXPECT_TRUE(read.fault == SaveCodeFault::Damaged || (i < 8 && read.fault == SaveCodeFault::Cut))
          << "character " << i << ": " << read.why;
    }
  }
}

}  // namespace
