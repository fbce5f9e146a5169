/*
 * Runs a real HTTP server on the loopback address and queries it with a real client, checking both
 * what goes over the wire and what the server records. A test registers routes, may lay a
 * behaviour over a path to delay, spoil or withhold its answer, and then sends requests. Tests
 * with pending answers send them from other threads and wait on the server's counters rather than
 * sleeping. The server has to be started before a client is made, because the client takes its
 * port from it.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <future>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/FileBytes.h"
#include "tests/support/TempDir.h"
#include "tools/server/LocalServer.h"

namespace tov {
namespace {

// Includes the zero byte, so a body cut off at the first NUL would come back too short.
std::string allByteValues() {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
    return bytes;
}

class LocalServerTest : public ::testing::Test {
protected:
    test::TempDir dir;
    LocalServer server;

    void SetUp() override { ASSERT_TRUE(server.start()); }

    // Encoding by the client is off, so a target such as %2e%2e goes out exactly as written. The
    // read timeout of 10 seconds turns an answer that never comes into a failed request instead of
    // a stuck test.
    httplib::Client client() {
        httplib::Client c("127.0.0.1", server.port());
        c.set_read_timeout(10, 0);
        c.set_url_encode(false);
        return c;
    }
};

TEST_F(LocalServerTest, RoutesAnswerWhatTheyServe) {
    test::putBytes(dir / "page.html", "<p>file</p>");
    test::putBytes(dir / "uploads/icon.png", "\x89PNG fake");
    test::putBytes(dir / "secret.txt", "outside");
    server.addText("/privacy.mobile.html", "<b>text</b>", "text/html; charset=utf-8");
    server.addBinary("/bytes", allByteValues());
    server.addFile("/file", dir / "page.html");
    // Registering a route for an absent file is allowed; only the request for it gets a 404.
    server.addFile("/gone", dir / "missing.html");
    server.addFolder("/images/uploads/", dir / "uploads");
    // The handler sees the query already decoded, so v=a%20b reaches it as "a b". Status, type and
    // extra headers all come from its reply.
    server.addHandler("/echo", [](const RecordedRequest& r) {
        return ServerReply{201, r.method + " " + r.queryValue("v"), "text/plain", {{"X-Echo", "yes"}}};
    });

    struct Case {
        const char* target;
        int status;
        std::string body;
        std::string type;
    };
    // Parent steps, plain or percent-encoded, and the bare folder get the same 404 as an unknown
    // path. The type follows the file's extension for files, and is a general binary one for raw
    // bytes.
    const std::vector<Case> cases = {
        {"/privacy.mobile.html", 200, "<b>text</b>", "text/html; charset=utf-8"},
        {"/bytes", 200, allByteValues(), "application/octet-stream"},
        {"/file", 200, "<p>file</p>", "text/html; charset=utf-8"},
        {"/gone", 404, "not found", "text/plain; charset=utf-8"},
        {"/images/uploads/icon.png", 200, "\x89PNG fake", "image/png"},
        {"/images/uploads/../../secret.txt", 404, "not found", "text/plain; charset=utf-8"},
        {"/images/uploads/%2e%2e/%2e%2e/secret.txt", 404, "not found", "text/plain; charset=utf-8"},
        {"/images/uploads/", 404, "not found", "text/plain; charset=utf-8"},
        {"/echo?v=a%20b", 201, "GET a b", "text/plain"},
        {"/nowhere", 404, "not found", "text/plain; charset=utf-8"},
    };
    auto c = client();
    for (const auto& k : cases) {
        auto res = c.Get(k.target);
        // A failed request gives a result without a response, so this check must come before the
        // result is dereferenced.
        ASSERT_TRUE(res) << k.target;
        EXPECT_EQ(res->status, k.status) << k.target;
        EXPECT_EQ(res->body, k.body) << k.target;
        EXPECT_EQ(res->get_header_value("Content-Type"), k.type) << k.target;
    }
    EXPECT_EQ(c.Get("/echo")->get_header_value("X-Echo"), "yes");
    // The extra one is the /echo request just above. Requests answered with 404 are recorded too.
    EXPECT_EQ(server.requests().size(), cases.size() + 1);
}

TEST_F(LocalServerTest, RecordsEveryRequestWithQueryFormAndHeaders) {
    server.addText("/index.php", "ok");
    auto c = client();
    // The encoded ampersand must be decoded only after the query is split, or key would end at
    // "ab". The recorded target keeps the raw spelling.
    c.Get("/index.php?r=getAuth/index&key=ab%26c&udid=null&list=a,b", {{"X-Test", "1"}});
    // A POST can carry both a query and a form, and they are kept apart. An empty value such as
    // creative_id stays in the form, and %C3%A9 becomes two bytes.
    c.Post("/index.php?r=sendData/click", "id_game=7&device_id=d%20e&creative_id=&master_id=%C3%A9",
           "application/x-www-form-urlencoded");
    c.Post("/raw", "{\"a\":1}", "application/json");

    auto all = server.requests();
    // Requests are listed in the order they came; the count is asserted because the indexing below
    // depends on it.
    ASSERT_EQ(all.size(), 3u);
    const auto& get = all[0];
    EXPECT_EQ(get.method, "GET");
    EXPECT_EQ(get.path, "/index.php");
    EXPECT_EQ(get.target, "/index.php?r=getAuth/index&key=ab%26c&udid=null&list=a,b");
    EXPECT_EQ(get.queryValue("r"), "getAuth/index");
    EXPECT_EQ(get.queryValue("key"), "ab&c");
    EXPECT_EQ(get.queryValue("list"), "a,b");
    // Header names are matched without regard to case.
    EXPECT_EQ(get.header("x-test"), "1");
    EXPECT_TRUE(get.form.empty());

    const auto& post = all[1];
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.queryValue("r"), "sendData/click");
    EXPECT_EQ(post.form,
              (std::multimap<std::string, std::string>{
                  {"id_game", "7"}, {"device_id", "d e"}, {"creative_id", ""}, {"master_id", "\xc3\xa9"}}));
    // A missing field reads as an empty string, just like one sent empty, so only the form map
    // itself can tell them apart.
    EXPECT_EQ(post.formValue("missing"), "");

    // Only a body sent as form data is split into fields; JSON stays in the body alone.
    EXPECT_TRUE(all[2].form.empty());
    EXPECT_EQ(all[2].body, "{\"a\":1}");
    // The match is on the path without its query, so the GET and the POST both count.
    EXPECT_EQ(server.requestsTo("/index.php").size(), 2u);
    server.clearRequests();
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(LocalServerTest, BehavioursOverrideTheRoute) {
    server.addText("/consent.php", "script");
    auto c = client();

    server.setBehaviour("/consent.php", {.status = 500});
    auto failed = c.Get("/consent.php");
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->status, 500);

    // Setting a behaviour replaces the one before it: the status is 200 again, not the 500 set
    // earlier.
    server.setBehaviour("/consent.php", {.garbage = true});
    auto garbage = c.Get("/consent.php");
    ASSERT_TRUE(garbage);
    EXPECT_EQ(garbage->status, 200);
    EXPECT_NE(garbage->body, "script");
    EXPECT_FALSE(nlohmann::json::accept(garbage->body));

    // A delay alone leaves the route's own answer intact.
    server.setBehaviour("/consent.php", {.delayMs = 20});
    EXPECT_EQ(c.Get("/consent.php")->body, "script");

    server.clearBehaviour("/consent.php");
    EXPECT_EQ(c.Get("/consent.php")->body, "script");
}

TEST_F(LocalServerTest, ChunkedAnswerArrivesWhole) {
    std::string big;
    // Gives 23,890 bytes, in which a lost or repeated chunk would show up in the comparison.
    for (int i = 0; i < 5000; ++i) big += std::to_string(i) + ",";
    server.addText("/list", big);
    server.setBehaviour("/list", {.chunked = true});
    auto res = client().Get("/list");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body, big);
    EXPECT_FALSE(res->has_header("Content-Length"));
    EXPECT_EQ(res->get_header_value("Transfer-Encoding"), "chunked");
}

TEST_F(LocalServerTest, ABulkAnswerIsJsonOfTheGivenSize) {
    server.addText("/list", "small");
    // 5 << 20 is 5,242,880 bytes. The size must be met exactly and the result must still parse,
    // although the route itself holds only a short word.
    server.setBehaviour("/list", {.bulkBytes = 5 << 20});
    auto res = client().Get("/list");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->body.size(), 5u << 20);
    EXPECT_TRUE(nlohmann::json::accept(res->body));
}

TEST_F(LocalServerTest, AnEndlessAnswerGoesOnUntilTheClientLeaves) {
    // A behaviour works on a path that has no route.
    server.setBehaviour("/stream", {.endless = true});
    std::size_t received = 0;
    // Returning false from the receiver makes the client break off, which it reports as a failed
    // result even though data did arrive.
    auto res = client().Get("/stream", [&](const char*, std::size_t n) {
        received += n;
        return received < (3u << 20);  // leaves after 3 MiB
    });
    EXPECT_FALSE(res) << "the answer had no end";
    EXPECT_GE(received, 3u << 20);
    EXPECT_EQ(client().Get("/ping")->status, 404) << "the server goes on";
}

TEST_F(LocalServerTest, HandlerFailureAnswers500) {
    // The exception must not escape into the server's thread; its message goes into the body of
    // the answer.
    server.addHandler("/boom",
                      [](const RecordedRequest&) -> ServerReply { throw std::runtime_error("broken"); });
    auto res = client().Get("/boom");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 500);
    EXPECT_EQ(res->body, "handler failed: broken");
}

TEST_F(LocalServerTest, StopReleasesHangingAndDelayedRequests) {
    server.addText("/never", "never sent");
    server.addText("/slow", "too late");
    server.setBehaviour("/never", {.hang = true});
    server.setBehaviour("/slow", {.delayMs = 60000});
    // Each request runs on a thread of its own with its own client, made on the calling thread and
    // moved into the lambda. The lambda is mutable because Get changes the client. A result of -1
    // stands for no answer at all.
    auto ask = [this](const char* path) {
        return std::async(std::launch::async, [c = client(), path]() mutable {
            auto res = c.Get(path);
            return res ? res->status : -1;
        });
    };
    server.addText("/held", "held back");
    server.setBehaviour("/held", {.held = true});
    auto never = ask("/never");
    auto slow = ask("/slow");
    auto held = ask("/held");
    // Stopping earlier could meet requests that have not arrived yet, and the test would then see
    // refused connections instead of released ones.
    ASSERT_TRUE(server.waitForRequests(3, 10000));
    server.stop();
    EXPECT_FALSE(server.isRunning());
    EXPECT_EQ(never.get(), 503);
    // The delay of 60 seconds is far longer than the client's 10-second read timeout, so a 503
    // here means that stop cut the wait short.
    EXPECT_EQ(slow.get(), 503);
    EXPECT_EQ(held.get(), 503);
}

TEST_F(LocalServerTest, AHeldAnswerGoesOutWhenItsBehaviourChangesAndIsCounted) {
    server.addText("/held", "at last");
    server.addText("/ping", "pong");
    server.setBehaviour("/held", {.held = true});
    // If a later assertion ends the test early, the future's destructor waits for this thread, at
    // the longest until the client's timeout.
    auto held = std::async(std::launch::async, [c = client()]() mutable {
        auto res = c.Get("/held");
        return res ? res->body : std::string("no answer");
    });
    // Waits until the held request is on record, so the ping is surely the second one.
    ASSERT_TRUE(server.waitForRequests(1, 10000));
    EXPECT_EQ(client().Get("/ping")->body, "pong") << "other paths answer meanwhile";
    // Two requests are in but only the ping has been answered. The timeout of 0 below asks for the
    // count as it stands, without waiting.
    ASSERT_TRUE(server.waitForAnswers(1, 10000));
    EXPECT_FALSE(server.waitForAnswers(2, 0)) << "the held answer has not gone out";
    // Removing the behaviour releases the waiting request, which then gets the route's normal
    // text.
    server.clearBehaviour("/held");
    ASSERT_TRUE(server.waitForAnswers(2, 10000));
    EXPECT_EQ(held.get(), "at last");
    server.clearRequests();
    EXPECT_FALSE(server.waitForAnswers(1, 0)) << "counted again from the cleared requests";
}

TEST_F(LocalServerTest, EachServerGetsItsOwnPortAndCanRestart) {
    LocalServer other;
    ASSERT_TRUE(other.start());
    EXPECT_NE(other.port(), server.port());
    EXPECT_EQ(server.baseUrl(), "http://127.0.0.1:" + std::to_string(server.port()) + "/");
    EXPECT_EQ(server.url("/a?b=c"), "http://127.0.0.1:" + std::to_string(server.port()) + "/a?b=c");

    server.addText("/ping", "pong");
    server.stop();
    // Routes survive a stop and a start. The client is made afterwards, so it reads whatever port
    // the server has then.
    ASSERT_TRUE(server.start());
    EXPECT_EQ(client().Get("/ping")->body, "pong");
}

}  // namespace
}  // namespace tov
