"""Start-up: where no display opens, one line and status 2; the command line is ignored."""
import os
import subprocess
import unittest

from viewer_case import EXE_VARIABLE, ViewerCase, add_cases
from window_layout import CLIENT_SIZE

# Long enough for a busy machine; a viewer that opened its window anyway would run for ever.
QUICK_EXIT = 20


FREE = object()  # stands for a display with no X server behind it


def _free_display():
    number = 1000 + os.getpid() % 30000
    while any(os.path.exists(path) for path in (f"/tmp/.X11-unix/X{number}",
                                                f"/tmp/.X{number}-lock")):
        number += 1
    return f":{number}"


def _with_free(values, free=None):
    """The values, each FREE replaced by `free`, or else by the name of a display with no
    server."""
    return [(free or _free_display()) if v is FREE else v for v in values]


NOT_SET = "DISPLAY is not set"

# Each row: the environment that names the window systems (a name not given is unset; FREE: a
# display with no X server), the arguments, and the line expected after "bolvinet-vcr: cannot open ", where
# {x} stands for the X display.
NO_DISPLAY = {
    "display_unset": ({}, (), "display: " + NOT_SET),
    "display_empty": ({"DISPLAY": ""}, (), "display: " + NOT_SET),
    "display_unset_platform_xcb": ({"QT_QPA_PLATFORM": "xcb"}, (), "display: " + NOT_SET),
    "no_server": ({"DISPLAY": FREE}, (), "display '{x}'"),
    "no_server_platform_xcb": ({"DISPLAY": FREE, "QT_QPA_PLATFORM": "xcb"}, (), "display '{x}'"),
    # Were the options taken, the toolkit would open no window or open it elsewhere.
    "no_server_option_platform": ({"DISPLAY": FREE}, ("-platform", "offscreen"), "display '{x}'"),
    "no_server_option_display": ({"DISPLAY": FREE}, ("-display", FREE), "display '{x}'"),
    # A Wayland compositor or session named, and nothing there: the toolkit tries Wayland,
    # then X.
    "wayland_display_unset": ({"WAYLAND_DISPLAY": "wayland-9"}, (),
                              "Wayland display 'wayland-9', and " + NOT_SET),
    "wayland_session_unset": ({"XDG_SESSION_TYPE": "wayland"}, (),
                              "Wayland display 'wayland-0', and " + NOT_SET),
    "wayland_both_unset": ({"WAYLAND_DISPLAY": "wayland-9", "XDG_SESSION_TYPE": "wayland"}, (),
                           "Wayland display 'wayland-9', and " + NOT_SET),
    "wayland_both_no_server": ({"WAYLAND_DISPLAY": "wayland-9", "XDG_SESSION_TYPE": "wayland",
                                "DISPLAY": FREE}, (), "Wayland display 'wayland-9' or display '{x}'"),
    "platform_wayland": ({"QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": "wayland-9"}, (),
                         "Wayland display 'wayland-9'"),
    "platform_unknown": ({"QT_QPA_PLATFORM": "nowhere;xcb", "DISPLAY": FREE}, (),
                         "platform 'nowhere' or display '{x}'"),
}
NAMES = ("DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM")


class NoDisplay(unittest.TestCase):
    def check(self, names, arguments, expected):
        env = {k: v for k, v in os.environ.items() if k not in NAMES}
        free = _free_display()
        env.update(zip(names, _with_free(names.values(), free)))
        try:
            run = subprocess.run([os.environ[EXE_VARIABLE], *_with_free(arguments, free)], env=env,
                                 stdin=subprocess.DEVNULL, capture_output=True, text=True,
                                 timeout=QUICK_EXIT)
        except subprocess.TimeoutExpired as e:
            self.fail(f"still running {QUICK_EXIT} s later; stderr: {e.stderr!r}")
        self.assertGreaterEqual(run.returncode, 0, f"ended by signal {-run.returncode}: "
                                f"{run.stderr!r}")
        line = "bolvinet-vcr: cannot open " + expected.format(x=free)
        self.assertEqual((run.returncode, run.stderr.splitlines(), run.stdout), (2, [line], ""))


add_cases(NoDisplay, NO_DISPLAY)

# Options that the toolkit would take from a command line, each with what it would change.
TOOLKIT_OPTIONS = {
    "platform": ("-platform", "offscreen"),  # no window on the screen
    "display": ("-display", FREE),  # the window on another server, or none
    "geometry_and_title": ("-geometry", "10x10+0+0", "-qwindowgeometry", "20x20+5+5",
                           "-title", "Other", "-qwindowtitle", "Other"),
    "style_and_direction": ("-reverse", "-style", "windows", "-stylesheet", "none.qss",
                            "-widgetcount", "-session", "some-session", "--help"),
}


class IgnoredCommandLine(ViewerCase):
    """The window opens where DISPLAY says, as it does without arguments, and plays."""

    def setUp(self):
        self.arguments = _with_free(TOOLKIT_OPTIONS[self._testMethodName.removeprefix("test_")])
        super().setUp()

    def check(self, *_):
        self.assert_caption()
        self.assertEqual(self.session.size, CLIENT_SIZE)
        self.assert_centred()
        shots = self.assert_plays(+1)
        self.assertEqual({s.ratio_text() for s in shots}, {"8:1"})
        self.assertEqual(self.session.log(), "")


add_cases(IgnoredCommandLine, TOOLKIT_OPTIONS)

# Environments where the toolkit opens the window on X, each as changes to the X server's.
OPENS_ON_X = {
    "toolkits_own_choice": {"QT_QPA_PLATFORM": None},
    # Wayland is tried first and does not open; X does.
    "wayland_named_x_there": {"QT_QPA_PLATFORM": None, "WAYLAND_DISPLAY": "wayland-9",
                              "XDG_SESSION_TYPE": "wayland"},
}


class OpensWhereTheToolkitCan(ViewerCase):
    """Nothing is refused that the toolkit can open: the window opens and plays."""

    def setUp(self):
        self.environment = OPENS_ON_X[self._testMethodName.removeprefix("test_")]
        super().setUp()

    def check(self, *_):
        self.assert_caption()
        self.assert_plays(+1)


add_cases(OpensWhereTheToolkitCan, OPENS_ON_X)
