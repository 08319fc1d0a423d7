"""The picture area's 2-pixel border: a click, a drag or a double-click over it gives the
program nothing, so the viewer stays in speed mode and keeps playing."""
from viewer_case import ViewerCase, add_cases

# Client pixels. The window shows the border on three sides: the picture area runs on below
# the window's lower edge.
LEFT, TOP, RIGHT, TOP_LEFT = (0, 300), (300, 1), (601, 300), (1, 0)
INSIDE, LATER_MOVE = (300, 400), (250, 450)
# Far longer than a double-click inside takes to end the viewer.
STILL_RUNNING = 1.5


def _click(at):
    def act(session):
        session.move(*at)
        session.click()
    return act


def _drag(press_at, release_at):
    def act(session):
        session.move(*press_at)
        session.xdotool("mousedown", 1)
        session.move(*release_at)
        session.xdotool("mouseup", 1)
    return act


def _double_click(at):
    def act(session):
        session.move(*at)
        session.double_click()
    return act


BORDER_INPUT = {
    "click_on_left_border": (_click(LEFT),),
    "click_on_top_border": (_click(TOP),),
    "click_on_right_border": (_click(RIGHT),),
    "click_on_top_left_corner": (_click(TOP_LEFT),),
    # A click needs its press and its release over the inner area.
    "press_inside_release_on_border": (_drag(INSIDE, LEFT),),
    "press_on_border_release_inside": (_drag(TOP, INSIDE),),
    "double_click_on_top_border": (_double_click(TOP),),
    "double_click_on_left_border": (_double_click(LEFT),),
}


class Border(ViewerCase):
    def check(self, act):
        act(self.session)
        self.assertIsNone(self.session.wait_exit(STILL_RUNNING),
                          f"the viewer ended: {self.session.log()}")
        # Still in speed mode: a move over the picture changes the pace alone. In scrub mode
        # it would step one frame and pause the player. (A move to where the pointer already
        # is makes xdotool wait for a motion that never comes.)
        self.session.move(*LATER_MOVE)
        self.assert_plays(+1)


add_cases(Border, BORDER_INPUT)
