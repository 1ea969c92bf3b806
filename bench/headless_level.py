#!/usr/bin/env python3
"""Frames a second of a scripted headless level, through the script driver as `cookgame --script` runs it: a new
player presses Play and the kitchen's bot plays the first level to its win. The level's frames and time are those
of the whole script less those of the same script stopped at the level's start (runs are the same every time),
the medians of several runs of each; beside them the frames longer than a 60 fps frame once the level has started
(a stall: the first frame of the level above all), the slowest frame, and the session's peak resident memory.

    bench/headless_level.py build/app/cookgame [--runs 7]
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

FINISHED = re.compile(rb"script finished: \d+ commands in (\d+) frames")
LONG_FRAME = re.compile(rb"long frame (\d+): ([\d.]+) ms")
SLOWEST = re.compile(rb"slowest frame: ([\d.]+) ms \(frame (\d+)\)")

TO_THE_LEVEL = """until "init_flow::ui_ready" 15
seconds 1
tap Canvas/PlayButton
until "ftue::load_first_level_success" 20
"""
THE_LEVEL = """autoplay on
until "Level won: DonutCafe.Level1.D1" 240
"""


def run(program, work, name, script):
    """(frames, seconds, peak resident MiB, long frames [(frame, ms)], slowest ms) of one run of the script."""
    data_dir = os.path.join(work, name)
    script_file = os.path.join(work, name + ".txt")
    with open(script_file, "w") as out:
        out.write(script)
    start = time.monotonic()
    process = subprocess.Popen([program, "--headless", "--frame-times", "--data-dir", data_dir, "--script", script_file],
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    frames = None
    long_frames = []
    slowest = 0.0
    for line in process.stderr:
        if match := FINISHED.search(line):
            frames = int(match.group(1))
        elif match := LONG_FRAME.search(line):
            long_frames.append((int(match.group(1)), float(match.group(2))))
        elif match := SLOWEST.search(line):
            slowest = float(match.group(1))
    _, status, usage = os.wait4(process.pid, 0)
    seconds = time.monotonic() - start
    shutil.rmtree(data_dir, ignore_errors=True)
    if frames is None or os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{program} did not finish the script {name}")
    return frames, seconds, usage.ru_maxrss / 1024, long_frames, slowest


def report(name, values, unit):
    print(f"{name:<14} median {statistics.median(values):10.1f} {unit}   min {min(values):10.1f}"
          f"   max {max(values):10.1f}   ({len(values)} runs)")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--runs", type=int, default=7)
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="cookgame-level-")
    try:
        to_level, level = [], []
        peaks = []
        for n in range(args.runs):
            to_level.append(run(args.program, work, f"start{n}", TO_THE_LEVEL))
            level.append(run(args.program, work, f"level{n}", TO_THE_LEVEL + THE_LEVEL))
            peaks.append(level[-1][2])
        frames = level[0][0] - to_level[0][0]
        seconds = statistics.median(r[1] for r in level) - statistics.median(r[1] for r in to_level)
        print(f"the level: {frames} frames in {seconds * 1000:.1f} ms: {frames / seconds:,.0f} frames a second")
        start = to_level[0][0]
        stalls = [[ms for frame, ms in r[3] if frame > start] for r in level]
        print("long frames of the level, each run:", "; ".join(", ".join(f"{ms:.1f} ms" for ms in run) or "none"
                                                            for run in stalls))
        report("slowest frame", [r[4] for r in level], "ms")
        report("peak resident", peaks, "MiB")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
