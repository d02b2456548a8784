// A content package from its raw bytes (a .tar.gz), opened with the shipped caps, read through and
// checked as an episode package.
#include "buildup/EpisodePackageCheck.h"
#include "engine/http/Gzip.h"
#include "engine/packages/ContentPackage.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes = vren::fuzz::AsText(data, size);
    engine::LooksGzipped(bytes);
    engine::GzipInflate(bytes, 1u << 20);

    std::string error;
    auto pkg = engine::ContentPackage::Open(bytes, "ep-fuzz", {}, &error);
    if (!pkg) return 0;
    for (const auto& entry : pkg->Entries()) {
        if (!pkg->Has(entry) || !pkg->Read(entry)) __builtin_trap();
        pkg->ReadImage(entry);
    }
    pkg->LoadTemplate(pkg->TemplateName());
    QelBuildUp::CheckEpisodePackage(*pkg, pkg->TemplateName(), {1, nullptr});
    for (const auto& [name, sprite] : pkg->Sprites()) {
        pkg->FindSprite(name);
        pkg->ReadImage(name);
    }
    return 0;
}
