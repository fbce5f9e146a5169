/*
 * Runs an HttpClient against a server in the same process, with a Scheduler that moves only when a
 * test advances it. Waiting on the sockets brings answers in, but handlers run only inside a
 * scheduler step, so a test decides exactly when an outcome is delivered. The handlers made by
 * into() record each answer in an Outcome, along with the thread and whether a step was running.
 * The redirect fixtures add a second host name that leads back to the same server.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/net/HttpClient.h"
#include "tests/support/HttpWait.h"
#include "tools/server/LocalServer.h"

namespace tov {
namespace {

using namespace std::string_literals;

// What one request delivered, and where.
struct Outcome {
    // A count and not a flag, so that a second delivery of the same answer is noticed as well as a
    // missing one.
    int calls = 0;
    HttpResponse response;
    bool onMainThread = false;
    bool insideStep = false;
};

class HttpClientTest : public ::testing::Test {
protected:
    // The client is built on the scheduler and talks to the server. Members are destroyed in
    // reverse order, so the client goes first and never outlives either of them.
    Scheduler scheduler;
    LocalServer server;
    std::unique_ptr<HttpClient> client;
    LogCapture log;
    const std::thread::id mainThread = std::this_thread::get_id();
    bool stepping = false;

    static void SetUpTestSuite() {
        // HTTP libraries commonly take a proxy from these variables, which would send the requests
        // past the local server. They are cleared before the first client of the suite is made.
        for (const char* name :
             {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
            unsetenv(name);
        }
    }

    void SetUp() override {
        Log::setEchoToStderr(false);
        ASSERT_TRUE(server.start());
        client = std::make_unique<HttpClient>(scheduler);
    }
    void TearDown() override { Log::setEchoToStderr(true); }

    // The handler keeps a reference, so the outcome must stay alive until its request has been
    // delivered or cancelled, or the client has been destroyed.
    HttpClient::Callback into(Outcome& outcome) {
        return [this, &outcome](const HttpResponse& response) {
            ++outcome.calls;
            outcome.response = response;
            outcome.onMainThread = std::this_thread::get_id() == mainThread;
            outcome.insideStep = stepping;
        };
    }

    // The flag is set only around the advance, so a handler that runs at any other moment, such as
    // during a socket wait, records insideStep as false.
    void step(double ms) {
        stepping = true;
        scheduler.advanceMs(ms);
        stepping = false;
    }

    // Waits on the sockets until some answer is in, then steps the scheduler 1 ms to deliver
    // it, until every outcome has arrived. Fails when the local server stays silent.
    void runUntilDone(std::initializer_list<const Outcome*> outcomes) {
        // The steps are 1 ms each, so the scheduler's clock hardly moves and request timeouts stay
        // far away. A failed wait leaves only this helper, not the test, which is why callers
        // still check the outcome.
        auto done = [&] {
            for (auto* o : outcomes) {
                if (o->calls == 0) return false;
            }
            return true;
        };
        while (!done()) {
            ASSERT_TRUE(test::waitOnSockets(*client, [&] { return client->answeredCount() > 0; }))
                << "no completion";
            step(1);
        }
    }

    // Lets the client send without a scheduler step until the server has seen count requests.
    bool serverHas(std::size_t count) {
        return test::waitOnSockets(*client, [&] { return server.requests().size() >= count; });
    }

    void expectDeliveredOnceInAStep(const Outcome& o) {
        EXPECT_EQ(o.calls, 1);
        EXPECT_TRUE(o.onMainThread);
        EXPECT_TRUE(o.insideStep);
    }
};

// Neighbouring blocks of 256 bytes differ by one in every place: byte 0 is 0, and byte 256 is
// (1792 + 1) & 0xFF = 1. A lost or swapped block therefore shows up in the comparison, and zero
// bytes occur throughout.
std::string binaryBlob(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
    return bytes;
}

TEST_F(HttpClientTest, GetDeliversTextAndBinaryAnswersExactly) {
    struct Case {
        const char* path;
        std::string body;
    };
    // The s suffix on the "/nul" body keeps both zero bytes and gives a length of 4; a plain
    // literal would end at the first zero. The empty body must count as a success too.
    const std::vector<Case> cases = {
        {"/text", "KEY=value\r\n\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 \xe4\xbd\xa0\xe5\xa5\xbd \xf0\x9f\x98\x80"},
        {"/binary", binaryBlob(300000)},
        {"/nul", "a\0b\0"s},
        {"/empty", ""},
    };
    // Sized in advance because the handlers hold references to the elements, which a growing
    // vector would move.
    std::vector<Outcome> outcomes(cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        server.addBinary(cases[i].path, cases[i].body);
        client->get(server.url(cases[i].path), into(outcomes[i]));
    }
    // All four requests are under way together. They stay pending until they are delivered, so the
    // count holds whatever the server has already answered.
    EXPECT_EQ(client->pendingCount(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        runUntilDone({&outcomes[i]});
        SCOPED_TRACE(cases[i].path);
        expectDeliveredOnceInAStep(outcomes[i]);
        EXPECT_TRUE(outcomes[i].response.ok()) << outcomes[i].response.message;
        EXPECT_EQ(outcomes[i].response.status, 200);
        EXPECT_EQ(outcomes[i].response.body, cases[i].body);
    }
    EXPECT_EQ(client->pendingCount(), 0u);
}

TEST_F(HttpClientTest, NothingIsDeliveredOutsideASchedulerStep) {
    server.addText("/ping", "pong");
    Outcome outcome;
    auto id = client->get(server.url("/ping"), into(outcome));
    ASSERT_TRUE(test::waitUntilAnswered(*client)) << "the answer is in";
    // An answer that is in but not yet delivered counts as answered and still as pending. Waiting
    // on the sockets once more must not hand it over either; only the step does.
    EXPECT_EQ(client->answeredCount(), 1u);
    client->waitForActivity(0);
    EXPECT_EQ(outcome.calls, 0);
    EXPECT_TRUE(client->isPending(id));
    runUntilDone({&outcome});
    expectDeliveredOnceInAStep(outcome);
    EXPECT_EQ(outcome.response.body, "pong");
    EXPECT_FALSE(client->isPending(id));
}

TEST_F(HttpClientTest, PostSendsFormFieldsAsGiven) {
    // The awkward cases of form encoding: reserved characters in a name and in a value, an empty
    // value, text outside ASCII, and one name sent twice.
    const HttpClient::FormFields fields = {
        {"id_game", "12"},      {"device_id", "a b+c&d=e%f"},
        {"creative_id", ""},    {"master_id", "\xc3\xa9\xe4\xb8\xad"},
        {"repeated", "1"},      {"repeated", "2"},
        {"odd name=&", "~-._"},
    };
    Outcome outcome;
    server.addText("/index.php", "thanks");
    client->post(server.url("/index.php?r=sendData/click"), fields, into(outcome));
    runUntilDone({&outcome});
    expectDeliveredOnceInAStep(outcome);
    EXPECT_EQ(outcome.response.body, "thanks");

    auto seen = server.requestsTo("/index.php");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].queryValue("r"), "sendData/click");
    EXPECT_EQ(seen[0].header("content-type"), "application/x-www-form-urlencoded");
    // A multimap keeps both values of "repeated" and makes the comparison independent of the order
    // of different names.
    const std::multimap<std::string, std::string> sent(fields.begin(), fields.end());
    EXPECT_EQ(seen[0].form, sent);
}

TEST_F(HttpClientTest, FailuresArriveAsErrorsWithoutLoggingQueries) {
    // Started and stopped again to get an address on which nothing listens any more, so that
    // connecting is refused.
    LocalServer closed;
    ASSERT_TRUE(closed.start());
    std::string refusedUrl = closed.url("/x?udid=secret-id");
    closed.stop();

    server.addText("/consent.php", "script");
    server.setBehaviour("/consent.php", {.status = 500});
    // A server must not be able to lead the client from http to a local file. The case below
    // expects BadRequest together with the 302 that carried the redirect.
    server.addHandler("/redirect", [](const RecordedRequest&) {
        return ServerReply{302, "", "text/plain", {{"Location", "file:///etc/passwd"}}};
    });

    struct Case {
        std::string url;
        HttpError error;
        long status;
    };
    // The status is 0 where no HTTP answer arrived at all: a refused connection, a scheme the
    // client does not take, or an address that cannot be parsed.
    const std::vector<Case> cases = {
        {server.url("/consent.php?key=secret-id"), HttpError::Status, 500},
        {server.url("/missing"), HttpError::Status, 404},
        {refusedUrl, HttpError::Connect, 0},
        {"ftp://127.0.0.1/file", HttpError::BadRequest, 0},
        {"file:///etc/passwd", HttpError::BadRequest, 0},
        {"http://[::1", HttpError::BadRequest, 0},
        {server.url("/redirect"), HttpError::BadRequest, 302},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        Outcome outcome;
        client->get(c.url, into(outcome));
        // Even an address that is refused without any network traffic must not call back from
        // within get(); its error waits for a step like any other.
        EXPECT_EQ(outcome.calls, 0);
        runUntilDone({&outcome});
        expectDeliveredOnceInAStep(outcome);
        EXPECT_EQ(outcome.response.error, c.error) << outcome.response.message;
        EXPECT_EQ(outcome.response.status, c.status);
        EXPECT_FALSE(outcome.response.message.empty());
    }
    // The address is logged without its query, which may hold identifiers.
    EXPECT_TRUE(log.contains("[Http] GET " + server.url("/consent.php") + " failed: HTTP status 500"));
    EXPECT_FALSE(log.contains("secret-id"));
}

// A server on this machine whose /hop answers with a redirect to a host name; the client
// resolves that name to 127.0.0.1 itself, so whatever it follows stays on this machine.
class HttpRedirectTest : public HttpClientTest {
protected:
    void SetUp() override {
        HttpClientTest::SetUp();
        // Each entry reads host:port:address, so it can be set only once the server is running and
        // its port is known.
        client->setHostOverrides(
            {std::string(kOtherHost) + ":" + std::to_string(server.port()) + ":127.0.0.1"});
        server.addText("/landed", "arrived");
    }
    void redirect(const std::string& path, int status, const std::string& location) {
        server.addHandler(path, [status, location](const RecordedRequest&) {
            return ServerReply{status, "moved", "text/plain", {{"Location", location}}};
        });
    }
    // Runs one request to its end and returns a copy of the answer, so the local outcome may go
    // once the delivery has been checked.
    HttpResponse get(const std::string& path) {
        Outcome outcome;
        client->get(server.url(path), into(outcome));
        runUntilDone({&outcome});
        expectDeliveredOnceInAStep(outcome);
        return outcome.response;
    }
    std::string otherHostUrl(const std::string& path) const {
        return "http://" + std::string(kOtherHost) + ":" + std::to_string(server.port()) + path;
    }

    static constexpr const char* kOtherHost = "elsewhere.test";
};

TEST_F(HttpRedirectTest, PlainHttpToAnotherHostIsNotFollowed) {
    redirect("/hop", 302, otherHostUrl("/landed?udid=secret-id"));
    const HttpResponse r = get("/hop");
    EXPECT_EQ(r.error, HttpError::BadRequest);
    EXPECT_EQ(r.status, 302);
    EXPECT_EQ(r.message, "redirect to " + otherHostUrl("/landed") +
                             " refused: plain http to a host other than this machine");
    // The other name leads to this same server, so a redirect that was followed would be recorded
    // here. The empty list shows that the hop was refused and did not merely fail to resolve.
    EXPECT_TRUE(server.requestsTo("/landed").empty()) << "nothing reached the other host";
    EXPECT_FALSE(log.contains("secret-id"));
}

TEST_F(HttpRedirectTest, HopsOnThisMachineAreFollowedUpToFive) {
    // One target is a bare path and the other a full address with the name localhost; both count
    // as this machine.
    redirect("/hop", 301, "/landed");
    redirect("/localhost", 302, "http://localhost:" + std::to_string(server.port()) + "/landed");
    for (const char* path : {"/hop", "/localhost"}) {
        const HttpResponse r = get(path);
        EXPECT_TRUE(r.ok()) << path << ": " << r.message;
        EXPECT_EQ(r.body, "arrived") << path;
    }
    // Links /chain1 to /chain7, and that one to /landed. From /chain1 the five allowed hops end at
    // /chain6, whose own redirect is one too many, so the server sees 6 requests. From /chain3 the
    // fifth hop is /landed itself.
    for (int i = 1; i <= 6; ++i)
        redirect("/chain" + std::to_string(i), 302, "/chain" + std::to_string(i + 1));
    redirect("/chain7", 302, "/landed");
    // Forgets the requests of the loop above, so that the count below covers the chain alone.
    server.clearRequests();
    const HttpResponse r = get("/chain1");
    EXPECT_EQ(r.error, HttpError::Transfer);
    EXPECT_EQ(r.message, "more than 5 redirects");
    EXPECT_EQ(server.requests().size(), 6u) << "the first address and five hops";
    EXPECT_EQ(get("/chain3").body, "arrived") << "five hops are followed";
}

// How a POST continues after each kind of redirect.
struct PostHop {
    int status;
    std::string method;  // of the request that reaches the target
    bool bodyKept;
};
// gtest finds this by its name and argument types and uses it to print the parameter; otherwise it
// would show the raw bytes of the struct.
void PrintTo(const PostHop& hop, std::ostream* out) {
    *out << hop.status;
}

// WithParamInterface adds GetParam() to a fixture that already has a base class, where
// TestWithParam would bring in a second ::testing::Test.
class HttpPostRedirectTest : public HttpRedirectTest, public ::testing::WithParamInterface<PostHop> {};

TEST_P(HttpPostRedirectTest, ContinuesAsBrowsersDo) {
    redirect("/hop", GetParam().status, "/landed");
    Outcome outcome;
    client->post(server.url("/hop"), {{"answer", "42"}}, into(outcome));
    runUntilDone({&outcome});
    EXPECT_TRUE(outcome.response.ok()) << outcome.response.message;
    auto seen = server.requestsTo("/landed");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, GetParam().method);
    // Compares two truths: the body must be the encoded form exactly when the case says it is
    // kept, so a body that survives a change to GET fails as well.
    EXPECT_EQ(seen[0].body == "answer=42", GetParam().bodyKept) << seen[0].body;
}

INSTANTIATE_TEST_SUITE_P(Statuses, HttpPostRedirectTest,
                         ::testing::Values(PostHop{301, "GET", false}, PostHop{302, "GET", false},
                                           PostHop{303, "GET", false}, PostHop{307, "POST", true},
                                           PostHop{308, "POST", true}),
                         [](const auto& info) { return std::to_string(info.param.status); });

// An error status still hands the body over, unlike an answer over the size cap, which arrives
// with an empty one.
TEST_F(HttpClientTest, ErrorStatusKeepsTheAnswerBody) {
    server.addHandler("/busy", [](const RecordedRequest&) {
        return ServerReply{503, "try later", "text/plain", {}};
    });
    Outcome outcome;
    client->get(server.url("/busy"), into(outcome));
    runUntilDone({&outcome});
    EXPECT_EQ(outcome.response.error, HttpError::Status);
    EXPECT_EQ(outcome.response.body, "try later");
}

TEST_F(HttpClientTest, TimeoutRunsOnTheSchedulerClock) {
    server.setBehaviour("/never", {.hang = true});
    Outcome outcome;
    client->get(server.url("/never"), into(outcome), {.timeoutMs = 200});
    // The request has to be with the server before the clock moves, so that the timeout strikes a
    // request that is really waiting for its answer.
    ASSERT_TRUE(serverHas(1));
    // Only scheduler time counts: after 199 ms nothing may arrive, and the one further millisecond
    // reaches the 200 exactly. Real time spent waiting on sockets has no part in it.
    step(199);
    EXPECT_EQ(outcome.calls, 0);
    step(1);
    expectDeliveredOnceInAStep(outcome);
    EXPECT_EQ(outcome.response.error, HttpError::Timeout);
    EXPECT_EQ(outcome.response.message, "no answer within 200 ms");
    EXPECT_EQ(client->pendingCount(), 0u);
}

TEST_F(HttpClientTest, SlowAnswerWithinTheTimeoutArrives) {
    server.addText("/cookie.privacy.php", "{\"ans\":true}");
    server.setBehaviour("/cookie.privacy.php", {.held = true});
    Outcome outcome;
    client->get(server.url("/cookie.privacy.php"), into(outcome), {.timeoutMs = 60000});
    ASSERT_TRUE(serverHas(1));
    step(59999);
    EXPECT_EQ(outcome.calls, 0);
    server.clearBehaviour("/cookie.privacy.php");  // the answer, a moment before the timeout
    ASSERT_TRUE(test::waitUntilAnswered(*client));
    // A step of 0 ms delivers the answer without moving the clock, which stands 1 ms short of the
    // timeout.
    step(0);
    expectDeliveredOnceInAStep(outcome);
    EXPECT_TRUE(outcome.response.ok()) << outcome.response.message;
    EXPECT_EQ(outcome.response.body, "{\"ans\":true}");
}

TEST_F(HttpClientTest, AnswersOverTheCapFail) {
    struct Case {
        std::size_t size;
        bool chunked;
        std::size_t cap;
        bool ok;
    };
    const std::size_t defaultCap = HttpOptions().maxBytes;
    // The cap is inclusive: 1000 bytes pass a cap of 1000 and 1001 fail. The chunked cases matter
    // because such an answer does not announce its length, so the limit has to hold for the bytes
    // as they arrive.
    const std::vector<Case> cases = {
        {1000, false, 1000, true},
        {1001, false, 1000, false},
        {1000, true, 1000, true},
        {1001, true, 1000, false},
        {defaultCap, true, defaultCap, true},
        {defaultCap + 1, false, defaultCap, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + (c.chunked ? " chunked" : " with length") + ", cap " +
                     std::to_string(c.cap));
        server.addBinary("/big", std::string(c.size, 'z'));
        server.setBehaviour("/big", {.chunked = c.chunked});
        Outcome outcome;
        client->get(server.url("/big"), into(outcome), {.maxBytes = c.cap});
        runUntilDone({&outcome});
        EXPECT_EQ(outcome.response.ok(), c.ok) << outcome.response.message;
        // A refused answer brings no partial body, so a handler cannot mistake the first part for
        // the whole.
        EXPECT_EQ(outcome.response.body.size(), c.ok ? c.size : 0u);
        EXPECT_EQ(outcome.response.error, c.ok ? HttpError::None : HttpError::TooLarge);
    }
    EXPECT_EQ(defaultCap, 8u * 1024 * 1024);
}

TEST_F(HttpClientTest, CancelledRequestDeliversNothing) {
    server.setBehaviour("/never", {.hang = true});
    server.addText("/ping", "pong");
    Outcome cancelled, other, finished;
    auto id = client->get(server.url("/never"), into(cancelled));
    ASSERT_TRUE(serverHas(1));
    // A handler may cancel a request that is still running.
    auto first = client->get(server.url("/ping"), [&](const HttpResponse& r) {
        into(finished)(r);
        // Cancels another request from within a delivery, so the client must cope with its set of
        // requests changing while it hands out answers.
        client->cancel(id);
    });
    runUntilDone({&finished});
    EXPECT_FALSE(client->isPending(id));
    client->get(server.url("/ping"), into(other));
    server.stop();  // the hanging request would now get its answer
    runUntilDone({&other});
    // Leaves ample scheduler time for a late delivery to the cancelled handler to show itself.
    step(1000);
    EXPECT_EQ(cancelled.calls, 0);
    EXPECT_EQ(finished.calls, 1);
    // Cancelling a request that is already finished, or an id that was never given out, has no
    // effect.
    client->cancel(first);
    client->cancel(12345);
    EXPECT_EQ(client->pendingCount(), 0u);
}

TEST_F(HttpClientTest, FailingHandlerDoesNotStopOtherCompletions) {
    server.addText("/a", "a");
    server.addText("/b", "b");
    Outcome first, second;
    client->get(server.url("/a"), [&](const HttpResponse& r) {
        into(first)(r);
        throw std::runtime_error("handler broke");
    });
    client->get(server.url("/b"), into(second));
    // Both answers are in, so that one step delivers them together.
    ASSERT_TRUE(test::waitUntilAnswered(*client));
    ASSERT_EQ(client->answeredCount(), 2u);
    step(1);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
    // The client must catch the handler's exception itself. If it reached the scheduler, the rest
    // of the step's work would be at risk and the second answer might be lost.
    EXPECT_FALSE(log.contains("[Scheduler]"));
    EXPECT_EQ(second.response.body, "b");
    EXPECT_TRUE(log.contains("[Http] completion handler failed: handler broke"));
}

TEST_F(HttpClientTest, DestroyingTheClientDropsPendingRequests) {
    server.setBehaviour("/never", {.hang = true});
    Outcome outcome;
    client->get(server.url("/never"), into(outcome));
    ASSERT_TRUE(serverHas(1));
    client.reset();
    server.stop();
    // Whatever the client had placed on the scheduler must have gone with it; a leftover callback
    // would run here against a destroyed object.
    scheduler.advanceMs(1000);
    EXPECT_EQ(outcome.calls, 0);
}

TEST_F(HttpClientTest, NetworkChangeReachesCurrentListeners) {
    std::vector<std::string> heard;
    int removed = client->addNetworkListener([&] { heard.push_back("removed"); });
    client->addNetworkListener([&] {
        // Records the call before throwing, so the list shows that this listener ran and that its
        // exception did not keep the next one from being told.
        heard.push_back("first");
        throw std::runtime_error("listener broke");
    });
    client->addNetworkListener([&] { heard.push_back("second"); });
    client->removeNetworkListener(removed);
    client->notifyNetworkChange();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(log.contains("network-change listener failed: listener broke"));
}

TEST_F(HttpClientTest, CurrentClientIsTheInstalledOne) {
    EXPECT_FALSE(HttpClient::hasCurrent());
    EXPECT_THROW(HttpClient::current(), std::logic_error);
    HttpClient::setCurrent(client.get());
    EXPECT_EQ(&HttpClient::current(), client.get());
    // Destroying the installed client also withdraws it as the current one, so current() does not
    // go on returning a dangling reference.
    client.reset();
    EXPECT_FALSE(HttpClient::hasCurrent());
}

}  // namespace
}  // namespace tov
