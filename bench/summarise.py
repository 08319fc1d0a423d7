#!/usr/bin/python3
"""Prints the figures of a Google Benchmark JSON file (--benchmark_out) as medians and ratios.

  summarise.py pass FILE    the program's loop pass against the bare widget (goal <= 1.2)
  summarise.py delay FILE   Delay's duration against (k + 1) x 50 ns (goal within 1 %)
  summarise.py decode FILE  the pieces of loading the window"""
import json
import statistics
import sys


def repetitions(path):
    """Every repetition's record, per benchmark name."""
    with open(path) as f:
        runs = [b for b in json.load(f)["benchmarks"] if b["run_type"] == "iteration"]
    found = {}
    for b in runs:
        found.setdefault(b["run_name"], []).append(b)
    return found


def medians(path):
    """Median real time in the benchmark's unit, per benchmark name, over its repetitions."""
    return {n: (statistics.median(b["real_time"] for b in runs), runs[0]["time_unit"], len(runs),
                runs[0]) for n, runs in repetitions(path).items()}


def find(figures, part):
    return next(v for n, v in figures.items() if part in n)


def pair_figures(path):
    """The paired benchmark: program and bare passes taking turns in one run."""
    runs = next((r for n, r in repetitions(path).items() if "BM_PassPair" in n), None)
    if not runs:
        return
    program = statistics.median(b["program_us"] for b in runs)
    bare = statistics.median(b["bare_us"] for b in runs)
    ratios = statistics.median(b["program_us"] / b["bare_us"] for b in runs)
    print(f"in turns, one run: program {program:.1f} us, bare {bare:.1f} us, ratio {program / bare:.2f}"
          f" (median of {len(runs)} repetitions' ratios {ratios:.2f}; goal <= 1.2)")


def pass_figures(figures):
    program, unit, reps, _ = find(figures, "BM_ProgramPass")
    bare = find(figures, "BM_BarePaint/0")[0]
    fields = find(figures, "BM_BarePaint/1")[0]
    print(f"loop pass without its count       {program:8.1f} {unit}  (median of {reps})")
    print(f"bare widget, same frame           {bare:8.1f} {unit}")
    print(f"ratio program / bare              {program / bare:8.2f}  (each in runs of its own)")
    print(f"bare widget with two text fields  {fields:8.1f} {unit}  (ratio to bare {fields / bare:.2f})")


def delay_figures(figures):
    for name, (took, unit, reps, b) in figures.items():
        due = b["due_ms"]
        print(f"{name.split('/')[0]} k = {name.split('/')[1]:>8}: {took:8.3f} {unit} against "
              f"{due:.5f} ms due, {100 * (took - due) / due:+.2f} %  (median of {reps}; goal within 1 %)")


def decode_figures(figures):
    for name, (took, unit, reps, _) in figures.items():
        print(f"{name.replace('/real_time', ''):30s} {took:8.2f} {unit}  (median of {reps})")


def main():
    kind, path = sys.argv[1], sys.argv[2]
    {"pass": pass_figures, "delay": delay_figures, "decode": decode_figures}[kind](medians(path))
    if kind == "pass":
        pair_figures(path)


if __name__ == "__main__":
    main()
