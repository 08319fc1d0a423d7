#!/usr/bin/python3
"""Peak resident memory of the viewer while it plays, against its goal.

Starts the program (on the display in DISPLAY), lets it play, reads its peak resident set
(VmHWM) from /proc, ends it, and prints the median of several runs against the goal: the 36
decoded frames (36 x 600 x 700 x 4 bytes) + 35 MB."""
import argparse
import statistics
import subprocess
import time

FRAMES_BYTES = 36 * 600 * 700 * 4
GOAL_BYTES = FRAMES_BYTES + 35 * 1000 * 1000


def status_kb(pid, field):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    raise RuntimeError(f"no {field} for process {pid}")


def peak_of_one_run(program, seconds):
    """VmHWM and VmRSS in bytes after the program has played for `seconds`."""
    viewer = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(seconds)
        if viewer.poll() is not None:
            raise RuntimeError(f"the program ended early with status {viewer.returncode}")
        return status_kb(viewer.pid, "VmHWM") * 1024, status_kb(viewer.pid, "VmRSS") * 1024
    finally:
        viewer.terminate()
        viewer.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("program")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--seconds", type=float, default=4.0)
    args = parser.parse_args()
    runs = [peak_of_one_run(args.program, args.seconds) for _ in range(args.runs)]
    peak = statistics.median(r[0] for r in runs)
    resident = statistics.median(r[1] for r in runs)
    mb = 1e6
    print(f"peak resident memory (VmHWM), median of {len(runs)} runs: {peak / mb:.1f} MB"
          f" ({peak / 2**20:.1f} MiB)")
    print(f"resident after {args.seconds:g} s of play (VmRSS):         {resident / mb:.1f} MB")
    print(f"goal: 36 decoded frames {FRAMES_BYTES / mb:.2f} MB + 35 MB = {GOAL_BYTES / mb:.2f} MB;"
          f" peak is {peak / mb - FRAMES_BYTES / mb:.1f} MB over the frames,"
          f" {'within' if peak <= GOAL_BYTES else 'OVER'} the goal"
          f" (in MiB: {FRAMES_BYTES / 2**20:.2f} + 35 = {FRAMES_BYTES / 2**20 + 35:.2f})")


if __name__ == "__main__":
    main()
