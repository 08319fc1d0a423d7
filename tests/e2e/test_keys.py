"""The keyboard: play and step keys of the main keyboard and the keypad, space, and keys
that the player ignores."""
from frame_set import CYCLE
from viewer_case import ViewerCase, add_cases

# name: (xdotool key, direction of play)
PLAY_KEYS = {
    "plus": ("plus", +1),
    "comma": ("comma", +1),
    "keypad_plus": ("KP_Add", +1),
    "minus": ("minus", -1),
}

# name: (xdotool key, frames moved by one press while paused)
STEP_KEYS = {
    "slash": ("slash", -1),
    "asterisk": ("asterisk", +1),
    "period": ("period", +1),
    "keypad_asterisk": ("KP_Multiply", +1),
}

# Keys that type no character of the player's, or none at all.
IGNORED_KEYS = ("a", "1", "equal", "Right", "F5", "Shift_L", "Return", "Tab", "BackSpace")


class PlayKeys(ViewerCase):
    """A play key, pressed while paused, plays on in its direction."""

    def check(self, key, direction):
        self.press("period")
        paused = self.paused_entry("pause with '.'")
        self.press(key)
        self.watch.wait_for_change(paused, f"play after {key}")
        self.assert_plays(direction)


class StepKeys(ViewerCase):
    """A step key pauses the running player; each further press moves one frame."""

    def check(self, key, step):
        self.press(key)
        entry = self.paused_entry(f"pause with {key}")
        for _ in range(2):
            expected = (entry + step) % CYCLE
            self.press(key)
            self.assert_steps_to(entry, expected, f"{key} while paused")
            entry = expected


add_cases(PlayKeys, PLAY_KEYS)
add_cases(StepKeys, STEP_KEYS)


class OtherKeys(ViewerCase):
    def test_space_while_paused_switches_set_at_the_same_position(self):
        self.press("period")
        shot = self.watch.settled("pause with '.'")
        self.assertLess(shot.entry, CYCLE)
        self.assertEqual(shot.ratio_text(), "8:1")
        for entry, text in ((shot.entry + CYCLE, "15:1"), (shot.entry, "8:1")):
            self.press("space")
            self.watch.wait_for_change(shot.entry, "space while paused")
            shot = self.watch.settled("space while paused")
            self.assertEqual((shot.entry, shot.ratio_text()), (entry, text))

    def test_space_while_playing_plays_on_in_the_other_set(self):
        for frame_set, text in ((1, "15:1"), (0, "8:1")):
            self.press("space")
            self.watch.wait_for(lambda e: e // CYCLE == frame_set, 3, "space while playing")
            shots = self.assert_plays(+1, frame_set=frame_set)
            self.assertEqual({s.ratio_text() for s in shots}, {text})

    def test_keys_outside_the_table_change_nothing(self):
        self.press("period")
        paused = self.paused_entry("pause with '.'")
        self.press(*IGNORED_KEYS)
        self.assertEqual(self.paused_entry("after ignored keys"), paused)
        # The keys still reach the player afterwards.
        self.press("period")
        self.assert_steps_to(paused, (paused + 1) % CYCLE, "'.' after ignored keys")
