// Package downloads through the bundle manager, against a scripted server. An input that reads as JSON
// is the server's index.json (beside a shipped package); anything else is the downloaded package itself,
// listed in the index with its true size and hash so it gets past the check, and served (by its length)
// as it is, gzip-encoded on the wire, or as it is but marked gzip-encoded. What was kept in the cache is
// then opened again by a second manager, as at the next start.
#include "engine/Crypto.h"
#include "engine/http/FakeHttpClient.h"
#include "engine/http/Gzip.h"
#include "engine/packages/RemoteBundleManager.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

constexpr const char* kBase = "http://bundles.test/Desktop";

void Fetch(vren::fuzz::FuzzWorld& fw, engine::BundleManagerSetup setup, const std::string& name) {
    engine::RemoteBundleManager manager(fw.world(), setup);
    manager.SetBaseAddress(kBase);
    manager.Initialise();
    auto request = manager.Request(name);
    for (int i = 0; i < 20 && !request->IsDone(); ++i) fw.Step();
    if (!request->IsDone()) __builtin_trap();  // every request completes, with or without a package
    manager.IsVersionCached(name);
    if (request->Succeeded()) request->Package()->LoadTemplate(request->Package()->TemplateName());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input = vren::fuzz::AsText(data, size);
    static const std::string shipped = vren::fuzz::ReadDataFile("StreamingAssets/Desktop/ep-001-b");
    vren::fuzz::FuzzWorld fw;
    engine::FakeHttpClient http(&fw.world());

    std::string name = "ep-fuzz";
    std::string package(input);
    std::string index;
    if (vren::fuzz::LooksLikeJson(input)) {
        name = "ep-001-b";
        package = shipped;
        index = std::string(input);
    } else {
        index = R"({"format": 1, "packages": {"ep-fuzz": {"size": )" + std::to_string(package.size()) +
                R"(, "sha256": ")" + engine::Sha256Hex(package) + R"("}}})";
    }
    http.SetReply(std::string(kBase) + "/index.json", engine::FakeHttpReply::Text(index));
    engine::FakeHttpReply reply = engine::FakeHttpReply::Text(package);
    if (!vren::fuzz::LooksLikeJson(input) && input.size() % 3 != 0) {
        if (input.size() % 3 == 1) reply.body = engine::GzipCompress(package);
        reply.headers.push_back({"Content-Encoding", "gzip"});
    }
    http.SetReply(std::string(kBase) + "/" + name, reply);

    engine::BundleManagerSetup setup;
    setup.http = &http;
    setup.streamingAssets = fw.persistent() / "none";
    setup.persistentData = fw.persistent();
    Fetch(fw, setup, name);
    http.SetDefaultReply(engine::FakeHttpReply::Failure());
    http.RemoveReply(std::string(kBase) + "/index.json");
    Fetch(fw, setup, name);
    return 0;
}
