"""The base of the end-to-end cases: a fresh viewer in its own X server for every case."""
import os
import threading
import time
import unittest

from frame_set import CYCLE, FrameSet
from player_watch import PlayerWatch, cycle_step, entries_in_time, passes_between
from vcr_session import Session
from window_layout import CAPTION, CLIENT_SIZE

# The viewer and the frames that its build embedded; run_e2e.py sets them.
EXE_VARIABLE, FRAMES_VARIABLE = "VCR_EXE", "VCR_FRAMES_DIR"
# In the folder that the cases run in: screenshots of failures, and cached fingerprints.
ARTIFACTS_DIR = "e2e-artifacts"
CACHE_DIR = "e2e-cache"
_DIRECTIONS = {+1: "forwards", -1: "backwards"}


class ViewerCase(unittest.TestCase):
    _frames = {}  # decoded once per process, by folder
    arguments = ()  # the viewer's command line after its name
    environment = {}  # changes to the viewer's environment (see Session)

    def setUp(self):
        folder = os.environ[FRAMES_VARIABLE]
        # Decoding the frames overlaps the start of the server and the viewer.
        decoder = threading.Thread(target=self._decode, args=(folder,))
        decoder.start()
        try:
            self.session = Session(os.environ[EXE_VARIABLE], self.arguments, self.environment)
            self.session.__enter__()
            self.addCleanup(self.session.__exit__, None, None, None)
        finally:
            decoder.join()
        self.watch = PlayerWatch(self.session, self._frames[folder], ARTIFACTS_DIR)
        self.watch.playing()

    @classmethod
    def _decode(cls, folder):
        if folder not in cls._frames:
            cls._frames[folder] = FrameSet(folder, CACHE_DIR)

    # The window.

    def assert_caption(self):
        self.assertEqual(self.session.window_names(),
                         {"WM_NAME": CAPTION, "_NET_WM_NAME": CAPTION})

    def assert_centred(self):
        """The client area lies in the middle of the screen, to a pixel."""
        width, height = CLIENT_SIZE
        screen_width, screen_height = self.session.screen_size()
        x, y = self.session.origin
        self.assertLessEqual(abs(x - (screen_width - width) / 2), 1, f"not centred across: x={x}")
        self.assertLessEqual(abs(y - (screen_height - height) / 2), 1, f"not centred down: y={y}")

    # Keyboard.

    def press(self, *keys):
        self.session.focus()
        self.session.key(*keys)

    def paused_entry(self, what):
        return self.watch.settled(what).entry

    def assert_steps_to(self, before, expected, what):
        """After a command that moves one frame and pauses: the player stands on `expected`."""
        shown = self.watch.settled_after_change(before, what).entry
        self.assertEqual(shown, expected, f"{what}: from entry {before}")

    # Playing.

    def assert_plays(self, direction, frame_set=0, frames=4, timeout=5):
        """The player runs in `direction` (+1 forwards, -1 backwards), one frame a pass,
        through at least `frames` passes that show the direction, in `frame_set` (0 the
        "8:1" set, 1 the "15:1" set)."""
        shots, seen = [self.watch.shot()], 0
        deadline = time.monotonic() + timeout
        while seen < frames:
            self.assertLess(time.monotonic(), deadline, f"saw {seen} of {frames} passes in "
                            f"{timeout} s: {entries_in_time(shots)}")
            before, shot = shots[-1], self.watch.shot()
            shots.append(shot)
            passes = passes_between(before, shot)
            self.assertEqual(cycle_step(before.entry, shot.entry), direction * passes % CYCLE,
                             f"not running {_DIRECTIONS[direction]} one frame a pass; "
                             f"entry@time/passes: {entries_in_time(shots)}")
            # Forwards and backwards look alike after a whole or half cycle.
            if passes % CYCLE not in (0, CYCLE // 2):
                seen += passes
        self.assertEqual({s.entry // CYCLE for s in shots}, {frame_set},
                         f"frames of the other set shown: {entries_in_time(shots)}")
        return shots


def add_cases(case_class, table):
    """Adds a test_<name> method to `case_class` for each row: check(*row)."""
    for name, row in table.items():
        def test(self, row=row):
            self.check(*row)
        test.__name__ = f"test_{name}"
        setattr(case_class, test.__name__, test)
