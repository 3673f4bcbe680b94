#!/usr/bin/python3
"""A small sweep on a local cluster of two workers: its games are the game binary's own, each
variant plays on its own tables, the comparison and balance.py read the same runs, and a
broken variant stops the sweep with a message.

    tools/balance/sweep_test.py BINARY
"""
import json
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
BINARY = ""
SECONDS = 86400  # the casual player's first day: three sittings, past stage 25 on the shipped tables


def without_wall_times(result):
    return {k: v for k, v in result.items() if k not in ("wallSeconds", "microsecondsPerFrame", "seed")}


def row(markdown, *names):
    """The cells of the table row that begins with the cells `names`, after those."""
    for line in markdown.splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if cells[:len(names)] == list(names):
            return cells[len(names):]
    raise AssertionError(f"no row {names!r} in:\n{markdown}")


class SweepTest(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory(prefix="sweep-test-")
        self.dir = self.scratch.name

    def tearDown(self):
        self.scratch.cleanup()

    def variant(self, name, table, rows):
        folder = os.path.join(self.dir, name, "Json")
        os.makedirs(folder)
        with open(os.path.join(folder, table), "w") as f:
            f.write(rows if isinstance(rows, str) else json.dumps(rows))
        return os.path.dirname(folder)

    def sweep(self, *variants, seeds=2, players="casual,casual-never", seconds=SECONDS):
        out = os.path.join(self.dir, "out")
        cmd = [sys.executable, os.path.join(HERE, "sweep.py"), "--bin", BINARY, "--players", players, "--seeds",
               str(seeds), "--seconds", str(seconds), "--workers", "2", "--out", out]
        for v in variants:
            cmd += ["--variant", v]
        return out, subprocess.run(cmd, capture_output=True, text=True, timeout=240)

    def test_variants_play_their_own_tables_on_the_real_binary(self):
        with open(os.path.join(ROOT, "content", "resources", "Json", "BossHp.json")) as f:
            hp = json.load(f)
        for r in hp:
            r["Hp"] = min(r["Hp"] * 20, 2**31 - 1)
        hard = self.variant("hard", "BossHp.json", hp)
        out, done = self.sweep("shipped=", f"hard={hard}")
        self.assertEqual(done.returncode, 0, done.stderr)

        with open(os.path.join(out, "comparison.md")) as f:
            comparison = f.read()
        shipped_day1, hard_day1 = row(comparison, "casual", "stage 25 on day 1")
        self.assertRegex(shipped_day1, r"^stage \d+ \(yes\)$")
        self.assertRegex(hard_day1, r"^stage \d+ \(no\)$")
        # The stages reached, a column per variant and player: casual and casual-never.
        shipped_25, shipped_never_25, *hard_25 = row(comparison, "stage 25")
        self.assertRegex(shipped_25, r"^\d+:\d\d:\d\d ")
        self.assertEqual(shipped_25, shipped_never_25)
        self.assertEqual(hard_25, ["-", "-"])

        # A task is one run of the binary with the sweep's seed, game time and clock, and the
        # player's whole option list.
        with open(os.path.join(out, "runs", "shipped", "casual-never-2.json")) as f:
            swept = json.load(f)
        with tempfile.TemporaryDirectory() as data:
            direct = subprocess.run([BINARY, "--headless", "--autoplay", "casual", "--full-rebirths", "never",
                                     "--seconds", str(float(SECONDS)),
                                     "--seed", "2", "--clock", "2026-12-22T10:00:00", "--data-dir", data],
                                    capture_output=True, text=True, timeout=120)
        self.assertEqual(without_wall_times(swept), without_wall_times(json.loads(direct.stdout.splitlines()[-1])))

        # balance.py takes the same runs and writes the variant's report from them.
        again = os.path.join(self.dir, "again")
        done = subprocess.run([sys.executable, os.path.join(HERE, "balance.py"), "--runs",
                               os.path.join(out, "runs", "hard"), "--out", again],
                              capture_output=True, text=True, timeout=120)
        self.assertEqual(done.returncode, 0, done.stderr)
        with open(os.path.join(again, "report.md")) as f:
            report = f.read()
        self.assertIn(f"tables: {hard}", report)
        with open(os.path.join(out, "hard", "report.md")) as f:
            self.assertEqual(f.read(), report)

    def test_a_sweep_shorter_than_a_day_has_its_report(self):
        # The aims of every day are left out, not worked out from no day at all.
        out, done = self.sweep("shipped=", seeds=1, players="casual,regular,devoted", seconds=600)
        self.assertEqual(done.returncode, 0, done.stderr)
        with open(os.path.join(out, "comparison.md")) as f:
            comparison = f.read()
        self.assertRegex(row(comparison, "devoted", "no hour of play with nothing to do")[0], r"\(yes\)$")
        self.assertNotIn("every one of 0 days", comparison)

    def test_a_broken_variant_stops_the_sweep(self):
        broken = self.variant("broken", "BossHp.json", '[{"bossLevel": 1, "Hp": "lots"}]')
        out, done = self.sweep("shipped=", f"broken={broken}", seeds=1)
        self.assertEqual(done.returncode, 2, done.stderr)
        self.assertRegex(done.stderr, r"broken casual(-never)? 1: the game ended with 3")
        self.assertIn("BossHp", done.stderr)
        self.assertFalse(os.path.exists(os.path.join(out, "comparison.md")))

    def test_bad_variant_names_are_refused(self):
        for bad in ("no-folder-sign", "../up=/tmp", "=/tmp"):
            _, done = self.sweep(bad, seeds=1)
            self.assertEqual(done.returncode, 2, bad)
            self.assertIn("a variant is NAME=FOLDER", done.stderr)


if __name__ == "__main__":
    BINARY = os.path.abspath(sys.argv.pop(1))
    unittest.main()
