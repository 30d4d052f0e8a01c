#!/usr/bin/python3
"""The balance sweep on a tiny grid: its JSON, its pictures, and runs that do not depend on
what the same runner process played before.

With --light (the sanitizer build, where a battle costs many times as much) the grid has
one seed and the career 8 battles; every check still runs."""

import json
import os
import subprocess
import sys
import tempfile

import cairo

HERE = os.path.dirname(os.path.abspath(__file__))
RUN_KEYS = {"map", "level", "tankType", "tankLevel", "seed", "won", "timedOut", "frames", "time", "kills",
            "gold", "hpLeft", "maxHp", "skillsUsed", "relives"}
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


def check_runs(runs, seeds):
    check(len(runs) == 4 * seeds, f"{4 * seeds} runs expected, got {len(runs)}")
    cells = {(r["map"], r["level"], r["tankType"], r["tankLevel"], r["seed"]) for r in runs}
    check(cells == {(1, l, t, 1, s) for l in (1, 2) for t in (1, 2) for s in range(1, seeds + 1)},
          f"wrong cells {cells}")
    for r in runs:
        check(set(r) == RUN_KEYS, f"run keys {sorted(r)}")
        check(r["time"] > 0 and r["frames"] > 0 and r["kills"] >= 0 and r["gold"] >= 0, f"bad numbers {r}")
        check(0 <= r["hpLeft"] <= r["maxHp"], f"hit points {r}")
        # A win may end with the tank destroyed after the boss; a loss never keeps hit points.
        check(r["won"] or r["hpLeft"] == 0 or r["timedOut"], f"a loss with hit points left {r}")
        check(all(0 <= n <= 2 for n in r["skillsUsed"].values()) or r["won"], f"skills beyond the stock {r}")


def check_careers(careers, battles):
    check(len(careers) == 1, "one career expected")
    c = careers[0]
    check([b["battle"] for b in c["battles"]] == list(range(1, battles + 1)), f"career battles are not 1..{battles}")
    check(c["summary"]["battles"] == battles and not c["summary"]["finished"] and not c["summary"]["stuck"], f"summary {c['summary']}")
    check(c["summary"]["relives"] == sum(b["relives"] for b in c["battles"]), "the relives do not add up")
    check(c["summary"]["skillPacks"] == sum(len(b["restocked"]) for b in c["battles"]), "the skill packs do not add up")
    check("gold800" in c["battles"][0]["guideGifts"], "the garage's first gift is missing")
    check(all(b["goldAfter"] >= 0 for b in c["battles"]), "gold went below zero")
    check(all(b["won"] or b["frontier"] == c["battles"][i - 1]["frontier"]
              for i, b in enumerate(c["battles"]) if i > 0), "a lost battle moved the frontier")


def check_picture(path):
    try:
        image = cairo.ImageSurface.create_from_png(path)
    except Exception as e:  # a broken or missing file
        check(False, f"{path} does not decode: {e}")
        return
    w, h, stride = image.get_width(), image.get_height(), image.get_stride()
    data = bytes(image.get_data())
    pixels = {data[y * stride + x * 4: y * stride + x * 4 + 3] for y in range(0, h, 3) for x in range(0, w, 3)}
    check(w >= 300 and h >= 150, f"{path} is {w}x{h}")
    check(len(pixels) >= 8, f"{path} looks blank ({len(pixels)} colours)")


def check_independent_runs(runner, work):
    # The same run alone and after another one in the same process must come out the same.
    def sweep(lines, name):
        out = subprocess.run([runner, "sweep", "--data-dir", os.path.join(work, name)], input="\n".join(lines),
                             capture_output=True, text=True, check=True).stdout.splitlines()
        return json.loads(out[-1])
    alone = sweep(["1 2 1 1 7"], "alone")
    after = sweep(["2 3 3 3 4", "1 2 1 1 7"], "after")
    check(alone == after, f"a run depends on the one before it:\n {alone}\n {after}")


def check_bad_input(runner, work):
    bad = subprocess.run([runner, "sweep", "--data-dir", os.path.join(work, "bad")], input="4 1 1 1 1\n",
                         capture_output=True, text=True)
    check(bad.returncode != 0 and "bad run" in bad.stderr, "a map out of range was accepted")


def main():
    runner = sys.argv[1]
    light = "--light" in sys.argv[2:]
    seeds, battles = (1, 8) if light else (2, 10)
    with tempfile.TemporaryDirectory() as work:
        out = os.path.join(work, "balance")
        subprocess.run([sys.executable, os.path.join(HERE, "balance.py"), "--runner", runner, "--out", out,
                        "--levels", "1-1,1-2", "--tanks", "1-1,2-1", "--seeds", str(seeds), "--careers", "1",
                        "--career-battles", str(battles), "--jobs", "3"], check=True)
        with open(os.path.join(out, "runs.json")) as f:
            check_runs(json.load(f)["runs"], seeds)
        with open(os.path.join(out, "careers.json")) as f:
            check_careers(json.load(f)["careers"], battles)
        for name in ("win_rate.png", "battle_time.png", "gold_vs_cost.png", "career_gold.png"):
            check_picture(os.path.join(out, name))
        check_independent_runs(runner, work)
        check_bad_input(runner, work)
    for f in failures:
        print("FAIL:", f)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
