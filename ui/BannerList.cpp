/*
 * Pairs the two lists by index into a map at creation; surplus entries of the longer list are
 * dropped, and the first entry of a repeated type wins.
 */
#include "ui/BannerList.h"

#include <algorithm>

void BannerList::OnCreated() {
    dicBannerList.clear();
    std::size_t n = std::min(listBannerObject.size(), listBannerType.size());
    for (std::size_t i = 0; i < n; ++i) dicBannerList.emplace(listBannerType[i], listBannerObject[i]);
}

std::string BannerList::GetBanner(BannerType type) const {
    auto it = dicBannerList.find(type);
    return it == dicBannerList.end() ? std::string() : it->second;
}
