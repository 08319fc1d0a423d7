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


def _with_free(values):
    """The values, each FREE replaced by the name of a display with no server."""
    return [_free_display() if v is FREE else v for v in values]


NOT_SET = "bolvinet-vcr: cannot open display: DISPLAY is not set"

# Each row: what DISPLAY is (None: unset), the platform asked for in QT_QPA_PLATFORM (None:
# unset, the toolkit's own choice), the arguments.
NO_DISPLAY = {
    "display_unset": (None, None, ()),
    "display_empty": ("", None, ()),
    "display_unset_platform_xcb": (None, "xcb", ()),
    "no_server": (FREE, None, ()),
    "no_server_platform_xcb": (FREE, "xcb", ()),
    # Were the options taken, the toolkit would open no window or open it elsewhere.
    "no_server_option_platform": (FREE, None, ("-platform", "offscreen")),
    "no_server_option_display": (FREE, None, ("-display", FREE)),
}


class NoDisplay(unittest.TestCase):
    def check(self, display, platform, arguments):
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM")}
        display = _with_free([display])[0]
        if display is not None:
            env["DISPLAY"] = display
        if platform is not None:
            env["QT_QPA_PLATFORM"] = platform
        try:
            run = subprocess.run([os.environ[EXE_VARIABLE], *_with_free(arguments)], env=env,
                                 stdin=subprocess.DEVNULL, capture_output=True, text=True,
                                 timeout=QUICK_EXIT)
        except subprocess.TimeoutExpired as e:
            self.fail(f"still running {QUICK_EXIT} s later; stderr: {e.stderr!r}")
        self.assertGreaterEqual(run.returncode, 0, f"ended by signal {-run.returncode}: "
                                f"{run.stderr!r}")
        expected = NOT_SET if not display else f"bolvinet-vcr: cannot open display '{display}'"
        self.assertEqual((run.returncode, run.stderr.splitlines(), run.stdout),
                         (2, [expected], ""))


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
