// vren-tablecrypt: enciphers data/TableSource/*.json into the table resources under data/Table/.
//
//   vren-tablecrypt [--data DIR]             rewrite every resource whose source changed
//   vren-tablecrypt [--data DIR] --check     exit 1 when any resource is stale or a source is bad
//   vren-tablecrypt [--data DIR] --decipher FILE   print the JSON inside a resource

#include <cstdio>
#include <iostream>
#include <string>

#include "tools/tablecrypt/TableCrypt.h"

#ifndef VREN_DATA_DIR
#define VREN_DATA_DIR "data"
#endif

namespace {

int Usage() {
    std::cerr << "usage: vren-tablecrypt [--data DIR] [--check | --decipher FILE]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path dataDir = VREN_DATA_DIR;
    bool check = false;
    std::string decipher;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--check") {
            check = true;
        } else if (a == "--data" && i + 1 < argc) {
            dataDir = argv[++i];
        } else if (a == "--decipher" && i + 1 < argc) {
            decipher = argv[++i];
        } else {
            return Usage();
        }
    }

    if (!decipher.empty()) {
        std::string error;
        auto key = tablecrypt::ReadKey(dataDir, &error);
        if (!key) {
            std::cerr << "vren-tablecrypt: " << error << "\n";
            return 1;
        }
        auto text = engine::ReadWholeFile(decipher);
        auto plain = text ? tablecrypt::DecipherResource(*text, *key) : std::nullopt;
        if (!plain) {
            std::cerr << "vren-tablecrypt: " << decipher << " does not decipher\n";
            return 1;
        }
        std::cout << *plain << "\n";
        return 0;
    }

    auto result = tablecrypt::Run(dataDir, !check);
    for (const auto& e : result.errors) std::cerr << "vren-tablecrypt: " << e << "\n";
    for (const auto& s : result.stale) std::cerr << "vren-tablecrypt: stale " << s << "\n";
    for (const auto& w : result.written) std::cout << "wrote " << w << "\n";
    if (!result.Ok()) {
        if (!result.stale.empty()) std::cerr << "run vren-tablecrypt without --check to regenerate\n";
        return 1;
    }
    return 0;
}
