"""Where things are in the viewer's window, in pixels of its client area."""

CAPTION = ("     Bolvinet VCR        Press SpaceBar to change CompressionRatio"
           "            Use: , . / + - *  mouse  ESC")
CLIENT_SIZE = (603, 693)

# The picture area's 2-pixel border: frame pixel (0, 0) lies at client (2, 2), and of the
# 600 x 700 frame only columns 0-598 and rows 0-690 are in view.
FRAME_ORIGIN = (2, 2)
VISIBLE_FRAME = (599, 691)

# The two text fields over the picture: (x, y, width, height).
TEXT1 = (330, 58, 169, 33)
TEXT2 = (498, 58, 57, 33)

# Frame pixels hidden by the text fields: [start, end) columns and rows.
MASKED_FRAME_COLUMNS = (TEXT1[0] - FRAME_ORIGIN[0], TEXT2[0] + TEXT2[2] - FRAME_ORIGIN[0])
MASKED_FRAME_ROWS = (TEXT1[1] - FRAME_ORIGIN[1], TEXT1[1] + TEXT1[3] - FRAME_ORIGIN[1])
