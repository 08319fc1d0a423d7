#!/usr/bin/python3
"""Start-up against the serial decode of the 36 frames, in one run.

Runs the start-up probe and the serial decode in turn, many times, and prints medians: the
probe's whole process (launch to exit) and launch to first frame on screen, the serial
decode's time, their ratio, and where the start-up's time goes. Needs a display for the
probe (DISPLAY, QT_QPA_PLATFORM=xcb)."""
import argparse
import os
import statistics
import subprocess
import time

# Parts of start-up: name, from moment, to moment (moments printed by the probe).
PARTS = [
    ("launch to main", None, "main"),
    ("QApplication construction", "main_entered", "app_ready"),
    ("description read + parallel decode (own thread)", "load_start", "load_done"),
    ("waiting for the decoded pictures", "app_ready", "load_taken"),
    ("window build", "load_taken", "window_built"),
    ("show to exposed, first (empty) paint included", "window_built", "activate"),
    ("Activate to first frame pass", "activate", "frame_pass_start"),
    ("pass that paints the first frame, to on screen", "frame_pass_start", "frame_on_screen"),
]


def run_timed(command, env):
    """Runs the command; returns (wall ms, its output)."""
    env = dict(env, VCR_BENCH_LAUNCH_NS=str(time.monotonic_ns()))
    start = time.monotonic_ns()
    done = subprocess.run(command, env=env, capture_output=True, text=True, check=True)
    return (time.monotonic_ns() - start) / 1e6, done.stdout


def moments(line):
    """The probe's moments: the first of each name."""
    found = {}
    for pair in line.split():
        name, value = pair.split("=")
        found.setdefault(name, float(value))
    return found


def part(m, start, end):
    return m[end] - (m[start] if start else 0.0)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--probe", required=True)
    parser.add_argument("--decode", required=True)
    parser.add_argument("--runs", type=int, default=31)
    args = parser.parse_args()
    env = dict(os.environ)
    rows = []
    for _ in range(args.runs + 1):  # the first pair warms the caches and is dropped
        probe_wall, probe_out = run_timed([args.probe], env)
        decode_wall, decode_out = run_timed([args.decode], env)
        rows.append((probe_wall, moments(probe_out), decode_wall, moments(decode_out)))
    report(rows[1:])


def report(rows):
    med = statistics.median
    probe_wall = med(r[0] for r in rows)
    on_screen = med(r[1]["frame_on_screen"] for r in rows)
    decode = med(r[3]["serial_decode_ms"] for r in rows)
    decode_wall = med(r[2] for r in rows)
    print(f"runs: {len(rows)} pairs, medians in ms")
    print(f"start-up, launch to first frame on screen   {on_screen:8.1f}")
    print(f"start-up, whole process (launch to exit)    {probe_wall:8.1f}")
    print(f"serial decode of the 36 frames (in process) {decode:8.1f}")
    print(f"serial decode, whole process                {decode_wall:8.1f}")
    print(f"ratio first frame / serial decode           {on_screen / decode:8.2f}"
          f"   (median of pairs {med(r[1]['frame_on_screen'] / r[3]['serial_decode_ms'] for r in rows):.2f})")
    print(f"ratio whole process / serial decode         {probe_wall / decode:8.2f}"
          f"   (median of pairs {med(r[0] / r[3]['serial_decode_ms'] for r in rows):.2f})")
    print("parts of start-up (medians):")
    for name, start, end in PARTS:
        print(f"  {name:50s} {med(part(r[1], start, end) for r in rows):7.1f}")


if __name__ == "__main__":
    main()
