#!/usr/bin/python3
"""Runs end-to-end cases of the viewer, each in its own X server.

    run_e2e.py --list                      the ids of all cases, one a line
    run_e2e.py EXE FRAMES_DIR [CASE_ID...] runs the cases given, or all of them
"""
import os
import sys
import unittest

# Keep the source folder clean of compiled modules.
sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from viewer_case import EXE_VARIABLE, FRAMES_VARIABLE  # noqa: E402


def all_cases():
    suite = unittest.defaultTestLoader.discover(HERE, pattern="test_*.py", top_level_dir=HERE)
    return list(_flatten(suite))


def _flatten(suite):
    for item in suite:
        if isinstance(item, unittest.TestSuite):
            yield from _flatten(item)
        else:
            yield item


def main(args):
    if args == ["--list"]:
        print("\n".join(case.id() for case in all_cases()))
        return 0
    if len(args) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    exe, frames, *ids = args
    os.environ[EXE_VARIABLE] = os.path.abspath(exe)
    os.environ[FRAMES_VARIABLE] = os.path.abspath(frames)
    suite = (unittest.defaultTestLoader.loadTestsFromNames(ids) if ids
             else unittest.TestSuite(all_cases()))
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
