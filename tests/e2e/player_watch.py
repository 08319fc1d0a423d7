"""What the player does, seen through screenshots: the shown entry, pauses, direction, pace.

The viewer repaints its picture once every loop pass, and a running player moves one frame
a pass (two in the pass that applies a play command). The number of repaints between two
shots therefore tells how far a running player has moved, and shows a paused one standing
still through passes, whatever the pace and however busy the machine."""
import os
import time
from dataclasses import dataclass

from frame_set import CYCLE
from png_file import write_png
from ratio_text import read_ratio
from screen_image import Image

# A screenshot can catch a repaint half done; a few more shots get past it.
_SHOTS_PER_READING = 4
# Shots no closer than this: more often only keeps a core busy that the viewer could use.
_SHOT_INTERVAL = 0.03


@dataclass(frozen=True)
class Shot:
    entry: int
    client: Image
    taken: float  # time.monotonic() when the shot began
    passes: int  # repaints made before the image was taken

    def ratio_text(self):
        return read_ratio(self.client)


def passes_between(first, second):
    return second.passes - first.passes


def cycle_step(before, after):
    """How many frames forwards the cycle moved from `before` to `after`, 0 to 17."""
    return (after - before) % CYCLE


def entries_in_time(shots):
    start = shots[0].taken
    return ", ".join(f"{s.entry}@{s.taken - start:.2f}s/{s.passes}" for s in shots)


class PlayerWatch:
    def __init__(self, session, frames, artifacts_dir):
        self.session, self.frames, self.artifacts_dir = session, frames, artifacts_dir
        self._last_shot = 0.0

    def shot(self):
        """A screenshot and the frame table entry that it shows."""
        for _ in range(_SHOTS_PER_READING):
            time.sleep(max(0.0, self._last_shot + _SHOT_INTERVAL - time.monotonic()))
            self._last_shot = time.monotonic()
            client, passes = self.session.screenshot()
            entry = self.frames.identify(client)
            if entry is not None:
                return Shot(entry, client, self._last_shot, passes)
        best, share = self.frames.closest(client)
        path = self.save(client, "unmatched")
        raise AssertionError(f"the window shows none of the frames (closest: entry {best}, "
                             f"{share:.0%} of rows equal); screenshot in {path}")

    def save(self, client, what):
        os.makedirs(self.artifacts_dir, exist_ok=True)
        path = os.path.join(self.artifacts_dir, f"{what}-{os.getpid()}-{time.monotonic_ns()}.png")
        write_png(path, client)
        return path

    def playing(self, timeout=10):
        """Waits for the first loop pass, which shows entry 1 after entry 0 of the loading."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.frames.identify(self.session.screenshot()[0]) not in (None, 0):
                return
            time.sleep(0.01)
        raise AssertionError(f"no frame but entry 0 shown within {timeout} s of the window's "
                             "opening: the playback did not start")

    def wait_for(self, wanted, timeout, what):
        """The first shot whose entry satisfies `wanted`."""
        seen, deadline = [], time.monotonic() + timeout
        while True:
            shot = self.shot()
            seen.append(shot.entry)
            if wanted(shot.entry):
                return shot
            if time.monotonic() > deadline:
                raise AssertionError(f"{what}: not within {timeout} s; entries seen: {seen}")

    def wait_for_change(self, entry, what, timeout=3):
        return self.wait_for(lambda e: e != entry, timeout, what)

    def settled_after_change(self, entry, what):
        """The shot that shows the player paused again once it has left `entry`: until then
        the entry still shown would pass for the pause."""
        self.wait_for_change(entry, what)
        return self.settled(what)

    def settled(self, what, timeout=6):
        """The shot that shows the player paused: its entry stood through two passes or
        more, not a whole number of cycles of them, so a running player would have moved."""
        run, seen, deadline = [], [], time.monotonic() + timeout
        while True:
            shot = self.shot()
            seen.append(shot)
            if run and shot.entry != run[0].entry:
                run = []
            for earlier in run:
                passes = passes_between(earlier, shot)
                if passes >= 2 and passes % CYCLE:
                    return shot
            run.append(shot)
            if time.monotonic() > deadline:
                raise AssertionError(f"{what}: the player did not stand still within {timeout} s; "
                                     f"last entries seen: {entries_in_time(seen[-40:])}")

    def passes_per_second(self, seconds):
        start, first = time.monotonic(), self.session.repaints()
        last = first
        while time.monotonic() - start < seconds:
            time.sleep(0.01)
            last = self.session.repaints()  # also keeps the server's queue to us short
        return (last - first) / (time.monotonic() - start)
