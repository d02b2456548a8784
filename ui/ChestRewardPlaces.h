#pragma once

#include <map>
#include <vector>

#include "engine/Math.h"

// Where the rewards of an opened chest stand around it, for one to eight rewards (the key): the slots'
// anchored positions, in the order the rewards are placed.
std::map<int, std::vector<engine::Vector2>> ChestRewardPlaces();
