#!/usr/bin/env python3
"""Records and checks scripted level runs by playing the game headless.

The committed runs under tests/levels/ are frame-exact input scripts. Writing one by hand is slow, so
this tool writes them in a closed loop: it replays the script so far headless with --trace, reads where
the hero stands, chooses the next short chunk of input toward the next waypoint (run, double-jump where
the way rises or the hero stops gaining ground, drop through a plank, wait for a platform, swing at a
cage), and repeats until the cage's key is saved or the level's end panel shows.

Commands (EXE is the game, e.g. build/release/app/emberblade; LEVEL is 1..10):

  record EXE LEVEL OUT [--cage K=PATH]... --finish PATH   a run that breaks the cages in order, then
                                                        finishes (no --cage: a straight finish run);
                                                        on failure the script so far is OUT.partial
  climb EXE LEVEL OUT --top Y --finish X                a zig-zag climb between landings, then a walk
  rhythm EXE LEVEL OUT                                  search for one run-and-double-jump rhythm that
                                                        finishes (for plain dash levels)
  shortest EXE LEVEL SCRIPT [--write]                   fewest frames after which SCRIPT has finished;
                                                        --write puts it in the "# frames: N" line
  check EXE LEVEL SCRIPT                                play SCRIPT for its "# frames: N" and say what
                                                        happened (panels, cage keys, coins, health)

A PATH is waypoints joined by '/', the last one the goal: each is "X,Y" in world units (1 tile = 1
unit, y up, as --trace prints) or the name of a place in the level: a scene object by its path
("Cages.2", "Finish") or an object of the map ("HintDropThrough"), optionally followed by ",FLAGS":
  w    walk to it without jumping (narrow ledges, under low ceilings)
  d    walk to it, stop, press down to drop through the plank below
  hN   on arrival stand still N frames (ride a platform, let a monster come)
  pNoM on arrival stand still until the frame count is M modulo N (a moving platform's or a trap's
       rhythm: a platform of period N frames that is at its near end at frame M)
  s    swing the sword while going there (props, monsters in the way)
  j    jump once on arrival (a single hop onto a platform)
  x    double-jump there without stopping (over a monster); Y is not looked at
Example: record build/release/app/emberblade 2 /tmp/l2.script --cage 2=21,0,d/Cages.2
         --cage 1=Cages.1 --cage 3=96,3/Cages.3 --finish Finish

Runs always start from a fresh save in a temporary folder, with --seed 1, as the tests play them.
"""

import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

FPS = 60
END_PANELS = {"LevelCompletePanel", "ToBeContinuedPanel"}


