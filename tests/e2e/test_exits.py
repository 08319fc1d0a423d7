"""The ways to end the viewer: each ends it at once with status 0."""
from viewer_case import ViewerCase, add_cases

# Long enough for a busy machine, far shorter than a viewer that does not end.
QUICK_EXIT = 3.0


def _escape(case):
    case.press("Escape")


def _double_click(case):
    case.session.move(300, 300)
    case.session.double_click()


def _close_through_frame(case):
    case.session.close_window()


ENDINGS = {
    "escape": (_escape,),
    "double_click": (_double_click,),
    "window_close": (_close_through_frame,),
}


class Exits(ViewerCase):
    def check(self, end):
        end(self)
        status = self.session.wait_exit(QUICK_EXIT)
        self.assertIsNotNone(status, f"still running {QUICK_EXIT} s later")
        self.assertEqual(status, 0, self.session.log())


add_cases(Exits, ENDINGS)
