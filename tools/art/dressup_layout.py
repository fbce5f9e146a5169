"""Where the dress-up scene's pieces sit on the 1280 x 768 stage, shared by the dress-up and show
drawings and their library module.

The mother stands in the part of the scene the show page saves as a picture (700 x 550 from the
stage's top-left corner), so the whole figure and every layer fit in it. Every layer piece is
drawn in the standing pose's own units around its registration point (the ground between the
feet), already scaled by S, and every layer clip sits at MOTHER_AT.
"""

# The standing pose's registration point on stage and its scale (outlines stay 4 points).
MOTHER_AT = (300, 528)
S = 0.68

# The region the show page saves and prints.
PICTURE_W, PICTURE_H = 700, 550

# The options panel (its centre) and the option slots inside it, two by two.
PANEL_AT = (994, 330)
PANEL_W, PANEL_H = 440, 470
SLOT = 176
OPTION_SPOTS = [(-100, -90), (100, -90), (-100, 110), (100, 110)]
CATEGORY_TITLE_Y = -200

# The row of category tabs along the bottom, and the reset and show buttons beside it.
TAB_R = 50
TAB_Y = 700
TAB_XS = [70 + 112 * i for i in range(8)]
RESET_AT = (1000, 620)
SHOW_AT = (1000, 712)
MORE_AT = (1088, 62)
