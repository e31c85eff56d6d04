#!/usr/bin/env python3
"""Feeds the game damaged copies of its data files and checks it survives each one.

For every data file, N mutations (a leaf replaced by a wrong type, a non-finite or far out of
range value, a depth bomb, a size bomb, a cut-short file, a byte-order mark, the root swapped)
are laid over the shipped resources (GAME_RESOURCES) one at a time, and the bot plays a short
headless run. A run passes when it exits 0 within the time limit, no sanitizer speaks, and the
damage was noticed: a log line names the file (or the remote configuration).

  tools/fuzz-data.py BUILD_DIR [--mutations 30] [--frames 900] [--jobs 5] [--seed 1]
"""
import argparse
import concurrent.futures as cf
import copy
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# file under resources/ (or "remote" for the data folder's remote_config.json) -> how its log
# lines name it
FILES = {
    "data/levels.json": "levels",
    "data/cards.json": "cards",
    "data/roster.json": "roster",
    "data/combat.json": "combat",
    "data/services.json": "services",
    "Language/EnglishLanguage.json": "EnglishLanguage",
    "Language/Screens/common.json": "Screens/common",
    "Language/Screens/hostile.json": "Screens/hostile",
    "remote": "Remote config",
}
# Files whose every row is only read where every entry is built: the roster scene builds all figures.
SCENES = {"data/roster.json": "Roster"}
REMOTE_BASE = {"android_showadsingame": True, "android_LevelAllowADS": 2, "android_timeIntersitialDefault": 20,
               "android_timeshowadsingame": 20}

# Values no field of the game can play with, by the kind of leaf they replace.
BAD_FOR = {
    "number": [None, "ten", True, [], {}, 1e308, -1e308, "NaN", "inf", 2147483648 * 4],
    "bool": [None, 7, "yes", []],
    "string": [None, 12345, [], {}, True],
}


def leaves(node, path=()):
    if isinstance(node, dict):
        for k, v in node.items():
            if not k.startswith("_"):  # notes for people, not read by the game
                yield from leaves(v, path + (k,))
    elif isinstance(node, list):
        for i, v in enumerate(node):
            yield from leaves(v, path + (i,))
    else:
        yield path, node


def kind(v):
    if isinstance(v, bool):
        return "bool"
    if isinstance(v, (int, float)):
        return "number"
    if isinstance(v, str):
        return "string"
    return None


def put(doc, path, value):
    node = doc
    for p in path[:-1]:
        node = node[p]
    node[path[-1]] = value


def mutations(doc, rng, count):
    """Yields (description, bytes)."""
    whole = [
        ("nested 100000 deep", b"[" * 100000 + b"]" * 100000),
        ("a value nested 5000 deep", ('{"x": ' + "[" * 5000 + "]" * 5000 + "}").encode()),
        ("8 MB of spaces", b"{" + b" " * (8 << 20) + b"}"),
        ("cut short", json.dumps(doc).encode()[: len(json.dumps(doc)) // 2]),
        ("a list for the root", json.dumps([doc]).encode()),
        ("null for the root", b"null"),
    ]
    for w in whole:
        yield w
    candidates = [(p, v) for p, v in leaves(doc) if kind(v)]
    for _ in range(max(0, count - len(whole))):
        path, old = rng.choice(candidates)
        bad = rng.choice(BAD_FOR[kind(old)])
        d = copy.deepcopy(doc)
        put(d, path, bad)
        name = ".".join(str(p) for p in path)
        yield f"{name}: {json.dumps(old)[:30]} -> {json.dumps(bad)}", json.dumps(d).encode()


def run_one(build, rel, desc, data, frames, seed, timeout):
    with tempfile.TemporaryDirectory(prefix="fuzz-") as tmp:
        overlay = os.path.join(tmp, "res")
        datadir = os.path.join(tmp, "save")
        os.makedirs(datadir)
        if rel == "remote":
            os.makedirs(overlay)
            target = os.path.join(datadir, "remote_config.json")
        else:
            target = os.path.join(overlay, rel)
            os.makedirs(os.path.dirname(target))
        with open(target, "wb") as f:
            f.write(data)
        env = dict(os.environ, GAME_RESOURCES=overlay, ASAN_OPTIONS="detect_leaks=0",
                   SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy")
        cmd = [os.path.join(build, "src/app/stickarchers"), "--headless", "--autoplay", "--frames", str(frames),
               "--seed", str(seed), "--data-dir", datadir]
        if rel in SCENES:
            cmd += ["--scene", SCENES[rel]]
        try:
            p = subprocess.run(cmd, env=env, capture_output=True, timeout=timeout)
        except subprocess.TimeoutExpired:
            return "hang", ""
        out = (p.stdout + p.stderr).decode("utf-8", "replace")
        if "runtime error" in out or "Sanitizer" in out:
            return "sanitizer", out[-2000:]
        if p.returncode != 0:
            return f"exit {p.returncode}", out[-2000:]
        needle = FILES[rel]
        noticed = any(needle in line and ("[error]" in line or "[warning]" in line) for line in out.splitlines())
        return ("ok" if noticed else "silent"), ""


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--mutations", type=int, default=30)
    ap.add_argument("--frames", type=int, default=900)
    ap.add_argument("--jobs", type=int, default=5)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--timeout", type=float, default=120)
    ap.add_argument("--only", default="")
    a = ap.parse_args()
    rng = random.Random(a.seed)
    work = []
    for rel in FILES:
        if a.only and a.only not in rel:
            continue
        if rel == "remote":
            doc = REMOTE_BASE
        else:
            with open(os.path.join(ROOT, "resources", rel), encoding="utf-8") as f:
                doc = json.load(f)
        for desc, data in mutations(doc, rng, a.mutations):
            work.append((rel, desc, data))
    results = {}
    with cf.ThreadPoolExecutor(a.jobs) as ex:
        futs = {ex.submit(run_one, a.build, rel, desc, data, a.frames, a.seed, a.timeout): (rel, desc)
                for rel, desc, data in work}
        for fut in cf.as_completed(futs):
            rel, desc = futs[fut]
            try:
                verdict, tail = fut.result()
            except OSError as e:  # the binary being rebuilt under us, say
                verdict, tail = "error", str(e)
            results.setdefault(rel, []).append((verdict, desc))
            print(f"{verdict:9} {rel}: {desc}" + (f"\n{tail}" if verdict != "ok" else ""), flush=True)
    bad = 0
    for rel in FILES:
        if rel not in results:
            continue
        r = results[rel]
        counts = {}
        for v, _ in r:
            counts[v] = counts.get(v, 0) + 1
        bad += sum(n for v, n in counts.items() if v != "ok")
        print(f"{rel:34} {len(r):3} mutations: " + ", ".join(f"{v} {n}" for v, n in sorted(counts.items())))
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
