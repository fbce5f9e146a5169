/*
 * Turns drags and held arrows into single year steps and renders the three lines the drawing
 * shows. show() or setAgeAdult() derives yearUser from lastYear and puts back the starting form; a
 * press sets the mode, then frame() must run once per frame until release().
 */
#include "privacy/YearScroll.h"

#include <algorithm>
#include <limits>

namespace tov {
namespace {

// Years set by a script may be anything: do the sums wide and keep them in range.
int clamped(long long v) {
    return static_cast<int>(
        std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

int YearScroll::userAge() const {
    return clamped(static_cast<long long>(lastYear) - yearUser);
}

void YearScroll::show(int currentYear) {
    lastYear = currentYear;
    // An adult by default: with lastYear 2018 and ageAdult 18 the scroller opens at 2000.
    yearUser = clamped(static_cast<long long>(lastYear) - ageAdult);
    _startingForm = true;
}

void YearScroll::setAgeAdult(int age) {
    ageAdult = age;
    yearUser = clamped(static_cast<long long>(lastYear) - age);
    _startingForm = true;
}

void YearScroll::pressUp() {
    // Movement left from an earlier press is dropped; the first step comes at once, the next ones
    // through frame().
    accumulated = 0;
    mode = kUpHeld;
    step(-1);
}

void YearScroll::pressDown() {
    accumulated = 0;
    mode = kDownHeld;
    step(1);
}

void YearScroll::press(int pointerY) {
    if (mode != kIdle) return;
    mode = kDrag;
    accumulated = 0;
    dragRef = pointerY;
}

bool YearScroll::frame(int pointerY) {
    if (mode == kIdle) return false;
    // The whole offset is added again each frame: a pointer resting 10 above dragRef gives 10, 20,
    // 30 and steps on the third frame.
    if (mode == kDrag) accumulated += dragRef - pointerY;
    if (mode == kDownHeld) accumulated -= speed;
    if (mode == kUpHeld) accumulated += speed;
    // Exactly 21 is not enough, so an arrow held at speed 3 steps on every eighth frame (24).
    if (accumulated <= sensitivity && accumulated >= -sensitivity) return false;
    const int by = accumulated > sensitivity ? -1 : 1;
    accumulated = 0;
    dragRef = pointerY;
    step(by);
    return true;
}

void YearScroll::step(int by) {
    yearMoved = true;
    if (_startingForm && by == -1) {
        _startingForm = false;
        return;
    }
    _startingForm = false;
    // Only the upper end is bounded by lastYear; a step past it leaves the year there.
    yearUser = std::min(clamped(static_cast<long long>(yearUser) + by), lastYear);
}

std::string YearScroll::lines() const {
    const long long year = yearUser;
    // The line after lastYear stays blank, but its line break is kept so there are still three
    // lines.
    const std::string next = year + 1 > lastYear ? "" : std::to_string(year + 1);
    if (_startingForm) return std::to_string(year) + "\n---\n" + next + "\n";
    return std::to_string(year - 1) + "\n" + std::to_string(year) + "\n" + next + "\n";
}

}  // namespace tov
