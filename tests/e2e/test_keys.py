"""The keyboard: play and step keys of the main keyboard and the keypad, space, and keys
that the player ignores."""
from Xlib import X, XK, display as xdisplay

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


# Every step key right after every play key: (play key, its direction, step key, its step).
STEP_AFTER_PLAY = {
    f"{play}_then_{step}": (play, play_direction, step, step_move)
    for play, play_direction in (("plus", +1), ("comma", +1), ("minus", -1))
    for step, step_move in (("slash", -1), ("asterisk", +1), ("period", +1))
}


class StepAfterPlay(ViewerCase):
    """From a pause, a play key and a step key right after it. If a pending-event pass falls
    between them, the play key moves two frames and the step key keeps that frame; if both
    fall in one pass, the later command wins and the player steps one frame from the pause.
    It ends nowhere else."""

    # Milliseconds between the two keys as xdotool sends them: some attempts put them in one
    # pending-event pass, others in two.
    GAPS = (15, 30, 15, 30)
    # Two pending-event passes are a whole count apart, at least 50 ms at the start count:
    # keys that reach the window less than that apart are handled in one pass or two
    # neighbouring ones.
    PASS_AT_LEAST_MS = 50

    def setUp(self):
        super().setUp()
        # A connection of our own that sees the keys arrive, with the server's time of each.
        self.keys = xdisplay.Display(self.session.display)
        self.addCleanup(self.keys.close)
        window = self.keys.create_resource_object("window", self.session.window.id)
        window.change_attributes(event_mask=X.KeyPressMask)
        self.keys.sync()

    def key_times(self, *names):
        """The server's time of the last press of each key, in milliseconds."""
        codes = {self.keys.keysym_to_keycode(XK.string_to_keysym(n)): n for n in names}
        self.keys.sync()
        times = {}
        while self.keys.pending_events():
            event = self.keys.next_event()
            if event.type == X.KeyPress and event.detail in codes:
                times[codes[event.detail]] = event.time
        return [times.get(n) for n in names]

    def check(self, play, play_direction, step, step_move):
        self.press("period")
        paused = self.paused_entry("pause with '.'")
        judged = []
        for gap in self.GAPS:
            outcomes = {(paused + 2 * play_direction) % CYCLE: "two passes",
                        (paused + step_move) % CYCLE: "one pass"}
            self.key_times()  # drops the keys seen so far
            self.session.focus()
            self.session.xdotool("key", "--delay", gap, play, step)
            played, stepped = self.key_times(play, step)
            shown = self.paused_entry(f"{play} then {step}")
            # A loaded machine can stretch the gap over a whole pass: the player then plays
            # on before the step keeps its frame. Only keys that came close enough are judged.
            if played is not None and stepped is not None and \
                    stepped - played < self.PASS_AT_LEAST_MS:
                self.assertIn(shown, outcomes,
                              f"{play} then {step} {stepped - played} ms apart from entry "
                              f"{paused}: ended on {shown}, not on {outcomes}; earlier "
                              f"attempts: {judged}")
                judged.append(outcomes[shown])
            paused = shown
        self.assertTrue(judged, "no attempt had its two keys within one loop pass of each other")


add_cases(PlayKeys, PLAY_KEYS)
add_cases(StepKeys, STEP_KEYS)
add_cases(StepAfterPlay, STEP_AFTER_PLAY)


class OtherKeys(ViewerCase):
    def test_space_while_paused_switches_set_at_the_same_position(self):
        self.press("period")
        shot = self.watch.settled("pause with '.'")
        self.assertLess(shot.entry, CYCLE)
        self.assertEqual(shot.ratio_text(), "8:1")
        for entry, text in ((shot.entry + CYCLE, "15:1"), (shot.entry, "8:1")):
            self.press("space")
            shot = self.watch.settled_after_change(shot.entry, "space while paused")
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
