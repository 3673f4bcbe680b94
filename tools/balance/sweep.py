#!/usr/bin/python3
"""A sweep: every (table variant x player x seed) game as a task on Dask, and one table of the aims.

    tools/balance/sweep.py --variant shipped= --variant cheap=/tmp/cheap-levels [--players casual,regular]
                           [--seeds 5] [--seconds 172800] [--unlimited-seconds S] [--bin build/heroline]
                           [--out out/sweep] [--workers N | --scheduler tcp://HOST:8786]

A variant is NAME=FOLDER: a folder laid over the shipped resources (`--resources`), as
`tools/balance/balance.py --resources` takes it; an empty folder is the shipped tables. Each
game is one run of the game binary (games.py); without --scheduler they run on a local
cluster of this machine's cores (--workers, default all of them), with it on that cluster's
workers, which need the binary at the same path (the variant's files travel with the task).
The players are balance.py's: casual, regular, devoted, unlimited, and each of them with
"-never" for the same habits without full rebirths.

Writes OUT/runs/VARIANT/PLAYER-SEED.json (the game's whole result line) as each game ends,
OUT/VARIANT/report.md (the balance report of that variant, by balance.py's own code) and
OUT/comparison.md: the aims per player and the stages reached, one column per variant,
taken from those reports. `balance.py --runs
OUT/runs/VARIANT` writes a variant's report again from its runs. A game that fails stops
the sweep with status 2; a hard wall in any run ends it with status 1.
"""
import argparse
import json
import os
import re
import sys

import balance
import games


def parse_variant(text):
    name, sep, folder = text.partition("=")
    if not sep or not re.fullmatch(r"[A-Za-z0-9_.-]+", name) or name.startswith("."):
        raise argparse.ArgumentTypeError(f"a variant is NAME=FOLDER with a plain NAME (letters, digits, _ . -), not {text!r}")
    return name, os.path.abspath(folder) if folder else ""


def tables(markdown):
    """The tables of a report: {first header cell: (header cells, [row cells, ...])}."""
    found, current = {}, None
    for line in markdown.splitlines() + [""]:
        if line.startswith("|"):
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            if current is None:
                current = (cells, [])
                found.setdefault(cells[0], current)
            elif not all(set(c) <= set("-:") for c in cells):
                current[1].append(cells)
        else:
            current = None
    return found


