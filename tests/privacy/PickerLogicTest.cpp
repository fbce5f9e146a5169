/*
 * Tests the logic behind three popup inputs without any stage: the parents' arithmetic quiz, the
 * age entry by keypad or button row, and the year scroller. The quiz draws from GM's random
 * generator, which the tests seed first. Presses and frames are fed in by hand, and the state is
 * read back after them. Some fields, such as errorK and yearUser, can be set by scripts, so
 * extreme values are tried as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <set>

#include "privacy/AgeEntry.h"
#include "privacy/GM.h"
#include "privacy/ParentsTaskQuiz.h"
#include "privacy/PopupValue.h"
#include "privacy/YearScroll.h"

namespace tov {
namespace {

bool offers(const ParentsTaskQuiz& quiz, int number) {
    const auto& b = quiz.buttons();
    return std::find(b.begin(), b.end(), number) != b.end();
}

TEST(ParentsTaskQuizTest, QuestionsOfBothVersionsStayInTheirRanges) {
    GM::seed(1);
    ParentsTaskQuiz quiz;
    // Collects the factors over 300 rounds, so the final comparison proves both that no factor
    // leaves 1 to 9 and that each of them turns up.
    std::set<int> factors;
    for (int i = 0; i < 300; ++i) {
        quiz.setVersion(1);
        int a = 0, b = 0;
        ASSERT_EQ(std::sscanf(quiz.task().c_str(), "%d x %d = ", &a, &b), 2) << quiz.task();
        // sscanf reports 2 as soon as both numbers are read, whatever follows, so rebuilding the
        // text is what checks the ending.
        EXPECT_EQ(quiz.task(), std::to_string(a) + " x " + std::to_string(b) + " = ");
        factors.insert(a);
        factors.insert(b);
        EXPECT_EQ(quiz.result, a * b);
        EXPECT_TRUE(offers(quiz, quiz.result));
        EXPECT_EQ(quiz.marker(), "");
        EXPECT_EQ(quiz.taskAboveMarker(), 35);
        for (int n : quiz.buttons()) EXPECT_TRUE(n >= 0 && n <= 99) << n;

        quiz.setVersion(2);
        int l = 0, d = 0;
        ASSERT_EQ(std::sscanf(quiz.task().c_str(), "%d - X = %d", &l, &d), 2) << quiz.task();
        // The question has the form l - X = d, and result is the X to be found.
        EXPECT_EQ(l - quiz.result, d);
        EXPECT_TRUE(d >= 0 && d <= 38) << d;
        EXPECT_TRUE(quiz.result >= 11 && quiz.result <= 60) << quiz.result;
        EXPECT_TRUE(offers(quiz, quiz.result));
        EXPECT_EQ(quiz.marker(), "X=?");
        EXPECT_EQ(quiz.taskAboveMarker(), 70);
        for (int n : quiz.buttons()) EXPECT_TRUE(n >= 11 && n <= 99) << n;
    }
    EXPECT_EQ(factors, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Any other version keeps the generator and still asks anew.
    quiz.setVersion(7);
    EXPECT_EQ(quiz.version(), 2);
}

TEST(ParentsTaskQuizTest, AnswersMoveTheStateAndCountErrors) {
    // In the cases below state 1 follows a right answer, 2 a wrong one that brings a new question,
    // and 3 a wrong one that fails the quiz.
    struct Step {
        bool right;
        int state;
        int errorK;
        bool newQuestion;
    };
    struct Case {
        const char* name;
        int switchToVersion2AfterStep;  // -1: never
        std::vector<Step> steps;
        int errorsBefore = 0;  // errorK as a script may set it
    };
    // errorK is not reset by a right answer: in the longest case it goes 0, 1, 2, stays 2 on the
    // right answer, then reaches 3. At the largest int it stays put instead of overflowing.
    const Case cases[] = {
        {"right at once", -1, {{true, 1, 0, false}}},
        {"one wrong, then right", -1, {{false, 2, 1, true}, {true, 1, 1, false}}},
        {"two wrong fail", -1, {{false, 2, 1, true}, {false, 3, 2, false}}},
        {"presses go on after a result",
         -1,
         {{true, 1, 0, false},
          {false, 2, 1, true},
          {false, 3, 2, false},
          {true, 1, 2, false},
          {false, 3, 3, false}}},
        {"a new version keeps the errors", 0, {{false, 2, 1, true}, {false, 3, 2, false}}},
        {"a count set to the largest whole number stays there",
         -1,
         {{false, 3, std::numeric_limits<int>::max(), false}},
         std::numeric_limits<int>::max()},
    };
    for (const auto& c : cases) {
        GM::seed(3);
        ParentsTaskQuiz quiz;
        quiz.errorK = c.errorsBefore;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const auto& s = c.steps[i];
            // Copied before the answer, because a wrong one may replace the question.
            const std::string before = quiz.task();
            const bool fresh = quiz.answer(s.right ? quiz.result : quiz.result + 1);
            EXPECT_EQ(quiz.state, s.state) << c.name << " step " << i;
            EXPECT_EQ(quiz.errorK, s.errorK) << c.name << " step " << i;
            EXPECT_EQ(fresh, s.newQuestion) << c.name << " step " << i;
            // A new random question can happen to equal the old one, so the text is compared just
            // when it must not change.
            if (!fresh) {
                EXPECT_EQ(quiz.task(), before) << c.name << " step " << i;
            }
            if (static_cast<int>(i) == c.switchToVersion2AfterStep) quiz.setVersion(2);
        }
    }
}

TEST(AgeEntryTest, KeypadAndButtonRowEntries) {
    using Mode = AgeEntry::Mode;
    struct Case {
        const char* name;
        Mode mode;
        std::vector<std::string> inputs;  // a digit, "<" for back, or a row label
        std::string display;
        int age;
        int correct;
        std::uint32_t color;
    };
    // An age of 0 is not accepted, but it turns red just when something was entered; an empty
    // entry stays grey. The keypad holds two digits and back removes one, whereas in the row a
    // choice replaces the whole label and back clears it.
    const Case cases[] = {
        {"nothing yet", Mode::Keypad, {}, "", 0, 0, AgeEntry::kGrey},
        {"third digit ignored", Mode::Keypad, {"1", "2", "3"}, "12", 12, 1, AgeEntry::kGrey},
        {"zero alone is red", Mode::Keypad, {"0"}, "0", 0, 0, AgeEntry::kRed},
        {"leading zero", Mode::Keypad, {"0", "7"}, "07", 7, 1, AgeEntry::kGrey},
        {"back removes a digit", Mode::Keypad, {"4", "2", "<"}, "4", 4, 1, AgeEntry::kGrey},
        {"back on empty", Mode::Keypad, {"<"}, "", 0, 0, AgeEntry::kGrey},
        {"back to empty", Mode::Keypad, {"5", "<"}, "", 0, 0, AgeEntry::kGrey},
        {"18+ enters 18", Mode::Row, {"18+"}, "18+", 18, 1, AgeEntry::kGrey},
        {"another choice replaces", Mode::Row, {"18+", "9"}, "9", 9, 1, AgeEntry::kGrey},
        {"back clears", Mode::Row, {"17", "<"}, "", 0, 0, AgeEntry::kGrey},
        {"row zero", Mode::Row, {"0"}, "0", 0, 0, AgeEntry::kRed},
    };
    for (const auto& c : cases) {
        AgeEntry entry(c.mode);
        for (const auto& in : c.inputs) {
            if (in == "<") {
                entry.back();
            } else if (c.mode == Mode::Keypad) {
                entry.digit(in[0]);
            } else {
                entry.choose(in);
            }
        }
        EXPECT_EQ(entry.display(), c.display) << c.name;
        EXPECT_EQ(entry.yearUser(), c.age) << c.name;
        EXPECT_EQ(entry.correctValue(), c.correct) << c.name;
        EXPECT_EQ(entry.displayColor(), c.color) << c.name;
    }
    // Labels run downwards as 19 minus the index, except that index 1 reads "18+" instead of 18.
    EXPECT_EQ(AgeEntry::rowLabel(0), "19");
    EXPECT_EQ(AgeEntry::rowLabel(1), "18+");
    EXPECT_EQ(AgeEntry::rowLabel(2), "17");
    EXPECT_EQ(AgeEntry::rowLabel(19), "0");
}

class YearScrollTest : public ::testing::Test {
protected:
    void SetUp() override { scroll.show(2025); }
    YearScroll scroll;
};

TEST_F(YearScrollTest, StartsEighteenYearsBackInItsStartingForm) {
    // 2025 - 18 = 2007. The dashes stand in the middle line until the first step sets yearMoved.
    EXPECT_EQ(scroll.yearUser, 2007);
    EXPECT_EQ(scroll.userAge(), 18);
    EXPECT_EQ(scroll.lines(), "2007\n---\n2008\n");
    EXPECT_FALSE(scroll.yearMoved);
    // The first step up only brings the year to the middle.
    scroll.pressUp();
    EXPECT_TRUE(scroll.yearMoved);
    EXPECT_EQ(scroll.yearUser, 2007);
    EXPECT_EQ(scroll.lines(), "2006\n2007\n2008\n");
    scroll.release();
    scroll.pressUp();
    EXPECT_EQ(scroll.yearUser, 2006);
}

TEST_F(YearScrollTest, StepsDownStopAtTheLastYear) {
    // An adult age of 1 starts the scroller at 2025 - 1 = 2024. Three presses are more than the
    // one year left, so it stops at 2025 with the line for the following year empty.
    scroll.setAgeAdult(1);
    EXPECT_EQ(scroll.lines(), "2024\n---\n2025\n");
    for (int i = 0; i < 3; ++i) {
        scroll.pressDown();
        scroll.release();
    }
    EXPECT_EQ(scroll.yearUser, 2025);
    EXPECT_EQ(scroll.userAge(), 0);
    EXPECT_EQ(scroll.lines(), "2024\n2025\n\n");
}

TEST_F(YearScrollTest, MovementAccumulatesToSteps) {
    struct Case {
        const char* name;
        int mode;      // how the scroller is held
        int pointerY;  // pointer each frame (drag reference at 100)
        int frames;
        std::vector<int> stepFrames;
    };
    // The farther the finger is from where it pressed, the sooner a step comes: 10 away takes
    // three frames, 30 away one. A held arrow steps on every eighth frame, so 17 frames give steps
    // at 8 and 16.
    const Case cases[] = {
        {"finger 10 above", YearScroll::kDrag, 90, 6, {3}},
        {"finger 30 below", YearScroll::kDrag, 130, 3, {1}},
        {"finger resting", YearScroll::kDrag, 100, 5, {}},
        {"up arrow held", YearScroll::kUpHeld, 100, 17, {8, 16}},
        {"down arrow held", YearScroll::kDownHeld, 100, 17, {8, 16}},
    };
    for (const auto& c : cases) {
        YearScroll s;
        s.show(2025);
        if (c.mode == YearScroll::kDrag) s.press(100);
        if (c.mode == YearScroll::kUpHeld) s.pressUp();
        if (c.mode == YearScroll::kDownHeld) s.pressDown();
        std::vector<int> stepped;
        for (int f = 1; f <= c.frames; ++f) {
            // frame() returns true in the frame that made a step; counting starts at 1.
            if (s.frame(c.pointerY)) stepped.push_back(f);
        }
        EXPECT_EQ(stepped, c.stepFrames) << c.name;
    }
}

TEST_F(YearScrollTest, PressesWhileHeldAndReleases) {
    scroll.pressDown();
    scroll.press(50);  // the arrow's press also reaches the scroller, which ignores it
    EXPECT_EQ(scroll.mode, YearScroll::kDownHeld);
    scroll.release();
    EXPECT_EQ(scroll.mode, YearScroll::kIdle);
    // After the release no movement builds up, even with the pointer far from the last press.
    EXPECT_FALSE(scroll.frame(0));
    // Years a script sets far out of range do not overflow.
    scroll.yearUser = std::numeric_limits<int>::min();
    scroll.pressUp();
    // One year less would fall below the smallest int, so the year stays where it is.
    EXPECT_EQ(scroll.yearUser, std::numeric_limits<int>::min());
    EXPECT_FALSE(scroll.lines().empty());
}

}  // namespace
}  // namespace tov
