#!/usr/bin/python3
"""Checks of the reader of the game's fixed numbers (rules.py)."""
import os
import tempfile
import unittest

import rules

FIXTURE = """\
#pragma once
namespace game::rules {
// inline constexpr int kInAComment = 1;
inline constexpr int kStage = 10;
  inline constexpr int kIndented=7;
inline constexpr double kFee = 200;
inline constexpr float kNotRead = 1.5f;
constexpr int kNotInline = 3;
}
"""


class RulesTest(unittest.TestCase):
    def header(self, text):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        path = os.path.join(folder.name, "game_rules.h")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def test_only_inline_constexpr_int_and_double_lines_are_read(self):
        self.assertEqual(rules.parse(FIXTURE), {"kStage": 10, "kIndented": 7, "kFee": 200.0})
        self.assertIsInstance(rules.parse(FIXTURE)["kStage"], int)

    def test_a_missing_name_or_header_says_which(self):
        path = self.header(FIXTURE)
        self.assertEqual(rules.value("kStage", header=path), 10)
        for name in ("kInAComment", "kNotRead", "kNotInline", "kStages"):
            with self.assertRaisesRegex(rules.RulesError, f"have no `inline constexpr int {name} = ...;`"):
                rules.value(name, header=path)
        with self.assertRaisesRegex(rules.RulesError, "cannot read the game's rules at .*nowhere.h"):
            rules.value("kStage", header=path + ".nowhere.h")

    def test_the_game_header_has_every_number_the_tools_read(self):
        for name in ("kRebirthStage", "kStarRankStage", "kLastTableStage"):
            self.assertIsInstance(rules.value(name), int, name)


if __name__ == "__main__":
    unittest.main()