class Game:
    """One level of the game, played headless from a fresh save each time."""

    def __init__(self, exe, level):
        if not os.path.isfile(exe) or not os.access(exe, os.X_OK):
            sys.exit("record: %s is not an executable (build the release preset first)" % exe)
        if not 1 <= level <= 10:
            sys.exit("record: the level is 1..10, got %d" % level)
        self.exe = exe
        self.level = level
        self.scene = level + 2
        self.tmp = tempfile.TemporaryDirectory(prefix="eb-record-")
        self.runs = 0

    def play(self, lines, frames, trace=False):
        """Plays `lines` (script lines) for `frames` frames; returns (report, trace lines or None)."""
        self.runs += 1
        d = self.tmp.name
        script = os.path.join(d, "run.script")
        prefs = os.path.join(d, "prefs.json")
        tr = os.path.join(d, "trace.jsonl")
        # The save keeps a backup beside it, which a missing save is restored from: clear both, so
        # every run starts from a fresh save.
        for f in os.listdir(d):
            if f.startswith("prefs.json") or f == "trace.jsonl":
                os.remove(os.path.join(d, f))
        with open(script, "w") as out:
            out.write("\n".join(sort_lines(lines)) + "\n")
        args = [self.exe, "--headless", "--scene", str(self.scene), "--prefs", prefs, "--script", script,
                "--frames", str(frames), "--seed", "1", "--report"]
        if trace:
            args += ["--trace", tr]
        r = subprocess.run(args, capture_output=True, text=True)
        if r.returncode != 0:
            sys.exit("record: the game failed (exit %d): %s" % (r.returncode, r.stderr.strip()[-2000:]))
        report = json.loads(r.stdout[r.stdout.index("{"):])
        lines_out = None
        if trace:
            with open(tr) as f:
                lines_out = [json.loads(x) for x in f if x.strip()]
        return report, lines_out

    def hero(self, lines, frame):
        """Where the hero is after `frame` frames of `lines`: the last trace line."""
        _, t = self.play(lines, max(frame, 1), trace=True)
        return t[-1]

    def map_objects(self):
        """Named places of the level at world positions (units, y up): the map's objects by name, and
        the scene's objects by path ("Cages.2", "Finish")."""
        root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
        with open(os.path.join(root, "scenes", "Level%d.json" % self.level)) as f:
            scene = json.load(f)
        objs = {}
        offset = (0.0, 0.0)

        def walk(items, prefix, base):
            nonlocal offset
            for o in items:
                pos = o.get("position", [0, 0])
                at = (base[0] + pos[0], base[1] + pos[1])
                name = prefix + o.get("name", o.get("prefab", ""))
                if "map" in o:
                    offset = at
                objs[name] = at
                walk(o.get("children", []), name + ".", at)

        walk(scene["objects"], "", (0.0, 0.0))
        with open(os.path.join(root, "maps", "level%d.tmj" % self.level)) as f:
            m = json.load(f)
        ppu = m["tilewidth"]
        for p in m.get("properties", []):
            if p["name"] == "pixelsPerUnit":
                ppu = p["value"]
        height = m["height"] * m["tileheight"] / ppu
        for layer in m["layers"]:
            for o in layer.get("objects", []):
                objs.setdefault(o["name"], (offset[0] + o["x"] / ppu, offset[1] + height - o["y"] / ppu))
        return objs


def sort_lines(lines):
    # Stable by frame: lines of one frame keep the order they were written in.
    return sorted(lines, key=lambda l: int(l.split()[0]))


def ended(report):
    return bool(END_PANELS & set(report.get("activePanels", [])))


def tap(verb, frame, length=3):
    return ["%d press %s" % (frame, verb), "%d release %s" % (frame + length, verb)]


def double_jump(frame):
    # The second press near the first jump's apex gives the full double-jump height.
    return tap("Jump", frame + 1) + tap("Jump", frame + 19)


class Waypoint:
    def __init__(self, x, y, flags):
        self.x, self.y = x, y
        self.walk = "w" in flags
        self.drop = "d" in flags
        self.swing = "s" in flags
        self.hop = "j" in flags
        self.leap = "x" in flags
        m = re.search(r"h(\d+)", flags)
        self.hold = int(m.group(1)) if m else 0
        m = re.search(r"p(\d+)(?:o(\d+))?", flags)
        self.period, self.phase = (int(m.group(1)), int(m.group(2) or 0)) if m else (0, 0)

    def precise(self):
        # Stones where something happens must be reached on the spot, not just passed by.
        return self.walk or self.drop or self.hold > 0 or self.hop or self.period > 0

    def __repr__(self):
        return "(%.1f, %.1f)" % (self.x, self.y)


def parse_path(text, objects):
    points = []
    for part in text.split("/"):
        bits = part.split(",")
        try:
            x, y = float(bits[0]), float(bits[1])
            flags = bits[2] if len(bits) > 2 else ""
        except (ValueError, IndexError):
            if bits[0] not in objects:
                sys.exit("record: \"%s\" is neither X,Y nor an object of the map" % bits[0])
            x, y = objects[bits[0]]
            flags = bits[1] if len(bits) > 1 else ""
        points.append(Waypoint(x, y, flags))
    return points


def write_script(path, lines, frames, notes):
    with open(path, "w") as out:
        for n in notes:
            out.write("# %s\n" % n)
        out.write("# frames: %d\n" % frames)
        out.write("\n".join(sort_lines(lines)) + "\n")


