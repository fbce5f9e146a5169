/*
 * Plays the consent flow from start-up to its end on the headless runtime and checks what the
 * game, the disk and the local server see of it. A test first arranges the stored record, script,
 * server behaviour or identifier service, then calls start(), runs frames until a popup or the end
 * is reached, and taps through the popups. Results are read from BootUp's flags, PrivacyPolicy's
 * values, the record on disk, the log and the requests the server received. frame() waits for
 * outstanding answers before it advances, so tests that hold an answer back use h.advanceFrames()
 * instead.
 */
#include <ostream>
#include <string>
#include <vector>

#include "platform/library/Library.h"
#include "platform/render/ArtCache.h"
#include "platform/render/Compositor.h"
#include "platform/render/SvgArt.h"
#include "platform/render/TextField.h"
#include "privacy/KelAge9Btn.h"
#include "privacy/KelParentsTask.h"
#include "privacy/PopupStage.h"
#include "privacy/privacyTxtMc.h"
#include "tests/privacy/ConsentFixture.h"

namespace tov {
namespace {

using Query = std::multimap<std::string, std::string>;

// Adds the answers a player gives to the popups. The helpers look elements up through CtrlEU::INS,
// so the popup in question must already be up when they are called. The parametrised suites below
// derive from this class to share them.
class ConsentFlowTest : public testing::ConsentFixture {
protected:
    // Types the age one digit at a time on the pad's children named "b" plus the digit, so "30"
    // taps b3 and then b0, and confirms with btn_ok. Pass digits only: the child found by name is
    // used without a check.
    void enterAge(const std::string& digits) {
        auto pad = std::dynamic_pointer_cast<KelAge9Btn>(CtrlEU::INS->element("agebtns9_age"));
        ASSERT_TRUE(pad);
        for (char d : digits) tap(*pad->mc->getChildByName(std::string("b") + d));
        tapElement("btn_ok");
    }
    // Compares each button's number with the quiz result and taps the first one that fits: the
    // matching button for true, the first wrong one for false. The loop stops after that tap, so
    // the gate gets a single answer.
    void answerGate(bool right) {
        auto gate = std::dynamic_pointer_cast<KelParentsTask>(CtrlEU::INS->element("prtask_gate"));
        ASSERT_TRUE(gate);
        for (int i = 0; i < ParentsTaskQuiz::kButtons; ++i) {
            auto b = gate->mc->getChild<DisplayObjectContainer>("b" + std::to_string(i));
            const bool isRight = std::stoi(b->getChild<TextField>("txt")->text()) == gate->quiz().result;
            if (isRight == right) {
                tap(*b);
                break;
            }
        }
        h.advanceFrames(1);
    }
    // The first start of a fresh install, answered as an adult who allows personalised ads.
    void answerAsAdult() {
        start();
        ASSERT_TRUE(pumpUntil([&] { return popupShows("agebtns9_age"); }));
        enterAge("30");
        ASSERT_TRUE(popupShows("btn_yes"));
        tapElement("btn_yes");
    }
};

TEST_F(ConsentFlowTest, FirstStartShowsTheServersFirstPopupAndAnAdultsAnswerEndsTheFlow) {
    auto& boot = start();
    EXPECT_FALSE(boot.isInit());
    ASSERT_TRUE(pumpUntil([&] { return popupShows("agebtns9_age"); }));
    const auto scripts = consent.scriptRequests();
    ASSERT_EQ(scripts.size(), 1u);
    // The id and "LNX" match the application id and version that the fixture gives its device, so
    // a change there must be repeated here.
    EXPECT_EQ(scripts[0].target, "/consent.php?&application_id=air.com.tovaleen.game&os=LNX");
    EXPECT_FALSE(bar->visible()) << "the loading bar hides while the popups are up";
    EXPECT_FALSE(boot.isInit());

    enterAge("30");
    tapElement("btn_yes");
    // The test runs no frame of its own between the tap and these checks: the answer has to take
    // effect as part of the tap.
    EXPECT_EQ(acquired, 1);
    EXPECT_TRUE(boot.isInit());
    EXPECT_TRUE(boot.isIBA());
    EXPECT_EQ(boot.getContentRating(), "T");
    EXPECT_FALSE(boot.isCoppa());
    EXPECT_TRUE(bar->visible());
    // "this" is the popup container's own entry and stays registered; the list holding nothing
    // else means that no popup element is left.
    EXPECT_EQ(shownElements(), std::vector<std::string>{"this"});

    // Saved before the flow ended: what a crash right now would leave behind.
    const auto saved = recordOnDisk();
    // Must stop the test on failure: saved is const, and reading a missing key of a const json
    // object with [] is not allowed.
    ASSERT_TRUE(saved.contains("level")) << saved.dump();
    EXPECT_EQ(saved["level"]["int_agree"], 1);
    EXPECT_EQ(saved["level"]["int_age"], 30);

    // Copied before waiting for the report, because int_callback changes once the report is done:
    // it is "1" here and in the report, and "0" afterwards.
    Query table;
    for (const auto& [name, value] : CtrlEU::INS->dicVal.entries()) table.emplace(name, value.textForm());
    ASSERT_TRUE(waitForCallbacks(1));
    // A few more frames give a second, unwanted report the time to turn up before the count is
    // checked.
    h.advanceFrames(5);
    const auto callbacks = consent.callbacks();
    ASSERT_EQ(callbacks.size(), 1u);
    EXPECT_EQ(callbacks[0].query, table) << "every value, as they stood when the flow ended";
    // The comparison above would also hold if the table and the report were wrong in the same way,
    // so the values that matter are pinned one by one.
    for (const auto& [name, value] : Query{{"int_agree", "1"},
                                           {"int_age", "30"},
                                           {"int_iba", "1"},
                                           {"int_callback", "1"},
                                           {"str_content_rating", "T"}}) {
        EXPECT_EQ(callbacks[0].queryValue(name), value) << name;
    }
    EXPECT_EQ(val("int_callback"), "0") << "a completed report is not sent again";
    EXPECT_EQ(recordOnDisk()["level"]["int_callback"], 0);
}

// On a painted screen the first popup is held back until drawing it lays out no text and makes
// no raster, so it does not appear in one long frame; it is then answered as usual.
TEST_F(ConsentFlowTest, OnAPaintedScreenTheFirstPopupAppearsOnceItIsReadyToDraw) {
    // Half the stage's 1280 by 768 in both directions, so the picture keeps the stage's
    // proportions.
    constexpr int kW = 640, kH = 384;
    std::vector<std::uint32_t> pixels(kW * kH);
    ArtCache& cache = ArtCache::shared();
    Compositor compositor(cache);
    // The art cache is shared by the whole process. A destructor clears the setting even when a
    // failed ASSERT leaves the test early, so that it does not carry over into later tests.
    struct Unpainted {
        ~Unpainted() { ArtCache::shared().setStageToOutput(std::nullopt); }
    } unpainted;
    const auto paintedFrame = [&] {
        frame();
        compositor.paint(h.stage(), pixels.data(), kW, kH, kW * 4);
    };
    compositor.paint(h.stage(), pixels.data(), kW, kH, kW * 4);
    start();
    // pumpUntil() would run the frames without painting them, so the loop is written out here with
    // the same limit of 200.
    for (int i = 0; i < 200 && !popupShows("agebtns9_age"); ++i) paintedFrame();
    ASSERT_TRUE(popupShows("agebtns9_age"));
    const auto pad = std::dynamic_pointer_cast<DisplayObject>(CtrlEU::INS->element("agebtns9_age"));
    ASSERT_TRUE(pad);
    // Climbs from the age pad to the container named "CtrlEU", whose visible flag is the one that
    // holds the popup back. The pad is already registered as shown while that container is still
    // hidden.
    const DisplayObject* popups = pad.get();
    while (popups && popups->name() != "CtrlEU") popups = popups->parent();
    ASSERT_TRUE(popups);
    EXPECT_FALSE(popups->visible());
    int held = 0;
    // The limit is one frame beyond the longest hold, so a popup that never appears ends the loop
    // and fails the checks below instead of hanging the test.
    while (!popups->visible() && held < PopupStage::kMostFramesHeld + 1) {
        paintedFrame();
        ++held;
    }
    EXPECT_TRUE(popups->visible());
    EXPECT_LT(held, PopupStage::kMostFramesHeld) << "ready by its own steps, not let go at the limit";
    EXPECT_EQ(cache.warming(), 0u);
    std::size_t fields = 0;
    // A std::function, because the walk calls itself for the children. Hidden children are skipped
    // since they are not drawn, and empty fields since they have no text to lay out.
    const std::function<void(const DisplayObject&)> visit = [&](const DisplayObject& o) {
        if (const auto* field = dynamic_cast<const TextField*>(&o); field && field->length() > 0) {
            ++fields;
            EXPECT_TRUE(field->laidOut()) << field->name() << ": " << field->text();
        }
        if (const auto* c = dynamic_cast<const DisplayObjectContainer*>(&o))
            for (const auto& child : c->children())
                if (child->visible()) visit(*child);
    };
    visit(*popups);
    // Guards the walk itself: had it found no text fields, the checks inside it would have passed
    // without testing a thing.
    EXPECT_GT(fields, 3u);
    const std::uint64_t misses = cache.misses();
    compositor.paint(h.stage(), pixels.data(), kW, kH, kW * 4);
    EXPECT_EQ(cache.misses(), misses) << "the popup's rasters were made while it was held";

    enterAge("30");
    ASSERT_TRUE(popupShows("btn_yes"));
    tapElement("btn_yes");
    EXPECT_TRUE(BootUp::instance().isInit());
}

TEST(PopupStageTest, WithoutItsLibraryItsClipsAreEmptyAndThePopupsStillRun) {
    const auto kept = Library::shared();
    // The fixture installs the library once per process, through a static, so a library left unset
    // here would be missing in the tests that follow. The checks up to the restoring call are
    // EXPECTs, which do not return early, so that call is reached even when one fails.
    Library::setShared(nullptr);
    auto stage = std::make_shared<PopupStage>();
    stage->showCover();
    EXPECT_EQ(stage->cover->parent(), stage.get());
    EXPECT_TRUE(stage->makeElement(PopupElementKind::Text, "txt"));
    stage->hideCover();
    Library::setShared(kept);
}

TEST_F(ConsentFlowTest, AStoredAgreementStartsWithoutRequestOrPopupOnTheFrameAfterTheIdentifier) {
    // int_agree 1 together with a script is a complete record, which is why the test can demand
    // that no request is made. int_coppa is 2 on purpose: isCoppa() has to be true for it just as
    // for 1.
    storeRecord({{"level",
                  {{"int_agree", 1},
                   {"int_iba", 0},
                   {"int_btn_consent", 1},
                   {"int_callback", 0},
                   {"str_content_rating", "PG"},
                   {"int_coppa", 2}}},
                 {"defaultSettingsData", sampleScript()}});
    auto& boot = start();  // the desktop has no identifier service: answered at once
    EXPECT_FALSE(boot.isInit());
    h.advanceFrames(1);
    EXPECT_TRUE(boot.isInit());
    EXPECT_EQ(acquired, 1);
    EXPECT_FALSE(boot.isIBA());
    EXPECT_TRUE(boot.isCoppa());
    EXPECT_EQ(boot.getContentRating(), "PG");
    EXPECT_EQ(shownElements(), std::vector<std::string>{"this"});
    // The consent button is shown or hidden by its scale: 1 here, where the record has
    // int_btn_consent 1, and 0 in the fallback tests.
    EXPECT_EQ(PrivacyPolicy::INS().btnMainConsent()->scaleX(), 1);
    EXPECT_EQ(val("str_country"), "DE") << "the stored script's top-level commands ran";
    // Nothing should be sent, so there is no event to wait for; the frames give a wrong request or
    // report the chance to appear.
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_TRUE(consent.scriptRequests().empty());
    EXPECT_TRUE(consent.callbacks().empty());
}

// A stored child's answer whose record lost its script: the built-in script runs over it but the
// stored values win, so the child keeps the child's settings.
struct UnusableScriptCase {
    const char* name;
    // No value leaves the key out of the record altogether; the other cases store it with a JSON
    // type that is not a string.
    std::optional<nlohmann::json> script;
};
// GoogleTest finds this overload by the argument's type and prints the case name in its messages
// instead of the raw bytes of the struct. The other case types below do the same.
void PrintTo(const UnusableScriptCase& c, std::ostream* os) {
    *os << c.name;
}

class StoredAnswerWithoutScriptTest : public ConsentFlowTest,
                                      public ::testing::WithParamInterface<UnusableScriptCase> {};

// The record holds a child's int_iba 0 and int_coppa 1, the opposite of the usual fallback values
// 1 and 0 that FallbackTest expects. Stored values overwritten by those would therefore show in
// both flags and in the file.
TEST_P(StoredAnswerWithoutScriptTest, KeepsTheStoredValuesAndAddsOnlyWhatTheyLack) {
    nlohmann::json record = {{"level",
                              {{"int_agree", 1},
                               {"int_age", 8},
                               {"int_coppa", 1},
                               {"int_iba", 0},
                               {"int_callback", 0},
                               {"str_content_rating", "G"}}}};
    if (GetParam().script) record["defaultSettingsData"] = *GetParam().script;
    storeRecord(record);
    auto& boot = start();
    h.advanceFrames(1);
    EXPECT_TRUE(boot.isInit());
    EXPECT_EQ(acquired, 1);
    EXPECT_FALSE(boot.isIBA());
    EXPECT_TRUE(boot.isCoppa());
    EXPECT_EQ(val("int_age"), "8");
    EXPECT_EQ(val("int_parental_check"), "0") << "a value the record lacked is added";
    const auto saved = recordOnDisk()["level"];
    EXPECT_EQ(saved["int_iba"], 0) << saved.dump();
    EXPECT_EQ(saved["int_coppa"], 1);
    EXPECT_EQ(saved["int_age"], 8);
    EXPECT_EQ(saved["int_agree"], 1);
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_TRUE(consent.scriptRequests().empty());
    EXPECT_TRUE(consent.callbacks().empty());
}

INSTANTIATE_TEST_SUITE_P(ConsentFlow, StoredAnswerWithoutScriptTest,
                         ::testing::Values(UnusableScriptCase{"ScriptMissing", std::nullopt},
                                           UnusableScriptCase{"ScriptANumber", nlohmann::json(7)},
                                           UnusableScriptCase{"ScriptAList", nlohmann::json::array()}),
                         [](const auto& info) { return std::string(info.param.name); });

// Popups keep their shape on the stage as it is drawn: stretched to a window of its own
// proportions they need no correction, whatever the monitor's size.
struct DrawnSizeCase {
    const char* name;
    int width;
    int height;
    // The stage's proportions divided by those of the drawn size. Full screen gives (1280/768) /
    // (1920/1080) = 1.667 / 1.778 = 0.9375; a window of 2560 by 768 gives 1.667 / 3.333 = 0.5.
    double widthOverHeight;  // the container's scaleX / scaleY
};
void PrintTo(const DrawnSizeCase& c, std::ostream* os) {
    *os << c.name;
}

class PopupShapeTest : public ConsentFlowTest, public ::testing::WithParamInterface<DrawnSizeCase> {};

TEST_P(PopupShapeTest, FollowsTheStagesDrawnSizeNotTheMonitors) {
    // The monitor differs from the stage on purpose. Were the popups fitted to it, the 1280 by 768
    // window would get 0.9375 instead of the expected 1.0. Both sizes are set before start(), so
    // they are in place when the popups are built.
    device.setScreenSize(1920, 1080);
    h.stage().setDrawnSize(GetParam().width, GetParam().height);
    start();
    ASSERT_TRUE(pumpUntil([&] { return popupShows("agebtns9_age"); }));
    IScriptObject& box = CtrlEU::INS->element("this")->script();
    const double scaleX = box.property("scaleX").value_or(PopupValue()).toNumber();
    const double scaleY = box.property("scaleY").value_or(PopupValue()).toNumber();
    EXPECT_NEAR(scaleX / scaleY, GetParam().widthOverHeight, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(ConsentFlow, PopupShapeTest,
                         ::testing::Values(DrawnSizeCase{"WindowOfTheStagesSize", 1280, 768, 1.0},
                                           DrawnSizeCase{"FullScreenWide", 1920, 1080,
                                                         (1280.0 / 768) / (1920.0 / 1080)},
                                           DrawnSizeCase{"WindowTwiceAsWide", 2560, 768, 0.5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsentFlowTest, AnotherStoredAnswerFetchesTheScriptButShowsNoPopup) {
    // int_agree is 2 and there is no script. With int_agree 1 a missing script is not asked for,
    // as StoredAnswerWithoutScriptTest shows; with 2 it is.
    storeRecord({{"level", {{"int_agree", 2}, {"int_callback", 0}}}});
    auto& boot = start();
    h.advanceFrames(1);
    EXPECT_TRUE(boot.isInit()) << "the stored answer ends the flow at once";
    EXPECT_TRUE(bar->visible());
    ASSERT_TRUE(pumpUntil([&] { return !PrivacyPolicy::INS().isWaitingForScript(); }));
    EXPECT_EQ(consent.scriptRequests().size(), 1u);
    EXPECT_EQ(val("str_country"), "DE");
    EXPECT_FALSE(bar->visible()) << "the script's arrival hides the bar again";
    EXPECT_EQ(shownElements(), std::vector<std::string>{"this"});
    // Still one: the script arriving after the flow has ended must not announce the consent a
    // second time.
    EXPECT_EQ(acquired, 1);
}

// The fallback's values: the usual ones, or a child's in a store for children.
struct FallbackCase {
    const char* name;
    bool kidsStore;
    // Expected values are kept as text because val() returns the text form of a value; a value
    // that is not set reads "null".
    const char* iba;
    const char* coppa;
    const char* rating;
};
void PrintTo(const FallbackCase& c, std::ostream* os) {
    *os << c.name;
}

class FallbackTest : public ConsentFlowTest, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(FallbackTest, ARefusedConnectionAppliesTheFallbackAtOnce) {
    const FallbackCase& c = GetParam();
    // Has to come before start(), since the fallback picks its values by this switch. TearDown
    // resets it for the next test.
    KidsStore::set(c.kidsStore);
    ASSERT_TRUE(ConsentServer::setBase(refusedBase()));
    auto& boot = start();
    // Well before the 150 frames after which a missing answer would be given up.
    ASSERT_TRUE(pumpUntil([&] { return boot.isInit(); }, 100));
    EXPECT_TRUE(log->contains("ERROR [PrivacyPolice] loadPopupData: "));
    EXPECT_TRUE(log->contains("[PrivacyPolicy] loadDefaultGlobVar()"));
    EXPECT_EQ(val("int_agree"), "null");
    EXPECT_EQ(val("int_iba"), c.iba);
    EXPECT_EQ(val("int_coppa"), c.coppa);
    EXPECT_EQ(val("int_coppa_eu"), "0");
    EXPECT_EQ(boot.isIBA(), !c.kidsStore);
    EXPECT_EQ(boot.isCoppa(), c.kidsStore);
    EXPECT_EQ(boot.getContentRating(), c.rating);
    EXPECT_EQ(PrivacyPolicy::INS().btnMainConsent()->scaleX(), 0);
    EXPECT_EQ(shownElements(), std::vector<std::string>{"this"});
    // The report goes to the same refused address, so the local server never sees it and the log
    // is the evidence. The result of the wait is not used, as the count below fails if no line
    // came.
    pumpUntil([&] { return log->contains("makeCallbackToServer failed"); }, 100);
    int reports = 0;
    for (const auto& line : log->lines())
        reports += line.find("makeCallbackToServer failed") != std::string::npos;
    EXPECT_EQ(reports, 1) << "one report was tried";
}

TEST_P(FallbackTest, AnswerThatWaitedTooLongGetsTheSameValues) {
    const FallbackCase& c = GetParam();
    KidsStore::set(c.kidsStore);
    // Held means the request is taken but its answer kept back. frame() would wait for that answer
    // and fail, so the frames are run directly on the harness.
    server.setBehaviour(ConsentEndpoints::kScriptPath, {.held = true});
    auto& boot = start();
    // One frame sets the consent up and starts the wait, kScriptWaitFrames frames use it up and
    // one more gives up: 1 + 150 + 1 = 152.
    h.advanceFrames(PrivacyPolicy::kScriptWaitFrames + 2);
    ASSERT_TRUE(boot.isInit());
    EXPECT_EQ(val("int_iba"), c.iba);
    EXPECT_EQ(val("int_coppa"), c.coppa);
    EXPECT_EQ(boot.isCoppa(), c.kidsStore);
    server.clearBehaviour(ConsentEndpoints::kScriptPath);
}

INSTANTIATE_TEST_SUITE_P(ConsentFlow, FallbackTest,
                         ::testing::Values(FallbackCase{"UsualValues", false, "1", "0", ""},
                                           FallbackCase{"StoreForChildren", true, "0", "1", "G"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A script request that fails in another way: the fallback, and one report of the fallback values.
// A text that neither shows a popup nor ends the flow is such a failure too.
struct FailedScriptCase {
    const char* name;
    // 0 is the value the fixture sets by default and forces no status; the case then fails by its
    // text alone.
    int status;
    std::optional<std::string> script;
    // When set, script is ignored and the first half of the sample is sent. It is cut in the test
    // body because the sample is read through a protected helper of the fixture.
    bool halfOfTheSample = false;
};
void PrintTo(const FailedScriptCase& c, std::ostream* os) {
    *os << c.name;
}

class FailedScriptTest : public ConsentFlowTest, public ::testing::WithParamInterface<FailedScriptCase> {};

TEST_P(FailedScriptTest, SendsOneReportOfTheFallbackValues) {
    const std::string sample = sampleScript();
    consent.setScript(GetParam().halfOfTheSample ? sample.substr(0, sample.size() / 2) : GetParam().script);
    consent.setScriptStatus(GetParam().status);
    auto& boot = start();
    // 140 frames lie below the 150 of the wait, so the flow can end in time only if the bad answer
    // itself was recognised as a failure.
    ASSERT_TRUE(pumpUntil([&] { return boot.isInit(); }, 140)) << "before the wait runs out";
    EXPECT_EQ(shownElements(), std::vector<std::string>{"this"});
    ASSERT_TRUE(waitForCallbacks(1));
    h.advanceFrames(3);
    const auto reports = consent.callbacks();
    ASSERT_EQ(reports.size(), 1u);
    // Unlike the report after a player's answer, which carries int_callback 1, the fallback's
    // report has 0, and int_agree stays "null" because nobody answered.
    EXPECT_EQ(reports[0].queryValue("int_callback"), "0");
    EXPECT_EQ(reports[0].queryValue("int_agree"), "null");
    EXPECT_EQ(reports[0].queryValue("int_coppa_eu"), "0");
}

// The binary text needs its length of 17 (4 bytes and the 13 characters after them) because it
// contains a zero byte; without it the string would end after two bytes.
INSTANTIATE_TEST_SUITE_P(
    ConsentFlow, FailedScriptTest,
    ::testing::Values(FailedScriptCase{"ServerError", 500, std::nullopt},
                      FailedScriptCase{
                          "HtmlPage", 0,
                          std::string("<!DOCTYPE html><html><body>Service unavailable</body></html>")},
                      FailedScriptCase{"FiveMegabytes", 0, std::string(5 * 1024 * 1024, 'x')},
                      FailedScriptCase{"EmptyAnswer", 0, std::string()},
                      FailedScriptCase{"Binary", 0, std::string("\xff\xfe\x00\x01popup_group:{", 17)},
                      FailedScriptCase{"MaintenanceJson", 0, std::string(R"({"error":"maintenance"})")},
                      FailedScriptCase{"PlainErrorText", 0, std::string("Service Unavailable")},
                      FailedScriptCase{"MarkThenError", 0, std::string("\xEF\xBB\xBFService Unavailable")},
                      FailedScriptCase{"HalfTheSample", 0, std::nullopt, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsentFlowTest, AScriptAfterAByteOrderMarkIsReadAsIfTheMarkWereNotThere) {
    const std::string sample = sampleScript();
    // Drops what stands before the first "onStart" in the sample, so the mark touches the first
    // command directly. A reader that kept the mark would take it as part of that command's name.
    consent.setScript("\xEF\xBB\xBF" + sample.substr(sample.find("onStart")));
    start();
    ASSERT_TRUE(pumpUntil([&] { return popupShows("agebtns9_age"); }));
    EXPECT_EQ(val("str_country"), "DE") << "the first top-level command ran";
    EXPECT_FALSE(log->contains("loadDefaultGlobVar()"));
}

TEST_F(ConsentFlowTest, AServerThatNeverAnswersGetsTheFallbackAfter150FramesAndItsLateAnswerIsIgnored) {
    // The script is held back until the wait has run out.
    server.setBehaviour(ConsentEndpoints::kScriptPath, {.held = true});
    auto& boot = start();
    h.advanceFrames(1);  // the consent set-up; the wait starts
    // Makes sure the request has reached the server before the wait is counted down; otherwise the
    // late answer further below might have no request to belong to.
    ASSERT_TRUE(test::waitOnSockets(*http, [&] { return consent.scriptRequests().size() == 1; }));
    // Checks the exact limit: after these frames the game must still be waiting, and the very next
    // frame must apply the fallback.
    h.advanceFrames(PrivacyPolicy::kScriptWaitFrames);
    EXPECT_FALSE(boot.isInit());
    h.advanceFrames(1);
    EXPECT_TRUE(boot.isInit());
    EXPECT_TRUE(log->contains("loadDefaultGlobVar()"));
    EXPECT_EQ(acquired, 1);
    // The answer comes after all: every request so far, the script's included, is answered.
    const std::size_t requests = server.requests().size();
    server.clearBehaviour(ConsentEndpoints::kScriptPath);
    ASSERT_TRUE(server.waitForAnswers(requests, test::kWaitCap.count())) << "the late script went out";
    // With the answers released, frame() can be used again. The frames give the late script time
    // to be taken by mistake; had it run, str_country would read "DE".
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_EQ(val("str_country"), "null") << "the late script was not run";
    EXPECT_EQ(shownElements(), std::vector<std::string>{"this"});
    EXPECT_EQ(acquired, 1);
    EXPECT_TRUE(consent.callbacks().empty()) << "no report after a wait that ran out";
}

struct AdTrackingCase {
    const char* name;
    bool limitTracking;
    const char* iba;
    bool isIBA;
};
void PrintTo(const AdTrackingCase& c, std::ostream* os) {
    *os << c.name;
}

class AdTrackingTest : public ConsentFlowTest, public ::testing::WithParamInterface<AdTrackingCase> {};

TEST_P(AdTrackingTest, DecidesPersonalisedAdsBeforeTheFirstEvent) {
    const AdTrackingCase& c = GetParam();
    auto service = std::make_shared<SimulatedAdvertisingIdService>();
    service->setAnswer("0f0e0d0c-0000-4000-8000-00000000000a", c.limitTracking);
    // The delay keeps the identifier from being there at once, so the flow has to wait for it
    // before it decides on the ads.
    service->setDelayMs(50);
    AdId::setService(service);
    // The script itself allows personalised ads, so a final int_iba of 0 can only come from the
    // service's limit on tracking.
    consent.setScript("onStart:' int_iba=1; int_agree=1; goto=game;'");
    auto& boot = start();
    // Both start as the opposite of what is expected, so a handler that never ran fails the
    // checks. With isIBA true, for example, ibaSeen starts false and only the handler can make it
    // true.
    bool initSeen = true, ibaSeen = !c.isIBA;
    boot.addEventListener(BootUp::CONSENT_ACQUIRE, [&](Event&) {
        initSeen = boot.isInit();
        ibaSeen = boot.isIBA();
    });
    ASSERT_TRUE(pumpUntil([&] { return boot.isInit(); }));
    EXPECT_EQ(boot.advertiserId(), "0f0e0d0c-0000-4000-8000-00000000000a");
    EXPECT_EQ(val("int_iba"), c.iba);
    EXPECT_EQ(boot.isIBA(), c.isIBA);
    EXPECT_FALSE(initSeen) << "isInit turns true after the first event";
    EXPECT_EQ(ibaSeen, c.isIBA) << "the first event's handlers see the new flag";
}

INSTANTIATE_TEST_SUITE_P(ConsentFlow, AdTrackingTest,
                         ::testing::Values(AdTrackingCase{"LimitedTrackingTurnsThemOff", true, "0", false},
                                           AdTrackingCase{"OpenTrackingKeepsThemOn", false, "1", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsentFlowTest, TheSettingsButtonReopensTheConsentAndItsEndAnnouncesItAgain) {
    answerAsAdult();
    ASSERT_TRUE(waitForCallbacks(1));
    auto marker = std::make_shared<privacyTxtMc>();
    marker->setPosition(1200, 60);
    root->addChild(marker);
    // The button is expected on the stage one frame after the clip above was added, so this frame
    // has to run before it is tapped.
    h.advanceFrames(1);
    auto consentButton = PrivacyPolicy::INS().btnMainConsent();
    ASSERT_TRUE(consentButton->isOnStage());
    ASSERT_GT(consentButton->scaleX(), 0);

    tap(*consentButton);
    EXPECT_TRUE(popupShows("prtask_gate")) << "popup_parents_flag is shown";
    EXPECT_EQ(val("int_from_menu"), "1");
    // Leaving by the back button ends the reopened flow as well: the event fires a second time
    // although no value was changed.
    tapElement("btn_back");
    EXPECT_EQ(acquired, 2);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(consent.callbacks().size(), 1u) << "nothing changed, nothing reported";

    // A changed choice is reported, without the menu flag.
    tap(*consentButton);
    answerGate(true);
    ASSERT_TRUE(popupShows("btn_no"));
    tapElement("btn_no");
    EXPECT_EQ(acquired, 3);
    EXPECT_FALSE(BootUp::instance().isIBA());
    ASSERT_TRUE(waitForCallbacks(2));
    const auto reports = consent.callbacks();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].queryValue("int_iba"), "0");
    EXPECT_EQ(reports[1].query.count("int_from_menu"), 0u);
    // Searches the whole address too, so the flag is also found where the parsed query would not
    // list it under its own name.
    EXPECT_EQ(reports[1].target.find("int_from_menu"), std::string::npos);
}

TEST_F(ConsentFlowTest, TheAskAgainDebugSwitchIgnoresTheStoredAnswer) {
    storeAgreement(1);
    // Set before start(), because the stored record is read during start-up. TearDown disposes of
    // PrivacyPolicy, so a later test gets a new one.
    PrivacyPolicy::INS().DEBUG_POPUP_ALWAYS_ASK_AGE = 1;
    start();
    ASSERT_TRUE(pumpUntil([&] { return popupShows("agebtns9_age"); })) << "the stored answer is not loaded";
    EXPECT_EQ(consent.scriptRequests().size(), 1u);
}

TEST_F(ConsentFlowTest, TheScriptDebugSwitchReplacesTheServersScript) {
    // The server's sample sets "DE", so reading "FR" proves that this text ran instead. The str_
    // in front marks the type and is not part of the value: str_FR reads back as "FR".
    PrivacyPolicy::INS().DEBUG_POPUPS_DATA = "onStart:' str_country=str_FR; int_agree=1; goto=game;'";
    auto& boot = start();
    ASSERT_TRUE(pumpUntil([&] { return boot.isInit(); }));
    EXPECT_EQ(val("str_country"), "FR");
    EXPECT_EQ(consent.scriptRequests().size(), 1u) << "the request is still made";
}

struct BadRecordCase {
    const char* name;
    // Written to the file as it stands, since storeRecord() takes a json value and could not
    // produce broken text.
    std::string bytes;
};
void PrintTo(const BadRecordCase& c, std::ostream* os) {
    *os << c.name;
}

class BadRecordTest : public ConsentFlowTest, public ::testing::WithParamInterface<BadRecordCase> {};

TEST_P(BadRecordTest, LoadsAsNoAnswerAndIsReplacedAtTheNextSave) {
    std::filesystem::create_directories(dataDir);
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before start() reads it.
    std::ofstream(dataDir / "kelEU.json") << GetParam().bytes;
    start();
    ASSERT_TRUE(pumpUntil([&] { return popupShows("agebtns9_age"); })) << "treated as a first start";
    // The cases fail at different points of loading and may be logged in different words, so
    // either text will do.
    EXPECT_TRUE(log->contains("kelEU") || log->contains("consent record"));
    enterAge("30");
    tapElement("btn_no");
    const auto saved = recordOnDisk();
    ASSERT_TRUE(saved.contains("level"));
    EXPECT_EQ(saved["level"]["int_agree"], 1);
    EXPECT_EQ(saved["level"]["int_iba"], 0);
    // One case stores the number 7 under this key, so finding a string shows that the bad value
    // was replaced and not carried over.
    EXPECT_TRUE(saved["defaultSettingsData"].is_string());
}

INSTANTIATE_TEST_SUITE_P(
    ConsentFlow, BadRecordTest,
    ::testing::Values(BadRecordCase{"NotJson", "{\"level\": {\"int_agree\": 1"},
                      BadRecordCase{"LevelOfTheWrongType", R"({"level": "int_agree=1"})"},
                      BadRecordCase{"AValueOfTheWrongType",
                                    R"({"level": {"int_agree": [1]}, "defaultSettingsData": 7})"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tov
