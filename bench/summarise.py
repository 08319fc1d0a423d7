#!/usr/bin/python3
"""Prints the figures of a Google Benchmark JSON file (--benchmark_out) as medians and ratios.

  summarise.py pass FILE    the program's loop pass against the bare widget (goal <= 1.2)
  summarise.py delay FILE   Delay's duration against (k + 1) x 50 ns (goal within 1 %)
  summarise.py decode FILE  the pieces of loading the window"""
import json
import statistics
import sys


def medians(path):
    """Median real time in the benchmark's unit, per benchmark name, over its repetitions."""
    with open(path) as f:
        runs = [b for b in json.load(f)["benchmarks"] if b["run_type"] == "iteration"]
    times, units, extra = {}, {}, {}
    for b in runs:
        name = b["run_name"]
        times.setdefault(name, []).append(b["real_time"])
        units[name] = b["time_unit"]
        extra[name] = b
    return {n: (statistics.median(t), units[n], len(t), extra[n]) for n, t in times.items()}


def find(figures, part):
    return next(v for n, v in figures.items() if part in n)


def pass_figures(figures):
    program, unit, reps, _ = find(figures, "BM_ProgramPass")
    bare = find(figures, "BM_BarePaint/0")[0]
    fields = find(figures, "BM_BarePaint/1")[0]
    print(f"loop pass without its count       {program:8.1f} {unit}  (median of {reps})")
    print(f"bare widget, same frame           {bare:8.1f} {unit}")
    print(f"ratio program / bare              {program / bare:8.2f}  (goal <= 1.2)")
    print(f"bare widget with two text fields  {fields:8.1f} {unit}  (ratio to bare {fields / bare:.2f})")


def delay_figures(figures):
    for name, (took, unit, reps, b) in figures.items():
        due = b["due_ms"]
        print(f"{name.split('/')[0]} k = {name.split('/')[1]:>8}: {took:8.3f} {unit} against "
              f"{due:.5f} ms due, {100 * (took - due) / due:+.2f} %  (median of {reps}; goal within 1 %)")


def decode_figures(figures):
    for name, (took, unit, reps, _) in figures.items():
        print(f"{name.split('/')[0]:24s} {took:8.2f} {unit}  (median of {reps})")


def main():
    kind, path = sys.argv[1], sys.argv[2]
    {"pass": pass_figures, "delay": delay_figures, "decode": decode_figures}[kind](medians(path))


if __name__ == "__main__":
    main()
