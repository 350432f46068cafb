"""The desktop figures, each measured against its floor in the same run (used by bench/report).

On a shared machine a frame's wall time follows whatever else runs, so every desktop figure is
taken beside a floor: a bare SDL2 + OpenGL window (bench/floor_window) on the same renderer, the
same thread count and the same 1280×720, run just before it, round after round. A figure is the
median over the rounds of the game's value, of the floor's, and of their ratio in each round.
Only the Python standard library is used."""

import json
import os
import statistics
import subprocess
import tempfile
import time

# The software renderer's threads, fixed for the game and the floors alike.
RENDER_THREADS = "8"
FLOOR_SECONDS = 4.0
QUALITIES = {0: "Low", 1: "Good", 2: "High"}
STARTS_PER_ROUND = 3


_display = {}


def start_display():
    """A virtual X server of its own on a free display number, 1280×720. (SDL's offscreen
    driver is no floor: its swap shows nothing, so the renderer skips most of the work.)"""
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x720x24",
                               "-nolisten", "tcp"], pass_fds=[write], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as f:
        number = f.readline().strip()
    if not number:
        server.kill()
        raise RuntimeError("Xvfb did not start")
    _display["name"] = ":" + number
    return server


def window_env():
    """The same windows for the game and the floors: on the virtual X server, with no sound
    and a fixed number of renderer threads."""
    env = dict(os.environ)
    env.pop("WAYLAND_DISPLAY", None)
    env.pop("SDL_VIDEODRIVER", None)
    env["DISPLAY"] = _display["name"]
    env["SDL_AUDIODRIVER"] = "dummy"
    env["LP_NUM_THREADS"] = RENDER_THREADS
    return env


def floor_frames(build_dir, mode):
    """CPU and wall ms per frame of the floor window (mode "clear" or "triangle")."""
    out = subprocess.run([os.path.join(build_dir, "bench", "floor_window"), mode,
                          str(FLOOR_SECONDS)], env=window_env(), capture_output=True, text=True,
                         timeout=120)
    if out.returncode != 0:
        raise RuntimeError("floor_window %s: %s" % (mode, out.stderr.strip()))
    words = out.stdout.split()
    values = dict(zip(words[0::2], words[1::2]))
    return float(values["cpu_ms"]), float(values["wall_ms"])


def benchmark_entries(build_dir, pattern, env):
    """Runs bench_desktop's benchmarks matching `pattern` once; returns name → entry."""
    with tempfile.NamedTemporaryFile(suffix=".json", delete=False) as f:
        path = f.name
    try:
        result = subprocess.run([os.path.join(build_dir, "bench", "bench_desktop"),
                                 "--benchmark_filter=" + pattern, "--benchmark_out=" + path,
                                 "--benchmark_out_format=json"], env=env, cwd=build_dir,
                                stdout=subprocess.DEVNULL, timeout=900)
        with open(path) as f:
            data = json.load(f)
    except (OSError, ValueError, subprocess.TimeoutExpired) as e:
        raise RuntimeError("bench_desktop %s: %s" % (pattern, e))
    finally:
        os.unlink(path)
    entries = {e.get("run_name", e["name"]): e for e in data.get("benchmarks", [])}
    for name, e in entries.items():
        if e.get("error_occurred"):
            raise RuntimeError("bench_desktop %s: %s" % (name, e.get("error_message")))
    if result.returncode != 0 or not entries:
        raise RuntimeError("bench_desktop %s: exit status %d" % (pattern, result.returncode))
    return entries


def game_frames(build_dir, quality):
    """CPU and wall ms per frame of the game driving into the town on one quality."""
    entries = benchmark_entries(build_dir, "^BM_DesktopFrameDriving/%d/" % quality, window_env())
    e = next(iter(entries.values()))
    return e["cpu_ms"], e["mean_ms"]


def exec_to_line(cmd, marker, env):
    """Milliseconds from exec to the first output line holding `marker`; the program is then
    stopped (the game would go on showing its menu)."""
    t0 = time.monotonic()
    p = subprocess.Popen(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                         text=True)
    try:
        for line in p.stdout:
            if marker in line:
                return (time.monotonic() - t0) * 1000.0
        raise RuntimeError("%s ended without a first frame" % os.path.basename(cmd[0]))
    finally:
        p.terminate()
        try:
            p.wait(timeout=20)
        except subprocess.TimeoutExpired:
            p.kill()
            p.wait()


def floor_start(build_dir):
    return exec_to_line([os.path.join(build_dir, "bench", "floor_window"), "start"],
                        "first-frame", window_env())


