"""The window: caption, fixed client size, place on the screen, the picture in it."""
from viewer_case import ViewerCase
from window_layout import CLIENT_SIZE


class Window(ViewerCase):
    def test_caption_is_exact(self):
        self.assert_caption()

    def test_client_area_is_fixed_and_centred(self):
        width, height = CLIENT_SIZE
        self.assertEqual(self.session.size, CLIENT_SIZE)
        hints = self.session.size_hints()
        # A window manager lets the user resize a window only between these sizes.
        self.assertEqual((hints.min_width, hints.min_height, hints.max_width, hints.max_height),
                         (width, height, width, height), "the window can be resized")
        self.assert_centred()

    def test_frames_show_unscaled_inside_the_border(self):
        # A shot matches a frame only if every visible pixel is that frame's, placed at (2, 2).
        self.watch.shot()
