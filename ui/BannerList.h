#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "ui/BannerType.h"

// The banner templates by type: two parallel lists set by the builder, pair i giving one entry.
class BannerList : public engine::Component {
public:
    std::vector<std::string> listBannerObject;  // template names
    std::vector<BannerType> listBannerType;
    std::map<BannerType, std::string> dicBannerList;

    // The template name of a type; empty when the type has none.
    std::string GetBanner(BannerType type) const;

protected:
    void OnCreated() override;
};
