/*
 * Makes a random question, hides its answer among six numbers and moves the state on with each
 * answer given.
 */
#include "privacy/ParentsTaskQuiz.h"

#include <limits>

#include "privacy/GM.h"

namespace tov {

void ParentsTaskQuiz::setVersion(int version) {
    if (version == 1 || version == 2) _version = version;
    makeQuestion();
}

void ParentsTaskQuiz::makeQuestion() {
    int lowest = 0;
    if (_version == 2) {
        const int x = GM::randomInt(11, 60);
        // With x 25 and 13 added, l is 38 and the task reads "38 - X = 13". At most l is 98, so it
        // stays at two digits.
        const int l = x + GM::randomInt(0, 38);
        result = x;
        _task = std::to_string(l) + " - X = " + std::to_string(l - x);
        _marker = "X=?";
        lowest = 11;
    } else {
        const int a = GM::randomInt(1, 9);
        const int b = GM::randomInt(1, 9);
        result = a * b;
        _task = std::to_string(a) + " x " + std::to_string(b) + " = ";
        _marker.clear();
    }
    for (int i = kButtons - 1; i >= 0; --i) _buttons[i] = GM::randomInt(lowest, 99);
    // Written after the random numbers, so that the answer is on a button whatever they were.
    _buttons[GM::randomInt(0, kButtons - 1)] = result;
}

bool ParentsTaskQuiz::answer(int number) {
    if (number == result) {
        state = 1;
        return false;
    }
    // A script may set the count; it stops at the largest whole number instead of wrapping.
    if (errorK < std::numeric_limits<int>::max()) ++errorK;
    // With errorMax 2, the first wrong answer brings a new question and the second sets state 3.
    if (errorK >= errorMax) {
        state = 3;
        return false;
    }
    state = 2;
    makeQuestion();
    return true;
}

}  // namespace tov
