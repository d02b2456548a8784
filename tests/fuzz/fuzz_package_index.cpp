// The package index (the server's index.json and the local version cache of the same shape).
#include "engine/packages/PackageIndex.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto index = engine::PackageIndex::Parse(vren::fuzz::AsText(data, size));
    if (!index) return 0;
    // What is written reads back the same.
    auto again = engine::PackageIndex::Parse(index->ToJson());
    if (!again || again->Entries() != index->Entries()) __builtin_trap();
    for (const auto& [name, entry] : index->Entries()) index->Find(name);
    return 0;
}
