#include <ostream>
#include <string>

#include "privacy/PolicyRequest.h"
#include "tests/privacy/ConsentFixture.h"

namespace tov {
namespace {

// The ways the consent server can fail the script request, each against the real local server.
enum class Fault { Refused, ServerError, Timeout, Endless, Garbage, FiveMegabytes, AfterTheFallback };

struct FaultCase {
    const char* name;
    Fault fault;
};
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class ConsentFaultTest : public testing::ConsentFixture, public ::testing::WithParamInterface<FaultCase> {
protected:
    Fault fault() const { return GetParam().fault; }
    // Whether the script request gets an answer (or a failure) before the fallback.
    bool answered() const { return fault() != Fault::Timeout && fault() != Fault::AfterTheFallback; }

    void arrange() {
        const std::string path = ConsentEndpoints::kScriptPath;
        switch (fault()) {
            case Fault::Refused:
                ASSERT_TRUE(ConsentServer::setBase(refusedBase()));
                break;
            case Fault::ServerError:
                server.setBehaviour(path, {.status = 500});
                break;
            case Fault::Timeout:
                server.setBehaviour(path, {.hang = true});
                break;
            case Fault::Endless:
                server.setBehaviour(path, {.endless = true});
                break;
            case Fault::Garbage:
                server.setBehaviour(path, {.garbage = true});
                break;
            case Fault::FiveMegabytes:
                server.setBehaviour(path, {.bulkBytes = 5u << 20});
                break;
            case Fault::AfterTheFallback:
                server.setBehaviour(path, {.held = true});
                break;
        }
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

INSTANTIATE_TEST_SUITE_P(
    Faults, ConsentFaultTest,
    ::testing::Values(FaultCase{"Refused", Fault::Refused}, FaultCase{"ServerError", Fault::ServerError},
                      FaultCase{"Timeout", Fault::Timeout}, FaultCase{"EndlessAnswer", Fault::Endless},
                      FaultCase{"Garbage", Fault::Garbage}, FaultCase{"FiveMegabytes", Fault::FiveMegabytes},
                      FaultCase{"AnswerAfterTheFallback", Fault::AfterTheFallback}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tov
