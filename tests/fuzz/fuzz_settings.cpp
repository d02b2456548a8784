// Settings and configuration: the deployment settings, the app version record and the configuration
// resource, the font list and the block catalogue.
#include "core/ConfigJson.h"
#include "core/DeploySettings.h"
#include "core/GlobalSetting.h"
#include "engine/render/FontLibrary.h"
#include "puzzle/VrenRes.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = vren::fuzz::AsText(data, size);
    DeploySettings deploy = DeploySettings::FromText(text);
    deploy.TableKey();
    deploy.Has("table_key");

    if (auto config = ConfigJson::FromText(text)) config->ComputeFromVersion();
    static vren::fuzz::FuzzWorld fw;
    fw.resources().Set(GlobalSetting::kConfigResource, std::string(text));
    ConfigJson saved = GlobalSetting::ConfigData;
    GlobalSetting::LoadConfigData();
    GlobalSetting::ConfigData = saved;

    engine::FontLibrary fonts = engine::FontLibrary::FromJsonText(std::string(text));
    fonts.Resolve("");
    fonts.Resolve("FontDefault");

    for (const auto& block : VrenRes::ParseCatalog(text)) (void)block._sprGrade.size();
    return 0;
}
