#!/usr/bin/env python3
"""The frames of a new player's way into the first level as a window draws them: the start screen, the Play
button, the loading screen and the level's first seconds, each frame updated and drawn (`cookgame --frame-times`
with a script, in a window of SDL's off-screen video driver, so no display is needed). Prints, over several runs,
the median time of every frame that was longer than a 60 fps frame in any run, and the slowest frame after the
program's first one (the program's first frame opens the window and its renderer). Given several programs (builds
before and after a change), their runs alternate, so that the machine's load weighs on each alike.

    bench/window_frames.py build/app/cookgame [/tmp/cookgame_before ...] [--runs 5] [--renderer opengl|software]
"""
import argparse
import collections
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

from headless_level import TO_THE_LEVEL

LONG_FRAME = re.compile(rb"long frame (\d+): ([\d.]+) ms")
WINDOW = re.compile(rb"Window open: .*")

# The headless level benchmark's way to the level, then the level's first seconds.
SCRIPT = TO_THE_LEVEL + "seconds 3\n"


def run(program, work, n, renderer):
    """({frame: ms} of the frames over 16.7 ms, the window's line) of one run."""
    data_dir = os.path.join(work, f"run{n}")
    shutil.rmtree(data_dir, ignore_errors=True)
    os.makedirs(data_dir)
    script = os.path.join(work, "script.txt")
    with open(script, "w") as out:
        out.write(SCRIPT)
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    if renderer:
        env["SDL_RENDER_DRIVER"] = renderer
    result = subprocess.run([program, "--frame-times", "--data-dir", data_dir, "--script", script],
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env)
    if result.returncode != 0:
        sys.exit(f"{program} did not finish the script:\n{result.stderr.decode(errors='replace')[-2000:]}")
    window = WINDOW.search(result.stderr)
    return ({int(m.group(1)): float(m.group(2)) for m in LONG_FRAME.finditer(result.stderr)},
            window.group(0).decode() if window else "no window line")


def report(runs):
    print(runs[0][1])
    frames = sorted({frame for long, _ in runs for frame in long})
    # A frame that was not long in a run counts at the 16.7 ms it stayed under.
    times = collections.OrderedDict((f, [long.get(f, 16.7) for long, _ in runs]) for f in frames)
    for frame, values in times.items():
        print(f"frame {frame:4d}: median {statistics.median(values):6.1f} ms   max {max(values):6.1f} ms"
              f"   long in {sum(v > 16.7 for v in values)} of {len(values)} runs")
    slowest = [max([ms for f, ms in long.items() if f > 1] or [0]) for long, _ in runs]
    print(f"slowest after the first frame: median {statistics.median(slowest):.1f} ms, max {max(slowest):.1f} ms")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("programs", nargs="+", metavar="program")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--renderer", default="", help="SDL_RENDER_DRIVER for the window (SDL's choice by default)")
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="cookgame-window-")
    try:
        runs = {program: [] for program in args.programs}
        for n in range(args.runs):
            for program in args.programs:
                runs[program].append(run(program, work, n, args.renderer))
        for program, results in runs.items():
            if len(runs) > 1:
                print(f"== {program}")
            report(results)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
