"""Where the item search's pieces sit: the room in its own coordinates (top-left corner at the
origin), the page's buttons and tray on the 1280 x 768 stage."""

# The room picture; at scale 1 it stands at (-30, 0), so it covers the stage with room to drag.
ROOM_W, ROOM_H = 1400, 840
FLOOR_Y = 560
WINDOW_AT = (150, 150)
CRIB_AT = (560, 360)
ARMCHAIR_AT = (1130, 600)
TOY_BOX_AT = (150, 690)

# Where each item lies in the room (its centre), 1 to 12, and how it is turned.
THINGS = [(230, 490, 0), (650, 470, -15), (1130, 480, 0), (470, 615, 20), (880, 615, 0), (1010, 330, 0),
          (200, 440, 0), (760, 612, 0), (1265, 615, 0), (830, 240, -8), (370, 440, 0), (1010, 612, 0)]
# The balloons ("t_" clips) floating in the room.
BALLOONS = [(470, 130), (860, 110), (1350, 200)]
TIP_AT = (670, 360)

# The tray along the bottom of the stage: page 1 slots 1-5, page 2 slots 6-12, 104 apart.
TRAY_AT = (640, 700)
TRAY_W, TRAY_H = 900, 118
SLOT_STEP = 104
ARROW_DX = 400
ZOOM_IN_AT = (64, 300)
ZOOM_OUT_AT = (64, 420)
NEXT_AT = (1110, 560)
MORE_AT = (1088, 62)
COPY_AWAY_X = -400
