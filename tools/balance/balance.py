#!/usr/bin/python3
"""The balance report: the players the economy is judged by, over several seeds, in tables and charts.

    tools/balance/balance.py [--bin build/heroline] [--seconds 1209600] [--seeds 3]
                             [--players casual,regular,devoted,unlimited] [--never casual,regular]
                             [--unlimited-seconds S] [--resources DIR] [--out out/balance]
                             [--jobs 4 | --scheduler tcp://HOST:8786] [--runs SWEEP/runs/VARIANT]

Runs `heroline --headless --autoplay PLAYER --seconds S --seed N` for every player and seed
(the unlimited player, who plays around the clock, for --unlimited-seconds only when given),
and for the players named by --never once more with `--full-rebirths never`, the player who
never takes a full rebirth. The games are tasks on Dask (games.py, the same plumbing as the
sweep tool: a local cluster of --jobs workers, or the cluster at --scheduler); or the runs are
those of one variant of a finished sweep (--runs). It keeps each run's record in OUT/runs/
and writes OUT/report.md with the aims of the first fortnight checked per player
and five charts: stage over time (log time, rebirths and star ranks marked), stages cleared per
day, play time per purchase, income by source per day and advertisements watched. A hard wall
(an hour of play with nothing bought and no stage cleared, counted across sittings) ends the
command with status 1 and says where; a missed aim is reported, not fatal.
"""
import argparse
import json
import math
import os
import statistics
import sys

import games
import rules

HOUR = 3600
DAY = 24 * HOUR
# The stages whose times the report lists: round numbers, and where the game's rules change
# (rebirths open past their stage, star ranks open, the boss table ends).
FIRST_REBIRTH_STAGE = rules.value("kRebirthStage") + 1
MILESTONES = sorted({10, 25, FIRST_REBIRTH_STAGE, rules.value("kStarRankStage"), rules.value("kLastTableStage"),
                     150, 200})
PLAYERS = ["casual", "regular", "devoted", "unlimited"]
NEVER = "-never"  # suffix of a player who never takes a full rebirth
SOURCES = ["waves", "boxes", "offline", "achievements", "rewards"]
COLOURS = {"casual": "tab:orange", "regular": "tab:green", "devoted": "tab:purple", "unlimited": "tab:blue"}

PAYBACK = 3 * HOUR  # a full rebirth is past its stage within this much play
IDLE_LIMIT = HOUR  # no stretch of play this long with nothing to do
UNLIMITED_SHARE = 3  # the unlimited player at most this many times the regular one at day 14


def clock_text(seconds):
    """1:05:03 for an hour and a bit; 2d 03:10 from a day on; '-' for never."""
    if seconds is None:
        return "-"
    seconds = int(round(seconds))
    if seconds >= DAY:
        d, rest = divmod(seconds, DAY)
        return f"{d}d {rest // HOUR:02d}:{rest % HOUR // 60:02d}"
    return f"{seconds // HOUR}:{seconds % HOUR // 60:02d}:{seconds % 60:02d}"


def short_number(x):
    for limit, suffix in ((1e15, "Q"), (1e12, "T"), (1e9, "B"), (1e6, "M"), (1e3, "K")):
        if abs(x) >= limit:
            return f"{x / limit:.3g}{suffix}"
    return f"{x:.3g}"


def median_or_none(values):
    """The median of the runs, or None when fewer than half of them got there."""
    got = [v for v in values if v is not None]
    if not got:
        return None
    # Runs that never got there count as later than every run that did.
    ordered = sorted(got) + [float("inf")] * (len(values) - len(got))
    m = statistics.median(ordered)
    return None if m == float("inf") else m


def player_args(player):
    """The command-line options of a player: "casual", or "casual-never" for the same habits
    without full rebirths."""
    if player.endswith(NEVER):
        return ["--autoplay", player[:-len(NEVER)], "--full-rebirths", "never"]
    return ["--autoplay", player]


