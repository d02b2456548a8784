// vren-packcheck: checks episode packages the way the game reads them.
//
//   vren-packcheck [--data DIR] [--shipped N] PATH...
//
// PATH is a package file or a folder of them. With --shipped N, each folder must hold both kinds of the
// episodes 1 to N (ep-001 and ep-001-b). Sprites the packages do not hold are looked up in DIR's sprite
// catalogue (default: the build's data folder). Prints one line per problem; exits 1 when there is any.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "buildup/EpisodePackageCheck.h"
#include "engine/render/SpriteCatalog.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    fs::path data = VREN_DATA_DIR;
    int shipped = 0;
    std::vector<fs::path> paths;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--data" && i + 1 < argc)
            data = argv[++i];
        else if (a == "--shipped" && i + 1 < argc)
            shipped = std::atoi(argv[++i]);
        else if (!a.empty() && a[0] != '-')
            paths.emplace_back(a);
        else {
            std::fprintf(stderr, "usage: %s [--data DIR] [--shipped N] PATH...\n", argv[0]);
            return 2;
        }
    }
    if (paths.empty()) {
        std::fprintf(stderr, "usage: %s [--data DIR] [--shipped N] PATH...\n", argv[0]);
        return 2;
    }
    auto catalog = std::make_shared<engine::SpriteCatalog>(data / "Sprites" / "catalog.json", nullptr);
    QelBuildUp::EpisodeCheckOptions options;
    options.catalogueHas = [catalog](std::string_view name) { return catalog->Lists(name); };
    std::vector<std::string> problems;
    int checked = 0;
    for (const fs::path& p : paths) {
        std::vector<std::string> found;
        if (fs::is_directory(p)) {
            found = QelBuildUp::CheckEpisodeFolder(p, shipped, options);
            for (const auto& e : fs::directory_iterator(p))
                checked += e.is_regular_file() && e.path().filename().string().rfind("ep-", 0) == 0;
        } else {
            found = QelBuildUp::CheckEpisodePackageFile(p, options);
            ++checked;
        }
        problems.insert(problems.end(), found.begin(), found.end());
    }
    for (const auto& line : problems) std::printf("%s\n", line.c_str());
    std::printf("%d package(s) checked, %zu problem(s)\n", checked, problems.size());
    return problems.empty() ? 0 : 1;
}
