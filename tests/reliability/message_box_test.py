"""An uncaught run-time error on a real screen (Xvfb, xcb): the viewer shows its message in a box
titled with the program's name and waits for the user; once the box is dismissed it ends with
status 1, the error's line on standard error.

    message_box_test.py <vcr-run-blob> <description-file> <e2e-folder>
"""
import os
import subprocess
import sys
import tempfile
import unittest

RUN_BLOB, BLOB, E2E = sys.argv[1:4]
sys.path.insert(0, E2E)
from vcr_session import start_xvfb, wait_until  # noqa: E402  (the end-to-end harness)
from Xlib import X, display as xdisplay  # noqa: E402

BOX_TITLE = "Bolvinet VCR"


def window_titled(x, title):
    net_name, utf8 = x.intern_atom("_NET_WM_NAME"), x.intern_atom("UTF8_STRING")
    for window in x.screen().root.query_tree().children:
        try:
            name = window.get_full_property(net_name, utf8)
            viewable = window.get_attributes().map_state == X.IsViewable
        except Exception:
            continue
        if viewable and name is not None and name.value.decode("utf-8") == title:
            return window
    return None


class UncaughtError(unittest.TestCase):
    def test_non_finite_pointer_shows_the_box_then_ends_with_status_1(self):
        with tempfile.TemporaryDirectory() as work:
            with open(os.path.join(work, "xvfb.log"), "wb") as log:
                server, name = start_xvfb(log)
            try:
                self.check_box(work, name)
            finally:
                server.kill()
                server.wait()

    def check_box(self, work, name):
        xdg = os.path.join(work, "xdg")
        os.mkdir(xdg, 0o700)
        env = dict(os.environ, DISPLAY=name, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=xdg)
        x = wait_until(lambda: xdisplay.Display(name), 3)
        viewer = subprocess.Popen([RUN_BLOB, BLOB, "nan", "playback"], env=env,
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        try:
            box = wait_until(lambda: window_titled(x, BOX_TITLE), 30, 0.1)
            self.assertIsNotNone(box, "no message box appeared")
            self.assertIsNone(viewer.poll(), "the viewer did not wait for the user")
            subprocess.run(["xdotool", "windowfocus", "--sync", str(box.id), "key", "Return"],
                           env=env, check=True)
            out, err = viewer.communicate(timeout=30)
        finally:
            if viewer.poll() is None:
                viewer.kill()
                viewer.wait()
        self.assertEqual(viewer.returncode, 1)
        self.assertEqual(out.decode(), "built\nplayback\n")
        self.assertEqual(err.decode(), "Run-time error '16': Invalid floating-point operation\n")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