def order_of(player):
    """The longest games first (the unlimited player's), so the cluster does not wait for one at the end."""
    base = player.replace(NEVER, "")
    return -PLAYERS.index(base) if base in PLAYERS else 0


def play_runs(args, players):
    """Plays every player and seed; {player: [result, ...]}."""
    files = games.read_variant(args.resources)
    runs = {player: [] for player in players}

    def done(key, result):
        player, seed = key
        runs[player].append(result)
        with open(os.path.join(args.out, "runs", f"{player}-{seed}.json"), "w") as f:
            json.dump(result["autoplay"], f)
        print(f"balance: {player} seed {seed}: stage {result['autoplay']['stage']} "
              f"({result['wallSeconds']:.0f} s)", file=sys.stderr)

    batch = [((player, seed), player_args(player), seed, seconds_of(args, player), files)
             for player in sorted(players, key=order_of) for seed in args.seeds]
    games.run_games(batch, args.bin, scheduler=args.scheduler, workers=args.jobs, done=done)
    return runs


def read_runs(args, players):
    """The runs of one variant of a finished sweep (sweep.py): {player: [result, ...]}; sets
    the seeds, game times and tables the report names from the sweep's own note. The players
    asked for that the sweep played, or else all of the sweep's."""
    with open(os.path.join(args.runs, "variant.json")) as f:
        variant = json.load(f)
    args.seconds = variant["seconds"]
    args.unlimited_seconds = variant.get("unlimitedSeconds", 0)
    args.seeds = variant["seeds"]
    args.resources = variant["resources"]
    players = [p for p in players if p in variant["players"]] or variant["players"]
    runs = {player: [] for player in players}
    for player in players:
        for seed in args.seeds:
            with open(os.path.join(args.runs, f"{player}-{seed}.json")) as f:
                runs[player].append(json.load(f))
    return runs


# ---- Reading a run ---------------------------------------------------------------------------

def samples(run):
    columns = run["autoplay"]["sampleColumns"]
    return [dict(zip(columns, row)) for row in run["autoplay"]["samples"]]


def value_at(run, time, column):
    """The last sample at or before `time`."""
    best = None
    for s in samples(run):
        if s["time"] <= time:
            best = s[column]
    return best


def stage_by(record, time):
    """The highest stage reached by `time`."""
    return max([int(k) for k, t in record["stageTimes"].items() if t <= time] or [0])


def days_of(args, player):
    return int(round(seconds_of(args, player) / DAY))


def seconds_of(args, player):
    if player.startswith("unlimited") and args.unlimited_seconds:
        return args.unlimited_seconds
    return args.seconds


def stages_by_day(record, days):
    """The highest stage at the end of each day 1..days."""
    return [stage_by(record, d * DAY) for d in range(1, days + 1)]


def new_stages_per_day(record, days):
    ends = [1] + stages_by_day(record, days)
    return [b - a for a, b in zip(ends, ends[1:])]


def first_growth(record):
    """The first rebirth or star rank, whichever came first."""
    got = [t for t in (record["firstRebirth"], record["firstStarRank"]) if t is not None]
    return min(got) if got else None


def empty_sittings(record):
    """Sittings from day 2 on with nothing bought and no stage cleared."""
    return [s for s in record["sittings"]
            if s["start"] >= DAY and s["purchases"] == 0 and s["stageAtEnd"] <= s["stageAtStart"]]


def slow_rebirths(record):
    """Full rebirths not past their stage within the payback (None: never past it)."""
    return [r for r in record["fullRebirths"] if r["pastAfter"] is None or r["pastAfter"] > PAYBACK]


def per_day(run, days, column):
    """How much a cumulative sample column grew on each day 1..days."""
    ss = samples(run)
    out = []
    for d in range(days):
        start = [s[column] for s in ss if s["time"] <= d * DAY]
        end = [s[column] for s in ss if s["time"] <= (d + 1) * DAY]
        out.append((end[-1] if end else 0) - (start[-1] if start else 0))
    return out


# ---- The aims ------------------------------------------------------------------------------------

