"""What the player does, seen through screenshots: the shown entry, pauses, direction."""
import os
import time
from dataclasses import dataclass

from frame_set import CYCLE
from png_file import write_png
from ratio_text import read_ratio
from screen_image import Image

# A pass at the start pace counts to 1,000,000 at 50 ns a step: never shorter than this.
START_PASS = 0.05
# A screenshot can catch a repaint half done; a few more shots get past it.
_SHOTS_PER_READING = 4


@dataclass(frozen=True)
class Shot:
    entry: int
    client: Image
    started: float
    ended: float

    def ratio_text(self):
        return read_ratio(self.client)


def cycle_step(before, after):
    """How many frames forwards the cycle moved from `before` to `after`, 0 to 17."""
    return (after - before) % CYCLE


def most_frames_at_start_pace(first, second):
    """The most frames that the player can move between two shots at the start pace: one
    per pass, plus one for a play command, which moves two frames in its first pass."""
    return int((second.ended - first.started) / START_PASS) + 2


class PlayerWatch:
    def __init__(self, session, frames, artifacts_dir):
        self.session, self.frames, self.artifacts_dir = session, frames, artifacts_dir

    def shot(self):
        """A screenshot and the frame table entry that it shows."""
        for _ in range(_SHOTS_PER_READING):
            client, started, ended = self.session.screenshot()
            entry = self.frames.identify(client)
            if entry is not None:
                return Shot(entry, client, started, ended)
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
            client, _, _ = self.session.screenshot()
            if self.frames.identify(client) not in (None, 0):
                return
            time.sleep(0.01)
        raise AssertionError(f"no frame but entry 0 shown within {timeout} s of the window's "
                             "opening: the playback did not start")

    def shots_for(self, seconds):
        shots, deadline = [], time.monotonic() + seconds
        while not shots or time.monotonic() < deadline:
            shots.append(self.shot())
        return shots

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

    def settled(self, what, hold=0.3, timeout=6):
        """The entry once the player has stood still on it for `hold` seconds: a running
        player moves at least every START_PASS."""
        seen, deadline = [], time.monotonic() + timeout
        first = None
        while True:
            shot = self.shot()
            seen.append(shot.entry)
            if first is None or shot.entry != first.entry:
                first, count = shot, 1
            else:
                count += 1
                if count >= 3 and shot.started - first.ended >= hold:
                    return shot
            if time.monotonic() > deadline:
                raise AssertionError(f"{what}: the player did not stay on one frame for {hold} s "
                                     f"within {timeout} s; entries seen: {seen}")
