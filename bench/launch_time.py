#!/usr/bin/env python3
"""Time from the program's start to the Play button ("init_flow::ui_ready") of a headless run, for a new player
(an empty data folder) and for a returning one (the folder a first run saved into): median, lowest and highest of
several runs, in milliseconds.

    bench/launch_time.py build/app/cookgame [--runs 15]
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

READY = b"init_flow::ui_ready"


def time_to_ready(program, data_dir, script):
    start = time.monotonic()
    process = subprocess.Popen([program, "--headless", "--data-dir", data_dir, "--script", script],
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    ready = None
    for line in process.stderr:
        if ready is None and READY in line:
            ready = (time.monotonic() - start) * 1000
    process.wait()
    if ready is None:
        sys.exit(f"{program} never reached {READY.decode()} (exit code {process.returncode})")
    return ready


def report(name, times):
    print(f"{name:<10} median {statistics.median(times):7.1f} ms   min {min(times):7.1f}   max {max(times):7.1f}"
          f"   ({len(times)} runs)")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--runs", type=int, default=15)
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="cookgame-launch-")
    try:
        script = os.path.join(work, "launch.txt")
        with open(script, "w") as out:
            out.write('until "init_flow::ui_ready" 15\n')
        # A returning player: a first run past the Play button has saved the record.
        returning_dir = os.path.join(work, "returning")
        subprocess.run([args.program, "--headless", "--data-dir", returning_dir, "--frames", "600"],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        fresh, returning = [], []
        for run in range(args.runs):
            fresh_dir = os.path.join(work, f"fresh{run}")
            fresh.append(time_to_ready(args.program, fresh_dir, script))
            returning.append(time_to_ready(args.program, returning_dir, script))
            shutil.rmtree(fresh_dir, ignore_errors=True)
        report("fresh", fresh)
        report("returning", returning)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
