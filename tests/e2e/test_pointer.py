"""The mouse: pointer speed, the click into scrub mode and scrubbing, the click back."""
from frame_set import CYCLE
from viewer_case import ViewerCase, add_cases

# name: (where to click, then the pointer's path; client pixels). The first move of the path
# steps forwards (nothing to compare with yet); each later one steps one frame: down or
# straight across forwards, up backwards.
SCRUB_PATHS = {
    "over_picture": ((300, 400), [(300, 420), (300, 440), (300, 460), (300, 450), (300, 430),
                                  (360, 430)]),
    # The text fields let the pointer through to the picture beneath them.
    "over_text_fields": ((400, 70), [(520, 64), (520, 70), (520, 76), (520, 72), (400, 68),
                                     (440, 68)]),
}


def _step(before, after):
    return +1 if after[1] >= before[1] else -1


class SpeedMode(ViewerCase):
    def test_top_left_corner_plays_far_faster_than_the_start_pace(self):
        start_pace = self.watch.passes_per_second(1.0)
        self.session.move(3, 3)  # k = X * 70 * Y, next to nothing in the corner
        self.watch.passes_per_second(0.1)  # the move takes effect
        corner_pace = self.watch.passes_per_second(1.0)
        self.assertGreater(corner_pace, 5 * start_pace,
                           f"passes a second: {start_pace:.0f} at start, {corner_pace:.0f} "
                           "with the pointer in the top-left corner")
        # A move in speed mode changes the pace alone: the player runs on, forwards.
        self.assert_plays(+1)


class Scrub(ViewerCase):
    """A click switches to scrub mode, where each pointer move steps one frame and pauses;
    the next click brings back the play state of the first."""

    def check(self, click_at, path):
        self.session.move(*click_at)
        self.session.click()
        self.session.move(*path[0])
        entry = self.paused_entry("first move after the click")
        for before, after in zip(path, path[1:]):
            expected = (entry + _step(before, after)) % CYCLE
            self.session.move(*after)
            self.assert_steps_to(entry, expected, f"move from {before} to {after}")
            entry = expected
        self.session.click()
        # Back in speed mode, the play state saved by the first click: running forwards.
        self.watch.wait_for_change(entry, "the click back")
        self.assert_plays(+1)


add_cases(Scrub, SCRUB_PATHS)
