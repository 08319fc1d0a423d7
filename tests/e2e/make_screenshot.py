#!/usr/bin/python3
"""Makes the README's screenshot: the viewer's window, paused on one frame, as a PNG file.

    make_screenshot.py [--exe EXE] [--frames DIR] [--entry N] [--out FILE]

The viewer runs in its own Xvfb server; it is paused with "." and stepped on to entry N of
its frame table, so the picture is the same on every run. The frames given must be those
that the viewer's build embedded."""
import argparse
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)

from frame_set import CYCLE, FrameSet  # noqa: E402
from player_watch import PlayerWatch  # noqa: E402
from png_file import write_png  # noqa: E402
from vcr_session import Session  # noqa: E402


def paused_on(watch, entry):
    """Pauses the player and steps it forwards until it shows `entry` of the first set."""
    watch.session.focus()
    watch.session.key("period")
    shown = watch.settled("pause with '.'").entry
    for _ in range(CYCLE):
        if shown == entry:
            return watch.shot()
        watch.session.key("period")
        shown = watch.settled_after_change(shown, "step with '.'").entry
    raise RuntimeError(f"entry {entry} never came up")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--exe", default=os.path.join(ROOT, "build", "viewer", "bolvinet-vcr"))
    parser.add_argument("--frames", default=os.path.join(ROOT, "frames"))
    parser.add_argument("--entry", type=int, default=0, choices=range(CYCLE))
    parser.add_argument("--out", default=os.path.join(ROOT, "docs", "screenshot.png"))
    args = parser.parse_args()
    frames = FrameSet(args.frames)
    with Session(os.path.abspath(args.exe)) as session:
        watch = PlayerWatch(session, frames, os.path.dirname(os.path.abspath(args.out)))
        watch.playing()
        shot = paused_on(watch, args.entry)
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    write_png(args.out, shot.client)
    print(f"{args.out}: the window's client area, {shot.client.width} x {shot.client.height}, "
          f"entry {shot.entry} with \"{shot.ratio_text()}\"")


if __name__ == "__main__":
    main()
