/*
 * Pins down the exact text the game makes from numbers, and the reading and writing of its save
 * text. Most tests run a table of inputs through one function and compare whole strings, so a
 * stray zero or space fails. The display forms come first, then the save: SaveToText writes it,
 * and ParseSaveText either refuses a text with an error or returns a save, with notes on what it
 * had to change. The tests share no state and need no scene.
 */
#include <gtest/gtest.h>

#include "game/core/game_state.h"
#include "game/core/number_format.h"
#include "game/core/save_file.h"

namespace {

// Holds a double, so FloatText has its own table type: its inputs must stay floats for the
// seven-digit cases to mean anything.
struct NumberCase {
  double value;
  const char* text;
};

TEST(GoldShow, ShortFormsAcrossTheBands) {
  // The size picks a unit, the value is divided by it, and the quotient is rounded to two
  // decimals. So 999999 falls in the K band, gives 999.999 and rounds to 1000K, not 1M. BB, at
  // 1e18, is the last unit, which is why 3e33 shows a quotient of 3E+15. Negative values get no
  // unit at all.
  const NumberCase cases[] = {
      {0, "0"},
      {500, "500"},
      {12.5, "12.5"},
      {999.999, "999.999"},  // below 1000: unrounded
      {1000, "1K"},
      {1234, "1.23K"},
      {999999, "1000K"},  // the band is chosen before rounding
      {1125, "1.12K"},    // ties go to the even digit
      {1375, "1.38K"},
      {1235, "1.24K"},  // 1.235 is a little above the tie as a double
      {1050, "1.05K"},  // a zero tenth is kept before a hundredth
      {1001234, "1M"},
      {1500000, "1.5M"},
      {2.5e9, "2.5B"},
      {1e12, "1T"},
      {4.567e14, "456.7T"},
      {1.5e15, "1.5AA"},
      {2.5e19, "25BB"},
      {9.99999999999995e30, "9999999999999.95BB"},  // fifteen digits, the most a double keeps
      {1.2345678901234e31, "12345678901234BB"},
      {3e33, "3E+15BB"},  // rounded, but in the exponent form
      {1e34, "1E+16BB"},  // from 1e16 on the quotient is left unrounded
      {-100, "-100"},     // a negative balance is shown as it is
      {-1234.5, "-1234.5"},
  };
  for (const auto& c : cases) EXPECT_EQ(game::GoldShow(c.value), c.text) << c.value;
}

TEST(GeneralNumberText, FifteenSignificantDigitsAndTheExponentForm) {
  // The sum 0.1 + 0.2 is slightly above 0.3 as a double, and fifteen digits hide that. Plain
  // digits run up to 999999999999999 and down to 0.0001; beyond either end the exponent form
  // starts, with a sign and at least two digits. Negative zero loses its sign.
  const NumberCase cases[] = {
      {0.1 + 0.2, "0.3"},
      {1.0 / 3, "0.333333333333333"},
      {123456789012345.0, "123456789012345"},
      {999999999999999.0, "999999999999999"},
      {1e15, "1E+15"},
      {123456789012345678.0, "1.23456789012346E+17"},
      {1.5e20, "1.5E+20"},
      {1.5e300, "1.5E+300"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {-2.5e-7, "-2.5E-07"},
      {-0.0, "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(game::GeneralNumberText(c.value), c.text) << c.value;
}

// 16777216 has eight digits, so it is rounded to seven as 1.677722E+07.
TEST(FloatText, SevenSignificantDigitsAndTheExponentFromTenMillion) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {4.0f, "4"},
      {12.5f, "12.5"},
      {0.1f, "0.1"},  // not 0.100000001
      {1234567.0f, "1234567"},
      {1e7f, "1E+07"},
      {16777216.0f, "1.677722E+07"},
      {0.0001f, "0.0001"},
      {0.00001f, "1E-05"},
      {-2.5f, "-2.5"},
      {0.0f, "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(game::FloatText(c.value), c.text) << c.value;
}

TEST(FormatTime, HoursMinutesSeconds) {
  // Hours are not wrapped into days and may outgrow two digits: 360000 / 3600 gives 100. For
  // 36540, ten hours leave 540 seconds, which is 9 minutes.
  const struct {
    int seconds;
    const char* text;
  } cases[] = {
      {0, "00:00:00"},     {59, "00:00:59"},      {60, "00:01:00"},   {125, "00:02:05"},   {599, "00:09:59"},
      {600, "00:10:00"},   {3599, "00:59:59"},    {3600, "01:00:00"}, {35999, "09:59:59"}, {36000, "10:00:00"},
      {36540, "10:09:00"}, {360000, "100:00:00"}, {-5, "00:00:00"},  // never a "0-5" second field
  };
  for (const auto& c : cases) EXPECT_EQ(game::FormatTime(c.seconds), c.text) << c.seconds;
}

// A whole number gets ".0" added, but a text already in exponent form stays as it is: 500 becomes
// 500.0, while 1e15 stays 1E+15.
TEST(SaveText, GoldAlwaysReadsAsAFractionOrAnExponent) {
  const NumberCase cases[] = {
      {500, "500.0"},
      {0, "0.0"},
      {-500, "-500.0"},
      {12.5, "12.5"},
      {999999999999999.0, "999999999999999.0"},
      {1e15, "1E+15"},
      {123456789012345678.0, "1.23456789012346E+17"},
  };
  for (const auto& c : cases) EXPECT_EQ(game::SaveGoldText(c.value), c.text) << c.value;
}

TEST(SaveText, CompactInDeclarationOrder) {
  game::Save save;
  save.Gold = 1234.5;
  save.CheckPoint = 17;
  // The braces fill the fields by position, so reordering them in the struct changes what this
  // record means. Its eight values all differ, so two swapped fields show up in the text.
  save.allheroes.push_back({3, 0, 12, 4, 5, 6, 7, 8});
  save.allheroes.push_back({12, 2, 30, 1, 1, 1, 1, 1});
  EXPECT_EQ(
      game::SaveToText(save),
      "{\"Gold\":1234.5,\"CheckPoint\":17,\"allheroes\":["
      "{\"pos\":3,\"ismen\":0,\"level\":12,\"damage\":4,\"PctDamage\":5,\"crit\":6,\"PctCrit\":7,\"PctSkill\":8},"
      "{\"pos\":12,\"ismen\":2,\"level\":30,\"damage\":1,\"PctDamage\":1,\"crit\":1,\"PctCrit\":1,\"PctSkill\":1}]}");

  std::string error;
  // Reads the written text back, so writer and reader are held to the same keys.
  auto back = game::ParseSaveText(game::SaveToText(save), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->Gold, 1234.5);
  EXPECT_EQ(back->CheckPoint, 17);
  ASSERT_EQ(back->allheroes.size(), 2u);
  EXPECT_EQ(back->allheroes[1].pos, 12);
  EXPECT_EQ(back->allheroes[0].PctSkill, 8);
}

TEST(SaveText, RefusesWhatIsNotASave) {
  // Damage to the top level refuses the whole text: a missing key, a wrong type or a fractional
  // CheckPoint, which is not rounded. An out-of-range whole CheckPoint is repaired instead, as the
  // next test shows.
  const char* broken[] = {
      "",
      "{not json",
      "[1,2]",
      "{\"Gold\":\"x\",\"CheckPoint\":1,\"allheroes\":[]}",
      "{\"CheckPoint\":1,\"allheroes\":[]}",
      "{\"Gold\":500.0,\"CheckPoint\":1.5,\"allheroes\":[]}",
      "{\"Gold\":500.0,\"allheroes\":[]}",
      "{\"Gold\":500.0,\"CheckPoint\":1,\"allheroes\":{}}",
      "{\"Gold\":500.0,\"CheckPoint\":1}",
      "{\"Gold\":1.8E+308,\"CheckPoint\":1,\"allheroes\":[]}",  // beyond any double
  };
  for (const char* text : broken) {
    // Declared inside the loop, so a message from an earlier text cannot stand in for a missing
    // one.
    std::string error;
    EXPECT_FALSE(game::ParseSaveText(text, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
  std::string error;
  // Gold without a fraction and an unknown key are both accepted, so the reader is looser than the
  // writer.
  EXPECT_TRUE(game::ParseSaveText("{\"Gold\":500,\"CheckPoint\":1,\"allheroes\":[],\"extra\":true}", error)) << error;
}

// Within the shape of a save, the reader keeps what it can and says what it changed.
TEST(SaveText, KeepsWhatItCanAndSaysWhatItChanged) {
  struct Case {
    std::string text;
    int checkPoint;
    size_t heroes;
    const char* note;
  };
  // Builds a text that is sound except for the pieces passed in, so any note must come from those.
  const auto file = [](const std::string& checkPoint, const std::string& heroes) {
    return "{\"Gold\":500.0,\"CheckPoint\":" + checkPoint + ",\"allheroes\":[" + heroes + "]}";
  };
  // A bad pos or ismen drops the record, while other missing fields are filled in and the record
  // is kept. 4294967296 is 2 to the 32nd, which would become 0 if cut to 32 bits; it must be held
  // at the maximum instead.
  const Case cases[] = {
      {file("0", ""), 1, 0, "\"CheckPoint\" 0 is outside the stages 1..2147483646; read as 1"},
      {file("4294967296", ""), game::kMaxCheckPoint, 0, "read as 2147483646"},
      {file("1", "7"), 1, 0, "allheroes[0] is not a record; skipped"},
      {file("1", "{\"pos\":1,\"ismen\":0}"), 1, 1,
       "allheroes[0] lacks a usable \"level\", \"damage\", \"PctDamage\", \"crit\", \"PctCrit\", \"PctSkill\"; "
       "counted as level 1"},
      {file("1", "{\"pos\":\"1\",\"ismen\":0,\"level\":4}"), 1, 0,
       "allheroes[0] has an unusable \"pos\" (\"1\"); skipped"},
      {file("1", "{\"pos\":1,\"ismen\":4294967296}"), 1, 0, "allheroes[0] has an unusable \"ismen\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    std::vector<std::string> notes;
    const auto save = game::ParseSaveText(c.text, error, &notes);
    ASSERT_TRUE(save) << error;
    EXPECT_EQ(save->Gold, 500.0);
    EXPECT_EQ(save->CheckPoint, c.checkPoint);
    EXPECT_EQ(save->allheroes.size(), c.heroes);
    // Exactly one note for each case: the record that lacks six fields reports them together.
    // Asserted because notes[0] is read next.
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find(c.note), std::string::npos) << notes[0];
  }
  std::string error;
  std::vector<std::string> notes;
  const auto save = game::ParseSaveText(file("1", "{\"pos\":1,\"ismen\":0,\"PctCrit\":9}"), error, &notes);
  ASSERT_TRUE(save && save->allheroes.size() == 1) << error;
  const game::Allhero& h = save->allheroes[0];
  // The given PctCrit of 9 survives, and each missing field from level on is read as 1, not 0.
  EXPECT_EQ((std::vector<int>{h.pos, h.ismen, h.level, h.damage, h.PctDamage, h.crit, h.PctCrit, h.PctSkill}),
            (std::vector<int>{1, 0, 1, 1, 1, 1, 9, 1}));
}

}  // namespace
