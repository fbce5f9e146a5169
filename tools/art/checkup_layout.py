"""Where the check-up's pieces sit on the 1280 x 768 stage. The mother lies on the couch with
the kit's lying pose registered at GIRL_AT; the targets are given from there."""

GIRL_AT = (600, 520)
# The lying pose turns the head by this much about the neck (draw_mother.LYING_NECK).
NECK = (-176, -62)
HEAD_TURN = -84

BELLY = (20, -100)  # from GIRL_AT
RUB_SIZE = (300, 230)
FOREHEAD = (-282, -76)  # from GIRL_AT: step 3's target
CUP_AT = (-170, -190)  # from GIRL_AT: step 5's glass, above the mouth
ARM_SPOT = (-150, -120)  # from GIRL_AT: step 6's star
# The six listening spots around the belly, in order.
SPOTS = [(-60, -140), (0, -190), (80, -160), (100, -90), (30, -40), (-40, -70)]

TIP_AT = (700, 112)
STEP_BAR_AT = (60, 56)
STEP_BAR_STEP = 64
PROGRESS_AT = (370, 720)
PROGRESS_SCALE = 0.8
SPOT_BAR_AT = (-150, -300)  # step 4's own bar, from GIRL_AT
ARROW_AT = (360, 250)
REST_AT = (640, 330)
TROLLEY_AT = (1146, 700)
TOOLS_AT = [(1110, 470), (1215, 470), (1110, 585), (1215, 585), (1160, 650)]
NEXT_AT = (1110, 330)
MORE_AT = (1088, 62)
