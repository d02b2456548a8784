/*
 * Builds the slot table from eight points laid out symmetrically about x = 0.
 */
#include "ui/ChestRewardPlaces.h"

std::map<int, std::vector<engine::Vector2>> ChestRewardPlaces() {
    const engine::Vector2 top{0, 114}, l1{-130, 80}, r1{130, 80}, l2{-260, 20}, r2{260, 20}, bl{-130, -105},
        br{130, -105}, bottom{0, -71};
    // Each list is as long as its key, but shorter lists are not always prefixes of longer ones:
    // the third reward stands at r1 of three but at l2 of four.
    return {{1, {top}},
            {2, {l1, r1}},
            {3, {top, l1, r1}},
            {4, {l1, r1, l2, r2}},
            {5, {top, l1, r1, l2, r2}},
            {6, {l1, r1, l2, r2, bl, br}},
            {7, {top, l1, r1, l2, r2, bl, br}},
            {8, {top, l1, r1, l2, r2, bottom, bl, br}}};
}