def aims(args, runs):
    """Rows (player, aim, measured, met) of the first fortnight's aims."""
    rows = []
    med = lambda values: statistics.median(values) if values else None

    def add(player, aim, measured, met):
        rows.append((player, aim, measured, "yes" if met else "no"))

    if "casual" in runs:
        g = [r["autoplay"] for r in runs["casual"]]
        d = days_of(args, "casual")
        day1 = med([stage_by(r, DAY) for r in g])
        add("casual", "stage 25 on day 1", f"stage {day1:.0f}", day1 >= 25)
        if d >= 3:
            day3 = med([stage_by(r, 3 * DAY) for r in g])
            add("casual", f"stage {FIRST_REBIRTH_STAGE} by day 3", f"stage {day3:.0f}", day3 >= FIRST_REBIRTH_STAGE)
        if d >= 7:
            first = median_or_none([first_growth(r) for r in g])
            add("casual", "a first rebirth or star rank by day 7", clock_text(first),
                first is not None and first <= 7 * DAY)
        if d >= 1:  # the aims of every day need a day at least
            worst = min(min(new_stages_per_day(r, d)) for r in g)
            add("casual", f"a new stage on every one of {d} days", f"fewest in a day: {worst} (worst seed)",
                worst >= 1)
    if "regular" in runs:
        g = [r["autoplay"] for r in runs["regular"]]
        d = days_of(args, "regular")
        first = median_or_none([r["firstRebirth"] for r in g])
        add("regular", "first rebirth by day 2", clock_text(first), first is not None and first <= 2 * DAY)
        if d >= 3:
            star = median_or_none([r["firstStarRank"] for r in g])
            add("regular", "first star rank by day 3", clock_text(star), star is not None and star <= 3 * DAY)
        if d >= 1:
            worst = min(min(new_stages_per_day(r, d)) for r in g)
            add("regular", f"5 new stages on every one of {d} days", f"fewest in a day: {worst} (worst seed)",
                worst >= 5)
    if "regular" in runs and "devoted" in runs and min(days_of(args, "regular"), days_of(args, "devoted")) >= 1:
        d = min(days_of(args, "regular"), days_of(args, "devoted"))
        reg = [med([stage_by(r["autoplay"], k * DAY) for r in runs["regular"]]) for k in range(1, d + 1)]
        dev = [med([stage_by(r["autoplay"], k * DAY) for r in runs["devoted"]]) for k in range(1, d + 1)]
        behind = [k + 1 for k in range(d) if dev[k] < reg[k]]
        add("devoted", f"ahead of regular on every day", f"day {d}: {dev[-1]:.0f} against {reg[-1]:.0f}"
            + (f"; behind on days {', '.join(map(str, behind))}" if behind else ""), not behind)
    if "regular" in runs and "unlimited" in runs:
        t = min(seconds_of(args, "regular"), seconds_of(args, "unlimited"))
        reg = med([stage_by(r["autoplay"], t) for r in runs["regular"]])
        unl = med([stage_by(r["autoplay"], t) for r in runs["unlimited"]])
        add("unlimited", f"at most {UNLIMITED_SHARE}x regular at {clock_text(t)}",
            f"{unl:.0f} against {reg:.0f} ({unl / max(reg, 1):.1f}x)", unl <= UNLIMITED_SHARE * reg)
    for player, group in runs.items():
        g = [r["autoplay"] for r in group]
        if not player.endswith(NEVER):
            taken = sum(len(r["fullRebirths"]) for r in g)
            slow = sum(len(slow_rebirths(r)) for r in g)
            add(player, "every full rebirth past its stage within 3 h of play",
                f"{slow} of {taken} not" if taken else "none taken", slow == 0)
            if player + NEVER in runs:
                t = seconds_of(args, player)
                pays = med([stage_by(r, t) for r in g])
                never = med([stage_by(r["autoplay"], t) for r in runs[player + NEVER]])
                add(player, "never taking a full rebirth is not ahead at the end",
                    f"{never:.0f} without against {pays:.0f}", never <= pays)
        empty = sum(len(empty_sittings(r)) for r in g)
        if any(r["sittings"] and len(r["sittings"]) > 1 for r in g):
            add(player, "no sitting from day 2 on without a purchase or a stage",
                f"{empty} of {sum(len(r['sittings']) for r in g)} sittings", empty == 0)
        idle = max(r["longestIdle"]["seconds"] for r in g)
        add(player, "no hour of play with nothing to do", f"longest {clock_text(idle)} (worst seed)",
            idle < IDLE_LIMIT)
    return rows


