#!/usr/bin/python3
"""Measures Linkfall's window build and three Debian puzzle games the same way under Xvfb.

Each program runs alone on a fresh Xvfb screen of 1080x1920x24, several times; the table gives the
medians. Per run: time to the first mapped window and to the first drawn picture, CPU at rest (nothing
animating), CPU a few seconds later (Linkfall's hint pulses then; the peers are still at rest), CPU while
playing one action a second at real board places, then resident memory and threads after the play.
CPU is the process's user + system ticks from /proc/<pid>/stat over each window, in % of one core.
"""

import argparse
import json
import os
import random
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import time
import zlib

import Xlib.error
from Xlib import X, display as xdisplay

SCREEN_W, SCREEN_H = 1080, 1920
TICKS = os.sysconf("SC_CLK_TCK")

# Linkfall's board on its 1080 x 1920 canvas (y up): the board area's centre and the grid.
CANVAS_W, CANVAS_H = 1080.0, 1920.0
BOARD_CENTRE = (540.0, 940.0)
BOARD_SIZE = (1000.0, 1200.0)
ROWS, COLUMNS = 7, 6


def log(text):
    print(text, file=sys.stderr, flush=True)


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime (fields 14 and 15)


def status_field(pid, name):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(name + ":"):
                return line.split()[1]
    return None


