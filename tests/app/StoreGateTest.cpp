/*
 * Plays the gate by real taps on a harness stage. show() opens it with a callback that appends
 * each verdict to answers, and answer() taps a button picked by its number. Comparing the whole
 * vector means that a callback run twice, or not at all, fails like a wrong verdict.
 */
#include <optional>
#include <vector>

#include "app/StoreGate.h"
#include "platform/core/Stage.h"
#include "platform/host/Harness.h"
#include "privacy/ConsentClips.h"
#include "privacy/KelParentsTask.h"
#include "tests/app/GameLibraryTest.h"

namespace tov::test {

// The parental gate in front of a store link, on the game's library.
class StoreGateTest : public GameLibraryTest {
protected:
    void show() {
        gate.show([this](bool passed) { answers.push_back(passed); });
    }

    // Taps the answer button showing the right number (or a wrong one).
    void answer(bool right) {
        // Needs the gate showing, since the quiz is read from its task.
        const auto& quiz = gate.task()->quiz();
        for (int i = 0; i < ParentsTaskQuiz::kButtons; ++i) {
            // With right false this picks the first button whose number differs from the result.
            if ((quiz.buttons()[i] == quiz.result) != right) continue;
            const auto at = h.centreOf(*gate.task()->mc->getChildByName(ConsentClips::buttonName(i)));
            h.tap(at.x, at.y);
            h.advanceFrames(1);
            return;
        }
    }

    Harness h;
    // Declared after h because it is built from h's stage.
    StoreGate gate{h.stage()};
    std::vector<bool> answers;
};

TEST_F(StoreGateTest, ARightAnswerPassesAndTheGateGoes) {
    show();
    ASSERT_TRUE(gate.showing());
    EXPECT_EQ(gate.task()->parent(), h.stage().getChildAt(h.stage().numChildren() - 1).get())
        << "on top of the stage";
    answer(true);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FALSE(gate.showing());
}

TEST_F(StoreGateTest, ATapBesideThePanelClosesItWithoutPassing) {
    show();
    h.tap(20, 20);
    h.advanceFrames(1);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(gate.showing());
}

TEST_F(StoreGateTest, WrongAnswersUntilTheQuestionIsFailedDoNotPass) {
    show();
    // Stops once the gate has gone, as answer() needs its task.
    for (int i = 0; i < 3 && gate.showing(); ++i) answer(false);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(gate.showing());
}

TEST_F(StoreGateTest, ASecondLinkWhileTheGateShowsIsRefused) {
    show();
    std::optional<bool> second;
    gate.show([&](bool passed) { second = passed; });
    // An empty optional differs from false, so the refusal must be reported.
    EXPECT_EQ(second, false);
    EXPECT_TRUE(gate.showing()) << "the first gate stays";
    answer(true);
    EXPECT_EQ(answers, std::vector<bool>{true});
}

}  // namespace tov::test
