/*
 * Runs RemoteBundleManager with a real HTTP client against a local server and checks which copy of
 * a package a request ends with: downloaded, cached, already loaded or shipped. A typical test
 * publishes package bytes and an index of sizes and hashes, initialises a manager, asks for a name
 * and steps the world until the request is done. The cache outlives a manager, so dropping one and
 * making another inside a test stands for a restart. What the server offers has to be in place
 * before the manager fetches it, which is why routes are set before the call that reads them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/Crypto.h"
#include "engine/TextResources.h"
#include "engine/http/CurlHttpClient.h"
#include "engine/packages/PackageBuilder.h"
#include "engine/packages/RemoteBundleManager.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/LocalHttpServer.h"

using namespace engine;
using vren::test::LocalHttpServer;
namespace fs = std::filesystem;

namespace {

// The title goes into both the manifest and the image, so "v1" and "v2" give packages with
// different bytes and hashes. It is pasted into the JSON unescaped and must hold no quotes or
// backslashes. A failed build comes back as an empty string.
std::string MakePackage(const std::string& title) {
    fs::path dir = vren::test::MakeTempDir("vren-bundle-src");
    WriteFileAtomic(dir / "manifest.json",
                    R"({"template":"ep-004_b","root":{"properties":{"title":")" + title + R"("}}})");
    WriteFileAtomic(dir / "images" / "title.png", "\x89PNG-" + title);
    std::string bytes = BuildPackage(dir).value_or("");
    fs::remove_all(dir);
    return bytes;
}

// The size is taken from the bytes given, while the hash can be replaced, so a test can list a
// wrong hash next to a correct size.
std::string IndexFor(const std::string& name, const std::string& bytes, const std::string& sha = {}) {
    PackageIndex index;
    index.Set(name, {bytes.size(), sha.empty() ? Sha256Hex(bytes) : sha});
    return index.ToJson();
}

// A server folder of packages, a world with the real client, and a persistent folder shared by
// the managers made in one test (one per "run").
class BundleManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Started());
        // Has to come before NewManager, which hands the manager nothing but the world.
        hw.world().SetService<IHttpClient>(http);
        package = MakePackage("v1");
        ASSERT_FALSE(package.empty());
    }

    std::unique_ptr<RemoteBundleManager> NewManager(std::string base) {
        auto m = std::make_unique<RemoteBundleManager>(hw.world());
        m->SetBaseAddress(std::move(base));
        return m;
    }

    // The limit is in real seconds, because replies come over a real socket and not from simulated
    // time.
    bool StepUntil(const std::function<bool()>& done, double seconds = 8) {
        return hw.StepUntilRealTime(done, seconds);
    }

    // The optional keeps "not called yet" apart from "called with false". IsInitialised is
    // expected even when the result is false: it means the attempt is over, not that an index was
    // obtained.
    bool InitialiseAndWait(RemoteBundleManager& m) {
        std::optional<bool> result;
        m.Initialise([&](bool ok) { result = ok; });
        EXPECT_FALSE(result.has_value());  // never inside the call
        EXPECT_TRUE(StepUntil([&] { return result.has_value(); }));
        EXPECT_TRUE(m.IsInitialised());
        return result.value_or(false);
    }

    // Returns the request finished but not necessarily successful; callers check the outcome
    // themselves.
    std::shared_ptr<BundleRequest> RequestAndWait(RemoteBundleManager& m, const std::string& name,
                                                  bool local = false) {
        auto req = m.Request(name, local);
        EXPECT_TRUE(StepUntil([&] { return req->IsDone(); }));
        return req;
    }

    // The index is passed separately from the bytes so that the two can disagree.
    void Serve(const std::string& name, const std::string& bytes, const std::string& index) {
        server.SetText("/bundles/index.json", index);
        server.SetText("/bundles/" + name, bytes);
    }

    LocalHttpServer server;
    vren::test::HeadlessWorld hw;
    // Declared after hw because its initialiser takes hw's world, and members are built in
    // declaration order.
    std::shared_ptr<CurlHttpClient> http = std::make_shared<CurlHttpClient>(&hw.world());
    std::string package;
};

TEST_F(BundleManagerTest, DownloadsAVerifiedPackageAndKeepsItInTheCache) {
    Serve("ep-004-b", package, IndexFor("ep-004-b", package));
    auto m = NewManager(server.Url("/bundles"));
    EXPECT_FALSE(m->IsInitialised());
    ASSERT_TRUE(InitialiseAndWait(*m));
    EXPECT_TRUE(m->HasIndex());
    // Being listed in the index is not enough; nothing has been stored yet.
    EXPECT_FALSE(m->IsVersionCached("ep-004-b"));

    auto req = m->Request("ep-004-b");
    EXPECT_FALSE(req->IsDone());
    EXPECT_EQ(m->Request("ep-004-b"), req);  // one download per name
    ASSERT_TRUE(StepUntil([&] { return req->IsDone(); }));
    ASSERT_TRUE(req->Succeeded()) << req->Error();
    EXPECT_EQ(req->Source(), BundleSource::Download);
    EXPECT_FLOAT_EQ(req->Progress(), 1.0f);
    // The template name comes from the manifest and has an underscore, unlike the package name
    // "ep-004-b".
    EXPECT_NE(req->Package()->LoadTemplate("ep-004_b"), nullptr);
    EXPECT_EQ(server.CountRequests("/bundles/ep-004-b"), 1u);

    EXPECT_TRUE(m->IsVersionCached("ep-004-b"));
    EXPECT_EQ(ReadWholeFile(m->CachedPackagePath("ep-004-b")), package);
    // The cache keeps its own record in the same format as the server's index, so the same parser
    // reads it.
    auto versions = PackageIndex::Parse(ReadWholeFile(m->CacheFolder() / "versions.json").value_or(""));
    ASSERT_TRUE(versions && versions->Find("ep-004-b"));
    EXPECT_EQ(versions->Find("ep-004-b")->sha256, Sha256Hex(package));

    // No stepping here: a package already in memory completes its request inside the call.
    auto again = m->Request("ep-004-b");
    EXPECT_TRUE(again->Succeeded());
    EXPECT_EQ(again->Source(), BundleSource::Loaded);
    m->Unload("ep-004-b");
    EXPECT_EQ(m->Loaded("ep-004-b"), nullptr);
    EXPECT_NE(req->Package(), nullptr);  // a holder keeps its copy
}

TEST_F(BundleManagerTest, APackageServedGzipEncodedIsInflatedWithinItsOwnCap) {
    // gzip over an already compressed package comes out a little larger than the package on the wire.
    LocalHttpServer::Route gz;
    gz.body = package;
    gz.gzip = true;
    server.SetRoute("/bundles/ep-004-b", gz);
    // Size and hash in the index describe the decoded package, not the gzip bytes on the wire.
    server.SetText("/bundles/index.json", IndexFor("ep-004-b", package));
    auto m = NewManager(server.Url("/bundles"));
    ASSERT_TRUE(InitialiseAndWait(*m));
    auto req = RequestAndWait(*m, "ep-004-b");
    ASSERT_TRUE(req->Succeeded()) << req->Error();
    EXPECT_EQ(ReadWholeFile(m->CachedPackagePath("ep-004-b")), package);

    // A gzip body that inflates past what the index says is cut off while inflating, not after.
    LocalHttpServer::Route bomb;
    bomb.body = package + std::string(512u << 10, '\0');  // a few hundred bytes more on the wire
    bomb.gzip = true;
    server.SetRoute("/bundles/ep-005-b", bomb);
    PackageIndex index;
    index.Set("ep-004-b", {package.size(), Sha256Hex(package)});
    index.Set("ep-005-b", {package.size(), Sha256Hex(package)});
    server.SetText("/bundles/index.json", index.ToJson());
    // A new manager is needed to read the new index, since m already holds the earlier one.
    auto m2 = NewManager(server.Url("/bundles"));
    ASSERT_TRUE(InitialiseAndWait(*m2));
    auto big = RequestAndWait(*m2, "ep-005-b");
    EXPECT_FALSE(big->Succeeded());
    // The message matters: a size or hash complaint would mean the body had been inflated in full
    // before it was refused.
    EXPECT_NE(big->Error().find("bad gzip reply"), std::string::npos) << big->Error();
}

TEST_F(BundleManagerTest, DownloadsThatDoNotMatchTheIndexAreRefusedAndNotCached) {
    std::string damaged = "not a package but listed honestly";
    struct Case {
        const char* what;
        std::string served;
        std::string index;
    } cases[] = {
        {"wrong hash", package, IndexFor("ep-004-b", package, std::string(64, '0'))},
        {"wrong size", package + "x", IndexFor("ep-004-b", package)},
        {"damaged with matching hash", damaged, IndexFor("ep-004-b", damaged)},
        {"not listed", package, IndexFor("ep-005-b", package)},
    };
    // The cases share one persistent folder, so a refused package left behind by one would show up
    // in the next. The third case passes both size and hash and fails only when opened, which
    // shows that matching the index alone does not get a file cached.
    for (const Case& c : cases) {
        Serve("ep-004-b", c.served, c.index);
        auto m = NewManager(server.Url("/bundles"));
        ASSERT_TRUE(InitialiseAndWait(*m)) << c.what;
        auto req = RequestAndWait(*m, "ep-004-b");
        EXPECT_TRUE(req->Failed()) << c.what;
        EXPECT_FALSE(req->Error().empty()) << c.what;
        EXPECT_FALSE(m->IsVersionCached("ep-004-b")) << c.what;
        EXPECT_FALSE(fs::exists(m->CachedPackagePath("ep-004-b"))) << c.what;
        EXPECT_EQ(m->Loaded("ep-004-b"), nullptr) << c.what;
    }
}

TEST_F(BundleManagerTest, ALaterRunUsesTheCachedVersionUntilTheServerHasANewOne) {
    Serve("ep-004-b", package, IndexFor("ep-004-b", package));
    {
        auto first = NewManager(server.Url("/bundles"));
        ASSERT_TRUE(InitialiseAndWait(*first));
        ASSERT_TRUE(RequestAndWait(*first, "ep-004-b")->Succeeded());
    }
    {
        auto second = NewManager(server.Url("/bundles"));
        ASSERT_TRUE(InitialiseAndWait(*second));
        EXPECT_TRUE(second->IsVersionCached("ep-004-b"));
        // Done without stepping, because a current cached copy is opened inside Request; the
        // download count stays at 1.
        auto req = second->Request("ep-004-b");
        EXPECT_TRUE(req->Succeeded());
        EXPECT_EQ(req->Source(), BundleSource::Cache);
        EXPECT_EQ(server.CountRequests("/bundles/ep-004-b"), 1u);
    }
    {
        // Offline: the index does not come, the cached copy still opens.
        auto offline = NewManager("http://127.0.0.1:1/bundles");
        EXPECT_FALSE(InitialiseAndWait(*offline));
        // With no index to compare against, the stored version counts as current.
        EXPECT_TRUE(offline->IsVersionCached("ep-004-b"));
        EXPECT_EQ(RequestAndWait(*offline, "ep-004-b")->Source(), BundleSource::Cache);
    }
    std::string v2 = MakePackage("v2");
    Serve("ep-004-b", v2, IndexFor("ep-004-b", v2));
    auto third = NewManager(server.Url("/bundles"));
    ASSERT_TRUE(InitialiseAndWait(*third));
    // The v1 file is still on disk, but its recorded hash no longer matches the index, so the name
    // counts as not cached.
    EXPECT_FALSE(third->IsVersionCached("ep-004-b"));
    auto req = RequestAndWait(*third, "ep-004-b");
    ASSERT_TRUE(req->Succeeded());
    EXPECT_EQ(req->Source(), BundleSource::Download);
    EXPECT_EQ(req->Package()->LoadTemplate("ep-004_b")->Text("title"), "v2");
    // One download by the first manager and one by the third; the two in between added none.
    EXPECT_EQ(server.CountRequests("/bundles/ep-004-b"), 2u);
}

TEST_F(BundleManagerTest, ADamagedCacheIsFetchedAgain) {
    Serve("ep-004-b", package, IndexFor("ep-004-b", package));
    auto m = NewManager(server.Url("/bundles"));
    ASSERT_TRUE(InitialiseAndWait(*m));
    ASSERT_TRUE(RequestAndWait(*m, "ep-004-b")->Succeeded());
    m.reset();

    auto again = NewManager(server.Url("/bundles"));
    // Leaves 40 bytes on disk while the cache's record still describes the whole package, so only
    // checking or opening the file itself can reveal the damage.
    ASSERT_TRUE(WriteFileAtomic(again->CachedPackagePath("ep-004-b"), package.substr(0, 40)));
    ASSERT_TRUE(InitialiseAndWait(*again));
    auto req = RequestAndWait(*again, "ep-004-b");
    ASSERT_TRUE(req->Succeeded());
    EXPECT_EQ(req->Source(), BundleSource::Download);
    EXPECT_EQ(ReadWholeFile(again->CachedPackagePath("ep-004-b")), package);
}

TEST_F(BundleManagerTest, NoAddressStillInitialisesAndShippedFilesOpen) {
    fs::path shipped = vren::test::MakeTempDir("vren-streaming");
    BundleManagerSetup setup;
    setup.http = http.get();
    setup.streamingAssets = shipped;
    setup.persistentData = hw.persistent();
    // Built from an explicit setup with no base address. The setup holds a bare pointer to the
    // client, which the fixture keeps alive for longer than m.
    RemoteBundleManager m(hw.world(), setup);
    EXPECT_FALSE(InitialiseAndWait(m));
    EXPECT_EQ(m.LocalPackagePath("ep-001-b"), shipped / m.PlatformFolder() / "ep-001-b");
    // Written after initialising, so the shipped folder must be looked at when the request is
    // made.
    ASSERT_TRUE(WriteFileAtomic(m.LocalPackagePath("ep-001-b"), package));

    auto local = m.Request("ep-001-b", true);
    EXPECT_TRUE(local->Succeeded());
    EXPECT_EQ(local->Source(), BundleSource::Local);
    // Asking for a local copy is a preference: with no shipped file the request goes on to the
    // remote route, and that is where this error comes from.
    auto remote = m.Request("ep-002-b", true);  // no shipped file, no address
    EXPECT_TRUE(remote->Failed());
    EXPECT_EQ(remote->Error(), "no bundle address");
    EXPECT_TRUE(m.Request("../ep-001-b", true)->Failed());
    fs::remove_all(shipped);
}

TEST_F(BundleManagerTest, AFailedIndexIsFetchedAgainByTheNextRequest) {
    server.SetText("/bundles/index.json", "down", 503);
    auto m = NewManager(server.Url("/bundles"));
    EXPECT_FALSE(InitialiseAndWait(*m));
    EXPECT_FALSE(m->HasIndex());
    // Replaces the 503 reply before the request, which then has to fetch the index and the package
    // in turn. The count of 2 below is one fetch by Initialise and one by the request.
    Serve("ep-004-b", package, IndexFor("ep-004-b", package));
    auto req = RequestAndWait(*m, "ep-004-b");
    EXPECT_TRUE(req->Succeeded()) << req->Error();
    EXPECT_EQ(server.CountRequests("/bundles/index.json"), 2u);
}

TEST_F(BundleManagerTest, ClosingTheManagerFailsOpenRequests) {
    LocalHttpServer::Route slow;
    slow.body = package;
    // Holds the reply back long enough for the request to be still open when the manager is
    // destroyed.
    slow.delaySeconds = 2;
    server.SetText("/bundles/index.json", IndexFor("ep-004-b", package));
    server.SetRoute("/bundles/ep-004-b", slow);
    auto m = NewManager(server.Url("/bundles"));
    ASSERT_TRUE(InitialiseAndWait(*m));
    auto req = m->Request("ep-004-b");
    hw.Step(2);
    m.reset();
    EXPECT_TRUE(req->Failed());
    // Keeps the world running after the manager is gone, so a late callback into it would show up
    // here.
    hw.Step(3);
}

}  // namespace
