#pragma once
#include <optional>
#include <string>

#include "platform/core/Point.h"
#include "platform/host/Harness.h"

namespace tov {

class UIGamePage1;

// Plays the item search as a player would, from what the screen shows: it waits for the tip to
// go, zooms with the buttons, drags the picture by a bare spot of the room, taps each thing
// where it can be seen (zooming back out when one lies out of view or under the tray) and taps
// the next button. It acts only through the pointer and the clock.
class ItemSearchBot {
public:
    ItemSearchBot(Harness& harness, UIGamePage1& page);

    bool waitUntilPlayable(int maxFrames);
    // Taps the page's child `name` at its centre; false when it is not on show.
    bool press(const std::string& name);
    // Drags the picture by (dx, dy) from a bare spot of the room, in `steps` moves.
    bool dragPicture(double dx, double dy, int steps);
    // Puts the first finger down at a and a second one at b, then moves them in `steps` moves, one
    // frame apart, to a1 and b1; both stay down.
    void pinch(Point a, Point b, Point a1, Point b1, int steps);
    // Lifts the second finger at `second`, then the first at `first`.
    void lift(Point first, Point second);
    // Pinches the picture about a bare spot, the fingers' spread growing `ratio` times, and lets
    // go; false when the fingers would not both land on the picture.
    bool pinchPicture(double ratio, int steps);
    // True when a pointer at p reaches the picture (the room or anything in it).
    bool onPicture(Point p) const;
    // Taps thing n where it shows; false while it is out of view or covered.
    bool tapThing(int n);
    // Finds every thing still hidden, zooming out where one cannot be reached; true when all are found.
    bool findAll();
    double zoom() const;

private:
    std::optional<Point> bareSpot() const;
    bool reachable(const DisplayObject& object, Point at) const;

    Harness& _harness;
    UIGamePage1& _page;
};

}  // namespace tov