# ---- Charts --------------------------------------------------------------------------------------

def charts(args, runs, out):
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    files = []
    players = [p for p in runs if not p.endswith(NEVER)]

    def colour(player):
        return COLOURS.get(player.replace(NEVER, ""))

    def save(fig, name):
        fig.tight_layout()
        fig.savefig(os.path.join(out, name), dpi=100)
        plt.close(fig)
        files.append(name)

    def median_run(player):
        """The seed whose stage at the end is the median of the player's."""
        group = sorted(runs[player], key=lambda r: r["autoplay"]["stage"])
        return group[(len(group) - 1) // 2]

    # Stage over time: log time, one line per player (its median seed), marks where the
    # rebirths and star ranks grew.
    fig, ax = plt.subplots(figsize=(10, 5.5))
    for player in runs:
        run = median_run(player)
        ss = samples(run)
        t = [max(s["time"], 60) / HOUR for s in ss]
        style = dict(ls="--", lw=1) if player.endswith(NEVER) else dict(lw=1.6)
        ax.step(t, [s["stage"] for s in ss], where="post", color=colour(player), label=player, **style)
        if player.endswith(NEVER):
            continue
        for r in run["autoplay"]["fullRebirths"]:
            ax.plot(r["time"] / HOUR, r["stage"], marker="^", color=colour(player), ms=7, mec="black", mew=0.5)
        stars = [(a, b) for a, b in zip(ss, ss[1:]) if b["starRanks"] > a["starRanks"]]
        ax.plot([b["time"] / HOUR for _, b in stars], [b["stage"] for _, b in stars], ls="none", marker="*",
                color=colour(player), ms=5, alpha=0.6)
        bought = [(a, b) for a, b in zip(ss, ss[1:]) if b["rebirths"] > a["rebirths"]]
        ax.plot([b["time"] / HOUR for _, b in bought], [b["stage"] for _, b in bought], ls="none", marker="|",
                color="black", ms=6, alpha=0.4)
    ax.plot([], [], ls="none", marker="^", color="grey", mec="black", label="full rebirth")
    ax.plot([], [], ls="none", marker="*", color="grey", label="star rank bought")
    ax.plot([], [], ls="none", marker="|", color="black", label="rebirths grew")
    ax.set_xscale("log")
    ax.set_yscale("log")
    ax.set_xlabel("game time (hours, log scale; the time away counts; dotted: the days)")
    ax.set_ylabel("stage (log scale)")
    ax.set_title("Stage over time, the median seed of each player")
    for d in range(1, 15):
        ax.axvline(d * 24, color="grey", lw=0.6, ls=":")
    ax.grid(alpha=0.3)
    ax.legend(fontsize=8, loc="upper left")
    save(fig, "stage_over_time.png")

    # Stages cleared per day, per player (median of the seeds).
    days = max(days_of(args, p) for p in players)
    fig, ax = plt.subplots(figsize=(10, 4.5))
    width = 0.8 / max(len(players), 1)
    for i, player in enumerate(players):
        d = days_of(args, player)
        per = [statistics.median(v) for v in zip(*[new_stages_per_day(r["autoplay"], d) for r in runs[player]])]
        ax.bar([k + 1 + (i - (len(players) - 1) / 2) * width for k in range(d)], [max(v, 0.05) for v in per],
               width=width, color=colour(player), label=player)
    ax.axhline(5, color="tab:green", lw=0.8, ls="--")
    ax.axhline(1, color="tab:orange", lw=0.8, ls="--")
    ax.set_yscale("log")
    ax.set_xticks(range(1, days + 1))
    ax.set_xlabel("day")
    ax.set_ylabel("new stages that day (log scale)")
    ax.set_title("Stages cleared per day (median of the seeds; dashed: the casual and regular aims)")
    ax.grid(alpha=0.3, axis="y", which="both")
    ax.legend(fontsize=8)
    save(fig, "stages_per_day.png")

    # Play time per purchase, per day: how long the player waits to afford the next thing.
    fig, ax = plt.subplots(figsize=(10, 4.5))
    for player in players:
        d = days_of(args, player)
        rows = []
        for run in runs[player]:
            play = per_day(run, d, "play")
            bought = per_day(run, d, "purchases")
            rows.append([p / 60 / b if b else (p / 60 if p else None) for p, b in zip(play, bought)])
        med = [median_or_none(list(v)) for v in zip(*rows)]
        ax.plot(range(1, d + 1), med, marker="o", color=colour(player), label=player)
    ax.set_yscale("log")
    ax.set_xticks(range(1, days + 1))
    ax.set_xlabel("day")
    ax.set_ylabel("minutes of play per purchase (log scale)")
    ax.set_title("Time to afford the next purchase (median of the seeds)")
    ax.grid(alpha=0.3, which="both")
    ax.legend(fontsize=8)
    save(fig, "time_per_purchase.png")

    # Income by source per day: the share of each source, with the day's total on top.
    fig, axes = plt.subplots(1, len(players), figsize=(4 * len(players), 4.2), squeeze=False)
    source_colours = ["tab:red", "tab:olive", "tab:cyan", "tab:pink", "tab:brown"]
    for ax, player in zip(axes[0], players):
        run = median_run(player)
        d = days_of(args, player)
        gold = {s: per_day(run, d, "gold." + s) for s in SOURCES}
        totals = [sum(gold[s][k] for s in SOURCES) for k in range(d)]
        bottom = [0.0] * d
        for s, c in zip(SOURCES, source_colours):
            share = [gold[s][k] / totals[k] if totals[k] else 0 for k in range(d)]
            ax.bar(range(1, d + 1), share, bottom=bottom, color=c, label=s)
            bottom = [b + v for b, v in zip(bottom, share)]
        for k in range(d):
            ax.text(k + 1, 1.01, short_number(totals[k]), ha="center", va="bottom", fontsize=6, rotation=90)
        ax.set_ylim(0, 1.25)
        ax.set_title(f"{player}, seed {run['seed']}", fontsize=10)
        ax.set_xlabel("day")
        ax.set_ylabel("share of the day's gold")
    axes[0][0].legend(fontsize=7, loc="lower left")
    fig.suptitle("Gold by source per day (the day's total above each bar)")
    save(fig, "income_by_source.png")

    # Advertisements watched: per day, and per hour of play.
    fig, (a1, a2) = plt.subplots(1, 2, figsize=(11, 4.2))
    for player in players:
        d = days_of(args, player)
        ads = [statistics.median(v) for v in zip(*[per_day(r, d, "advertisements") for r in runs[player]])]
        play = [statistics.median(v) for v in zip(*[per_day(r, d, "play") for r in runs[player]])]
        a1.plot(range(1, d + 1), ads, marker="o", color=colour(player), label=player)
        a2.plot(range(1, d + 1), [a / (p / HOUR) if p else 0 for a, p in zip(ads, play)], marker="o",
                color=colour(player), label=player)
    a1.set_yscale("symlog", linthresh=1)
    a1.set_yticks([0, 1, 5, 10, 30, 100, 300, 1000])
    a1.set_yticklabels(["0", "1", "5", "10", "30", "100", "300", "1000"])
    a1.set_title("Advertisements a day")
    a2.set_title("Advertisements an hour of play")
    for ax in (a1, a2):
        ax.set_xlabel("day")
        ax.grid(alpha=0.3, which="both")
        ax.legend(fontsize=8)
    save(fig, "advertisements.png")
    return files


# ---- The report ----------------------------------------------------------------------------------

def report(args, runs, files):
    seeds = args.seeds
    lines = ["# Balance report", "",
             f"{len(seeds)} seeds ({', '.join(map(str, seeds))}) of {clock_text(args.seconds)} of game time per "
             f"player" + (f" ({clock_text(args.unlimited_seconds)} for the unlimited player)"
                          if args.unlimited_seconds and "unlimited" in runs else "")
             + f"; tables: {args.resources or 'shipped'}. Times are game time (h:mm:ss, or days, the time away "
             f"included), medians over the seeds with the fastest and slowest in brackets; '-' is not reached. "
             f"'-never' is the same player without full rebirths.", ""]

    def cell(values):
        m = median_or_none(values)
        got = [v for v in values if v is not None]
        if not got:
            return "-"
        spread = f" ({clock_text(min(got))}..{clock_text(max(got)) if len(got) == len(values) else '-'})"
        return clock_text(m) + (spread if len(values) > 1 else "")

    players = list(runs)
    lines += ["| reach | " + " | ".join(players) + " |", "|---|" + "---|" * len(players)]
    for stage in MILESTONES:
        lines.append(f"| stage {stage} | " + " | ".join(
            cell([r["autoplay"]["stageTimes"].get(str(stage)) for r in runs[p]]) for p in players) + " |")
    for name, key in (("first rebirth", "firstRebirth"), ("first star rank", "firstStarRank")):
        lines.append(f"| {name} | " + " | ".join(cell([r["autoplay"][key] for r in runs[p]]) for p in players) + " |")
    lines.append("| play in all | " + " | ".join(
        clock_text(statistics.median([r["autoplay"]["playSeconds"] for r in runs[p]])) for p in players) + " |")
    lines.append("| advertisements in all | " + " | ".join(
        str(int(statistics.median([r["autoplay"]["advertisements"]["total"] for r in runs[p]]))) for p in players)
        + " |")
    lines.append("| full rebirths taken | " + " | ".join(
        str(int(statistics.median([len(r["autoplay"]["fullRebirths"]) for r in runs[p]]))) for p in players) + " |")
    lines.append("| longest stretch of play with nothing to do | " + " | ".join(
        clock_text(statistics.median([r["autoplay"]["longestIdle"]["seconds"] for r in runs[p]])) + " (worst " +
        clock_text(max(r["autoplay"]["longestIdle"]["seconds"] for r in runs[p])) + ")" for p in players) + " |")
    lines.append("| stage at the end | " + " | ".join(
        str(int(statistics.median([r["autoplay"]["stage"] for r in runs[p]]))) for p in players) + " |")

    days = max(days_of(args, p) for p in players)
    lines += ["", "Stage at the end of each day (median of the seeds):", "",
              "| day | " + " | ".join(players) + " |", "|---|" + "---|" * len(players)]
    for d in range(1, days + 1):
        row = []
        for p in players:
            row.append(str(int(statistics.median([stage_by(r["autoplay"], d * DAY) for r in runs[p]])))
                       if d <= days_of(args, p) else "")
        lines.append(f"| {d} | " + " | ".join(row) + " |")

    lines += ["", "Gold, stones and income at the end of some days (median of the seeds):", "",
              "| day | " + " | ".join(f"{p} gold | {p} stones" for p in players) + " |",
              "|---|" + "---|---|" * len(players)]
    for d in sorted({1, 2, 3, 7, days}):
        if d > days:
            continue
        row = []
        for p in players:
            if d > days_of(args, p):
                row += ["", ""]
                continue
            row += [short_number(statistics.median([value_at(r, d * DAY, "gold") or 0 for r in runs[p]])),
                    str(int(statistics.median([value_at(r, d * DAY, "stones") or 0 for r in runs[p]])))]
        lines.append(f"| {d} | " + " | ".join(row) + " |")

    lines += ["", "Where the gold came from over the whole run (median seed's shares):", "",
              "| source | " + " | ".join(players) + " |", "|---|" + "---|" * len(players)]
    for s in SOURCES:
        row = []
        for p in players:
            shares = []
            for r in runs[p]:
                g = r["autoplay"]["income"]["gold"]
                total = sum(g.values())
                shares.append(g.get(s, 0) / total if total else 0)
            row.append(f"{statistics.median(shares):.0%}")
        lines.append(f"| {s} | " + " | ".join(row) + " |")

    lines += ["", "Speed: " + ", ".join(
        f"{p} {statistics.median([r['microsecondsPerFrame'] for r in runs[p]]):.1f} µs a frame "
        f"({statistics.median([r['wallSeconds'] for r in runs[p]]):.0f} s of wall time a run)" for p in players)
        + ".", ""]

    lines += ["The aims of the first fortnight:", "", "| player | aim | measured | met |", "|---|---|---|---|"]
    for row in aims(args, runs):
        lines.append("| " + " | ".join(row) + " |")
    lines.append("")

    for f in files:
        lines += [f"![{f[:-4].replace('_', ' ')}]({f})", ""]
    return "\n".join(lines)


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--bin", default=os.path.join(root, "build", "heroline"))
    p.add_argument("--seconds", type=float, default=14 * DAY, help="game time per run (default 14 days)")
    p.add_argument("--unlimited-seconds", type=float, default=0,
                   help="game time of the unlimited player's runs, when shorter (it plays around the clock)")
    p.add_argument("--seeds", type=int, default=3, help="seeds 1..N (default 3)")
    p.add_argument("--players", "--policies", default=",".join(PLAYERS))
    p.add_argument("--never", default="casual,regular,devoted",
                   help="players also run without full rebirths (empty: none)")
    p.add_argument("--resources", default="", help="a folder laid over the shipped resources (tuned tables)")
    p.add_argument("--out", default=os.path.join(root, "out", "balance"))
    p.add_argument("--jobs", type=int, default=4, help="games at once on the local cluster (default 4)")
    p.add_argument("--scheduler", default="", help="play on the Dask cluster of this scheduler (tcp://HOST:PORT)")
    p.add_argument("--runs", default="", help="take the runs of a finished sweep's variant (SWEEP/runs/VARIANT)")
    args = p.parse_args()
    args.seeds = list(range(1, args.seeds + 1))
    args.bin = os.path.abspath(args.bin)
    if not args.runs and not args.scheduler and not os.access(args.bin, os.X_OK):
        sys.exit(f"balance: no game binary at {args.bin}; build first or give --bin")
    os.makedirs(os.path.join(args.out, "runs"), exist_ok=True)

    players = [x for x in args.players.split(",") if x]
    players += [x + NEVER for x in args.never.split(",") if x and x in players]
    try:
        runs = read_runs(args, players) if args.runs else play_runs(args, players)
    except (games.GameFailed, OSError, KeyError, ValueError) as e:
        sys.exit(f"balance: {e}")
    for group in runs.values():
        group.sort(key=lambda r: r["seed"])
    return write_report(args, runs)


def write_report(args, runs):
    """The report and charts of `runs` in args.out; 1 when a run hit a hard wall."""
    files = charts(args, runs, args.out)
    with open(os.path.join(args.out, "report.md"), "w") as f:
        f.write(report(args, runs, files))
    print(f"balance: {os.path.join(args.out, 'report.md')}", file=sys.stderr)

    walls = [(p, r) for p, group in runs.items() for r in group if r["autoplay"]["hardWall"]]
    for player, r in walls:
        w = r["autoplay"]["hardWall"]
        print(f"balance: HARD WALL: {player} seed {r['seed']} bought nothing and cleared no stage for an hour of "
              f"play from {clock_text(w['since'])} of play, at stage {w['stage']}", file=sys.stderr)
    return 1 if walls else 0


if __name__ == "__main__":
    sys.exit(main())
