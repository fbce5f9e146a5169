#pragma once
#include <array>
#include <string>

namespace tov {

// The parental gate's questions and answers, apart from their drawing. Version 1 asks a
// product of two numbers from 1 to 9; version 2 asks for X in "L - X = D" with X from 11 to
// 60. Six buttons offer random numbers, one of them the answer (a decoy may match it too).
// A right answer sets state 1; a wrong one counts in errorK and, while errorK is below
// errorMax, sets state 2 with a new question; after that it sets state 3.
class ParentsTaskQuiz {
public:
    static constexpr int kButtons = 6;

    ParentsTaskQuiz() { makeQuestion(); }

    // 1 or 2 switch the generator; any other number keeps it. Either way a new question follows.
    void setVersion(int version);
    int version() const { return _version; }

    // A press on an answer button showing `number`. True when a new question was made.
    bool answer(int number);

    const std::string& task() const { return _task; }
    const std::string& marker() const { return _marker; }
    // How far the question sits above the marker.
    double taskAboveMarker() const { return _version == 2 ? 70 : 35; }
    const std::array<int, kButtons>& buttons() const { return _buttons; }

    int state = -1;
    int result = 0;
    int errorK = 0;
    int errorMax = 2;

private:
    void makeQuestion();

    int _version = 1;
    std::string _task;
    std::string _marker;
    std::array<int, kButtons> _buttons{};
};

}  // namespace tov
