#!/usr/bin/python3
"""The balance sweep: pilot battles over every level and tank, simulated careers, pictures.

Runs tank_balance as separate processes over the cores, each with its own data and config
folder, and writes runs.json, careers.json and the PNG pictures into the output folder.
"""

import argparse
import json
import os
import selectors
import shutil
import subprocess
import sys
import time

import balance_plots

MAPS = 3
LEVELS = 6
TANKS = [(t, l) for t in range(1, 4) for l in range(1, 4)]


def parse_pairs(text, what):
    pairs = []
    for item in text.split(","):
        a, _, b = item.partition("-")
        try:
            pairs.append((int(a), int(b)))
        except ValueError:
            sys.exit(f"balance: {what} must look like 1-1,1-2, not '{text}'")
    return pairs


def arguments():
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("--runner", required=True, help="the tank_balance program")
    p.add_argument("--out", required=True, help="output folder")
    p.add_argument("--assets", default="", help="the asset tree (default: the build's)")
    p.add_argument("--quick", action="store_true", help="3 seeds per cell instead of 10")
    p.add_argument("--seeds", type=int, default=None)
    p.add_argument("--levels", default=None, help="MAP-LEVEL,... (default: all 18)")
    p.add_argument("--tanks", default=None, help="TYPE-LEVEL,... (default: all 9)")
    p.add_argument("--careers", type=int, default=None, help="career seeds (default 5, quick 3)")
    p.add_argument("--career-battles", type=int, default=400)
    p.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    p.add_argument("--difficulty", choices=("easy", "normal", "hard"), default="normal",
                   help="how hard the battles are (default: normal)")
    p.add_argument("--pilot", choices=("skilled", "basic"), default="skilled",
                   help="how the pilot plays (basic: the first pilot, to repeat old measurements)")
    a = p.parse_args()
    a.seeds = a.seeds or (3 if a.quick else 10)
    a.careers = a.careers if a.careers is not None else (3 if a.quick else 5)
    a.levels = parse_pairs(a.levels, "--levels") if a.levels else [
        (m, l) for m in range(1, MAPS + 1) for l in range(1, LEVELS + 1)]
    a.tanks = parse_pairs(a.tanks, "--tanks") if a.tanks else TANKS
    return a


class Progress:
    """One line redrawn in place: a bar, the count and the time left."""

    def __init__(self, total):
        self.total = max(1, total)
        self.done = 0
        self.start = time.monotonic()
        self.tty = sys.stderr.isatty()
        self.last = 0.0

    def advance(self, n=1):
        self.done = min(self.total, self.done + n)
        now = time.monotonic()
        if now - self.last >= 0.5 or self.done == self.total:
            self.last = now
            self.draw(now)

    def draw(self, now):
        elapsed = now - self.start
        left = elapsed / self.done * (self.total - self.done) if self.done else 0.0
        width = 40
        filled = width * self.done // self.total
        line = (f"[{'#' * filled}{'.' * (width - filled)}] {self.done}/{self.total} "
                f"{elapsed:5.0f}s gone, about {left:4.0f}s left")
        sys.stderr.write(("\r" + line) if self.tty else (line + "\n"))
        sys.stderr.flush()

    def finish(self):
        if self.tty:
            sys.stderr.write("\n")


class Worker:
    """One tank_balance process with its own folders."""

    def __init__(self, args, index, mode, extra=()):
        base = os.path.join(args.out, "work", f"{mode}-{index}")
        shutil.rmtree(base, ignore_errors=True)
        os.makedirs(os.path.join(base, "config"))
        env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(base, "config"),
                   XDG_DATA_HOME=os.path.join(base, "share"))
        cmd = [args.runner, mode, "--data-dir", os.path.join(base, "data"), "--pilot", args.pilot]
        if args.assets:
            cmd += ["--assets", args.assets]
        if args.difficulty != "normal":
            cmd += ["--difficulty", args.difficulty]
        self.proc = subprocess.Popen(cmd + list(extra), stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     env=env, text=True, bufsize=1)
        self.mode = mode
        self.busy = False
        self.lines = []

    def send(self, job):
        self.proc.stdin.write(" ".join(map(str, job)) + "\n")
        self.proc.stdin.flush()
        self.busy = True


