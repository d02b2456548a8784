#pragma once

#include <string>
#include <utility>
#include <vector>

// A reward text of the event tables: (item id, count) pairs joined by "|", the pair's two numbers
// joined by `separator`; "0" is no reward. A pair that does not read as two whole numbers is skipped.
std::vector<std::pair<int, int>> ParseEventRewardText(const std::string& text, char separator);