class Screen:
    """One Xvfb server with a connection that hears every top-level window being mapped."""

    def __init__(self):
        for number in range(77, 120):
            if not os.path.exists(f"/tmp/.X11-unix/X{number}") and not os.path.exists(f"/tmp/.X{number}-lock"):
                break
        self.name = f":{number}"
        self.server = subprocess.Popen(
            ["Xvfb", self.name, "-screen", "0", f"{SCREEN_W}x{SCREEN_H}x24", "-br", "-nolisten", "tcp"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 10
        while True:
            try:
                self.x = xdisplay.Display(self.name)
                break
            except Exception:
                if time.monotonic() > deadline:
                    raise RuntimeError("Xvfb did not start")
                time.sleep(0.05)
        self.root = self.x.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.x.sync()

    def close(self):
        self.x.close()
        self.server.terminate()
        self.server.wait()

    def drain(self):
        while self.x.pending_events():
            self.x.next_event()

    def wait_drawn(self, start, deadline):
        """(window, mapped at, drawn at) of the first top-level window that shows a picture; a window
        replaced before it was drawn (SDL makes its window again for GL) counts from the map of its
        successor"""
        window, mapped, box = None, None, None
        while time.monotonic() < deadline:
            while self.x.pending_events():
                event = self.x.next_event()
                if event.type == X.MapNotify:
                    try:
                        geometry = event.window.get_geometry()
                    except Xlib.error.XError:
                        continue  # gone again at once
                    if geometry.width >= 150 and geometry.height >= 150:
                        window, mapped, box = event.window, time.monotonic(), None
            if window is not None:
                try:
                    box = box or self.geometry(window)
                    if self.drawn(box):
                        return window, mapped, time.monotonic()
                except Xlib.error.XError:
                    window, box = None, None
            time.sleep(0.002)
        return None, None, None

    def geometry(self, window):
        g = window.get_geometry()
        position = window.translate_coords(self.root, 0, 0)
        return -position.x, -position.y, g.width, g.height

    def pixels(self, x, y, w, h):
        """RGB triples of a part of the screen, row by row"""
        x, y = max(0, x), max(0, y)
        w, h = min(w, SCREEN_W - x), min(h, SCREEN_H - y)
        image = self.root.get_image(x, y, w, h, X.ZPixmap, 0xFFFFFFFF)
        data = image.data
        return [(data[i + 2], data[i + 1], data[i]) for i in range(0, len(data), 4)]

    def drawn(self, box):
        """whether the window shows more than one colour along its middle row and column"""
        x, y, w, h = box
        row = self.pixels(x, y + h // 2, w, 1)
        column = self.pixels(x + w // 2, y, 1, h)
        return len(set(row + column)) > 1


def xdotool(display_name, *args):
    subprocess.run(["xdotool", *args], env=dict(os.environ, DISPLAY=display_name), check=False,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def write_png(path, width, height, pixels):
    """a half-size picture of the full-size screen pixels"""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixels[(y * 2) * width * 2 + x * 2])

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(bytes(rows), 6)) + chunk(b"IEND", b""))


# Actions: one a second, at places of each game's board.

class LinkfallPlayer:
    """Reads the ball colours off the screen and drags along the longest chain of one colour it finds."""

    def __init__(self, screen, box):
        self.screen, self.box = screen, box
        self.last = None  # the colours read at the action before

    def cell_point(self, row, column):
        x, y, w, h = self.box
        scale = min(w / CANVAS_W, h / CANVAS_H)
        ox, oy = (w - CANVAS_W * scale) / 2, (h - CANVAS_H * scale) / 2
        cell = min(BOARD_SIZE[0] / COLUMNS, BOARD_SIZE[1] / ROWS)
        cx = BOARD_CENTRE[0] + (column - (COLUMNS - 1) / 2) * cell
        cy = BOARD_CENTRE[1] + (row - (ROWS - 1) / 2) * cell
        return int(x + ox + cx * scale), int(y + h - (oy + cy * scale))

    def colours(self):
        x, y, w, h = self.box
        shot = self.screen.pixels(x, y, w, h)
        grid = {}
        for r in range(ROWS):
            for c in range(COLUMNS):
                px, py = self.cell_point(r, c)
                grid[(r, c)] = shot[(py - y) * w + (px - x)]
        return grid

    def longest_chain(self, grid):

        def same(a, b):
            return all(abs(p - q) <= 12 for p, q in zip(grid[a], grid[b]))

        best = []

        def walk(path):
            nonlocal best
            if len(path) > len(best):
                best = list(path)
            if len(best) >= 8:
                return
            r, c = path[-1]
            for dr, dc in ((0, 1), (1, 0), (0, -1), (-1, 0)):
                n = (r + dr, c + dc)
                if n in grid and n not in path and same(path[0], n):
                    path.append(n)
                    walk(path)
                    path.pop()

        for start in grid:
            walk([start])
        return best

    def act(self, display_name):
        grid = self.colours()
        unchanged, self.last = grid == self.last, grid
        chain = self.longest_chain(grid)
        if len(chain) < 2 or unchanged:
            # A popup covers the board (level complete: nothing moved since the last drag); Escape
            # closes it, as a player's tap on its button would.
            xdotool(display_name, "key", "Escape")
            self.last = None
            return
        args = []
        x, y = self.cell_point(*chain[0])
        args += ["mousemove", str(x), str(y), "mousedown", "1", "sleep", "0.03",
                 "mousemove", str(x + 12), str(y), "sleep", "0.03"]
        for cell in chain[1:]:
            x, y = self.cell_point(*cell)
            args += ["mousemove", str(x), str(y), "sleep", "0.03"]
        args += ["mouseup", "1"]
        xdotool(display_name, *args)


class ClickPlayer:
    """Clicks cells of a game's board (a part of its window, as fractions left, top, right, bottom);
    for swap games each action clicks a cell and its neighbour."""

    def __init__(self, box, columns, rows, board, pairs, seed):
        self.box, self.columns, self.rows, self.board, self.pairs = box, columns, rows, board, pairs
        self.random = random.Random(seed)

    def point(self, column, row):
        x, y, w, h = self.box
        left, top, right, bottom = self.board
        cw, ch = w * (right - left) / self.columns, h * (bottom - top) / self.rows
        return int(x + w * left + (column + 0.5) * cw), int(y + h * top + (row + 0.5) * ch)

    def act(self, display_name):
        column, row = self.random.randrange(self.columns), self.random.randrange(self.rows)
        x, y = self.point(column, row)
        args = ["mousemove", str(x), str(y), "click", "1"]
        if self.pairs:
            if column + 1 < self.columns:
                column += 1
            else:
                column -= 1
            x, y = self.point(column, row)
            args += ["sleep", "0.1", "mousemove", str(x), str(y), "click", "1"]
        xdotool(display_name, *args)


def linkfall_save(folder, window):
    # Past the first level, every early level's lesson seen and the daily bonus far ahead, so the board
    # is what shows (a lesson's moving hand would never let the game rest).
    with open(os.path.join(folder, "save.json"), "w") as f:
        json.dump({"completedLevelsCount": 1, "bombsCount": 15, "isMusicOn": True, "isSoundsOn": True,
                   "isNotificationsOn": True, "nextDailyBonusTicks": 3155378975999999999,
                   "completedTutorials": list(range(10))}, f)
    if window:
        # A size the player chose once, as the game remembers it.
        with open(os.path.join(folder, "prefs.json"), "w") as f:
            json.dump({"window_width": window[0], "window_height": window[1]}, f)


def programs(linkfall):
    quiet = {"NO_AT_BRIDGE": "1", "GTK_A11Y": "none"}
    return [
        {"name": "Linkfall", "command": [linkfall], "save": True,
         "start": (0.5, 0.5),  # the level's goal card: "Tap to play"
         # A sink that takes the sound in real time: the disk driver writes to /dev/null at the
         # playback rate (ALSA's null device never blocks, so SDL's audio thread would spin).
         "env": {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": "/dev/null"},
         "player": lambda screen, box, seed: LinkfallPlayer(screen, box)},
        {"name": "swell-foop", "command": ["/usr/games/swell-foop"], "env": quiet,
         "start": (0.49, 0.89),  # "Let's Play"
         "player": lambda screen, box, seed: ClickPlayer(box, 7, 5, (0.03, 0.16, 0.97, 0.99), False, seed)},
        {"name": "five-or-more", "command": ["/usr/games/five-or-more"], "env": quiet,
         "player": lambda screen, box, seed: ClickPlayer(box, 9, 9, (0.15, 0.12, 0.85, 0.95), False, seed)},
        {"name": "gweled", "command": ["/usr/games/gweled"], "env": quiet,
         "start": (0.15, 0.40),  # "Normal"
         "player": lambda screen, box, seed: ClickPlayer(box, 8, 8, (0.0, 0.06, 1.0, 0.93), True, seed)},
    ]


def run_once(program, options, seed):
    screen = Screen()
    home = tempfile.mkdtemp(prefix="peers-home-")
    env = dict(os.environ)
    env.update({"DISPLAY": screen.name, "HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config"),
                "XDG_DATA_HOME": os.path.join(home, ".local/share"),
                "XDG_CACHE_HOME": os.path.join(home, ".cache"),
                # No sound server runs: the GTK games' sound calls fail at once instead of spinning.
                "PULSE_SERVER": "unix:/nonexistent"})
    env.update(program["env"])
    # No sound card here: ALSA's null device for whoever opens ALSA (gweled aborts without a device).
    # It never blocks, so a program that writes sound in a loop would spin; gweled's sound is paced by
    # its main loop and shows no CPU at rest. Linkfall gets SDL's disk driver, which plays in real time.
    with open(os.path.join(home, ".asoundrc"), "w") as f:
        f.write("pcm.!default { type null }\n")
    command = list(program["command"])
    if program.get("save"):
        save = os.path.join(home, "save")
        os.makedirs(save)
        linkfall_save(save, options.linkfall_window)
        command += ["--save-dir", save]
    result = {}
    process = None
    try:
        screen.drain()
        start = time.monotonic()
        process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                   cwd=home)
        window, mapped, first = screen.wait_drawn(start, start + 20)
        if window is None:
            raise RuntimeError(f"{program['name']}: no window drawn within 20 s")
        result["mapped"] = (mapped - start) * 1000
        result["first"] = (first - start) * 1000
        pid = process.pid
        if "start" in program:
            # Past the welcome page (Linkfall: the level's goal card) into a game, so the board is what
            # rests and is played.
            time.sleep(0.2)
            x, y, w, h = screen.geometry(window)
            fx, fy = program["start"]
            xdotool(screen.name, "mousemove", str(int(x + fx * w)), str(int(y + fy * h)), "click", "1")

        def cpu_between(begin, end):
            time.sleep(max(0.0, first + begin - time.monotonic()))
            t0, c0 = time.monotonic(), cpu_ticks(pid)
            time.sleep(max(0.0, first + end - time.monotonic()))
            t1, c1 = time.monotonic(), cpu_ticks(pid)
            return (c1 - c0) / TICKS / (t1 - t0) * 100

        result["rest"] = cpu_between(options.rest_from, options.rest_to)
        result["hint"] = cpu_between(options.hint_from, options.hint_to)
        box = screen.geometry(window)
        player = program["player"](screen, box, seed)
        play_from = max(time.monotonic(), first + options.hint_to)
        t0, c0 = time.monotonic(), cpu_ticks(pid)
        for second in range(options.play):
            time.sleep(max(0.0, play_from + second - time.monotonic()))
            player.act(screen.name)
        time.sleep(max(0.0, play_from + options.play - time.monotonic()))
        t1, c1 = time.monotonic(), cpu_ticks(pid)
        result["play"] = (c1 - c0) / TICKS / (t1 - t0) * 100
        result["rss"] = int(status_field(pid, "VmRSS")) / 1024
        result["threads"] = int(status_field(pid, "Threads"))
        if options.screenshots:
            os.makedirs(options.screenshots, exist_ok=True)
            shot = os.path.join(options.screenshots, f"{program['name']}-{seed}.png")
            write_png(shot, SCREEN_W // 2, SCREEN_H // 2, screen.pixels(0, 0, SCREEN_W, SCREEN_H))
    finally:
        if process is not None and process.poll() is None:
            process.send_signal(signal.SIGTERM)
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        screen.close()
        shutil.rmtree(home, ignore_errors=True)
    return result


ROWS_OF_TABLE = [
    ("mapped", "window mapped, ms", "{:.0f}"),
    ("first", "first frame drawn, ms", "{:.0f}"),
    ("rss", "resident memory after {play} s of play, MB", "{:.1f}"),
    ("threads", "threads", "{:.0f}"),
    ("rest", "CPU at rest, nothing animating, % of a core", "{:.1f}"),
    ("hint", "CPU at rest, Linkfall's hint pulsing (peers at rest), % of a core", "{:.1f}"),
    ("play", "CPU playing one action a second, % of a core", "{:.1f}"),
]


def table(medians, names, options):
    lines = ["| figure | " + " | ".join(names) + " | Linkfall / best peer |",
             "|---|" + "---|" * (len(names) + 1)]
    for key, label, form in ROWS_OF_TABLE:
        cells = [form.format(medians[name][key]) for name in names]
        peers = [medians[name][key] for name in names if name != "Linkfall"]
        best = min(peers) if peers else None
        mine = medians.get("Linkfall", {}).get(key)
        if mine is None or best is None:
            ratio = "—"
        elif best <= 0.0:
            ratio = "— (best peer 0)"
        else:
            ratio = f"{mine / best:.2f}"
        lines.append(f"| {label.format(play=options.play)} | " + " | ".join(cells) + f" | {ratio} |")
    return "\n".join(lines)


def window_size(text):
    try:
        width, height = (int(part) for part in text.lower().split("x"))
    except ValueError:
        raise argparse.ArgumentTypeError(f"not a size like 540x960: {text!r}")
    if not (180 <= width <= SCREEN_W and 320 <= height <= SCREEN_H):
        raise argparse.ArgumentTypeError(f"a size from 180x320 to {SCREEN_W}x{SCREEN_H}: {text!r}")
    return width, height


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--linkfall", required=True, help="Linkfall's Release window build")
    parser.add_argument("--reps", type=int, default=5, help="runs of each program (default 5)")
    parser.add_argument("--play", type=int, default=60, help="seconds of play, one action each (default 60)")
    parser.add_argument("--rest-from", type=float, default=1.0, help="rest window, s after the first frame")
    parser.add_argument("--rest-to", type=float, default=4.5)
    parser.add_argument("--hint-from", type=float, default=6.5, help="hint window, s after the first frame")
    parser.add_argument("--hint-to", type=float, default=11.5)
    parser.add_argument("--only", action="append", help="measure only these programs (repeatable)")
    parser.add_argument("--linkfall-window", type=window_size,
                        help="Linkfall in a window of this size (WxH) that the player chose, instead of one "
                        "filling the screen; the peers open at their own sizes either way")
    parser.add_argument("--screenshots", help="save a picture of each run's screen after the play here")
    parser.add_argument("--json", help="also write every run's figures to this file")
    parser.add_argument("--out", help="write the markdown table to this file too")
    options = parser.parse_args()

    chosen = [p for p in programs(os.path.abspath(options.linkfall)) if not options.only or p["name"] in options.only]
    runs = {p["name"]: [] for p in chosen}
    # Interleaved, so a slow spell of the machine falls on every program alike.
    for rep in range(options.reps):
        for program in chosen:
            log(f"{program['name']}: run {rep + 1} of {options.reps}")
            figures = run_once(program, options, seed=rep)
            log("  " + ", ".join(f"{k} {v:.1f}" for k, v in figures.items()))
            runs[program["name"]].append(figures)
    names = [p["name"] for p in chosen]
    medians = {name: {key: statistics.median(r[key] for r in runs[name]) for key, _, _ in ROWS_OF_TABLE}
               for name in names}
    text = table(medians, names, options)
    stamp = time.strftime("%Y-%m-%d %H:%M UTC", time.gmtime())
    load = os.getloadavg()
    header = (f"Medians of {options.reps} runs each, {stamp}, Xvfb {SCREEN_W}x{SCREEN_H}x24, "
              f"{os.cpu_count()} cores, load average {load[0]:.0f} / {load[1]:.0f} / {load[2]:.0f} at the end "
              f"(times in ms are only comparable within one run); Linkfall's window "
              + (f"{options.linkfall_window[0]}x{options.linkfall_window[1]}, as a player chose it"
                 if options.linkfall_window else "filling the screen") + ", the peers' at their own sizes.\n\n")
    print(header + text)
    if options.out:
        with open(options.out, "w") as f:
            f.write(header + text + "\n")
    if options.json:
        with open(options.json, "w") as f:
            json.dump(runs, f, indent=1)


if __name__ == "__main__":
    main()
