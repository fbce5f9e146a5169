#include <ostream>
#include <string>

#include "privacy/PolicyRequest.h"
#include "tests/privacy/ConsentFixture.h"
#include "tests/support/ServerFault.h"

namespace tov {
namespace {

using Fault = test::ServerFault;

class ConsentFaultTest : public testing::ConsentFixture,
                         public ::testing::WithParamInterface<test::ServerFaultCase> {
protected:
    Fault fault() const { return GetParam().fault; }
    // Whether the script request gets an answer (or a failure) before the fallback.
    bool answered() const { return fault() != Fault::Timeout && fault() != Fault::AfterTheFallback; }

    void arrange() {
        if (fault() == Fault::Refused) {
            ASSERT_TRUE(ConsentServer::setBase(refusedBase()));
            return;
        }
        server.setBehaviour(ConsentEndpoints::kScriptPath, test::behaviourOf(fault()));
    }

    // Starts the consent flow and runs it until the game may go on, then lets the failed request
    // end as it does: a late answer arrives, a hanging one runs into the client's time limit.
    void runThroughTheFault(BootUp& boot) {
        for (int i = 0; i <= PrivacyPolicy::kScriptWaitFrames + 1 && !boot.isInit() && !HasFatalFailure();
             ++i) {
            if (answered())
                frame();
            else
                h.advanceFrames(1);
        }
        ASSERT_TRUE(boot.isInit()) << "the game goes on";
        // A stored answer lets the game go on before the request has reached the server.
        if (fault() != Fault::Refused) {
            ASSERT_TRUE(test::waitOnSockets(*http, [&] { return !consent.scriptRequests().empty(); }));
        }
        if (answered()) frame();
        if (fault() == Fault::AfterTheFallback) {
            const std::size_t requests = server.requests().size();
            server.clearBehaviour(ConsentEndpoints::kScriptPath);
            ASSERT_TRUE(server.waitForAnswers(requests, test::kWaitCap.count()))
                << "the late script went out";
            for (int i = 0; i < 40; ++i) frame();
        }
        // Every request still waiting fails on the client's limit; reports to a hanging server too.
        h.advanceMs(PolicyRequest::kTimeoutMs + 1000);
        h.advanceFrames(10);
    }

    void expectTheFaultWasMet() {
        if (fault() == Fault::Refused)
            EXPECT_TRUE(log->contains("ERROR [PrivacyPolice] loadPopupData: "));
        else
            EXPECT_FALSE(consent.scriptRequests().empty()) << "the script was asked for";
    }
};

TEST_P(ConsentFaultTest, AFirstStartFallsBackAndThePlayGoesOn) {
    arrange();
    auto& boot = start();
    runThroughTheFault(boot);
    expectTheFaultWasMet();
    EXPECT_TRUE(log->contains("[PrivacyPolicy] loadDefaultGlobVar()"));
    EXPECT_EQ(val("int_agree"), "null");
    EXPECT_EQ(val("str_country"), "null") << "no part of a bad or late script ran";
    EXPECT_EQ(shownElements(), std::vector<std::string>{"this"}) << "no popup over the game";
    EXPECT_EQ(acquired, 1);
    EXPECT_FALSE(PrivacyPolicy::INS().isWaitingForScript());
}

// A stored answer without a stored script asks for the script; a failed request keeps the answer
// and stores no script of the failure in its place.
TEST_P(ConsentFaultTest, AStoredAnswerIsKept) {
    const nlohmann::json stored = {{"level", {{"int_agree", 2}, {"int_callback", 0}}}};
    storeRecord(stored);
    arrange();
    auto& boot = start();
    runThroughTheFault(boot);
    expectTheFaultWasMet();
    EXPECT_EQ(val("int_agree"), "2") << "the stored answer holds";
    // The game already plays on the stored answer: a script that comes late is still taken.
    EXPECT_EQ(val("str_country"), fault() == Fault::AfterTheFallback ? "DE" : "null");
    EXPECT_EQ(acquired, 1);
    EXPECT_EQ(shownElements(), std::vector<std::string>{"this"});
    const nlohmann::json onDisk = recordOnDisk();
    ASSERT_TRUE(onDisk.is_object() && onDisk.contains("level")) << "the record is still readable";
    for (const auto& [name, value] : stored["level"].items())
        EXPECT_EQ(onDisk["level"].value(name, nlohmann::json()), value) << name;
    EXPECT_FALSE(onDisk.contains("defaultSettingsData")) << "no script of the failure is kept";
    EXPECT_FALSE(std::filesystem::exists(dataDir / "kelEU.json.corrupt-1"));
}

std::vector<test::ServerFaultCase> consentFaults() {
    auto faults = test::serverFaults();
    faults.push_back({"AnswerAfterTheFallback", Fault::AfterTheFallback});
    return faults;
}

INSTANTIATE_TEST_SUITE_P(Faults, ConsentFaultTest, ::testing::ValuesIn(consentFaults()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tov
