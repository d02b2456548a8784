/*
 * Drives the real HTTP client against a local plain HTTP server, then the scripted fake client,
 * then the form and gzip helpers. In the fixture tests a request goes out through Send or Get, and
 * its completion arrives only while the headless world is stepped, so a test must step frames
 * before it reads a result. The server records the requests it receives, which lets a test check
 * both the bytes sent and the response handed back. The fake counts its delays in frames, so its
 * test needs no waiting in real time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/http/CurlHttpClient.h"
#include "engine/http/FakeHttpClient.h"
#include "engine/http/FormEncoding.h"
#include "engine/http/Gzip.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/LocalHttpServer.h"

using namespace engine;
using vren::test::LocalHttpServer;

namespace {

// A headless world with the real client attached and a local server to talk to.
class HttpClientTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test talks to a server that
    // did not start.
    void SetUp() override { ASSERT_TRUE(server.Started()); }

    // Steps frames (in real time, since the transfer runs on a worker) until the flag is set.
    bool StepUntil(const std::function<bool()>& done, double seconds = 5) {
        return hw.StepUntilRealTime(done, seconds);
    }

    // Sends and waits for the completion.
    std::optional<HttpResponse> Exchange(HttpRequest req) {
        // Stays empty when no completion comes within 8 seconds, so callers assert the optional
        // before reading it. A failed transfer still fills it, with the failure in its outcome.
        std::optional<HttpResponse> got;
        http.Send(std::move(req), [&](const HttpResponse& r) { got = r; });
        StepUntil([&] { return got.has_value(); }, 8);
        return got;
    }

    // The order matters: members are destroyed last to first, so the client goes while its world
    // still exists, and the server outlives both.
    LocalHttpServer server;
    vren::test::HeadlessWorld hw;
    CurlHttpClient http{&hw.world()};
};

// Covers the form encoding as it appears on the wire: fields keep their order, and reserved
// characters inside a value are escaped so they cannot split it.
TEST_F(HttpClientTest, FormFieldsArriveEncodedWithCustomHeaders) {
    server.SetText("/game/resume", "{\"ok\":1}");
    auto req = HttpRequest::Form(server.Url("/game/resume"), {{"platform", "android"},
                                                              {"data", "option,episode"},
                                                              {"name", "a b&c=d"},
                                                              {"lang", "\xED\x95\x9C"}})
                   .WithHeader("X-Vren-Key", "k1");
    auto r = Exchange(std::move(req));
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->Ok()) << r->error;
    EXPECT_EQ(r->body, "{\"ok\":1}");
    EXPECT_TRUE(r->error.empty());

    auto got = server.Requests();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "POST");
    // The server's record is looked up by lower-case header names, whatever case the request used.
    EXPECT_EQ(got[0].headers["content-type"], "application/x-www-form-urlencoded");
    EXPECT_EQ(got[0].headers["x-vren-key"], "k1");
    // An Expect header would ask the server for an interim reply before the body is sent, so none
    // may appear.
    EXPECT_EQ(got[0].headers.count("expect"), 0u);
    // A space becomes +, & becomes %26 and = becomes %3D. The Korean syllable is escaped byte by
    // byte, its three UTF-8 bytes giving %ED%95%9C.
    EXPECT_EQ(got[0].body, "platform=android&data=option%2Cepisode&name=a+b%26c%3Dd&lang=%ED%95%9C");
    auto decoded = DecodeForm(got[0].body);
    ASSERT_TRUE(decoded);
    EXPECT_EQ((*decoded)[2].second, "a b&c=d");
}

TEST_F(HttpClientTest, JsonPostAndGetCarryTheirBodies) {
    server.SetText("/crash", "stored");
    // Registered without a query, yet it answers the GET below that carries one; the recorded
    // target keeps the query whole.
    server.SetText("/json/", "{\"countryCode\":\"KR\"}");
    auto post = Exchange(HttpRequest::Json(server.Url("/crash"), "{\"a\":\"\xC3\xA9\"}"));
    ASSERT_TRUE(post && post->Ok());
    auto get = Exchange(HttpRequest::Get(server.Url("/json/?fields=49155&key=secret")));
    ASSERT_TRUE(get && get->Ok());
    EXPECT_EQ(get->body, "{\"countryCode\":\"KR\"}");

    auto got = server.Requests();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].headers["content-type"], "application/json");
    // The accented letter takes two bytes, so nine characters make a length of 10.
    EXPECT_EQ(got[0].headers["content-length"], "10");  // UTF-8 bytes
    EXPECT_EQ(got[0].body, "{\"a\":\"\xC3\xA9\"}");
    EXPECT_EQ(got[1].method, "GET");
    EXPECT_EQ(got[1].target, "/json/?fields=49155&key=secret");
}

TEST_F(HttpClientTest, GzipRepliesAreInflated) {
    std::string text(5000, 'x');
    // The distinct ending shows that the reply arrives to its last byte, not just some part of the
    // run of x.
    text += "{\"tail\":true}";
    struct Case {
        const char* path;
        bool header;      // server marks Content-Encoding
        bool askInflate;  // request inflates by the magic
        bool expectPlain;
    } cases[] = {
        {"/marked", true, false, true},
        {"/bare", false, true, true},
        {"/bare-untouched", false, false, false},
    };
    // A marked reply is inflated without being asked for. An unmarked one is inflated only when
    // the request asks, and is otherwise handed over as received.
    for (const Case& c : cases) {
        LocalHttpServer::Route route;
        route.body = text;
        route.gzip = true;
        route.gzipHeader = c.header;
        server.SetRoute(c.path, route);
        auto r = Exchange(HttpRequest::Get(server.Url(c.path)).WithGzipReply(c.askInflate));
        ASSERT_TRUE(r && r->Ok()) << c.path;
        if (c.expectPlain) {
            EXPECT_EQ(r->body, text) << c.path;
        } else {
            EXPECT_TRUE(LooksGzipped(r->body)) << c.path;
            // value_or turns a failed inflate into a plain mismatch instead of reading an empty
            // optional.
            EXPECT_EQ(GzipInflate(r->body).value_or(""), text);
        }
    }
}

TEST_F(HttpClientTest, FailuresAreReportedWithoutABody) {
    LocalHttpServer::Route slow;
    slow.body = "late";
    slow.delaySeconds = 3;
    server.SetRoute("/slow", slow);
    server.SetText("/big", std::string(4096, 'b'));
    LocalHttpServer::Route broken;
    broken.body = "not gzip at all";
    broken.headers = {{"Content-Encoding", "gzip"}};
    server.SetRoute("/broken-gzip", broken);

    auto t0 = std::chrono::steady_clock::now();
    // The limit of 0.3 s is far below the server's 3 s delay. Finishing within 2 s therefore
    // proves that the client gave up by itself and did not wait for the late reply.
    auto timedOut = Exchange(HttpRequest::Get(server.Url("/slow")).WithTimeout(0.3));
    ASSERT_TRUE(timedOut);
    EXPECT_EQ(timedOut->outcome, HttpOutcome::TimedOut);
    EXPECT_FALSE(timedOut->Ok());
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(2));

    auto missing = Exchange(HttpRequest::Get(server.Url("/nothing-here")));
    ASSERT_TRUE(missing);
    // A 404 is a completed exchange: the outcome tells whether the transfer finished, the status
    // what the server thought of it.
    EXPECT_EQ(missing->outcome, HttpOutcome::Completed);
    EXPECT_EQ(missing->status, 404);
    EXPECT_TRUE(missing->IsHttpError());
    EXPECT_EQ(missing->error, "HTTP 404");

    auto big = HttpRequest::Get(server.Url("/big"));
    // The body has 4096 bytes, so it passes this cap; the reply must fail as a whole and not come
    // back cut to 1000 bytes.
    big.maxReplyBytes = 1000;
    auto tooBig = Exchange(big);
    ASSERT_TRUE(tooBig);
    EXPECT_EQ(tooBig->outcome, HttpOutcome::Failed);
    EXPECT_EQ(tooBig->error, "reply too large");

    // The header promises gzip but the body is plain text, so decoding fails, and the raw bytes
    // must not be passed on as a result.
    auto bad = Exchange(HttpRequest::Get(server.Url("/broken-gzip")));
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->outcome, HttpOutcome::Failed);
    EXPECT_TRUE(bad->body.empty());

    // Nothing listens on a port the server gave back.
    int closedPort = 0;
    {
        // The server's destructor at the end of this block frees the port; only its number is
        // kept.
        LocalHttpServer gone;
        closedPort = gone.Port();
    }
    auto refused = Exchange(HttpRequest::Get("http://127.0.0.1:" + std::to_string(closedPort) + "/"));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->outcome, HttpOutcome::Failed);
    EXPECT_FALSE(refused->error.empty());
    // The error text must be present but must not reveal the host that was contacted.
    EXPECT_EQ(refused->error.find("127.0.0.1"), std::string::npos);
}

TEST_F(HttpClientTest, OtherSchemesAreRefused) {
    auto dir = vren::test::MakeTempDir("vren-http-file");
    auto file = dir / "secret.txt";
    // The file really exists and is readable, so the failure below comes from its scheme and not
    // from a missing file.
    ASSERT_TRUE(WriteFileAtomic(file, "local"));
    auto r = Exchange(HttpRequest::Get("file://" + file.string()));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->outcome, HttpOutcome::Failed);
    EXPECT_TRUE(r->body.empty());
    std::filesystem::remove_all(dir);
}

TEST_F(HttpClientTest, RedirectsFollowButNeverFromHttpsDownToHttp) {
    LocalHttpServer::Route moved;
    moved.status = 302;
    moved.headers = {{"Location", server.Url("/here")}};
    server.SetRoute("/moved", moved);
    server.SetText("/here", "arrived");
    auto r = Exchange(HttpRequest::Get(server.Url("/moved")));
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->Ok());
    EXPECT_EQ(r->body, "arrived");
    // The test server speaks plain HTTP only, so the secure side is the rule the client hands to curl.
    struct Case {
        // The scheme is matched without regard to case. The last entry lacks its second slash, so
        // it does not count as https and gets the wider list.
        const char* url;
        std::string schemes;
    } cases[] = {{"https://game.example/api", "https"},
                 {"HTTPS://game.example/api", "https"},
                 {"http://game.example/api", "http,https"},
                 {"https:/", "http,https"}};
    for (const Case& c : cases) EXPECT_EQ(RedirectSchemesFrom(c.url), c.schemes) << c.url;
}

TEST_F(HttpClientTest, CompletionsRunOnTheMainLoopAndRespectOwnerAndCancel) {
    server.SetText("/a", "a");
    auto mainThread = std::this_thread::get_id();
    // Stays true until all three Get calls have returned, so a completion run from inside one of
    // them would leave ranOnMain false.
    bool insideSend = true;
    bool ranOnMain = false;
    int kept = 0, dropped = 0;

    GameObject* owner = hw.world().CreateGameObject("owner");
    GameObject* doomed = hw.world().CreateGameObject("doomed");
    auto h1 = http.Get(
        server.Url("/a"),
        [&](const HttpResponse& r) {
            ranOnMain = std::this_thread::get_id() == mainThread && !insideSend;
            if (r.Ok()) ++kept;
        },
        owner);
    auto h2 = http.Get(
        server.Url("/a"), [&](const HttpResponse&) { ++dropped; }, doomed);
    auto h3 = http.Get(server.Url("/a"), [&](const HttpResponse&) { ++dropped; });
    insideSend = false;
    // The owner dies before any frame is stepped, so its completion must be dropped, while its
    // handle still has to become done.
    hw.world().DestroyImmediate(doomed);
    // Cancelling marks the handle done at once, with no frame stepped in between.
    h3.Cancel();
    EXPECT_TRUE(h3.IsDone());
    EXPECT_TRUE(h3.IsCancelled());

    // Also waits for InFlight to reach zero, so the cancelled and ownerless transfers have wound
    // down before the counts are read.
    ASSERT_TRUE(StepUntil([&] { return h1.IsDone() && h2.IsDone() && http.InFlight() == 0; }));
    EXPECT_EQ(kept, 1);
    EXPECT_TRUE(ranOnMain);
    EXPECT_FLOAT_EQ(h1.Progress(), 1.0f);
    // A few more frames give a wrongly kept completion the chance to show itself.
    hw.Step(3);
    EXPECT_EQ(dropped, 0);
}

TEST_F(HttpClientTest, ClientDestroyedBeforeTheWorldLeavesNoHook) {
    server.SetText("/a", "a");
    {
        // Destroyed at the end of the block with its request still pending. Stepping the world
        // afterwards would call into a dead object if the client had left its frame hook behind.
        CurlHttpClient shortLived(&hw.world());
        shortLived.Get(server.Url("/a"), [](const HttpResponse&) { FAIL() << "client is gone"; });
    }
    hw.Step(5);
}

TEST(FakeHttpClientTest, ScriptedRepliesByUrlAndRecordedRequests) {
    vren::test::HeadlessWorld hw;
    FakeHttpClient fake(&hw.world());
    // The request below adds a query to this address and still gets this reply.
    fake.SetReply("https://geo.example/json/", FakeHttpReply::Text("{\"countryCode\":\"US\"}"));
    fake.SetReply("https://game.example/zip",
                  {HttpOutcome::Completed, 200, GzipCompress("{\"z\":1}"), {}, "", 0});
    FakeHttpReply slow = FakeHttpReply::Text("late");
    // The reply is still absent after the first step and has arrived after three more.
    slow.delayFrames = 3;
    fake.SetReply("https://game.example/slow", slow);
    fake.SetReply("https://game.example/missing", FakeHttpReply::Text("nope", 404));

    std::map<std::string, HttpResponse> got;
    // The key is copied into the callback, which runs after keep has returned; the map is shared
    // by reference.
    auto keep = [&](std::string key) { return [&got, key](const HttpResponse& r) { got[key] = r; }; };
    fake.Get("https://geo.example/json/?fields=49155&key=k", keep("geo"));
    fake.Send(HttpRequest::Form("https://game.example/zip", {{"zip", "1"}}).WithGzipReply(), keep("zip"));
    fake.Get("https://game.example/slow", keep("slow"));
    fake.Get("https://game.example/missing", keep("missing"));
    fake.Get("https://elsewhere.example/", keep("unscripted"));
    EXPECT_TRUE(got.empty());  // never inside Send

    hw.Step();
    EXPECT_EQ(got["geo"].body, "{\"countryCode\":\"US\"}");
    EXPECT_EQ(got["zip"].body, "{\"z\":1}");
    EXPECT_EQ(got["missing"].status, 404);
    EXPECT_FALSE(got["missing"].Ok());
    // An address with no script fails like a broken transfer, unlike the scripted 404, which
    // completes.
    EXPECT_EQ(got["unscripted"].outcome, HttpOutcome::Failed);
    EXPECT_EQ(got.count("slow"), 0u);
    hw.Step(3);
    EXPECT_EQ(got["slow"].body, "late");

    // Requests are recorded in the order sent, the unscripted one included, so index 1 is the zip
    // form.
    ASSERT_EQ(fake.Requests().size(), 5u);
    EXPECT_EQ(fake.Requests()[1].form, (HttpFields{{"zip", "1"}}));
    EXPECT_EQ(fake.Requests()[1].EncodedBody(), "zip=1");
    EXPECT_EQ(fake.CountRequests("https://game.example/slow"), 1u);
}

TEST(HttpEncodingTest, FormAndGzipHelpers) {
    // Covers an empty value, a literal plus, which must become %2B so as not to read back as a
    // space, and marks that need no escaping.
    HttpFields fields{{"a", ""}, {"sp ace", "x+y"}, {"~._-", "%/?"}};
    std::string body = EncodeForm(fields);
    EXPECT_EQ(body, "a=&sp+ace=x%2By&~._-=%25%2F%3F");
    EXPECT_EQ(DecodeForm(body), fields);
    // One escape cut short, or one with digits that are not hex, refuses the whole form.
    EXPECT_FALSE(DecodeForm("a=%4"));
    EXPECT_FALSE(DecodeForm("a=%zz"));
    // Outside a form a space is written %20, not +.
    EXPECT_EQ(UrlEncode("a b"), "a%20b");

    std::string text = "hello gzip";
    std::string gz = GzipCompress(text);
    EXPECT_EQ(gz, GzipCompress(text));  // no time stamp in the header
    EXPECT_EQ(GzipInflate(gz), text);
    // A gzip stream may hold several members; their contents are joined.
    EXPECT_EQ(GzipInflate(gz + GzipCompress("!")), text + "!");
    // The cut falls in the eight-byte trailer, so the compressed data is all there and still the
    // stream is refused as incomplete.
    EXPECT_FALSE(GzipInflate(gz.substr(0, gz.size() - 3)));
    EXPECT_FALSE(GzipInflate(gz + "junk"));
    EXPECT_FALSE(GzipInflate("plain"));
    // The limit counts inflated bytes: 10000 letters shrink to far less than that, but unpack well
    // past 100.
    EXPECT_FALSE(GzipInflate(GzipCompress(std::string(10000, 'a')), 100));
}

}  // namespace