def record(game, out, cages, finish, chunk, limit, swing_all, notes, prefix=None):
    """Steers toward each cage in turn and swings beside it, then goes to the finish."""
    objects = game.map_objects()
    legs = [(k, parse_path(p, objects)) for k, p in cages] + [(None, parse_path(finish, objects))]
    lines = ["0 axis Horizontal=0"]
    frame = 1
    if prefix:
        # A hand-written opening (a tricky jump the loop does not find): carry on after its last line.
        _, lines, frames = read_script(prefix)
        frame = max([frames or 0] + [int(l.split()[0]) + 1 for l in lines])
    last_target = None

    def fail(message):
        # Keep what was recorded so far: replaying it with --trace or a screenshot shows what went wrong.
        write_script(out + ".partial", lines, frame, notes)
        sys.exit("record: %s (the script so far is in %s.partial)" % (message, out))

    for key, path in legs:
        save_key = "Level%d,%s" % (game.level, key) if key else None
        stones, goal = path[:-1], path[-1]
        stall, lastx, near, best, since = 0, None, 0, 1e9, 0
        while True:
            if frame > limit:
                fail("no result by frame %d (raise --limit?)" % limit)
            report, trace = game.play(lines, frame, trace=True)
            if save_key is None and ended(report):
                print("finished by frame %d" % frame)
                break
            if save_key and report.get("prefs_changed", {}).get(save_key) == 1:
                print("cage %s broken by frame %d" % (key, frame))
                break
            if "RevivePanel" in report.get("activePanels", []):
                fail("the hero died by frame %d; change the path or the level" % frame)
            p = trace[-1]
            x, y = p["x"], p["y"]
            if x is None:
                fail("no hero in the scene at frame %d" % frame)
            if os.environ.get("RECORD_DEBUG"):
                print(frame, round(x, 2), round(y, 2), p.get("grounded"), p.get("Helthval"), stones[:1])
            if stones and stones[0].leap and abs(stones[0].x - x) < 1.6:
                # Leap over whatever stands there (a monster) without breaking stride.
                s = stones.pop(0)
                d = 1 if (stones[0].x if stones else goal.x) > x else -1
                lines.append("%d axis Horizontal=%d" % (frame, d))
                lines += double_jump(frame)
                frame += 45
                stall, lastx, near, best, since = 0, None, 0, 1e9, 0
                continue
            if stones and arrive(stones, x, y):
                s = stones.pop(0)
                lines.append("%d axis Horizontal=0" % frame)
                if s.drop:
                    lines += tap("down", frame + 20, 40)
                    frame += 80
                frame += s.hold
                if s.period:
                    frame += (s.phase - frame) % s.period
                if s.hop:
                    lines += tap("Jump", frame + 1)
                    frame += 30
                frame += 1
                stall, lastx, near, best, since = 0, None, 0, 1e9, 0
                continue
            target = stones[0] if stones else goal
            precise = target.precise() or (save_key and not stones)
            swing = swing_all or target.swing
            dx = target.x - x
            if target is not last_target:
                last_target, best, since = target, 1e9, 0
            if save_key and not stones and abs(dx) < 1.4 and abs(goal.y - y) < 1.2:
                # Face the cage and swing.
                face = 1 if dx > 0 else -1
                lines += ["%d axis Horizontal=%d" % (frame, face), "%d axis Horizontal=0" % (frame + 2)]
                for i in range(4):
                    lines += tap("Fire1", frame + 4 + i * 22, 4)
                frame += 4 + 4 * 22
                continue
            d = 1 if dx > 0 else -1
            lines.append("%d axis Horizontal=%d" % (frame, d))
            if swing:
                lines += tap("Fire1", frame + 8)
            if lastx is not None and abs(x - lastx) < 0.5:
                stall += 1
            else:
                stall = 0
            lastx = x
            dist = abs(dx) + abs(target.y - y)
            if dist < best - 0.3:
                best, since = dist, 0
            else:
                since += 1
            if stall > 12 or since > 16:
                fail("stuck on the way to %s at %.1f, %.1f (frame %d)"
                         % ("cage " + key if key else "the finish", x, y, frame))
            if stall >= 3 and stall % 3 == 0 and not target.walk:
                # Wedged against a corner: back off a little, then go again with a double jump.
                lines[-1] = "%d axis Horizontal=%d" % (frame, -d)
                lines.append("%d axis Horizontal=%d" % (frame + 12, d))
                lines += tap("Jump", frame + 14) + tap("Jump", frame + 32)
                frame += 50
            elif precise and abs(dx) < 4 and abs(target.y - y) < 1.2:
                # Close on its own level: run just long enough (6 units a second) to stop on the spot,
                # or a sword's length short of a cage.
                stall, near = 0, near + 1
                if near > 30:
                    fail("cannot stop at %.1f, %.1f (the hero is at %.1f, %.1f)"
                             % (target.x, target.y, x, y))
                reach = abs(dx) - (0.8 if target is goal and save_key else 0.0)
                run = max(2, min(chunk, int(reach * 10) - 2))
                lines.append("%d axis Horizontal=0" % (frame + run))
                frame += run + 6
            elif target.walk:
                frame += chunk // 2
            elif target.y - y > 0.5 or stall:
                lines += double_jump(frame)
                frame += 45
            else:
                frame += chunk
    end = frame + FPS
    lines.append("%d axis Horizontal=0" % frame)
    report, _ = game.play(lines, end)
    cages_saved = {k: v for k, v in report.get("prefs_changed", {}).items() if k.startswith("Level")}
    if not ended(report):
        fail("the end panel is gone again by frame %d" % end)
    write_script(out, lines, end, notes)
    print("wrote %s: %d frames (%.1f s), %s, %d runs" % (out, end, end / FPS, cages_saved, game.runs))


