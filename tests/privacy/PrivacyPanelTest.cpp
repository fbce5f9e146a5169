/*
 * Checks how a privacy page is cleaned and measured, and how the panel fetches, retries, stores
 * and scrolls it. Pages are built to an exact length around the 3000 character limit. A panel test
 * sets up the server or the stored file first, because the first PrivacyPolicy::INS() call already
 * loads the stored text and requests the page. Frames then have to be pumped for answers to arrive
 * and for retry times to pass. Disposing of the policy and calling INS() again plays a new start
 * that finds only what was stored.
 */
#include <string>

#include "platform/storage/LengthPrefixedFile.h"
#include "privacy/PrivacyText.h"
#include "tests/privacy/ConsentFixture.h"

namespace tov {
namespace {

// A page of exactly n characters (code points; the filler holds two-byte letters too).
std::string pageOf(std::size_t n) {
    const std::string head = "<html><head><title>Rules</title></head><body><p>";
    // The tail is counted while the filler is still being fitted, so n covers head, filler and
    // tail together.
    const std::string tail = "</p><a href=\"https://tovaleen.example/about\">About us</a></body></html>";
    std::string page = head;
    const std::string words = "Our rules for the game, written for parents. Caf\xC3\xA9 ";
    while (PrivacyText::characters(page) + PrivacyText::characters(tail) < n) page += words;
    while (PrivacyText::characters(page) + PrivacyText::characters(tail) > n) {
        page.pop_back();
        while ((static_cast<unsigned char>(page.back()) & 0xC0) == 0x80) page.pop_back();
        if ((static_cast<unsigned char>(page.back()) & 0xC0) == 0xC0) page.pop_back();
    }
    return page + tail;
}

// Blanks go in pairs: two vanish completely, so "body  here" becomes "bodyhere", while three leave
// one. Text before <body> and after </body> is cut, and if one of the tags is missing, that side
// is kept.
TEST(PrivacyTextTest, CleaningRemovesBlanksTabsAndBreaksAndKeepsTheBody) {
    struct Case {
        std::string page;
        std::string cleaned;
    };
    const Case cases[] = {
        {"<head>x</head><body>a  b\tc</body><p>after</p>", "<body>abc</body>"},
        {"a<br /><br />b<br />c", "abc"},
        {"no body  here", "no bodyhere"},
        {"<body>open   ended", "<body>open ended"},
        {"\t\tbefore</body> after", "before</body>"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PrivacyText::clean(c.page), c.cleaned) << c.page;
    }
}

// Each pass takes out one tab, so of 600 tabs 500 go and 100 remain.
TEST(PrivacyTextTest, CleaningStopsAfter500Passes) {
    std::string page;
    for (int i = 0; i < 600; ++i) page += "a\t";
    const std::string cleaned = PrivacyText::clean(page);
    EXPECT_EQ(std::count(cleaned.begin(), cleaned.end(), '\t'), 100);
}

// The filler holds a letter of two bytes that counts once, so a byte count would give a higher
// number. 3000 is the first length that may be shown.
TEST(PrivacyTextTest, LengthIsCountedInCharacters) {
    EXPECT_EQ(PrivacyText::characters(pageOf(2999)), 2999u);
    EXPECT_EQ(PrivacyText::characters(pageOf(3000)), 3000u);
    EXPECT_FALSE(PrivacyText::isShowable(pageOf(2999)));
    EXPECT_TRUE(PrivacyText::isShowable(pageOf(3000)));
}

class PrivacyPanelTest : public testing::ConsentFixture {
protected:
    // Returns once the rules have replaced the offline message, so the server's page must be long
    // enough to be shown.
    PrivacyPolicy& policyWithPage() {
        auto& policy = PrivacyPolicy::INS();
        EXPECT_TRUE(pumpUntil([&] { return !policy.showsOfflineMessage(); }));
        return policy;
    }
    std::size_t pageRequests() const { return server.requestsTo(ConsentEndpoints::kPagePath).size(); }
};

// The first request plus five retries make six in all, and the offline message stays up
// throughout.
TEST_F(PrivacyPanelTest, APageOneCharacterShortShowsTheOfflineMessageAndIsRetriedFiveTimes) {
    consent.setPage(pageOf(2999));
    auto& policy = PrivacyPolicy::INS();
    ASSERT_TRUE(pumpUntil([&] { return pageRequests() == 1 && http->pendingCount() == 0; }));
    EXPECT_TRUE(policy.showsOfflineMessage());
    EXPECT_TRUE(policy.isRetrying());
    EXPECT_TRUE(pumpUntil([&] { return h.runtime().idle(); }, 5))
        << "a still screen sleeps until the next try";
    EXPECT_EQ(policy.txt->text(), PrivacyPolicy::kOfflineMessage);
    EXPECT_EQ(policy.txt->getTextFormat().size, 35);
    EXPECT_EQ(policy.txt->boxHeight(), 100);
    auto& scheduler = h.runtime().scheduler();
    std::uint64_t last = 0;
    for (std::size_t retry = 1; retry <= 5; ++retry) {
        ASSERT_TRUE(pumpUntil([&] { return pageRequests() == retry + 1; }, PrivacyPolicy::kRetryFrames + 5))
            << "retry " << retry;
        // The first retry has no earlier one to be measured from; after that, retries come 240
        // frames apart, give or take 2.
        if (retry > 1) {
            EXPECT_NEAR(static_cast<double>(scheduler.frameCount() - last), 240, 2);
        }
        last = scheduler.frameCount();
        EXPECT_TRUE(policy.showsOfflineMessage());
    }
    EXPECT_FALSE(policy.isRetrying()) << "the last try went out";
    // Three more retry spans pass to show that no seventh request follows.
    for (int i = 0; i < 3 * PrivacyPolicy::kRetryFrames; ++i) frame();
    EXPECT_EQ(pageRequests(), 6u);
    EXPECT_EQ(policy.retries(), 5);
    EXPECT_FALSE(std::filesystem::exists(PrivacyText::textFile())) << "a short page is not stored";
}

TEST_F(PrivacyPanelTest, ASlowPageIsWaitedForThroughTheRetriesAndShownWhenItComes) {
    consent.setPage(pageOf(3000));
    // The held answer keeps the request running until clearBehaviour lets it go.
    server.setBehaviour(ConsentEndpoints::kPagePath, {.held = true});
    auto& policy = PrivacyPolicy::INS();
    ASSERT_TRUE(test::waitOnSockets(*http, [&] { return pageRequests() == 1; }));
    // Two retry times pass, within the request's timeout.
    const int frames = 2 * PrivacyPolicy::kRetryFrames + 10;
    // The wait has to stay shorter than the request's timeout. Otherwise the request would end by
    // itself and the test would no longer show that a running request holds back the retries.
    ASSERT_LT(frames * 1000.0 / Scheduler::kFrameRate, PolicyRequest::kTimeoutMs);
    h.advanceFrames(frames);
    EXPECT_TRUE(policy.showsOfflineMessage());
    server.clearBehaviour(ConsentEndpoints::kPagePath);
    ASSERT_TRUE(pumpUntil([&] { return !policy.showsOfflineMessage(); }));
    EXPECT_EQ(pageRequests(), 1u) << "no retry went out while the first request was running";
    EXPECT_FALSE(policy.isRetrying());
}

TEST_F(PrivacyPanelTest, APageOf3000CharactersIsCleanedShownStoredAndShownAgainWithoutNetwork) {
    consent.setPage(pageOf(3000));
    auto& policy = policyWithPage();
    EXPECT_FALSE(policy.isRetrying());
    EXPECT_FALSE(policy.hasEventListener(Event::ENTER_FRAME))
        << "the rules shown, nothing to count frames for";
    EXPECT_EQ(policy.txt->y(), McPolicy::kTextTop);
    EXPECT_EQ(policy.txt->text().find("Rules<"), std::string::npos) << "the head is gone";
    EXPECT_NE(policy.txt->text().find("Caf\xC3\xA9"), std::string::npos);
    EXPECT_DOUBLE_EQ(policy.txt->boxHeight(), policy.txt->textHeight() + 100);
    // The limit is where the box's lower edge reaches 400: a box 2000 high may move up to y =
    // -1600.
    EXPECT_DOUBLE_EQ(policy.lowerLimit(), 400 - policy.txt->boxHeight());
    // Starts as false, so a page in which no run has an address fails the check.
    bool linkStyled = false;
    for (const TextRun& run : policy.txt->runs()) {
        if (!run.format.url || run.format.url->empty()) continue;
        linkStyled = run.format.color == PrivacyPolicy::kLinkColor && run.format.bold == true;
    }
    EXPECT_TRUE(linkStyled) << "links are bold and orange";
    const auto stored = LengthPrefixedFile::read(PrivacyText::textFile());
    ASSERT_TRUE(stored);
    // What is stored is the text as the field holds it after cleaning, not the page as it was
    // received.
    EXPECT_EQ(*stored, policy.txt->htmlText());

    const std::string shown = policy.txt->text();
    PrivacyPolicy::dispose();
    // With the server unreachable, the text of the next policy can only come from the stored file.
    ASSERT_TRUE(ConsentServer::setBase(refusedBase()));
    auto& next = PrivacyPolicy::INS();
    EXPECT_FALSE(next.showsOfflineMessage());
    EXPECT_EQ(next.txt->text(), shown);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(next.txt->text(), shown) << "a failed page request keeps the stored text";
}

// The root is stopped on its first frame when the notice is asked for, so only gotoAndStop moves
// it. The move comes before the first retry is due, and the frames after it run past that time
// without a second request.
TEST_F(PrivacyPanelTest, RetriesStopWhenTheRootLeavesTheFrameTheNoticeWasAskedOn) {
    consent.setPage("<body><p>Too short to be the rules.</p></body>");
    root->setTotalFrames(2);
    root->stop();
    auto& policy = PrivacyPolicy::INS();
    policy.EUzone(root);
    ASSERT_TRUE(pumpUntil([&] { return pageRequests() == 1 && http->pendingCount() == 0; }));
    EXPECT_TRUE(policy.isRetrying());
    root->gotoAndStop(2);
    for (int i = 0; i < PrivacyPolicy::kRetryFrames + 5; ++i) frame();
    EXPECT_FALSE(policy.isRetrying());
    EXPECT_EQ(pageRequests(), 1u);
}

TEST_F(PrivacyPanelTest, AStoredFileWhoseLengthLiesReadsAsNoText) {
    // A file stream does not create folders, so the parent folder must exist first.
    std::filesystem::create_directories(PrivacyText::textFile().parent_path());
    // In either byte order the two leading bytes announce at least 32767 bytes, but little more
    // than 3000 follow.
    std::ofstream(PrivacyText::textFile(), std::ios::binary) << std::string("\x7f\xff", 2) << pageOf(3000);
    // Without a server no page can arrive and replace the offline message.
    ASSERT_TRUE(ConsentServer::setBase(refusedBase()));
    auto& policy = PrivacyPolicy::INS();
    EXPECT_TRUE(policy.showsOfflineMessage());
    EXPECT_TRUE(log->contains("privacypolicy.ptx cannot be read"));
}

TEST_F(PrivacyPanelTest, DraggingScrollsTheTextBetweenItsLimitsAndMovesTheKnob) {
    auto& policy = policyWithPage();
    policy.show(*root);
    ASSERT_TRUE(policy.isOnStage());
    EXPECT_EQ(policy.parent(), &h.stage());
    EXPECT_EQ(policy.x(), 640);
    EXPECT_EQ(policy.y(), 384);
    EXPECT_EQ(policy.txt->text().find("never run"), std::string::npos) << "scripts of the page are dropped";
    const double top = policy.textTop(), lower = policy.lowerLimit();
    // Leaves room for the 200 pixel drag below, which would otherwise stop at the limit and miss
    // the expected position.
    ASSERT_LT(lower, top - 400) << "the sample page is longer than the window";
    shot("privacy-panel");

    h.pointerDown(640, 500);
    h.drag(640, 300, 4);
    h.advanceFrames(1);
    EXPECT_DOUBLE_EQ(policy.txt->y(), top - 200);
    // The knob starts at -260 and travels 555 in proportion to the text. Both differences are
    // negative, so the share is positive; halfway down, the knob would stand at 17.5.
    EXPECT_NEAR(policy.btnScroll->y(), -260 + 555 * (-200) / (lower - top), 1e-9);
    // A pull far beyond the end stops the text at its lower limit and the knob at its bottom.
    h.drag(640, -20000, 2);
    h.advanceFrames(1);
    EXPECT_DOUBLE_EQ(policy.txt->y(), lower);
    EXPECT_DOUBLE_EQ(policy.btnScroll->y(), McPolicy::kKnobBottom);
    h.pointerUp(640, -20000);
    shot("privacy-panel-scrolled");
    h.pointerMove(640, 20000);
    h.advanceFrames(2);
    EXPECT_DOUBLE_EQ(policy.txt->y(), lower) << "a release ends the drag";

    tap(*policy.btnClose);
    EXPECT_FALSE(policy.isOnStage());
    policy.show(*root);
    // Pulling down from the scrolled position must bring the text back to its top, and no further.
    h.pointerDown(640, 300);
    h.drag(640, 20000, 2);
    h.advanceFrames(1);
    EXPECT_DOUBLE_EQ(policy.txt->y(), top) << "scrolling works again after the panel was closed";
    h.pointerUp(640, 20000);
}

TEST_F(PrivacyPanelTest, ThePrivacyButtonAndGotoPrivacyShowThePanel) {
    storeAgreement(1);
    start();
    h.advanceFrames(1);
    auto& policy = PrivacyPolicy::INS();
    // The button is put on the root by the test, since a tap only reaches something on the stage.
    root->addChild(policy.btnMainPrivacy());
    policy.btnMainPrivacy()->setPosition(100, 100);
    tap(*policy.btnMainPrivacy());
    EXPECT_TRUE(policy.isOnStage());
    policy.hide();
    // The command list leads to the same panel as the button, so it is hidden first to make the
    // second check count.
    CtrlEU::INS->parseCmdList("goto=privacy;");
    EXPECT_TRUE(policy.isOnStage());
}

}  // namespace
}  // namespace tov
