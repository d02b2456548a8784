#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "buildup/EpisodePrefabData.h"
#include "buildup/EpisodeTypes.h"
#include "engine/Component.h"

namespace QelBuildUp {

// The objects in build order: ascending `buildorder`, equal orders keeping their list order.
std::vector<EpisodePrefabData*> SortByBuildOrder(std::vector<EpisodePrefabData>& list);

// The root component of an episode template: every object of the episode with its pictures and row.
class EpisodePrefab : public engine::Component {
public:
    std::vector<EpisodePrefabData> listDatas;
    std::string removeImage;
    std::string bluePrintImage;
    EpisodeDataType dataType = EpisodeDataType::Normal;

    inline static const std::array<int, 15> priceBase = {500,  700,  800,  900,  950,  1000, 1050, 1100,
                                                         1150, 1180, 1200, 1220, 1240, 1260, 1280};

    // The first object with that index; none when the episode has no such object.
    EpisodePrefabData* GetData(int index);
    // The object at that list position; none out of range.
    EpisodePrefabData* GetDataByListIndex(int position);
    int GetDataCount() const { return static_cast<int>(listDatas.size()); }
    // Sorted once, on first use, and kept for the template's life.
    const std::vector<EpisodePrefabData*>& GetSortedDataByBuildOrder();
    void ClearData();
    void AddData(EpisodePrefabData data);

    // Sizes the main camera so it shows the class's half width across the screen.
    void SetMainCameraSize() const;

    static float GetHalfWidthByDataType(EpisodeDataType type);
    static float GetHeightByDataType(EpisodeDataType type);
    // The old price rule of a task; the live price is the row's `price`.
    static int GetProbPrice(int episodeNo, int index, int eventPrice = 0);

private:
    std::optional<std::vector<EpisodePrefabData*>> sorted_;
};

}  // namespace QelBuildUp