def comparison(args, variants, reports):
    """One table of the first fortnight's aims per player and one of the stages reached, a
    column per variant, read from each variant's own report: the variants are compared by the
    report's own code."""
    names = [name for name, _ in variants]
    parsed = {name: tables(reports[name]) for name in names}
    lines = ["# Sweep", "",
             f"{len(args.seeds)} seeds ({', '.join(map(str, args.seeds))}) of {balance.clock_text(args.seconds)} of "
             f"game time per player ({', '.join(args.players)})"
             + (f" ({balance.clock_text(args.unlimited_seconds)} for the unlimited player)"
                if args.unlimited_seconds and any(p.startswith("unlimited") for p in args.players) else "")
             + " and variant, from each variant's report. Times are "
             "game time, medians over the seeds; '-' is not reached. Variants:", ""]
    lines += [f"- `{name}`: {folder or 'the shipped tables'}" for name, folder in variants]

    # The aims table: player, aim, measured, met.
    aims = {name: {(row[0], row[1]): row for row in parsed[name].get("player", ([], []))[1]} for name in names}
    order = list(dict.fromkeys(key for name in names for key in aims[name]))
    if order:
        lines += ["", "The aims:", "", "| player | aim | " + " | ".join(names) + " |",
                  "|---|---|" + "---|" * len(names)]
        for player, aim in order:
            cells = [f"{aims[n][player, aim][2]} ({aims[n][player, aim][3]})" if (player, aim) in aims[n] else ""
                     for n in names]
            lines.append(f"| {player} | {aim} | " + " | ".join(cells) + " |")

    reach = {name: parsed[name].get("reach", ([], [])) for name in names}
    columns = [(n, p) for n in names for p in reach[n][0][1:]]
    rows = {n: {row[0]: row[1:] for row in reach[n][1]} for n in names}
    labels = list(dict.fromkeys(label for n in names for label in rows[n]))
    if columns:
        lines += ["", "Reached:", "", "| reach | " + " | ".join(f"{n} {p}" for n, p in columns) + " |",
                  "|---|" + "---|" * len(columns)]
        for label in labels:
            cells = []
            for n, p in columns:
                row = rows[n].get(label)
                cells.append(row[reach[n][0][1:].index(p)] if row else "")
            lines.append(f"| {label} | " + " | ".join(cells) + " |")
    lines += ["", "Reports of each variant: " + ", ".join(f"[{name}]({name}/report.md)" for name in names), ""]
    return "\n".join(lines)


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--variant", type=parse_variant, action="append", dest="variants",
                   help="NAME=FOLDER of tables laid over the shipped ones; NAME= for the shipped tables "
                        "(again for each variant; default: shipped=)")
    p.add_argument("--players", "--policies", default="casual,regular",
                   help="the players, comma-separated: " + ", ".join(balance.PLAYERS) + ", each also with "
                        f"{balance.NEVER} (default casual,regular)")
    p.add_argument("--seeds", type=int, default=5, help="seeds 1..N (default 5)")
    p.add_argument("--seconds", type=float, default=2 * balance.DAY, help="game time per game (default 2 days)")
    p.add_argument("--unlimited-seconds", type=float, default=0,
                   help="game time of the unlimited player's games, when shorter (it plays around the clock)")
    p.add_argument("--bin", default=os.path.join(root, "build", "heroline"),
                   help="the game binary (on a cluster: its path on every worker)")
    p.add_argument("--out", default=os.path.join(root, "out", "sweep"))
    p.add_argument("--workers", type=int, default=os.cpu_count() or 1,
                   help="games at once on the local cluster (default: every core)")
    p.add_argument("--scheduler", default="", help="the Dask scheduler of a running cluster (tcp://HOST:PORT)")
    args = p.parse_args()
    variants = args.variants or [("shipped", "")]
    if len({name for name, _ in variants}) != len(variants):
        sys.exit("sweep: two variants have the same name")
    args.seeds = list(range(1, args.seeds + 1))
    args.players = [x for x in args.players.split(",") if x]
    unknown = [x for x in args.players if x.replace(balance.NEVER, "") not in balance.PLAYERS]
    if unknown:
        sys.exit(f"sweep: no player {', '.join(unknown)}; the players are {', '.join(balance.PLAYERS)}, "
                 f"each also with {balance.NEVER}")
    args.bin = os.path.abspath(args.bin)
    if not args.scheduler and not os.access(args.bin, os.X_OK):
        sys.exit(f"sweep: no game binary at {args.bin}; build first or give --bin")
    if not args.seeds or not args.players or not args.seconds > 0:
        sys.exit("sweep: nothing to play (give seeds, players and game time)")

    batch = []
    for name, folder in variants:
        try:
            files = games.read_variant(folder)
        except (games.GameFailed, OSError) as e:
            sys.exit(f"sweep: variant {name}: {e}")
        runs_dir = os.path.join(args.out, "runs", name)
        os.makedirs(runs_dir, exist_ok=True)
        with open(os.path.join(runs_dir, "variant.json"), "w") as f:
            json.dump({"name": name, "resources": folder, "players": args.players, "seeds": args.seeds,
                       "seconds": args.seconds, "unlimitedSeconds": args.unlimited_seconds}, f)
        batch += [((name, player, seed), balance.player_args(player), seed, balance.seconds_of(args, player), files)
                  for player in sorted(args.players, key=balance.order_of) for seed in args.seeds]

    def done(key, result):
        name, player, seed = key
        with open(os.path.join(args.out, "runs", name, f"{player}-{seed}.json"), "w") as f:
            json.dump(result, f)
        print(f"sweep: {name} {player} seed {seed}: stage {result['autoplay']['stage']} "
              f"({result['wallSeconds']:.0f} s)", file=sys.stderr)

    where = args.scheduler or f"a local cluster of {args.workers} workers"
    print(f"sweep: {len(batch)} games on {where}", file=sys.stderr)
    try:
        played = games.run_games(batch, args.bin, scheduler=args.scheduler, workers=args.workers, done=done)
    except games.GameFailed as e:
        print(f"sweep: {e}", file=sys.stderr)
        return 2

    reports, status = {}, 0
    for name, folder in variants:
        runs = {player: sorted((r for (v, p, _), r in played.items() if v == name and p == player),
                               key=lambda r: r["seed"]) for player in args.players}
        report_args = argparse.Namespace(seeds=args.seeds, seconds=args.seconds,
                                         unlimited_seconds=args.unlimited_seconds, resources=folder,
                                         out=os.path.join(args.out, name))
        os.makedirs(report_args.out, exist_ok=True)
        status = max(status, balance.write_report(report_args, runs))
        with open(os.path.join(report_args.out, "report.md")) as f:
            reports[name] = f.read()
    with open(os.path.join(args.out, "comparison.md"), "w") as f:
        f.write(comparison(args, variants, reports))
    print(f"sweep: {os.path.join(args.out, 'comparison.md')}", file=sys.stderr)
    return status


if __name__ == "__main__":
    sys.exit(main())
