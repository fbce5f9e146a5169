#pragma once
#include <string>

namespace tov {

// The birth-year scroller's behaviour, apart from its drawing. The middle line holds
// yearUser; dragging or holding an arrow accumulates movement, and each time it passes the
// sensitivity one year step is made (at most one per frame). Years never pass the last year.
// Until the first step the scroller shows its starting form: yearUser on top, "---" in the
// middle; the first step up then only brings yearUser to the middle.
class YearScroll {
public:
    static constexpr int kIdle = 999;
    static constexpr int kDrag = 0;
    static constexpr int kUpHeld = -1;
    static constexpr int kDownHeld = 1;

    // The element is shown: the current year becomes the last one.
    void show(int currentYear);
    void setAgeAdult(int age);
    int userAge() const;

    void pressUp();
    void pressDown();
    // A press on the scroller itself at pointer y; ignored unless idle.
    void press(int pointerY);
    void release() { mode = kIdle; }
    // One frame with the pointer at y. True when a step was made.
    bool frame(int pointerY);

    // Three lines, each ending in a line break.
    std::string lines() const;

    bool yearMoved = false;
    int yearUser = -1;
    int ageAdult = 18;
    int lastYear = 2018;
    int sensitivity = 21;
    int speed = 3;
    int mode = kIdle;
    int dragRef = 0;
    int accumulated = 0;

private:
    void step(int by);
    bool _startingForm = true;
};

}  // namespace tov
