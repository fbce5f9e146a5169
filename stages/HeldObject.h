#pragma once
#include <memory>

#include "platform/core/MovieClip.h"

namespace tov {

// The thing in the player's hand (a stage scene's dragMc): taken, it follows the pointer with
// its registration point and the system cursor hidden; releasing the pointer does not drop it,
// only putting it away does. Its child hitMc is what must touch a target: hit tests compare
// bounding boxes.
class HeldObject {
public:
    static constexpr double kAwayX = 2000;

    explicit HeldObject(MovieClip& scene) : _scene(scene) {}
    ~HeldObject();
    HeldObject(const HeldObject&) = delete;
    HeldObject& operator=(const HeldObject&) = delete;

    // Shows `frame` of dragMc in the hand, under the pointer.
    void take(int frame);
    // Attaches dragMc to the pointer at `frame` and keeps the system cursor in view beside it.
    void takeWithCursor(int frame);
    void follow();
    // dragMc to frame 1, detached from the pointer, moved away; the cursor shown.
    void putAway();
    // Shows another frame while the object stays in the hand.
    void show(int frame);

    bool inHand() const { return _inHand; }
    // dragMc's frame: 1 while the hand is empty.
    int frame() const;
    // Whether hitMc overlaps the child `area` of owner.
    bool touches(const std::shared_ptr<MovieClip>& owner, const char* area) const;
    // Whether hitMc overlaps the bounding box of the whole of `target`.
    bool touchesWhole(const std::shared_ptr<MovieClip>& target) const;

private:
    std::shared_ptr<MovieClip> drag() const;
    std::shared_ptr<DisplayObject> hand() const;

    MovieClip& _scene;
    bool _inHand = false;
    bool _cursorHidden = false;
};

}  // namespace tov
