"""Start-up: where no display opens, one line and status 2; the command line is ignored."""
import os
import shutil
import subprocess
import tempfile
import unittest

from vcr_session import XServer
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
WAYLAND_MISSING = ("the toolkit's Wayland platform plugin 'wayland' is missing "
                   "(Debian's qt6-wayland)")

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
    # A Wayland compositor or session named: the toolkit tries Wayland, whose platform is not
    # installed here, then X.
    "wayland_display_unset": ({"WAYLAND_DISPLAY": "wayland-9"}, (),
                              f"display: {NOT_SET}; {WAYLAND_MISSING}"),
    "wayland_session_unset": ({"XDG_SESSION_TYPE": "wayland"}, (),
                              f"display: {NOT_SET}; {WAYLAND_MISSING}"),
    "wayland_both_unset": ({"WAYLAND_DISPLAY": "wayland-9", "XDG_SESSION_TYPE": "wayland"}, (),
                           f"display: {NOT_SET}; {WAYLAND_MISSING}"),
    "wayland_both_no_server": ({"WAYLAND_DISPLAY": "wayland-9", "XDG_SESSION_TYPE": "wayland",
                                "DISPLAY": FREE}, (), f"display '{{x}}'; {WAYLAND_MISSING}"),
    "platform_wayland": ({"QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": "wayland-9"}, (),
                         "a window: " + WAYLAND_MISSING),
    "platform_unknown": ({"QT_QPA_PLATFORM": "nowhere;xcb", "DISPLAY": FREE}, (),
                         "display '{x}'; the toolkit's platform plugin 'nowhere' is missing"),
    # The toolkit's debugging setting makes its first warning, of the display, fatal.
    "fatal_warnings": ({"QT_FATAL_WARNINGS": "1"}, (),
                       f"display: {NOT_SET}; QT_FATAL_WARNINGS stopped the toolkit at its warning"),
}
NAMES = ("DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM", "QT_FATAL_WARNINGS",
         "QT_FATAL_CRITICALS", "LD_LIBRARY_PATH")


def run_refused(case, env, arguments=()):
    """Runs the viewer in `env`; (status, stderr lines, stdout) once it has ended by itself."""
    try:
        run = subprocess.run([os.environ[EXE_VARIABLE], *arguments], env=env,
                             stdin=subprocess.DEVNULL, capture_output=True, text=True,
                             timeout=QUICK_EXIT)
    except subprocess.TimeoutExpired as e:
        case.fail(f"still running {QUICK_EXIT} s later; stderr: {e.stderr!r}")
    case.assertGreaterEqual(run.returncode, 0, f"ended by signal {-run.returncode}: "
                            f"{run.stderr!r}")
    return run.returncode, run.stderr.splitlines(), run.stdout


def clean_environment():
    return {k: v for k, v in os.environ.items() if k not in NAMES}


class NoDisplay(unittest.TestCase):
    def check(self, names, arguments, expected):
        env = clean_environment()
        free = _free_display()
        env.update(zip(names, _with_free(names.values(), free)))
        line = "bolvinet-vcr: cannot open " + expected.format(x=free)
        self.assertEqual(run_refused(self, env, _with_free(arguments, free)), (2, [line], ""))


add_cases(NoDisplay, NO_DISPLAY)

# A library that the X platform plugin needs, in a folder that the loader searches first.
BROKEN_LIBRARY = "libxkbcommon-x11.so.0"

# Each row: changes to the environment of a live X display ({lib}: a folder holding a file
# named as BROKEN_LIBRARY that is no library), and the line expected after "bolvinet-vcr: ".
LIVE_DISPLAY = {
    "x_plugin_cannot_load": ({"LD_LIBRARY_PATH": "{lib}"},
                             "cannot open a window: the toolkit's X platform plugin 'xcb' cannot "
                             f"be loaded: {{lib}}/{BROKEN_LIBRARY}: file too short"),
    "named_platform_not_installed": ({"QT_QPA_PLATFORM": "wayland"},
                                     "cannot open a window: " + WAYLAND_MISSING),
}


class LiveDisplay(unittest.TestCase):
    """The display answers, and the window still cannot open: the line says why, and names
    no display."""

    def check(self, changes, expected):
        workdir = tempfile.mkdtemp(prefix="vcr-e2e-")
        self.addCleanup(shutil.rmtree, workdir, ignore_errors=True)
        lib = os.path.join(workdir, "lib")
        os.mkdir(lib)
        with open(os.path.join(lib, BROKEN_LIBRARY), "w") as f:
            f.write("not a library\n")
        with XServer(workdir) as server:
            env = clean_environment()
            env.update(DISPLAY=server.display, XDG_RUNTIME_DIR=server.env["XDG_RUNTIME_DIR"])
            env.update({k: v.format(lib=lib) for k, v in changes.items()})
            line = "bolvinet-vcr: " + expected.format(lib=lib)
            self.assertEqual(run_refused(self, env), (2, [line], ""))


add_cases(LiveDisplay, LIVE_DISPLAY)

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
