/*
 * Runs the bottom privacy bar against a test server and checks its layout, its link, its Okay
 * button and when it appears at all. A test first sets the server's answer, then asks for the
 * zone, which waits for the request to finish and lets a frame pass before handing back the bar.
 * Taps on the bar are then followed through to the privacy panel, the server's request list or the
 * stored agreement.
 */
#include <algorithm>
#include <ostream>
#include <string>

#include "platform/storage/LengthPrefixedFile.h"
#include "privacy/PrivacyBottomBar.h"
#include "privacy/PrivacyText.h"
#include "tests/privacy/ConsentFixture.h"

namespace tov {
namespace {

class PrivacyBarTest : public testing::ConsentFixture {
protected:
    // Waits until the server has seen exactly one zone request and nothing is pending. A test that
    // asks twice must clear the request list in between, or the count would be 2 and the wait
    // would fail. A height of 0 gives the default kEuBarHeight.
    PrivacyBottomBar& askEuZone(int height = 0) {
        auto& policy = PrivacyPolicy::INS();
        policy.EUzone(root, height);
        EXPECT_TRUE(pumpUntil([&] {
            return server.requestsTo(ConsentEndpoints::kEuZonePath).size() == 1 && http->pendingCount() == 0;
        })) << "the EU-zone answer";
        h.advanceFrames(1);
        return policy.bar();
    }
    void answer(nlohmann::json json) { consent.setEuZone(json.dump()); }
};

TEST_F(PrivacyBarTest, TheBarShowsTheNoticeWithABoldOrangeLinkAndAFittedOkay) {
    answer({{"ans", true},
            {"text_msg", "We use cookies and similar data to run this game and to show ads."},
            {"learn_more_msg", "Learn More"},
            {"learn_more_link", server.url("/learn")},
            {"okay_button_msg", "Okay, thank you very much"}});
    auto& bar = askEuZone();
    ASSERT_TRUE(bar.isOnStage());
    EXPECT_EQ(bar.height(), PrivacyPolicy::kEuBarHeight);
    // The bar sits on the lower edge of the 768 high stage, so its y is 768 - 150 = 618, and its x
    // is the middle of the 1280 width.
    EXPECT_DOUBLE_EQ(bar.y(), 768 - 150);
    EXPECT_DOUBLE_EQ(bar.x(), 640);
    EXPECT_NEAR(bar.bg->height(), 150, 1e-6);

    const std::string text = bar.txt->text();
    ASSERT_GE(text.size(), 10u);
    EXPECT_EQ(text.substr(text.size() - 10), "Learn More");
    EXPECT_EQ(text.substr(0, 6), "We use");
    // The link ends the text, so the range from linkStart() to the length covers just the link.
    const TextFormat link = bar.txt->getTextFormat(bar.linkStart(), static_cast<int>(bar.txt->length()));
    EXPECT_EQ(link.color, 0xFF9715u);
    EXPECT_EQ(link.bold, true);
    EXPECT_EQ(link.url, "event:hndShowPrivacy");
    EXPECT_EQ(bar.txt->getTextFormat(0, 6).color, 0xFFF8EEu) << "the notice keeps its colour";
    EXPECT_EQ(bar.okLabel->numLines(), 1);
    EXPECT_EQ(bar.okLabel->text(), "Okay, thank you very much");
    // A size that is not set turns into 99 and fails the check.
    EXPECT_LE(bar.okLabel->getTextFormat().size.value_or(99), 28);
    EXPECT_LE(bar.okLabel->textWidth(), bar.okLabel->boxWidth());
    const Rect ok = bar.btnOk->getBounds(&h.stage());
    EXPECT_LE(ok.bottom(), 768.0);
    // The press area lies over the link's first letter.
    const auto first = bar.txt->getCharBoundaries(bar.linkStart());
    // The character's box is relative to the text field, so the field's own position is added
    // before comparing; the press area sits 5 lower.
    ASSERT_TRUE(first);
    EXPECT_NEAR(bar.link->x(), bar.txt->x() + first->x, 1e-6);
    EXPECT_NEAR(bar.link->y(), bar.txt->y() + first->y + 5, 1e-6);

    tap(*bar.link);
    EXPECT_TRUE(PrivacyPolicy::INS().isOnStage()) << "Learn More opens the privacy panel";
    // The policy's page request and the zone question come first, which makes the learn-more
    // address the third request.
    ASSERT_TRUE(pumpUntil([&] { return server.requests().size() >= 3; }, 100));
    EXPECT_EQ(server.requests().back().target, "/learn") << "and asks the learn-more address";
}

// Okay clears show_EUbar and stores "1" in the agreement file; asking again afterwards must leave
// the bar hidden even though the server is asked anew.
TEST_F(PrivacyBarTest, OkayDismissesTheBarForGood) {
    root->graphics().beginFill(0xD9F2F9);
    root->graphics().drawRect(0, 0, 1280, 768);
    root->graphics().endFill();
    auto& bar = askEuZone();
    ASSERT_TRUE(bar.isOnStage());
    shot("eu-bar");
    tap(*bar.btnOk);
    EXPECT_FALSE(bar.isOnStage());
    EXPECT_FALSE(PrivacyPolicy::INS().show_EUbar);
    EXPECT_EQ(LengthPrefixedFile::read(PrivacyText::agreeFile()), "1");
    // askEuZone waits for exactly one request, so the first one has to be forgotten here.
    server.clearRequests();
    askEuZone();
    EXPECT_FALSE(bar.isOnStage());
}

struct BarDecisionCase {
    const char* name;
    std::string answer;
    bool agreed;
    int debug;
    bool shown;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BarDecisionCase.
void PrintTo(const BarDecisionCase& c, std::ostream* os) {
    *os << c.name;
}

class BarDecisionTest : public PrivacyBarTest, public ::testing::WithParamInterface<BarDecisionCase> {};

TEST_P(BarDecisionTest, TheServersAnswerAndTheDebugSwitchDecide) {
    const BarDecisionCase& c = GetParam();
    consent.setEuZone(c.answer);
    // The agreement and the switch are both set before the zone is asked, because they take part
    // in the decision made on the answer.
    if (c.agreed) {
        ASSERT_TRUE(PrivacyText::saveAgree());
    }
    PrivacyPolicy::INS().DEBUG = c.debug;
    auto& bar = askEuZone();
    EXPECT_EQ(bar.isOnStage(), c.shown);
}

// The debug switch overrides a "no" and an earlier agreement, but not an answer without "ans" or
// one that is not JSON: those hide the bar even with DEBUG at 1. GoogleTest needs the names to be
// unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    PrivacyBar, BarDecisionTest,
    ::testing::Values(BarDecisionCase{"Yes", R"({"ans": true, "text_msg": "Notice"})", false, 0, true},
                      BarDecisionCase{"No", R"({"ans": false, "text_msg": "Notice"})", false, 0, false},
                      BarDecisionCase{"NoInDebug", R"({"ans": false, "text_msg": "Notice"})", false, 1, true},
                      BarDecisionCase{"AlreadyAgreed", R"({"ans": true})", true, 0, false},
                      BarDecisionCase{"AlreadyAgreedInDebug", R"({"ans": true})", true, 1, true},
                      BarDecisionCase{"EmptyObject", "{}", false, 1, false},
                      BarDecisionCase{"NotJson", "<html>", false, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrivacyBarTest, MarkupInTheServersTextIsShownAsText) {
    answer({{"ans", true}, {"text_msg", "Read <a href=\"event:other\">this</a> & <b>that</b>."}});
    auto& bar = askEuZone();
    ASSERT_TRUE(bar.isOnStage());
    std::string shown = bar.txt->text();
    std::replace(shown.begin(), shown.end(), '\n', ' ');  // the fitting's line breaks
    EXPECT_NE(shown.find("<a href=\"event:other\">this</a> & <b>that</b>."), std::string::npos);
    // No run may carry an address from the server's markup; the bar's own event is the only one
    // allowed.
    for (const TextRun& run : bar.txt->runs()) {
        EXPECT_TRUE(!run.format.url || run.format.url->empty() || *run.format.url == "event:hndShowPrivacy");
    }
}

// At height 260 the bar's top is at 508 and the button at 130, half the height. setHeight repeats
// the layout without asking the server again.
TEST_F(PrivacyBarTest, ATallerHeightLaysTheBarOutAgain) {
    auto& bar = askEuZone(260);
    EXPECT_EQ(bar.height(), 260);
    EXPECT_DOUBLE_EQ(bar.y(), 768 - 260);
    EXPECT_DOUBLE_EQ(bar.btnOk->y(), 130);
    bar.setHeight(80);
    EXPECT_DOUBLE_EQ(bar.y(), 768 - 80);
    // At height 80 the button may be at most 90 high.
    EXPECT_LE(bar.btnOk->height(), 80 + 10 + 1e-6) << "a low bar shrinks its button";
    EXPECT_LE(bar.btnOk->getBounds(&h.stage()).bottom(), 768 + 1e-6);
}

}  // namespace
}  // namespace tov
