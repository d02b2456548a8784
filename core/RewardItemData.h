#pragma once

#include "core/ServerItemIndex.h"

// One reward: an item kind and its count (hours or minutes for the time kinds).
struct RewardItemData {
    ServerItemIndex item_index = ServerItemIndex::None;
    int value = 0;

    RewardItemData() = default;
    RewardItemData(ServerItemIndex itemIndex, int value) : item_index(itemIndex), value(value) {}
};
