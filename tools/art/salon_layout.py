"""Where the salon's pieces sit on the 1280 x 768 stage, shared by every salon drawing."""

# The mother's neck base on stage; every head, hair, foam, water and guide piece is registered there.
HEAD_AT = (660, 500)
# The head and hair are the rig's head drawn 1.9 times as large (outlines stay 4 points).
S = 1.9

PANEL_AT = (118, 396)
PANEL_W, PANEL_H = 196, 610
# Slot centres inside the panel, by the number of tools on the page.
SLOTS = {3: (-196, 0, 196), 2: (-100, 100)}

BAR_AT = (1180, 396)
TOOL12_AT = (1016, 612)
