"""The balance pictures, drawn with cairo: readable on their own, without the JSON."""

import math
import os
import statistics

import cairo

FONT = "DejaVu Sans"
INK = (0.12, 0.12, 0.14)
GRID = (0.85, 0.85, 0.88)
SERIES = [(0.20, 0.45, 0.80), (0.85, 0.40, 0.15), (0.20, 0.65, 0.35), (0.60, 0.30, 0.70),
          (0.75, 0.20, 0.30), (0.40, 0.40, 0.40)]


def level_name(m, l):
    return f"{m}-{l}"


def tank_name(t, l):
    return f"T{t} L{l}"


class Canvas:
    def __init__(self, width, height):
        self.surface = cairo.ImageSurface(cairo.FORMAT_RGB24, width, height)
        self.cr = cairo.Context(self.surface)
        self.cr.set_source_rgb(1, 1, 1)
        self.cr.paint()
        self.cr.select_font_face(FONT)

    def text(self, x, y, s, size=12, colour=INK, align=0.0, bold=False, rotate=0.0):
        cr = self.cr
        cr.save()
        cr.select_font_face(FONT, cairo.FONT_SLANT_NORMAL,
                            cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
        cr.set_font_size(size)
        ext = cr.text_extents(s)
        cr.translate(x, y)
        cr.rotate(rotate)
        cr.move_to(-ext.x_advance * align, ext.height * 0.5 - (ext.height + ext.y_bearing))
        cr.set_source_rgb(*colour)
        cr.show_text(s)
        cr.restore()

    def line(self, x0, y0, x1, y1, colour=INK, width=1.0, dash=None):
        cr = self.cr
        cr.save()
        cr.set_source_rgb(*colour)
        cr.set_line_width(width)
        if dash:
            cr.set_dash(dash)
        cr.move_to(x0, y0)
        cr.line_to(x1, y1)
        cr.stroke()
        cr.restore()

    def rect(self, x, y, w, h, colour):
        self.cr.set_source_rgb(*colour)
        self.cr.rectangle(x, y, w, h)
        self.cr.fill()

    def save(self, path):
        self.surface.write_to_png(path)
        return path


def win_colour(rate):
    # Red for lost, yellow at even, green for won.
    if rate < 0.5:
        t = rate / 0.5
        return (0.85, 0.25 + 0.55 * t, 0.25)
    t = (rate - 0.5) / 0.5
    return (0.85 - 0.6 * t, 0.80 - 0.1 * t, 0.25 + 0.1 * t)


def group(runs, key):
    out = {}
    for r in runs:
        out.setdefault(key(r), []).append(r)
    return out


def heat_map(out, levels, tanks, runs, pilot, difficulty="normal"):
    by_cell = group(runs, lambda r: (r["map"], r["level"], r["tankType"], r["tankLevel"]))
    cell_w, cell_h, left, top = 78, 30, 70, 80
    c = Canvas(max(480, left + cell_w * len(tanks) + 30), top + cell_h * len(levels) + 50)
    seeds = max((len(v) for v in by_cell.values()), default=0)
    on = "" if difficulty == "normal" else f", {difficulty}"
    c.text(left, 24, f"Pilot win rate by level and tank ({pilot} pilot{on})", 18, bold=True)
    relives = "relives paid from the gold" if pilot == "skilled" else "no relives"
    c.text(left, 46, f"wins out of {seeds} seeds per cell; default skill stocks and gold, {relives}", 12)
    for j, (t, tl) in enumerate(tanks):
        c.text(left + cell_w * (j + 0.5), top - 14, tank_name(t, tl), 12, align=0.5, bold=True)
    for i, (m, l) in enumerate(levels):
        y = top + cell_h * i
        c.text(left - 10, y + cell_h / 2, level_name(m, l), 12, align=1.0, bold=True)
        for j, (t, tl) in enumerate(tanks):
            cell = by_cell.get((m, l, t, tl), [])
            wins = sum(1 for r in cell if r["won"])
            rate = wins / len(cell) if cell else 0.0
            x = left + cell_w * j
            c.rect(x + 1, y + 1, cell_w - 2, cell_h - 2, win_colour(rate) if cell else GRID)
            c.text(x + cell_w / 2, y + cell_h / 2, f"{wins}/{len(cell)}" if cell else "-", 13, align=0.5)
        if l == 6 and i + 1 < len(levels):
            c.line(left, y + cell_h, left + cell_w * len(tanks), y + cell_h, INK, 2.0)
    c.text(left, top + cell_h * len(levels) + 24, "rows: map-level; columns: tank type T and its level L", 11)
    return c.save(os.path.join(out, "win_rate.png"))


class Chart:
    """Axes with levels along x and a value scale along y (linear or logarithmic)."""

    def __init__(self, canvas, box, levels, y_max, log=False, y_min=1.0):
        self.c, self.box, self.levels = canvas, box, levels
        self.log, self.y_min, self.y_max = log, y_min, max(y_max, y_min * 10 if log else 1.0)

    def x(self, i):
        x0, _, w, _ = self.box
        return x0 + w * (i + 0.5) / len(self.levels)

    def y(self, v):
        _, y0, _, h = self.box
        if self.log:
            v = max(v, self.y_min)
            f = (math.log10(v) - math.log10(self.y_min)) / (math.log10(self.y_max) - math.log10(self.y_min))
        else:
            f = v / self.y_max
        return y0 + h * (1.0 - f)

    def axes(self, y_label, ticks):
        x0, y0, w, h = self.box
        for v in (t for t in ticks if t <= self.y_max):
            self.c.line(x0, self.y(v), x0 + w, self.y(v), GRID)
            self.c.text(x0 - 6, self.y(v), f"{v:g}", 11, align=1.0)
        self.c.line(x0, y0 + h, x0 + w, y0 + h)
        self.c.line(x0, y0, x0, y0 + h)
        for i, (m, l) in enumerate(self.levels):
            self.c.text(self.x(i), y0 + h + 14, level_name(m, l), 11, align=0.5)
        self.c.text(x0 - 52, y0 + h / 2, y_label, 12, align=0.5, rotate=-math.pi / 2)


def linear_ticks(top, count=6):
    step = 10 ** math.floor(math.log10(max(top, 1) / count))
    for m in (1, 2, 5, 10):
        if top / (step * m) <= count:
            step *= m
            break
    return [step * k for k in range(int(top // step) + 2)]


def legend(c, x, y, items):
    for k, (name, colour) in enumerate(items):
        c.rect(x, y + 18 * k - 5, 12, 10, colour)
        c.text(x + 18, y + 18 * k, name, 11)


def battle_times(out, levels, tanks, runs):
    by_level = group(runs, lambda r: (r["map"], r["level"]))
    c = Canvas(900, 480)
    c.text(80, 26, "Median battle time per level (game seconds)", 18, bold=True)
    c.text(80, 48, "bars: every battle; dots: won battles only; numbers: median seconds", 12)
    medians = {k: statistics.median(r["time"] for r in v) for k, v in by_level.items()}
    won_medians = {k: statistics.median(r["time"] for r in v if r["won"])
                   for k, v in by_level.items() if any(r["won"] for r in v)}
    top = max(list(medians.values()) + list(won_medians.values()) + [60.0]) * 1.15
    chart = Chart(c, (80, 70, 790, 350), levels, top)
    chart.axes("seconds", linear_ticks(top))
    bar = 790 / len(levels) * 0.6
    for i, lv in enumerate(levels):
        if lv not in medians:
            continue
        y = chart.y(medians[lv])
        c.rect(chart.x(i) - bar / 2, y, bar, chart.y(0) - y, SERIES[0])
        c.text(chart.x(i), y - 9, f"{medians[lv]:.0f}", 10, align=0.5)
        if lv in won_medians:
            c.cr.set_source_rgb(*SERIES[1])
            c.cr.arc(chart.x(i), chart.y(won_medians[lv]), 4.5, 0, 2 * math.pi)
            c.cr.fill()
    legend(c, 80, 455, [("all battles", SERIES[0])])
    legend(c, 240, 455, [("won battles", SERIES[1])])
    return c.save(os.path.join(out, "battle_time.png"))


def gold_against_costs(out, levels, tanks, runs, prices):
    by_level = group(runs, lambda r: (r["map"], r["level"]))
    c = Canvas(1040, 520)
    c.text(80, 26, "Gold collected per battle against the next purchase", 18, bold=True)
    c.text(80, 48, "bars: median gold one battle brings in, every tank; lines: what the garage asks "
                   "(log scale)", 12)
    costs = sorted(prices, key=lambda p: p["cost"])
    top = max([p["cost"] for p in costs] + [max((r["gold"] for r in runs), default=1)]) * 1.5
    chart = Chart(c, (80, 70, 640, 390), levels, top, log=True, y_min=10.0)
    chart.axes("gold", [v for v in (10, 100, 1000, 10000, 100000) if v <= top])
    bar = 640 / len(levels) * 0.6
    for i, lv in enumerate(levels):
        if lv not in by_level:
            continue
        med = statistics.median(r["gold"] for r in by_level[lv])
        y = chart.y(med)
        c.rect(chart.x(i) - bar / 2, y, bar, chart.y(chart.y_min) - y, SERIES[2])
        c.text(chart.x(i), y - 9, f"{med:.0f}", 10, align=0.5)
    seen = {}
    for p in costs:
        seen.setdefault(p["cost"], []).append(p["what"])
    for k, (cost, names) in enumerate(sorted(seen.items())):
        y = chart.y(cost)
        c.line(80, y, 720, y, SERIES[(k + 3) % len(SERIES)], 1.5, dash=[6, 4])
        c.text(726, y, f"{cost}: {', '.join(names)}", 10, colour=SERIES[(k + 3) % len(SERIES)])
    return c.save(os.path.join(out, "gold_vs_cost.png"))


def career_gold(out, careers):
    c = Canvas(1080, 480)
    c.text(80, 26, "Simulated careers: gold over battles", 18, bold=True)
    c.text(80, 48, "one line per seed; a ring marks a map's first clear, a tick a purchase", 12)
    longest = max([len(k["battles"]) for k in careers] + [1])
    top = max([b["goldAfter"] for k in careers for b in k["battles"]] + [1000]) * 1.1
    x0, y0, w, h = 80, 70, 640, 360

    def px(n):
        return x0 + w * n / longest

    def py(v):
        return y0 + h * (1 - v / top)
    for v in linear_ticks(top):
        if v <= top:
            c.line(x0, py(v), x0 + w, py(v), GRID)
            c.text(x0 - 6, py(v), f"{v:g}", 11, align=1.0)
    for n in linear_ticks(longest, 8):
        if n <= longest:
            c.text(px(n), y0 + h + 14, f"{n:g}", 11, align=0.5)
    c.line(x0, y0 + h, x0 + w, y0 + h)
    c.line(x0, y0, x0, y0 + h)
    c.text(x0 + w / 2, y0 + h + 34, "battles", 12, align=0.5)
    c.text(x0 - 52, y0 + h / 2, "gold", 12, align=0.5, rotate=-math.pi / 2)
    items = []
    for k, career in enumerate(careers):
        colour = SERIES[k % len(SERIES)]
        cr = c.cr
        cr.set_source_rgb(*colour)
        cr.set_line_width(1.6)
        cr.move_to(px(0), py(500))
        for b in career["battles"]:
            cr.line_to(px(b["battle"]), py(b["goldAfter"]))
        cr.stroke()
        for b in career["battles"]:
            if b.get("bought"):
                c.line(px(b["battle"]), y0 + h, px(b["battle"]), y0 + h - 6, colour, 1.5)
        for m in career["summary"]["mapClears"]:
            b = career["battles"][m["battles"] - 1]
            cr.set_source_rgb(*colour)
            cr.arc(px(b["battle"]), py(b["goldAfter"]), 6, 0, 2 * math.pi)
            cr.stroke()
        s = career["summary"]
        clears = ", ".join(str(m["battles"]) for m in s["mapClears"]) or "none"
        items.append((f"seed {career['seed']}: maps cleared at battle {clears}", colour))
    legend(c, 730, 80, items)
    return c.save(os.path.join(out, "career_gold.png"))


def draw_all(out, levels, tanks, runs, careers, prices, pilot="skilled", difficulty="normal"):
    pictures = [heat_map(out, levels, tanks, runs, pilot, difficulty), battle_times(out, levels, tanks, runs),
                gold_against_costs(out, levels, tanks, runs, prices)]
    if careers:
        pictures.append(career_gold(out, careers))
    return pictures
