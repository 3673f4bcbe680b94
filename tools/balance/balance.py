#!/usr/bin/python3
"""The balance report: the autoplayer's policies over several seeds, in tables and charts.

    tools/balance/balance.py [--bin build/heroline] [--seconds 172800] [--seeds 5]
                             [--policies active,casual] [--resources DIR] [--out out/balance]

Runs `heroline --headless --autoplay POLICY --seconds S --seed N` for every policy and seed
(at most --jobs at once), keeps each run's record in OUT/runs/, and writes OUT/report.md with
three charts: stage over time per policy, the gold balance against the next price (log
scale), and how long the stages took. The pace the shipped tables aim at is checked in the
report's last table. A hard wall (an hour of game time with nothing bought and no stage
cleared) ends the command with status 1 and says where; a pace that is missed is reported,
not fatal.
"""
import argparse
import concurrent.futures
import json
import os
import statistics
import subprocess
import sys
import tempfile

HOUR = 3600
DAY = 24 * HOUR
MILESTONES = [5, 10, 25, 51, 100, 150, 200]
CLOCK = "2026-12-22T10:00:00"

# The pace of the `active` policy (median of the seeds), in game seconds.
PACE = [
    ("stage 5", lambda r: r["stageTimes"].get("5"), 5 * 60),
    ("stage 10", lambda r: r["stageTimes"].get("10"), 15 * 60),
    ("stage 25 (all three boosts)", lambda r: r["stageTimes"].get("25"), HOUR),
    ("stage 51 (rebirth open)", lambda r: r["stageTimes"].get("51"), 4 * HOUR),
    ("first rebirth", lambda r: r["firstRebirth"], 6 * HOUR),
    ("stage 100 (star ranks open)", lambda r: r["stageTimes"].get("100"), 2 * DAY),
    ("stage 150", lambda r: r["stageTimes"].get("150"), 5 * DAY),
]
IDLE_LIMIT = 10 * 60  # longest stretch with nothing to buy or do before stage 100
CASUAL_SHARE = 0.4  # of the active stage at 2 days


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


def run_one(args, policy, seed):
    with tempfile.TemporaryDirectory(prefix="balance-") as data:
        cmd = [args.bin, "--headless", "--autoplay", policy, "--seconds", str(args.seconds), "--seed", str(seed),
               "--clock", CLOCK, "--data-dir", data]
        if args.resources:
            cmd += ["--resources", args.resources]
        done = subprocess.run(cmd, capture_output=True, text=True)
        if done.returncode != 0:
            raise RuntimeError(f"{policy} seed {seed}: the game ended with {done.returncode}:\n{done.stderr[-2000:]}")
        lines = [l for l in done.stdout.splitlines() if l.strip()]
        result = json.loads(lines[-1])
        result["seed"] = seed
        return result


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


def charts(runs, out):
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    colours = {"active": "tab:blue", "casual": "tab:orange"}
    files = []

    def save(fig, name):
        fig.tight_layout()
        fig.savefig(os.path.join(out, name), dpi=110)
        plt.close(fig)
        files.append(name)

    # Stage over time, one line per run.
    fig, ax = plt.subplots(figsize=(9, 5))
    for policy, group in runs.items():
        for i, run in enumerate(group):
            ss = samples(run)
            ax.step([s["time"] / HOUR for s in ss], [s["stage"] for s in ss], where="post",
                    color=colours.get(policy), alpha=0.7, label=policy if i == 0 else None)
    ax.set_xlabel("game time (hours)")
    ax.set_ylabel("stage")
    ax.set_title("Stage over time (one line per seed)")
    for stage in (51, 100):
        ax.axhline(stage, color="grey", lw=0.6, ls=":")
    ax.grid(alpha=0.3)
    ax.legend()
    save(fig, "stage_over_time.png")

    # Gold balance against the next price, log scale, the first seed of each policy.
    fig, axes = plt.subplots(len(runs), 1, figsize=(9, 3.6 * len(runs)), squeeze=False)
    for ax, (policy, group) in zip(axes[:, 0], runs.items()):
        ss = samples(group[0])
        t = [s["time"] / HOUR for s in ss]
        ax.semilogy(t, [max(s["gold"], 1) for s in ss], color=colours.get(policy), label="gold balance")
        ax.semilogy(t, [max(s["nextPrice"], 1) for s in ss], color="black", lw=0.8, ls="--",
                    label="cheapest next purchase")
        ax.set_title(f"{policy}, seed {group[0]['seed']}: gold against the next price")
        ax.set_xlabel("game time (hours)")
        ax.set_ylabel("gold")
        ax.grid(alpha=0.3, which="both")
        ax.legend(loc="upper left")
    save(fig, "gold_vs_price.png")

    # How long the stages took (minutes between first reaching one stage and the next).
    fig, ax = plt.subplots(figsize=(9, 5))
    for policy, group in runs.items():
        durations = []
        for run in group:
            times = sorted((int(k), v) for k, v in run["autoplay"]["stageTimes"].items())
            durations += [(b[1] - a[1]) / 60 for a, b in zip(times, times[1:])]
        if durations:
            top = max(durations)
            bins = [0.25 * 2 ** (i / 2) for i in range(0, 40) if 0.25 * 2 ** (i / 2) < top * 2]
            ax.hist(durations, bins=bins, alpha=0.55, color=colours.get(policy), label=policy)
    ax.set_xscale("log")
    ax.set_xlabel("minutes from one stage to the next (log scale)")
    ax.set_ylabel("stages")
    ax.set_title("Stage durations, every seed")
    ax.grid(alpha=0.3)
    ax.legend()
    save(fig, "stage_durations.png")
    return files


