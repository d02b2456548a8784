/*
 * Holds the object list of an episode template and answers lookups by index, list position and
 * build order, along with the camera size and price rules. The build order is a cached vector of
 * pointers into listDatas, so ClearData and AddData drop it whenever they change the list.
 */
#include "buildup/EpisodePrefab.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/Screen.h"

namespace QelBuildUp {

std::vector<EpisodePrefabData*> SortByBuildOrder(std::vector<EpisodePrefabData>& list) {
    std::vector<EpisodePrefabData*> out;
    out.reserve(list.size());
    for (auto& d : list) out.push_back(&d);
    std::stable_sort(out.begin(), out.end(), [](const EpisodePrefabData* a, const EpisodePrefabData* b) {
        return a->table.buildorder < b->table.buildorder;
    });
    return out;
}

EpisodePrefabData* EpisodePrefab::GetData(int index) {
    for (auto& d : listDatas)
        if (d.index == index) return &d;
    return nullptr;
}

EpisodePrefabData* EpisodePrefab::GetDataByListIndex(int position) {
    if (position < 0 || position >= GetDataCount()) return nullptr;
    return &listDatas[static_cast<std::size_t>(position)];
}

// The reference and its pointers hold until ClearData or AddData runs; once an order is kept,
// listDatas must be changed through those two.
const std::vector<EpisodePrefabData*>& EpisodePrefab::GetSortedDataByBuildOrder() {
    if (!sorted_) sorted_ = SortByBuildOrder(listDatas);
    return *sorted_;
}

void EpisodePrefab::ClearData() {
    listDatas.clear();
    sorted_.reset();
}

void EpisodePrefab::AddData(EpisodePrefabData data) {
    listDatas.push_back(std::move(data));
    sorted_.reset();  // the pointers of a kept order would dangle
}

void EpisodePrefab::SetMainCameraSize() const {
    engine::Camera* camera = engine::Camera::Main(&GetWorld());
    if (!camera) return;
    const engine::Screen& screen = engine::Screen::Of(GetWorld());
    if (screen.width <= 0) return;
    // orthographicSize is half the visible height, so the half width is scaled by the screen's
    // height over its width: 1024 on a 1000 by 2000 screen gives 2048.
    camera->orthographicSize = GetHalfWidthByDataType(dataType) * static_cast<float>(screen.height) /
                               static_cast<float>(screen.width);
}

float EpisodePrefab::GetHalfWidthByDataType(EpisodeDataType type) {
    switch (type) {
        case EpisodeDataType::Normal:
            return 1024;
        case EpisodeDataType::FHD:
            return 960;
        case EpisodeDataType::HD:
            return 512;
    }
    return 0;
}

float EpisodePrefab::GetHeightByDataType(EpisodeDataType type) {
    switch (type) {
        case EpisodeDataType::Normal:
            return 768;
        case EpisodeDataType::FHD:
            return 720;
        case EpisodeDataType::HD:
            return 256;
    }
    return 0;
}

// Odd indexes are priced like the index three lower. Episode 3, index 1: step 10 and base 800 give
// 800 + 10 - 30 = 780; index 2 gives 820. From episode 15 on the base stays at the last entry,
// 1280.
int EpisodePrefab::GetProbPrice(int episodeNo, int index, int eventPrice) {
    if (episodeNo > 10000) return eventPrice;
    if (episodeNo == 1 && index == 0) return 0;
    int step = episodeNo <= 2 ? 5 : episodeNo <= 10 ? 10 : episodeNo <= 14 ? 15 : 20;
    int base = priceBase[static_cast<std::size_t>(std::clamp(episodeNo - 1, 0, 14))];
    int raw = base + index * step - (index % 2 != 0 ? 3 * step : 0);
    // Halves go to the even ten, as the default rounding mode does.
    return static_cast<int>(std::nearbyint(raw / 10.0)) * 10;
}

}  // namespace QelBuildUp
