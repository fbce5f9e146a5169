/*
 * Checks the rating box on a simulated rating service: where its texts come from, which store
 * implementation is chosen, when it prompts and what an answer does. Most tests build the box with
 * make, drive trips away through the harness and then read the service's counters, dialog texts
 * and log. The dialog tests go further and draw the box over the start screen with the game's own
 * language files, then tap a button. The service is configured before the box is made, since the
 * constructor already reads from it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ads/RateBoxExample.h"
#include "localization/LocalizationDictionary.h"
#include "platform/core/Log.h"
#include "platform/device/SimulatedRatingService.h"
#include "platform/host/Harness.h"
#include "tests/ads/AdsShot.h"

namespace tov {
namespace {

using Store = RatingService::Store;
using Implementation = RatingService::Implementation;

// A string table as a language's file gives it.
class Table : public LocalizationDictionary {
public:
    explicit Table(std::string_view text) { parseAndFillDic(text); }
};

class RateBoxExampleTest : public ::testing::Test {
protected:
    // Keeps the log off stderr; the tests still read it through h.log().
    void SetUp() override { Log::setEchoToStderr(false); }
    // Replaces the box of an earlier call, so a reference from that call is then dead. The
    // language code is fixed to DA; tests for another language construct the box themselves.
    RateBoxExample& make(const LocalizationDictionary* table = nullptr,
                         RateBoxExample::Settings settings = RateBoxExample::Settings()) {
        box = std::make_unique<RateBoxExample>(service, table, "DA", std::move(settings));
        return *box;
    }
    void awayAndBack() {
        h.deactivate();
        h.activate();
    }

    // Declared first so that it is destroyed last: the box goes before the service, and both go
    // before the harness.
    Harness h;
    std::shared_ptr<SimulatedRatingService> service = std::make_shared<SimulatedRatingService>();
    std::unique_ptr<RateBoxExample> box;
};

TEST_F(RateBoxExampleTest, TextsComeFromTheTableWithTheFirstLetterUpperAndDefaultsWhereItHasNone) {
    // Covers the four cases: "bedøm os" gets a capital, "Bedøm nu" already has one, the key for
    // the later button is absent, and the never key is present but empty. The last two fall back
    // to the defaults.
    const Table danish(
        "IDS_TR_RATE_US=bedøm os\r\nIDS_TR_RATE_NOW=Bedøm nu\r\n"
        "IDS_TR_DO_NOT_ASK_AGAIN=\r\nIDS_TR_RATE_AND_COMMENT=skriv til os\r\n");
    auto& box = make(&danish);
    EXPECT_EQ(box.Title, "Bedøm os");
    EXPECT_EQ(box.LabelRate, "Bedøm nu");
    EXPECT_EQ(box.Message, "Skriv til os");
    EXPECT_EQ(box.AskMeLater, "Not Now") << "no text for the key";
    EXPECT_EQ(box.NeverAskAgain, "Don't ask again") << "an empty text";
    const auto& shown = service->dialogTexts();
    EXPECT_EQ(shown.title, "Bedøm os");
    EXPECT_EQ(shown.message, "Skriv til os");
    EXPECT_EQ(shown.rate, "Bedøm nu");
    EXPECT_EQ(shown.later, "Not Now");
    EXPECT_EQ(shown.never, "Don't ask again");
}

TEST_F(RateBoxExampleTest, WithoutATableTheDefaultsStayAsGiven) {
    RateBoxExample::Settings settings;
    // Lower case on purpose: the capital is applied to table texts, not to a given default, so
    // "rate us" must come back unchanged.
    settings.titleLabel = "rate us";
    auto& box = make(nullptr, settings);
    EXPECT_EQ(box.Title, "rate us");
    EXPECT_EQ(box.AskMeLater, "Not Now");
}

struct StoreCase {
    Store store;
    Implementation implementation;
};

class RateBoxStore : public RateBoxExampleTest, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(RateBoxStore, TheInstallingStoreChoosesTheImplementation) {
    service->setInstallerStore(GetParam().store);
    make();
    EXPECT_EQ(service->implementation(), GetParam().implementation);
}

// An unknown store goes with IOS, while a known but unlisted one, Other, goes with Android.
INSTANTIATE_TEST_SUITE_P(Stores, RateBoxStore,
                         ::testing::Values(StoreCase{Store::GooglePlay, Implementation::Android},
                                           StoreCase{Store::Amazon, Implementation::Android},
                                           StoreCase{Store::Other, Implementation::Android},
                                           StoreCase{Store::AppStore, Implementation::IOS},
                                           StoreCase{Store::Unknown, Implementation::IOS}));

TEST_F(RateBoxExampleTest, LaunchesAreCountedAtTheStartAndAtEachReturn) {
    make();
    EXPECT_FALSE(service->autoPrompt());
    EXPECT_EQ(service->applicationId(), "air.com.tovaleen.game") << "fetched from the platform";
    EXPECT_EQ(service->launches(), 1);
    // An activate with no deactivate before it must not count. The two full trips then make 1 + 2
    // = 3 launches.
    h.activate();
    EXPECT_EQ(service->launches(), 1) << "focus without a trip away";
    awayAndBack();
    awayAndBack();
    EXPECT_EQ(service->launches(), 3);
    EXPECT_EQ(RateBoxExample::ins, box.get());
}

TEST_F(RateBoxExampleTest, TheFirstVisitNeverPromptsTheSecondDoes) {
    make();
    // The check comes before the event is counted, so a visit is judged on earlier ones. The first
    // visit sees 1 launch and 0 events and stays quiet; the second, after a trip away, sees 2
    // launches and 1 event and prompts.
    auto visit = [&] {
        if (box->areRatingConditionsMet() && !box->didRateCurrentVersion()) box->showRatingDialog();
        box->incrementEventCounter();
    };
    visit();
    EXPECT_EQ(service->dialogsShown(), 0);
    EXPECT_EQ(service->significantEvents(), 1);
    awayAndBack();
    visit();
    EXPECT_EQ(service->dialogsShown(), 1);
    // Gives the dialog's notification time to arrive before the log is read; the same wait follows
    // the choice below.
    h.advanceMs(10);
    EXPECT_TRUE(h.log().contains("[RateBox] Prompt is showing"));
    ASSERT_TRUE(service->choose(SimulatedRatingService::Choice::Rate));
    h.advanceMs(10);
    EXPECT_TRUE(h.log().contains("[RateBox] User did rate!"));
    EXPECT_FALSE(box->didRateCurrentVersion());
}

struct LanguageCase {
    const char* code;
    const char* title;
    const char* later;
};

class RateBoxDialog : public RateBoxExampleTest, public ::testing::WithParamInterface<LanguageCase> {
protected:
    // The game's packaged table for a language, as the string table reads it.
    static std::string tableText(const std::string& code) {
        // Without TOV_SOURCE_DIR the path is relative to the working directory. A file that cannot
        // be opened yields an empty text, and the box would then show its defaults.
        const char* root = std::getenv("TOV_SOURCE_DIR");
        std::ifstream in(std::filesystem::path(root ? root : ".") / "assets/text" /
                         ("LocalizationGAMETITLE_" + code + ".txt"));
        std::stringstream text;
        text << in.rdbuf();
        std::string s = text.str();
        // Drops a UTF-8 byte order mark, which would otherwise become part of the first key.
        if (s.rfind("\xEF\xBB\xBF", 0) == 0) s.erase(0, 3);
        return s;
    }
};

TEST_P(RateBoxDialog, TheDrawnDialogShowsTheLanguagesTextsAndATapAnswersIt) {
    // The start screen behind the dialog is created from this library, so it must be installed
    // first.
    ASSERT_TRUE(Library::installGameLibrary(std::cerr));
    const Table table(tableText(GetParam().code));
    // The service needs the stage before the prompt, because the dialog is looked up there by
    // name.
    service->setStage(h.runtime().stagePtr());
    box = std::make_unique<RateBoxExample>(service, &table, GetParam().code);
    testing::startScreenBehind(h);
    box->showRatingDialog();
    auto dialog =
        std::dynamic_pointer_cast<DisplayObjectContainer>(h.stage().getChildByName("simulatedRateDialog"));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(service->dialogTexts().title, GetParam().title);
    EXPECT_EQ(service->dialogTexts().later, GetParam().later);
    h.advanceFrames(1);
    testing::adsShot(h, std::string("rating-") + GetParam().code);
    // The button for "later": tapping its centre must log a decline and take the dialog off the
    // stage.
    auto later = dialog->getChildByName("choice1");
    ASSERT_TRUE(later);
    const Point p = h.centreOf(*later);
    h.tap(p.x, p.y);
    h.advanceMs(10);
    EXPECT_TRUE(h.log().contains("[RateBox] user declined to rate."));
    EXPECT_FALSE(h.stage().getChildByName("simulatedRateDialog"));
}

// "Not now" differs from the default "Not Now" by one letter's case, so the English case also
// proves that the text came from the file.
INSTANTIATE_TEST_SUITE_P(Languages, RateBoxDialog,
                         ::testing::Values(LanguageCase{"EN", "Rate us", "Not now"},
                                           LanguageCase{"DA", "Bedøm os", "Ikke nu"}),
                         [](const auto& info) { return std::string(info.param.code); });

// With an in-app review available, showRatingDialog asks for that once and draws no dialog of its
// own.
TEST_F(RateBoxExampleTest, TheStoreReviewIsPreferredWhereItExists) {
    service->setInAppReviewAvailable(true);
    make().showRatingDialog();
    EXPECT_EQ(service->inAppReviewsRequested(), 1);
    EXPECT_EQ(service->dialogsShown(), 0);
}

TEST_F(RateBoxExampleTest, WithoutARatingServiceEveryCallIsInert) {
    // Must precede make: the box then sets no texts, counts no launch and does not register itself
    // in ins.
    service->setSupported(false);
    auto& box = make();
    EXPECT_TRUE(
        h.log().contains("[RateBox] RateBox is not supported on this platform (not android or ios!)"));
    EXPECT_EQ(box.Title, "");
    box.setAutoPrompt();
    box.incrementEventCounter();
    box.showRatingDialog();
    box.ratingToStore();
    box.resetRateBox();
    awayAndBack();
    EXPECT_FALSE(box.areRatingConditionsMet());
    EXPECT_EQ(service->launches(), 0);
    EXPECT_EQ(service->significantEvents(), 0);
    EXPECT_EQ(service->dialogsShown(), 0);
    EXPECT_EQ(RateBoxExample::ins, nullptr);
    // A null service is accepted as well; this passes if neither the constructor nor the call
    // crashes.
    RateBoxExample none(nullptr, nullptr, "EN");
    none.showRatingDialog();
}

}  // namespace
}  // namespace tov
