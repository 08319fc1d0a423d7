"""The viewer on a real screen (Xvfb, xcb), each case in a fresh X server:

- UncaughtError: an uncaught run-time error shows its message in a box titled with the
  program's name and waits for the user; once the box is dismissed the run ends with status 1
  and the error's line on standard error.
- ValgrindExits: the real program under valgrind's memcheck, ended by the user's Escape,
  double-click or closing of the window once it plays (it shows a frame other than the first):
  status 0, no error, no leak (findings inside the X, glib, fontconfig and dbus libraries are
  suppressed by valgrind-xcb.supp).

CMake sets the environment it reads: VCR_RUN_BLOB, VCR_BLOB, VCR_EXE, VCR_FRAMES_DIR, VCR_E2E.

    xcb_test.py [Class.test_name]
"""
import contextlib
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.environ["VCR_E2E"])
from frame_set import FrameSet  # noqa: E402  (the end-to-end harness)
from player_watch import PlayerWatch  # noqa: E402
from vcr_session import Session, XServer, top_level_window, wait_until, xdotool  # noqa: E402
from viewer_case import ARTIFACTS_DIR, CACHE_DIR, FRAMES_VARIABLE  # noqa: E402

BOX_TITLE = "Bolvinet VCR"
VALGRIND_ERRORS = 99  # valgrind's own exit status when it found something


def titled(x, title):
    net_name, utf8 = x.intern_atom("_NET_WM_NAME"), x.intern_atom("UTF8_STRING")

    def wanted(window):
        name = window.get_full_property(net_name, utf8)
        return name is not None and name.value.decode("utf-8") == title
    return wanted


@contextlib.contextmanager
def x_server():
    """(X connection, environment for a program on it) of a fresh Xvfb, ended on leaving."""
    with tempfile.TemporaryDirectory() as work, XServer(work) as server:
        yield server.x, server.env


@contextlib.contextmanager
def running(command, env):
    program = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    try:
        yield program
    finally:
        if program.poll() is None:
            program.kill()
            program.communicate()


class UncaughtError(unittest.TestCase):
    def test_non_finite_pointer_shows_the_box_then_ends_with_status_1(self):
        command = [os.environ["VCR_RUN_BLOB"], os.environ["VCR_BLOB"], "nan", "playback"]
        with x_server() as (x, env), running(command, env) as viewer:
            box = wait_until(lambda: top_level_window(x, titled(x, BOX_TITLE)), 30, 0.1)
            self.assertIsNotNone(box, "no message box appeared")
            self.assertIsNone(viewer.poll(), "the viewer did not wait for the user")
            xdotool(env, "windowfocus", "--sync", box.id, "key", "Return")
            out, err = viewer.communicate(timeout=30)
        self.assertEqual(viewer.returncode, 1)
        self.assertEqual(out.decode(), "built\nplayback\n")
        self.assertEqual(err.decode(), "Run-time error '16': Invalid floating-point operation\n")


def escape(session):
    session.focus()
    session.key("Escape")


def double_click(session):
    session.move(300, 300)
    session.double_click()


def close(session):
    session.close_window()  # there is no window manager here


class ValgrindExits(unittest.TestCase):
    # Under valgrind the window can take tens of seconds to show and each loop pass about a
    # second; the times are only limits, and the first loop pass ends the wait for playback.
    SHOW_TIMEOUT, PLAY_TIMEOUT, EXIT_TIMEOUT = 120, 90, 60

    def end_with(self, way):
        frames = FrameSet(os.environ[FRAMES_VARIABLE], CACHE_DIR)
        suppressions = os.path.join(os.path.dirname(__file__), "valgrind-xcb.supp")
        valgrind = ["--quiet", f"--error-exitcode={VALGRIND_ERRORS}", "--leak-check=full",
                    "--errors-for-leak-kinds=definite,indirect", "--child-silent-after-fork=yes",
                    "--suppressions=" + suppressions]
        with Session("valgrind", [*valgrind, os.environ["VCR_EXE"]],
                     show_timeout=self.SHOW_TIMEOUT) as session:
            PlayerWatch(session, frames, ARTIFACTS_DIR).playing(self.PLAY_TIMEOUT)
            way(session)
            status = session.wait_exit(self.EXIT_TIMEOUT)
            output = session.log()
        self.assertEqual(status, 0, output)

    def test_escape(self):
        self.end_with(escape)

    def test_double_click(self):
        self.end_with(double_click)

    def test_close(self):
        self.end_with(close)


if __name__ == "__main__":
    unittest.main()
