"""Running autoplayed games: the one place the balance tools start the game binary.

A game is one run of `heroline --headless --autoplay PLAYER ... --seconds S --seed N` (the
player's whole option list, habits and all: balance.player_args), on the
tables of a variant: a folder laid over the shipped resources (`--resources`), or none for
the shipped tables. The games of a batch run as tasks on Dask: on a local cluster of this
machine's cores, or on the workers of a running scheduler. A task carries its variant's
files with it and writes them into a scratch folder on its worker, so a worker needs only
the game binary (at the same path on every worker) and no shared disk.
"""
import contextlib
import json
import os
import subprocess
import sys
import tempfile

CLOCK = "2026-12-22T10:00:00"
# A variant folder holds a few tables and sprites; anything near this size is a mistake
# (the shipped resources themselves, say), not tables to send with every task.
VARIANT_LIMIT_BYTES = 16 * 1024 * 1024


class GameFailed(RuntimeError):
    pass


def read_variant(folder):
    """The files of a variant folder as {relative path: bytes}; {} for the shipped tables."""
    if not folder:
        return {}
    if not os.path.isdir(folder):
        raise GameFailed(f"no variant folder at {folder}")
    files, size = {}, 0
    for base, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(base, name)
            with open(path, "rb") as f:
                data = f.read()
            size += len(data)
            if size > VARIANT_LIMIT_BYTES:
                raise GameFailed(f"the variant folder {folder} holds more than {VARIANT_LIMIT_BYTES >> 20} MiB")
            files[os.path.relpath(path, folder)] = data
    return files


def play(binary, player_options, seed, seconds, files, label=""):
    """One game of the player the options name: the game's printed line as a dict, with the
    seed added. Runs on a worker."""
    with tempfile.TemporaryDirectory(prefix="heroline-game-") as scratch:
        data = os.path.join(scratch, "data")
        cmd = [binary, "--headless", *player_options, "--seconds", repr(float(seconds)), "--seed", str(seed),
               "--clock", CLOCK, "--data-dir", data]
        if files:
            overlay = os.path.join(scratch, "resources")
            for relative, content in files.items():
                target = os.path.normpath(os.path.join(overlay, relative))
                if not target.startswith(overlay + os.sep):
                    raise GameFailed(f"{label}: the variant file {relative!r} lies outside its folder")
                os.makedirs(os.path.dirname(target), exist_ok=True)
                with open(target, "wb") as f:
                    f.write(content)
            cmd += ["--resources", overlay]
        try:
            done = subprocess.run(cmd, capture_output=True, text=True)
        except OSError as e:
            raise GameFailed(f"{label}: cannot start {binary}: {e}") from None
        if done.returncode != 0:
            raise GameFailed(f"{label}: the game ended with {done.returncode}:\n{done.stderr[-2000:]}")
        lines = [line for line in done.stdout.splitlines() if line.strip()]
        try:
            result = json.loads(lines[-1])
        except (IndexError, ValueError):
            raise GameFailed(f"{label}: the game printed no result line:\n{done.stdout[-2000:]}") from None
        result["seed"] = seed
        return result


@contextlib.contextmanager
def connect(scheduler="", workers=4):
    """A Dask client: of the cluster at `scheduler`, or of a new local cluster of `workers`
    single-threaded worker processes (each task is one game, one core), closed after use."""
    from distributed import Client, LocalCluster

    if scheduler:
        with Client(scheduler) as client:
            yield client
        return
    with LocalCluster(n_workers=workers, threads_per_worker=1, processes=True, dashboard_address=None) as cluster, \
            Client(cluster) as client:
        yield client


def run_games(games, binary, scheduler="", workers=4, done=None):
    """Plays every game of `games`, a list of (key, player options, seed, seconds, files), as Dask
    tasks; calls done(key, result) as each one ends and returns {key: result}.

    The first game that fails stops the batch with GameFailed (the games already done have
    been handed to `done`)."""
    import cloudpickle
    from distributed import as_completed

    # Remote workers do not have this folder: the task functions travel by value.
    cloudpickle.register_pickle_by_value(sys.modules[__name__])
    results = {}
    with connect(scheduler, workers) as client:
        futures = {}
        for key, player_options, seed, seconds, files in games:
            label = " ".join(str(k) for k in key)
            future = client.submit(play, binary, list(player_options), seed, seconds, files, label, key="game-" + "-".join(map(str, key)),
                                   pure=False)
            futures[future] = key
        try:
            for future in as_completed(futures):
                key = futures[future]
                result = future.result()
                results[key] = result
                if done:
                    done(key, result)
        finally:
            # A failed batch leaves nothing running on a shared cluster.
            client.cancel(list(futures))
    return results