def run_all(args):
    grid = [(m, l, t, tl, seed) for (m, l) in args.levels for (t, tl) in args.tanks
            for seed in range(1, args.seeds + 1)]
    progress = Progress(len(grid) + args.careers * args.career_battles)
    sel = selectors.DefaultSelector()
    careers = [Worker(args, s, "career", ["--seed", str(s), "--max-battles", str(args.career_battles)])
               for s in range(1, args.careers + 1)]
    sweepers = [Worker(args, i, "sweep") for i in range(max(1, args.jobs - len(careers)))]
    for w in careers + sweepers:
        sel.register(w.proc.stdout, selectors.EVENT_READ, w)
    pending = list(reversed(grid))
    runs = []
    for w in sweepers:
        if pending:
            w.send(pending.pop())
        else:
            w.proc.stdin.close()
    open_streams = len(careers) + len(sweepers)
    while open_streams:
        for key, _ in sel.select():
            w = key.data
            line = w.proc.stdout.readline()
            if not line:
                sel.unregister(w.proc.stdout)
                open_streams -= 1
                continue
            entry = json.loads(line)
            if w.mode == "sweep":
                runs.append(entry)
                progress.advance()
                if pending:
                    w.send(pending.pop())
                else:
                    w.proc.stdin.close()
            else:
                w.lines.append(entry)
                if "career" in entry:
                    progress.advance(args.career_battles - entry["battles"])
                else:
                    progress.advance()
    progress.finish()
    failed = [w for w in careers + sweepers if w.proc.wait() != 0]
    if failed or len(runs) != len(grid):
        sys.exit(f"balance: {len(failed)} runner(s) failed, {len(runs)} of {len(grid)} runs came back")
    runs.sort(key=lambda r: (r["map"], r["level"], r["tankType"], r["tankLevel"], r["seed"]))
    return runs, [{"seed": i + 1, "battles": w.lines[:-1], "summary": w.lines[-1]}
                  for i, w in enumerate(careers)]


def main():
    args = arguments()
    os.makedirs(args.out, exist_ok=True)
    prices = json.loads(subprocess.run([args.runner, "prices"], check=True, capture_output=True,
                                       text=True).stdout)
    started = time.monotonic()
    runs, careers = run_all(args)
    shutil.rmtree(os.path.join(args.out, "work"), ignore_errors=True)
    # Normal's files are as they were before there were difficulties.
    named = {} if args.difficulty == "normal" else {"difficulty": args.difficulty}
    with open(os.path.join(args.out, "runs.json"), "w") as f:
        json.dump({"pilot": args.pilot, **named, "seeds": args.seeds, "levels": args.levels, "tanks": args.tanks,
                   "runs": runs}, f, indent=1)
    with open(os.path.join(args.out, "careers.json"), "w") as f:
        json.dump({"pilot": args.pilot, **named, "prices": prices, "careers": careers}, f, indent=1)
    pictures = balance_plots.draw_all(args.out, args.levels, args.tanks, runs, careers, prices, args.pilot,
                                      args.difficulty)
    print(f"balance: {len(runs)} battles and {len(careers)} careers in {time.monotonic() - started:.0f}s "
          f"({args.pilot} pilot)")
    for c in careers:
        s = c["summary"]
        clears = ", ".join(f"map {m['map']} after {m['battles']} battles ({m['gameMinutes']:.0f} min)"
                           for m in s["mapClears"]) or "no map cleared"
        end = "finished" if s["finished"] else ("stuck there" if s["stuck"] else "out of battles")
        extras = f", {s['relives']} relives, {s['skillPacks']} skill packs" if "relives" in s else ""
        print(f"  career {c['seed']}: {clears}; reached {s['frontier'][0]}-{s['frontier'][1]} "
              f"after {s['battles']} battles, {end}{extras}")
    for p in pictures:
        print(f"  {p}")


if __name__ == "__main__":
    main()
