#!/usr/bin/python3
"""Start-up against the serial decode of the 36 frames, in one run.

Runs the start-up probe (and any variants of it) and the serial decode in turn, many times,
and prints medians: launch to first frame on screen, the probe's whole process (launch to
exit), the serial decode's time, their ratios, and where the start-up's time goes. Needs a
display for the probe (DISPLAY, QT_QPA_PLATFORM=xcb)."""
import argparse
import os
import statistics
import subprocess
import time

# Parts of start-up: name, from moment, to moment (moments printed by the probe).
PARTS = [
    ("launch to main", None, "main"),
    ("loading thread started", "main_entered", "toolkit_start"),
    ("QApplication construction", "toolkit_start", "app_ready"),
    ("description read + parallel decode (own thread)", "load_start", "load_done"),
    ("waiting for the decoded pictures", "app_ready", "load_taken"),
    ("window build", "load_taken", "window_built"),
    ("window icon", "window_built", "icon_set"),
    ("show to exposed (the first paint begins)", "icon_set", "paint"),
    ("first (empty) paint, activation and its repaint", "paint", "activate"),
    ("Activate to first frame pass", "activate", "frame_pass_start"),
    ("pass that paints the first frame, to on screen", "frame_pass_start", "frame_on_screen"),
]
med = statistics.median


def run_timed(command):
    """Runs the command; returns (wall ms, the moments it printed)."""
    env = dict(os.environ, VCR_BENCH_LAUNCH_NS=str(time.monotonic_ns()))
    start = time.monotonic_ns()
    done = subprocess.run(command, env=env, capture_output=True, text=True, check=True)
    wall = (time.monotonic_ns() - start) / 1e6
    moments = {}
    for pair in done.stdout.split():
        name, value = pair.split("=")
        moments.setdefault(name, float(value))  # the first of each name
    return wall, moments


def part(m, start, end):
    return m[end] - (m[start] if start else 0.0)


def report_probe(label, runs, decodes):
    on_screen = [m["frame_on_screen"] for _, m in runs]
    walls = [w for w, _ in runs]
    decode = med(decodes)
    print(f"-- {label}")
    print(f"launch to first frame on screen        {med(on_screen):8.1f} ms")
    print(f"whole process (launch to exit)         {med(walls):8.1f} ms")
    print(f"ratio first frame / serial decode      {med(on_screen) / decode:8.2f}"
          f"   (median of pairs {med(s / d for s, d in zip(on_screen, decodes)):.2f}; goal <= 0.7)")
    print(f"ratio whole process / serial decode    {med(walls) / decode:8.2f}"
          f"   (median of pairs {med(w / d for w, d in zip(walls, decodes)):.2f})")
    print("parts of start-up (medians, ms):")
    for name, start, end in PARTS:
        print(f"  {name:50s} {med(part(m, start, end) for _, m in runs):7.1f}")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--probe", required=True)
    parser.add_argument("--decode", required=True)
    parser.add_argument("--runs", type=int, default=31)
    parser.add_argument("--variant", action="append", default=[],
                        help="an argument for the probe; each is run as a variant of its own")
    args = parser.parse_args()
    commands = [("the program", [args.probe])] + [(v, [args.probe, v]) for v in args.variant]
    probes = {label: [] for label, _ in commands}
    decodes, decode_walls = [], []
    for round_ in range(args.runs + 1):  # the first round warms the caches and is dropped
        results = [(label, run_timed(command)) for label, command in commands]
        wall, moments = run_timed([args.decode])
        if round_ == 0:
            continue
        for label, result in results:
            probes[label].append(result)
        decodes.append(moments["serial_decode_ms"])
        decode_walls.append(wall)
    print(f"{args.runs} rounds, medians")
    print(f"serial decode of the 36 frames (in process) {med(decodes):8.1f} ms;"
          f" whole process {med(decode_walls):.1f} ms")
    for label, runs in probes.items():
        report_probe(label, runs, decodes)


if __name__ == "__main__":
    main()
