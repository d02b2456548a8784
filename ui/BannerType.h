/*
 * Banner kinds that key the template table, numbered from 0, with Max one past the last.
 */
#pragma once

enum class BannerType : int {
    BannerNone = -1,
    BannerUpdate = 0,
    GettingToken = 1,
    CompleteQuest = 2,
    Max = 3
};