def arrive(stones, x, y):
    """Drops the stones the hero has climbed past; true when it stands at the next one."""
    while stones:
        s = stones[0]
        if s.leap:
            return False
        if not s.precise() and y > s.y + 1.0 and abs(s.x - x) < 3.0:
            stones.pop(0)
            continue
        if s.precise():
            # A walk stone on a spring is passed in the air, launched over it.
            return abs(s.x - x) < 0.4 and (abs(s.y - y) < 1.2 or (s.walk and y > s.y))
        # Half a chunk of running either side, so a look always falls inside.
        return abs(s.x - x) < 1.6 and abs(s.y - y) < 0.6
    return False


def climb(game, out, top, finish_x, step, notes):
    """Zig-zags up landings `step` units apart, turning at each landing or where the hero stalls."""
    lines, frame, d, landing, best, stuck = [], 0, 1, step, -1e9, 0
    last = None
    while frame < 20000:
        lines.append("%d axis Horizontal=%d" % (frame, d))
        lines += double_jump(frame + 1)
        frame += 45
        last = game.hero(lines, frame)
        if last["y"] is None or last.get("scene") != game.scene:
            sys.exit("record: the hero left the level at frame %d" % frame)
        y = last["y"]
        if y > best + 0.5:
            best, stuck = y, 0
        else:
            stuck += 1
        if last["grounded"] and y >= top - 0.1:
            print("top at frame %d, x %.1f" % (frame, last["x"]))
            break
        if last["grounded"] and y >= landing - 0.1:
            d, landing = -d, landing + step
            print("landing %.0f at frame %d, x %.1f" % (landing - step, frame, last["x"]))
        elif stuck >= 6:
            d, stuck = -d, 0
    else:
        sys.exit("record: the top was not reached in 20000 frames")
    lines.append("%d axis Horizontal=%d" % (frame, 1 if finish_x > last["x"] else -1))
    for extra in range(60, 1200, 60):
        report, _ = game.play(lines, frame + extra)
        if ended(report):
            write_script(out, lines, frame + extra, notes)
            print("wrote %s: %d frames (%.1f s)" % (out, frame + extra, (frame + extra) / FPS))
            return
    sys.exit("record: at the top but no end panel within 20 s of walking")


def rhythm(game, out, notes):
    for period in (45, 40, 50, 36, 55):
        for off in range(0, period, 3):
            for gap in (18, 14, 22):
                lines = ["0 axis Horizontal=1"]
                for f in range(off + 5, 14400, period):
                    lines += tap("Jump", f) + tap("Jump", f + gap)
                report, _ = game.play(lines, 14400)
                if ended(report):
                    lines = [l for l in lines if int(l.split()[0]) <= 14400]
                    write_script(out, lines, 14400, notes + ["Hold right; jump every %d frames from frame %d, "
                                                             "the second press %d frames after the first."
                                                             % (period, off + 5, gap)])
                    print("found period %d offset %d gap %d; run `shortest --write` next" % (period, off, gap))
                    return
    sys.exit("record: no rhythm finishes the level")


