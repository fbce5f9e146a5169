/*
 * Tests the consent start-up, the addresses built for the consent server, and the platform facts
 * read from the device. The BootUpTest cases share a fixture and step frames by hand: start()
 * begins the start-up, and the following frames carry it on once the advertising identifier has
 * been answered. The later tests need no stage and call ConsentServer and PlatformPrivacy
 * directly. ConsentServer keeps its base in static state, so a test that changes it affects those
 * that run after it.
 */
#include <stdexcept>
#include <string>

#include "privacy/BtnConfigMc.h"
#include "privacy/PlatformPrivacy.h"
#include "privacy/PrivacyBottomBar.h"
#include "tests/privacy/ConsentFixture.h"

namespace tov {
namespace {

// Turns a thrown logic_error into its message so that one EXPECT_EQ checks both the throw and the
// text. Exceptions of other types pass through and fail the test.
template <class F>
std::string errorOf(F&& f) {
    try {
        f();
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return "no error";
}

class BootUpTest : public testing::ConsentFixture {};

TEST_F(BootUpTest, TheGuardedSingletonsAreMadeOnlyThroughInit) {
    // The order matters: these four checks need a state in which init has not run yet. After init,
    // instance() works, but constructing a BootUp directly still throws.
    EXPECT_EQ(errorOf([] { BootUp::instance(); }), "Call init method first");
    EXPECT_EQ(errorOf([] { AdId::instance(); }), "Call init method first");
    EXPECT_EQ(errorOf([] { BootUp direct; }), "Instantiate with init() first");
    EXPECT_EQ(errorOf([] { AdId direct; }), "Instantiate with init() first");
    auto& boot = BootUp::init();
    EXPECT_EQ(&BootUp::init(), &boot);
    EXPECT_EQ(&BootUp::instance(), &boot);
    EXPECT_NO_THROW(AdId::instance()) << "BootUp asks for the identifier";
    EXPECT_EQ(errorOf([] { BootUp another; }), "Instantiate with init() first");
}

TEST_F(BootUpTest, BeforeInitTheControllerHasNoValuesAndSendsNothing) {
    auto& policy = PrivacyPolicy::INS();
    // Before init the value is dropped rather than kept for later, so reading it back gives
    // nothing.
    policy.setGlobalValue("int_callback", PopupValue::whole(1));
    EXPECT_TRUE(policy.getGlobalValue("int_callback").isNothing());
    policy.makeCallbackToServer(false);
    EXPECT_FALSE(policy.btnMainConsent());
    // A few frames pass so that a callback that was merely deferred would show up as well.
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_TRUE(consent.callbacks().empty());
}

TEST_F(BootUpTest, TheChildAndRatingFlagsAreReadLiveAndIbaIsFixedAtFormsClosed) {
    storeRecord({{"level", {{"int_agree", 1}, {"int_callback", 0}}},
                 {"defaultSettingsData", "btnMainConsent.scaleX:'1'"}});
    auto& boot = start();
    EXPECT_TRUE(boot.isIBA()) << "yes until the first forms-closed";
    // This frame brings the first forms-closed, which ends the start-up and settles the IBA
    // answer.
    h.advanceFrames(1);
    ASSERT_TRUE(boot.isInit());
    EXPECT_FALSE(boot.isIBA()) << "an unset int_iba gives no";
    auto& policy = PrivacyPolicy::INS();
    struct Case {
        const char* name;
        PopupValue value;
        bool coppa;
    };
    // Any value other than zero counts as yes, negative ones included, and an unset value counts
    // as no.
    const Case cases[] = {{"unset", PopupValue(), false},
                          {"zero", PopupValue::whole(0), false},
                          {"two", PopupValue::whole(2), true},
                          {"minus one", PopupValue::whole(-1), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The flags are set after the start-up is over, so the getters must look them up on each
        // call instead of keeping a copy.
        policy.setGlobalValue("int_coppa", c.value);
        policy.setGlobalValue("int_coppa_eu", c.value);
        EXPECT_EQ(boot.isCoppa(), c.coppa);
        EXPECT_EQ(boot.isCoppaEU(), c.coppa);
    }
    EXPECT_EQ(boot.getContentRating(), "");
    policy.setGlobalValue("str_content_rating", PopupValue::text(""));
    EXPECT_EQ(boot.getContentRating(), "");
    policy.setGlobalValue("str_content_rating", PopupValue::text("PG"));
    EXPECT_EQ(boot.getContentRating(), "PG");
    policy.setGlobalValue("int_iba", PopupValue::whole(1));
    EXPECT_FALSE(boot.isIBA()) << "fixed until the next forms-closed";
}

TEST_F(BootUpTest, AnIdentifierServiceThatNeverAnswersHoldsTheStartUp) {
    auto service = std::make_shared<SimulatedAdvertisingIdService>();
    // A negative delay makes the simulated service never answer.
    service->setDelayMs(-1);
    AdId::setService(service);
    auto& boot = start();
    for (int i = 0; i < 300; ++i) frame();
    EXPECT_FALSE(boot.isInit());
    // One request after 300 frames: the start-up keeps waiting and does not ask again.
    EXPECT_EQ(service->requestCount(), 1);
    EXPECT_TRUE(consent.scriptRequests().empty()) << "the consent set-up waits for the identifier";
}

TEST_F(BootUpTest, WithoutTheSymbolLibraryThePanelBarAndButtonWorkUndrawn) {
    // Puts the library back even when the ASSERT below leaves the test early. It reads the current
    // library as it is built, so it has to stand before setShared(nullptr).
    struct Restore {
        std::shared_ptr<Library> library = Library::shared();
        ~Restore() { Library::setShared(library); }
    } restore;
    Library::setShared(nullptr);
    auto& policy = PrivacyPolicy::INS();
    policy.show(*root);
    EXPECT_TRUE(policy.isOnStage());
    policy.hide();
    policy.bar().show(*root, 150, "Notice");
    EXPECT_TRUE(policy.bar().isOnStage());
    // The holder must create its button without any symbol; the button then has its corner after
    // one frame under root.
    auto holder = std::make_shared<BtnConfigMc>();
    ASSERT_TRUE(holder->button);
    root->addChild(holder);
    h.advanceFrames(1);
    EXPECT_EQ(holder->button->corner(), 1);
    EXPECT_TRUE(log->contains("no symbol library"));
}

TEST(ConsentServerTest, OnlyHttpsOrThisMachinesHttpIsAccepted) {
    struct Case {
        const char* url;
        bool accepted;
    };
    const Case cases[] = {
        {"https://consent.example.invalid/", true},
        {"http://127.0.0.1:8080/", true},
        {"http://localhost:9/", true},
        {"http://[::1]:9/", true},
        {"http://consent.example.invalid/", false},
        {"http://127.0.0.1.example.invalid/", false},
        {"http://user@127.0.0.1/", false},
        {"ftp://127.0.0.1/", false},
        {"https://consent.example.invalid", false},
        {"https:///", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConsentServer::isAcceptedBase(c.url), c.accepted) << c.url;
    }
    const std::string before = ConsentServer::base();
    // A refused base must leave the current one in place.
    EXPECT_FALSE(ConsentServer::setBase("http://consent.example.invalid/"));
    EXPECT_EQ(ConsentServer::base(), before);
    EXPECT_EQ(before.rfind("https://", 0), 0u) << "the build setting's host is reached over https";
}

TEST(ConsentServerTest, QueryValuesArePercentEncodedWithTheSameNamesAndValues) {
    // The test above expects an https base to start with, so this loopback base must not outlive
    // the test.
    ASSERT_TRUE(ConsentServer::setBase("http://127.0.0.1:9/"));
    PopupValueTable table;
    table.set("str_country", PopupValue::text("DE&int_agree=1 x"));
    table.set("int_agree", PopupValue());
    table.set("bol_ok", PopupValue::boolean(true));
    table.set("int_from_menu", PopupValue::whole(1));
    // The pairs come out sorted by name, not in the order they were set, and an unset value is
    // written as null. The & inside the country becomes %26, so its text cannot pass for a second
    // int_agree.
    EXPECT_EQ(ConsentServer::callbackUrl(table),
              "http://127.0.0.1:9/consent.php?bol_ok=true&int_agree=null&str_country=DE%26int_agree%3D1%20x");
    EXPECT_EQ(ConsentServer::callbackUrl(PopupValueTable()), "http://127.0.0.1:9/consent.php");
    // Unlike the callback address, the script address has an & straight after the question mark,
    // and the server names are fixed to application_id and os.
    EXPECT_EQ(ConsentServer::scriptUrl("air.com.a&b", "LNX"),
              "http://127.0.0.1:9/consent.php?&application_id=air.com.a%26b&os=LNX");
    ConsentServer::setBase("");
}

TEST(PlatformPrivacyTest, TheCodeAndIdComeFromTheDevice) {
    struct Case {
        const char* version;
        const char* appId;
        const char* os;
        const char* id;
        bool mobile;
    };
    // The code is the part of the version before the first space, so "AND 33,0,0,1" gives AND, and
    // "IO", which has no space, is taken whole. An empty application id is reported as "none". Of
    // these codes AND and IO count as mobile.
    const Case cases[] = {
        {"AND 33,0,0,1", "air.com.tovaleen.game", "AND", "air.com.tovaleen.game", true},
        {"LNX 0,1,0,0", "air.com.tovaleen.game", "LNX", "air.com.tovaleen.game", false},
        {"WIN 32,0,0,1", "", "WIN", "none", false},
        {"MAC 32,0,0,1", "x", "MAC", "x", false},
        {"IO", "x", "IO", "x", true},
    };
    for (const auto& c : cases) {
        Device device;
        device.setVersion(c.version);
        device.setApplicationId(c.appId);
        const PlatformPrivacy facts(device);
        EXPECT_EQ(facts.platformOS, c.os) << c.version;
        EXPECT_EQ(facts.applicationID, c.id) << c.version;
        EXPECT_EQ(facts.mobile, c.mobile) << c.version;
    }
}

}  // namespace
}  // namespace tov