def report(args, runs, files):
    seeds = args.seeds
    lines = [f"# Balance report", "",
             f"{len(seeds)} seeds ({', '.join(map(str, seeds))}) of {clock_text(args.seconds)} of game time per "
             f"policy; tables: {args.resources or 'shipped'}. Times are game time (h:mm:ss, or days), "
             f"medians over the seeds with the fastest and slowest in brackets; '-' is not reached.", ""]

    def cell(values):
        m = median_or_none(values)
        got = [v for v in values if v is not None]
        if not got:
            return "-"
        spread = f" ({clock_text(min(got))}..{clock_text(max(got)) if len(got) == len(values) else '-'})"
        return clock_text(m) + (spread if len(values) > 1 else "")

    policies = list(runs)
    lines += ["| reach | " + " | ".join(policies) + " |", "|---|" + "---|" * len(policies)]
    for stage in MILESTONES:
        lines.append(f"| stage {stage} | " + " | ".join(
            cell([r["autoplay"]["stageTimes"].get(str(stage)) for r in runs[p]]) for p in policies) + " |")
    lines.append("| first rebirth | " + " | ".join(cell([r["autoplay"]["firstRebirth"] for r in runs[p]])
                                                  for p in policies) + " |")
    lines.append("| first star rank | " + " | ".join(cell([r["autoplay"]["firstStarRank"] for r in runs[p]])
                                                    for p in policies) + " |")
    lines.append("| longest stretch with nothing to buy or do (before stage 100) | " + " | ".join(
        clock_text(statistics.median([r["autoplay"]["longestIdleBefore100"] for r in runs[p]])) + " (worst " +
        clock_text(max(r["autoplay"]["longestIdleBefore100"] for r in runs[p])) + ")" for p in policies) + " |")
    lines.append("| stage at the end | " + " | ".join(
        str(int(statistics.median([r["autoplay"]["stage"] for r in runs[p]]))) for p in policies) + " |")
    lines += ["", "Gold and stones over time (median of the seeds):", "",
              "| time | " + " | ".join(f"{p} stage | {p} gold | {p} stones" for p in policies) + " |",
              "|---|" + "---|---|---|" * len(policies)]
    marks = [t for t in (10 * 60, HOUR, 4 * HOUR, 12 * HOUR, DAY, 2 * DAY, 5 * DAY, 14 * DAY) if t <= args.seconds]
    for t in marks:
        row = []
        for p in policies:
            stage = [value_at(r, t, "stage") or 0 for r in runs[p]]
            gold = [value_at(r, t, "gold") or 0 for r in runs[p]]
            stones = [value_at(r, t, "stones") or 0 for r in runs[p]]
            row += [str(int(statistics.median(stage))), short_number(statistics.median(gold)),
                    str(int(statistics.median(stones)))]
        lines.append(f"| {clock_text(t)} | " + " | ".join(row) + " |")

    lines += ["", "Speed: " + ", ".join(
        f"{p} {statistics.median([r['microsecondsPerFrame'] for r in runs[p]]):.1f} µs a frame "
        f"({statistics.median([r['wallSeconds'] for r in runs[p]]):.0f} s of wall time a run)" for p in policies) + ".", ""]

    # The pace.
    if "active" in runs:
        lines += ["The pace (active policy, median of the seeds):", "", "| aim | within | measured | met |",
                  "|---|---|---|---|"]
        for name, get, limit in PACE:
            values = [get(r["autoplay"]) for r in runs["active"]]
            m = median_or_none(values)
            met = "yes" if m is not None and m <= limit else ("not measured" if args.seconds < limit and m is None
                                                              else "no")
            lines.append(f"| {name} | {clock_text(limit)} | {clock_text(m)} | {met} |")
        idle = max(r["autoplay"]["longestIdleBefore100"] for r in runs["active"])
        lines.append(f"| no stretch with nothing to do before stage 100 above | {clock_text(IDLE_LIMIT)} | "
                     f"{clock_text(idle)} (worst seed) | {'yes' if idle <= IDLE_LIMIT else 'no'} |")
        walls = [r for r in runs["active"] if r["autoplay"]["hardWall"]]
        lines.append(f"| no hard wall before stage 200 | {clock_text(args.seconds)} | "
                     f"{len(walls)} of {len(runs['active'])} seeds hit one | {'yes' if not walls else 'no'} |")
        if "casual" in runs and args.seconds >= 2 * DAY:
            a = statistics.median([value_at(r, 2 * DAY, "stage") for r in runs["active"]])
            c = statistics.median([value_at(r, 2 * DAY, "stage") for r in runs["casual"]])
            lines.append(f"| casual stage at 2 days, share of active | {CASUAL_SHARE:.0%} | {c:.0f} of {a:.0f} "
                         f"({c / a:.0%}) | {'yes' if c >= CASUAL_SHARE * a else 'no'} |")
        lines.append("")

    for f in files:
        lines += [f"![{f[:-4].replace('_', ' ')}]({f})", ""]
    return "\n".join(lines)


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--bin", default=os.path.join(root, "build", "heroline"))
    p.add_argument("--seconds", type=float, default=2 * DAY, help="game time per run (default 2 days)")
    p.add_argument("--seeds", type=int, default=5, help="seeds 1..N (default 5)")
    p.add_argument("--policies", default="active,casual")
    p.add_argument("--resources", default="", help="a folder laid over the shipped resources (tuned tables)")
    p.add_argument("--out", default=os.path.join(root, "out", "balance"))
    p.add_argument("--jobs", type=int, default=4)
    args = p.parse_args()
    args.seeds = list(range(1, args.seeds + 1))
    if not os.access(args.bin, os.X_OK):
        sys.exit(f"balance: no game binary at {args.bin}; build first or give --bin")
    os.makedirs(os.path.join(args.out, "runs"), exist_ok=True)

    policies = [x for x in args.policies.split(",") if x]
    runs = {policy: [] for policy in policies}
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        jobs = {pool.submit(run_one, args, policy, seed): (policy, seed) for policy in policies for seed in args.seeds}
        for job in concurrent.futures.as_completed(jobs):
            policy, seed = jobs[job]
            try:
                result = job.result()
            except RuntimeError as e:
                sys.exit(f"balance: {e}")
            runs[policy].append(result)
            with open(os.path.join(args.out, "runs", f"{policy}-{seed}.json"), "w") as f:
                json.dump(result["autoplay"], f)
            print(f"balance: {policy} seed {seed}: stage {result['autoplay']['stage']} "
                  f"({result['wallSeconds']:.0f} s)", file=sys.stderr)
    for group in runs.values():
        group.sort(key=lambda r: r["seed"])

    files = charts(runs, args.out)
    with open(os.path.join(args.out, "report.md"), "w") as f:
        f.write(report(args, runs, files))
    print(f"balance: {os.path.join(args.out, 'report.md')}", file=sys.stderr)

    walls = [(p, r) for p, group in runs.items() for r in group if r["autoplay"]["hardWall"]]
    for policy, r in walls:
        w = r["autoplay"]["hardWall"]
        print(f"balance: HARD WALL: {policy} seed {r['seed']} bought nothing and cleared no stage for an hour of "
              f"game time from {clock_text(w['since'])}, at stage {w['stage']}", file=sys.stderr)
    return 1 if walls else 0


if __name__ == "__main__":
    sys.exit(main())
