// vren-packbuild: builds a content package from a source folder and records it in index.json.
//
//   vren-packbuild SOURCE_DIR OUT_DIR [NAME]
//
// NAME defaults to the source folder's name. Rebuilding the same files gives the same bytes.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/packages/PackageBuilder.h"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s SOURCE_DIR OUT_DIR [NAME]\n", argv[0]);
        return 2;
    }
    std::filesystem::path source = argv[1];
    std::filesystem::path out = argv[2];
    std::string name =
        argc == 4 ? argv[3] : std::filesystem::absolute(source).lexically_normal().filename().string();
    if (name.empty())
        name = std::filesystem::absolute(source).lexically_normal().parent_path().filename().string();
    std::string error;
    if (!engine::WritePackage(source, out, name, &error)) {
        std::fprintf(stderr, "vren-packbuild: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s\n", (out / name).string().c_str());
    return 0;
}
