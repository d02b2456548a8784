#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/MonoSingleton.h"

namespace engine {
class ITextResources;
}

// Sprites and names of one block id: grade L at index L-1.
struct BlockInfo {
    int _idx = 0;
    std::vector<std::string> _sprGrade;
    std::vector<std::string> _name;
};

// The sprites and names of every piece kind.
class VrenRes : public MonoSingleton<VrenRes> {
public:
    static constexpr const char* kCatalog = "LocalSpec/BlockCatalog.json";

    std::vector<BlockInfo> _block;
    std::map<int, BlockInfo> _blockDic;

    const BlockInfo* GetBlcokResourceInfo(int id);

    // The shipped catalogue; empty when it is missing or malformed.
    static std::vector<BlockInfo> LoadCatalog(const engine::ITextResources* resources);
    static std::vector<BlockInfo> ParseCatalog(std::string_view json);

protected:
    void OnCreated() override;
    void OnStarted() override;

private:
    void FillDictionary();
};
