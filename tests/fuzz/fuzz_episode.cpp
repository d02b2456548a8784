// An episode package's content as the build-up reads it: the input is the manifest.json of a package
// (packed here, so the fuzzer works on the JSON rather than the archive around it); the package is opened,
// checked the way a package is checked before it ships, and its template instantiated in a world.
#include "buildup/EpisodePackageCheck.h"
#include "buildup/EpisodeTemplate.h"
#include "engine/GameObject.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string manifest(vren::fuzz::AsText(data, size));
    std::string bytes = vren::fuzz::MakePackage({{"manifest.json", manifest}});
    auto pkg = engine::ContentPackage::Open(bytes, "ep-001-b");
    if (!pkg) return 0;
    QelBuildUp::CheckEpisodePackage(*pkg, pkg->TemplateName(), {1, nullptr});

    static vren::fuzz::FuzzWorld fw;
    engine::GameObject* parent = fw.world().CreateGameObject("episode");
    if (auto* prefab =
            QelBuildUp::InstantiateEpisodeTemplate(fw.world(), *pkg, pkg->TemplateName(), parent)) {
        for (auto& d : prefab->listDatas) {
            d.SetBaseImage();
            for (int v = 0; v <= 4; ++v) d.ChangeImage(v);
            for (std::size_t k = 0; k < 4; ++k) d.PartObject(k);
        }
    }
    fw.Step(2);
    fw.world().DestroyImmediate(parent);
    return 0;
}
