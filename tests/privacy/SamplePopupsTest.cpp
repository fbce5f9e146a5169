/*
 * Plays a whole consent script from the first popup to the last and checks the route taken, the
 * values left behind and what the host was told. Parsing the script in SetUp already shows the age
 * popup, so a test starts by entering an age and goes on by tapping elements by name. A tap runs
 * the script's commands, which change the value table and bring up the next popup or close the
 * form. The tests then compare the table with the starting values plus the expected changes, and
 * read the counters of the host.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/render/Screenshot.h"
#include "privacy/KelAge9Btn.h"
#include "privacy/KelButton.h"
#include "privacy/KelText.h"
#include "tests/privacy/PopupHarness.h"

namespace tov {
namespace {

using Table = std::map<std::string, std::string>;

// The sample popup script played by pointer taps, as a child, a teenager and an adult would.
// With TOV_CONSENT_SHOTS set to a folder, every popup is also written there as a PNG.
class SamplePopupsTest : public testing::PopupHarness {
protected:
    void SetUp() override {
        // The base class has to run first, because the host and the controller are used right
        // after it.
        PopupHarness::SetUp();
        host.size = 1.19;
        std::ifstream in(std::string(TOV_SOURCE_DIR) + "/assets/consent/sample-popups.txt");
        std::stringstream text;
        text << in.rdbuf();
        script = text.str();
        // A file that cannot be opened leaves the text empty, so a wrong path stops the test here.
        ASSERT_FALSE(script.empty());
        ctrl->parse(script);
    }

    void tapElement(const std::string& name) {
        auto element = std::dynamic_pointer_cast<DisplayObject>(ctrl->element(name));
        // A failed ASSERT leaves only this helper, not the calling test, which goes on with its
        // next line.
        ASSERT_TRUE(element) << name << " is not shown";
        tap(*element);
    }
    void enterAge(const std::string& digits) {
        auto pad = el<KelAge9Btn>("agebtns9_age");
        ASSERT_TRUE(pad);
        // Each digit is a button named "b" plus the digit, so "30" taps b3 and b0. An empty string
        // taps only OK.
        for (char d : digits) tap(*pad->mc->getChildByName(std::string("b") + d));
        tapElement("btn_ok");
    }
    void answerGate(bool right) {
        auto gate = el<KelParentsTask>("prtask_gate");
        ASSERT_TRUE(gate);
        // Taps the right answer or a wrong one, then lets a frame pass so that the result can take
        // effect before the next check.
        tap(*gateButton(*gate, right));
        h.advanceFrames(1);
    }
    bool showing(const std::string& name) const { return ctrl->element(name) != nullptr; }
    // Copies every value in its text form, so a whole 1 is compared as "1". Comparing the full
    // table also catches entries nobody expected.
    Table table() const {
        Table t;
        for (const auto& [name, value] : ctrl->dicVal.entries()) t[name] = value.textForm();
        return t;
    }
    void shot(const std::string& name) {
        const char* dir = std::getenv("TOV_CONSENT_SHOTS");
        if (!dir || !*dir) return;
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(h.screenshot((std::filesystem::path(dir) / (name + ".png")).string()));
    }

    std::string script;
    // What the table holds before the first answer; the expected tables are built on top of it.
    const Table server = {{"str_country", "DE"}, {"int_eu", "1"}, {"int_eu_age", "16"}};
};

// An entry in more replaces one of the same name in base. The base is taken by value, so the
// shared starting table stays as it is.
Table with(Table base, const Table& more) {
    for (const auto& [k, v] : more) base[k] = v;
    return base;
}

// At 30 neither children's rule applies: int_coppa and int_coppa_eu are 0, the rating is T, and
// "yes" sets int_iba to 1.
TEST_F(SamplePopupsTest, AnAdultChoosesPersonalisedAds) {
    ASSERT_TRUE(showing("agebtns9_age"));
    EXPECT_EQ(table(), server);
    shot("01-age");
    enterAge("30");
    ASSERT_TRUE(showing("txt_link"));
    shot("02-consent");
    // The link is a button inside the text element, so that is tapped rather than the element
    // itself.
    tap(*el<KelText>("txt_link")->btn);
    EXPECT_EQ(host.privacyShown, 1);
    tapElement("btn_yes");
    EXPECT_EQ(host.formsClosed, 1);
    EXPECT_EQ(host.saves, 2);
    const Table expected = with(server, {{"int_age", "30"},
                                         {"int_coppa", "0"},
                                         {"int_coppa_eu", "0"},
                                         {"int_iba", "1"},
                                         {"str_content_rating", "T"},
                                         {"int_agree", "1"},
                                         {"int_btn_consent", "1"},
                                         {"int_callback", "1"}});
    EXPECT_EQ(table(), expected);
    EXPECT_EQ(stage->btnMainConsent->scaleX(), 1);
    EXPECT_FALSE(ctrl->isFramePassRunning());
}

// At 8 int_coppa is 1, the rating is G and int_iba is 0 without any question about ads. Passing
// the gate only opens the privacy rules; the child's popup is there again afterwards.
TEST_F(SamplePopupsTest, AChildUnderThirteenGetsChildrensRules) {
    enterAge("8");
    ASSERT_TRUE(showing("btn_play"));
    shot("03-child");
    // The privacy rules sit behind the parental gate.
    tapElement("btn_grownups");
    ASSERT_TRUE(showing("prtask_gate"));
    shot("04-child-gate");
    answerGate(true);
    EXPECT_EQ(host.privacyShown, 1);
    ASSERT_TRUE(showing("btn_play"));
    tapElement("btn_play");
    EXPECT_EQ(host.formsClosed, 1);
    const Table expected = with(server, {{"int_age", "8"},
                                         {"int_coppa", "1"},
                                         {"int_coppa_eu", "0"},
                                         {"int_iba", "0"},
                                         {"str_content_rating", "G"},
                                         {"int_agree", "1"},
                                         {"int_btn_consent", "1"},
                                         {"int_callback", "1"}});
    EXPECT_EQ(table(), expected);
}

// Under 13 leads to the child's popup in both regions. From 13 to 15 a parent is needed only where
// int_eu is 1, so 14 with int_eu at 0 goes straight to the ads question, as 16 does in the EU.
TEST_F(SamplePopupsTest, AgesAndRegionsPickTheRoute) {
    struct Case {
        const char* eu;
        const char* age;
        const char* shown;  // an element only the expected popup has
    };
    const Case cases[] = {
        {"1", "12", "btn_grownups"},
        {"1", "13", "btn_parent"},
        {"1", "15", "btn_parent"},
        {"1", "16", "btn_yes"},
        {"0", "14", "btn_yes"},
        {"0", "12", "btn_grownups"},
        // No valid age: OK does nothing.
        {"1", "0", "agebtns9_age"},
        {"1", "", "agebtns9_age"},
    };
    for (const auto& c : cases) {
        // The old controller is destroyed before the next one is built on the same host and stage.
        ctrl.reset();
        ctrl = std::make_unique<CtrlEU>(host, stage, false);
        ctrl->aspectStageWH = 1280.0 / 768.0;
        ctrl->parse(script);
        // The age popup is already showing when int_eu is replaced. This still works because the
        // route is chosen only when OK is tapped.
        ctrl->parseCmdList(std::string("int_eu=") + c.eu + ";");
        enterAge(c.age);
        EXPECT_TRUE(showing(c.shown)) << "eu " << c.eu << " age " << c.age;
        // Without a valid age the question turns red.
        if (showing("txt_line1") && showing("agebtns9_age")) {
            EXPECT_EQ(el<KelText>("txt_line1")->tf->textColor(), 0xD0342Cu) << c.age;
        }
    }
}

TEST_F(SamplePopupsTest, ALaterStartKeepsTheAnswersAndShowsNothing) {
    enterAge("8");
    tapElement("btn_play");
    const Table answered = table();
    ASSERT_EQ(answered.at("int_coppa"), "1");
    // The next start: the stored record and script, parsed again.
    ctrl.reset();
    ctrl = std::make_unique<CtrlEU>(host, stage);
    // The script comes back from the host's stored record and is not handed over by the test.
    ASSERT_EQ(ctrl->defaultSettingsData, script);
    ctrl->parse(ctrl->defaultSettingsData);
    EXPECT_EQ(table(), answered);
    // Only "this" is registered, so no popup element was built; the cover is off the stage and the
    // count of closed forms stays at 1.
    EXPECT_EQ(ctrl->registeredNames(), std::vector<std::string>{"this"});
    EXPECT_FALSE(stage->cover->parent());
    EXPECT_EQ(host.formsClosed, 1);
}

// 14 lies between 13 and the EU age of 16, so int_coppa is 0 and int_coppa_eu is 1. The parent
// passes on the second try, which sets int_parental_check to 1, and then declines the ads.
TEST_F(SamplePopupsTest, AnEuTeenagerNeedsAParent) {
    enterAge("14");
    ASSERT_TRUE(showing("btn_parent"));
    shot("05-teen");
    tapElement("btn_parent");
    ASSERT_TRUE(showing("prtask_gate"));
    // The name after the dot reads a property of the element on show, so the gate has to be up at
    // this point.
    EXPECT_EQ(read("prtask_gate.result"), std::to_string(el<KelParentsTask>("prtask_gate")->quiz().result));
    shot("06-teen-gate");
    answerGate(false);
    ASSERT_TRUE(showing("prtask_gate"));
    shot("07-teen-gate-wrong");
    answerGate(true);
    ASSERT_TRUE(showing("btn_no"));
    shot("08-teen-ads");
    tapElement("btn_no");
    EXPECT_EQ(host.formsClosed, 1);
    const Table expected = with(server, {{"int_age", "14"},
                                         {"int_coppa", "0"},
                                         {"int_coppa_eu", "1"},
                                         {"int_parental_check", "1"},
                                         {"int_iba", "0"},
                                         {"str_content_rating", "PG"},
                                         {"int_agree", "1"},
                                         {"int_btn_consent", "1"},
                                         {"int_callback", "1"}});
    EXPECT_EQ(table(), expected);
}

// The first wrong answer leaves the gate up, the second ends it with int_parental_check at 2. The
// ads question is then skipped and int_iba stays 0.
TEST_F(SamplePopupsTest, AFailedGateKeepsAdsGeneral) {
    enterAge("15");
    tapElement("btn_parent");
    answerGate(false);
    answerGate(false);
    ASSERT_TRUE(showing("btn_play"));
    shot("09-teen-failed");
    tapElement("btn_play");
    // The lookup works on a temporary copy. A missing name would give an empty string and fail the
    // comparison.
    EXPECT_EQ(table()["int_parental_check"], "2");
    EXPECT_EQ(table()["int_iba"], "0");
    EXPECT_EQ(table()["int_agree"], "1");
}

// The first "yes" closes the first form; the later choice of "no" has to turn int_iba from 1 to 0
// in the table and in the level the host stored.
TEST_F(SamplePopupsTest, TheSettingsButtonReopensTheChoiceBehindTheGate) {
    enterAge("40");
    tapElement("btn_yes");
    // The button must be on the stage at a free spot before the pointer can reach it.
    root->addChild(stage->btnMainConsent);
    stage->btnMainConsent->setPosition(1200, 70);
    tap(*stage->btnMainConsent);
    ASSERT_TRUE(showing("prtask_gate"));
    EXPECT_EQ(val("int_from_menu"), "1");
    shot("10-settings-gate");
    answerGate(true);
    ASSERT_TRUE(showing("btn_no"));
    shot("11-settings");
    tapElement("btn_no");
    EXPECT_EQ(host.formsClosed, 2);
    EXPECT_EQ(table()["int_iba"], "0");
    EXPECT_EQ(table()["int_callback"], "1");
    EXPECT_EQ(host.storedLevel->at("int_iba"), PopupValue::whole(0));

    // For a child the settings only explain.
    ctrl->parseCmdList("int_coppa=1;");
    tap(*stage->btnMainConsent);
    answerGate(true);
    ASSERT_TRUE(showing("btn_ok"));
    shot("12-settings-child");
    tapElement("btn_ok");
    EXPECT_EQ(host.formsClosed, 3);
}

TEST_F(SamplePopupsTest, PopupsAreDrawnOverAShade) {
    enterAge("30");
    const auto picture = Screenshot::capture(h.stage());
    // Drops the alpha byte so that only the colour is compared.
    const auto rgb = [&](int x, int y) { return picture->getPixel32(x, y) & 0xFFFFFF; };
    // The panel's light face at the centre, the shade darkening the white page outside it.
    EXPECT_EQ(rgb(640, 500), 0xFFF8EEu);
    EXPECT_LT((rgb(8, 8) >> 16) & 0xFF, 160u);
    // The link is drawn orange.
    const Rect link = el<KelText>("txt_link")->btn->globalBounds();
    int orange = 0;
    for (int y = static_cast<int>(link.y); y < static_cast<int>(link.bottom()); ++y) {
        for (int x = static_cast<int>(link.x); x < static_cast<int>(link.right()); ++x) {
            const std::uint32_t c = rgb(x, y);
            // Counts strong orange only. A colour such as 0xFF9715 has red 255, green 151 and blue
            // 21 and passes, while the panel's 0xFFF8EE fails on its green of 248. Letter edges
            // blended with the panel may fall outside the range, so the check asks for just over
            // 50 pixels.
            if (((c >> 16) & 0xFF) > 230 && ((c >> 8) & 0xFF) > 120 && ((c >> 8) & 0xFF) < 175 &&
                (c & 0xFF) < 70) {
                ++orange;
            }
        }
    }
    EXPECT_GT(orange, 50);
}

}  // namespace
}  // namespace tov