def read_script(path):
    with open(path) as f:
        text = f.read()
    body = [l for l in text.splitlines() if l.strip() and not l.startswith("#")]
    m = re.search(r"^# frames: (\d+)$", text, re.M)
    return text, body, int(m.group(1)) if m else None


def shortest(game, path, write):
    text, body, frames = read_script(path)
    hi = frames or 20000
    report, _ = game.play(body, hi)
    if not ended(report):
        sys.exit("record: %s has not finished by frame %d" % (path, hi))
    lo = 1
    while lo < hi:
        mid = (lo + hi) // 2
        if ended(game.play(body, mid)[0]):
            hi = mid
        else:
            lo = mid + 1
    # A few frames more than the least, so the panel has settled when the test reads it.
    frames = lo + 5
    print("level %d: finished after %d frames (%.1f s)" % (game.level, lo, lo / FPS))
    if write:
        if re.search(r"^# frames: \d+$", text, re.M):
            text = re.sub(r"^# frames: \d+$", "# frames: %d" % frames, text, count=1, flags=re.M)
        else:
            text = "# frames: %d\n" % frames + text
        body = [l for l in text.splitlines() if l.startswith("#") or not l.strip() or int(l.split()[0]) <= frames]
        with open(path, "w") as f:
            f.write("\n".join(body) + "\n")
        print("wrote # frames: %d in %s" % (frames, path))


def check(game, path):
    _, body, frames = read_script(path)
    if frames is None:
        sys.exit("record: %s has no \"# frames: N\" line" % path)
    report, _ = game.play(body, frames)
    saved = {k: v for k, v in report.get("prefs_changed", {}).items() if k.startswith(("Level", "isLevel"))}
    print(json.dumps({"frames": frames, "seconds": round(frames / FPS, 1), "scene": report["scene"],
                      "activePanels": report["activePanels"], "saved": saved, "coins": report.get("ScoreText"),
                      "health": report.get("Helthval"), "player": report.get("player")}))
    if not ended(report):
        sys.exit(1)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                 formatter_class=argparse.RawDescriptionHelpFormatter, epilog=__doc__)
    sub = ap.add_subparsers(dest="command", required=True)

    def common(p, out=True):
        p.add_argument("exe")
        p.add_argument("level", type=int)
        p.add_argument("out" if out else "script")

    p = sub.add_parser("record")
    common(p)
    p.add_argument("--cage", action="append", default=[], metavar="K=PATH")
    p.add_argument("--finish", required=True, metavar="PATH")
    p.add_argument("--chunk", type=int, default=30, help="frames of running between looks (30)")
    p.add_argument("--limit", type=int, default=20000, help="give up after this many frames")
    p.add_argument("--swing", action="store_true", help="swing the sword all the way")
    p.add_argument("--note", action="append", default=[], help="a comment line for the script's head")
    p.add_argument("--prefix", metavar="FILE", help="a hand-written opening to carry on from (its lines "
                   "are kept; the loop starts at its \"# frames: N\" or after its last line)")
    p = sub.add_parser("climb")
    common(p)
    p.add_argument("--top", type=float, required=True)
    p.add_argument("--finish", type=float, required=True, metavar="X")
    p.add_argument("--step", type=float, default=8.0, help="height between landings (8)")
    p.add_argument("--note", action="append", default=[])
    p = sub.add_parser("rhythm")
    common(p)
    p.add_argument("--note", action="append", default=[])
    p = sub.add_parser("shortest")
    common(p, out=False)
    p.add_argument("--write", action="store_true")
    p = sub.add_parser("check")
    common(p, out=False)
    a = ap.parse_args()

    game = Game(a.exe, a.level)
    if a.command == "record":
        cages = []
        for c in a.cage:
            if "=" not in c:
                ap.error("--cage wants K=PATH, got %r" % c)
            cages.append(tuple(c.split("=", 1)))
        record(game, a.out, cages, a.finish, a.chunk, a.limit, a.swing, a.note, a.prefix)
    elif a.command == "climb":
        climb(game, a.out, a.top, a.finish, a.step, a.note)
    elif a.command == "rhythm":
        rhythm(game, a.out, a.note)
    elif a.command == "shortest":
        shortest(game, a.script, a.write)
    else:
        check(game, a.script)


if __name__ == "__main__":
    main()
