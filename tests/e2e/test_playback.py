"""Playback from the start: the "8:1" set, forwards, with its ratio text."""
from frame_set import CYCLE
from viewer_case import ViewerCase


class Playback(ViewerCase):
    def test_first_set_plays_forwards_with_its_ratio_text(self):
        # More than a whole cycle, so the wrap from the last frame to the first is seen too.
        shots = self.assert_plays(+1, frame_set=0, frames=CYCLE + 2, timeout=10)
        texts = {s.ratio_text() for s in shots}
        self.assertEqual(texts, {"8:1"})
