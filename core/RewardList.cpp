/*
 * Splits reward-list text at each "|" and keeps the pieces that read as an item and a count.
 */
#include "core/RewardList.h"

#include "core/PacketDataTables.h"

std::vector<RewardListItem> RewardList::Parse(std::string_view text, char separator) {
    std::vector<RewardListItem> out;
    if (text == "0") return out;
    while (true) {
        auto bar = text.find('|');
        std::string_view pair = text.substr(0, bar);
        auto sep = pair.find(separator);
        RewardListItem item;
        // Exactly one separator may occur: with ':', "1:10" gives item 1 and count 10, while
        // "1:10:2" is skipped.
        if (sep != std::string_view::npos && pair.find(separator, sep + 1) == std::string_view::npos &&
            ParseWholeNumber(pair.substr(0, sep), item.itemId) &&
            ParseWholeNumber(pair.substr(sep + 1), item.count))
            out.push_back(item);
        if (bar == std::string_view::npos) break;
        text.remove_prefix(bar + 1);
    }
    return out;
}