def game_start(build_dir, script):
    """The game itself, on a fresh data folder: its script runs from the frame after the first
    menu frame, and its first line (the store's dump) marks that frame as shown."""
    with tempfile.TemporaryDirectory(prefix="hr_start_") as data:
        return exec_to_line([os.path.join(build_dir, "src", "haulroad"), "--data-dir", data,
                             "--windowed", "1280x720", "--script", script], " = ", window_env())


def fragments_per_pixel(build_dir, quality):
    """Shaded fragments per screen pixel and the share that passes the depth test, from the
    software renderer's own counters while the game drives into the town."""
    with tempfile.TemporaryDirectory(prefix="hr_hud_") as dump:
        env = window_env()
        env.update(GALLIUM_HUD="ps-invocations,samples-passed", GALLIUM_HUD_VISIBLE="false",
                   GALLIUM_HUD_PERIOD="1", GALLIUM_HUD_DUMP_DIR=dump)
        benchmark_entries(build_dir, "^BM_DesktopFrameDriving/%d/" % quality, env)

        def per_frame(name):
            # the counters' files are named with underscores; each line is one period's mean
            # per frame
            path = os.path.join(dump, name.replace("-", "_"))
            if not os.path.exists(path):
                raise RuntimeError("the renderer wrote no '%s' counter" % name)
            with open(path) as f:
                return [float(l.split()[-1]) for l in f if l.strip()]

        shaded, passed = per_frame("ps-invocations"), per_frame("samples-passed")
    # the last seconds are the timed drive; the first the menu and the loading
    n = min(len(shaded), len(passed), 5)
    pixels = 1280 * 720
    per_pixel = [s / pixels for s in shaded[-n:]]
    kept = [p / s for s, p in zip(shaded[-n:], passed[-n:]) if s > 0]
    return statistics.median(per_pixel), statistics.median(kept)


class Paired:
    """One figure beside its floor, round after round."""

    def __init__(self, figure, unit):
        self.figure, self.unit = figure, unit
        self.values, self.floors, self.walls, self.floor_walls = [], [], [], []

    def add(self, value, floor, wall=None, floor_wall=None):
        self.values.append(value)
        self.floors.append(floor)
        if wall is not None:
            self.walls.append(wall)
            self.floor_walls.append(floor_wall)

    def summary(self):
        med = statistics.median
        ratios = [v / f for v, f in zip(self.values, self.floors) if f > 0]
        return {"figure": self.figure, "value": med(self.values), "floor": med(self.floors),
                "ratio": med(ratios),
                "wall": med(self.walls) if self.walls else None,
                "floor_wall": med(self.floor_walls) if self.floor_walls else None,
                "rounds": len(self.values)}


def measure(build_dir, rounds, log=print):
    """Every desktop figure: returns (figures by key, still pictures, fragments, problems)."""
    build_dir = os.path.abspath(build_dir)
    figures = {"clear": Paired("Clear and swap (the bare window)", "ms CPU")}
    for q, name in QUALITIES.items():
        figures["frame%d" % q] = Paired("CPU per frame over the floor, quality " + name,
                                        "ms CPU")
    figures["start"] = Paired("Start to first menu frame over the floor", "ms")
    still, problems = {}, []
    try:
        server = start_display()
    except (OSError, RuntimeError) as e:
        return {}, {}, None, ["no virtual X server for the desktop's figures: %s" % e]
    script = tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False)
    script.write("dump-store\n")
    script.close()
    try:
        for r in range(rounds):
            log("desktop round %d of %d" % (r + 1, rounds))
            cpu, wall = floor_frames(build_dir, "clear")
            figures["clear"].add(cpu, cpu, wall, wall)
            for q in QUALITIES:
                floor_cpu, floor_wall = floor_frames(build_dir, "triangle")
                cpu, wall = game_frames(build_dir, q)
                figures["frame%d" % q].add(cpu, floor_cpu, wall, floor_wall)
            for _ in range(STARTS_PER_ROUND):
                floor = floor_start(build_dir)
                figures["start"].add(game_start(build_dir, script.name), floor)
            for name, e in benchmark_entries(build_dir, "^BM_DesktopStill", window_env()).items():
                still.setdefault(name, []).append(e["cores"])
        fragments = fragments_per_pixel(build_dir, 1)
    except RuntimeError as e:
        problems.append(str(e))
        fragments = None
    finally:
        os.unlink(script.name)
        server.terminate()
        server.wait()
    done = {k: p.summary() for k, p in figures.items() if p.values}
    return done, {k: statistics.median(v) for k, v in still.items()}, fragments, problems
