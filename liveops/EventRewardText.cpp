/*
 * Cuts the text at each bar and keeps the parts that hold two whole numbers. With ':' as
 * separator, "3:5|7:2" gives (3,5) and (7,2).
 */
#include "liveops/EventRewardText.h"

#include "core/PacketDataTables.h"

std::vector<std::pair<int, int>> ParseEventRewardText(const std::string& text, char separator) {
    std::vector<std::pair<int, int>> out;
    if (text == "0") return out;
    std::size_t from = 0;
    // An empty text still makes one pass, whose part has no separator and adds nothing. After the
    // last part, from is size + 1 and the loop ends.
    while (from <= text.size()) {
        std::size_t bar = text.find('|', from);
        if (bar == std::string::npos) bar = text.size();
        const std::string_view part(text.data() + from, bar - from);
        const std::size_t sep = part.find(separator);
        int id = 0, count = 0;
        if (sep != std::string_view::npos && ParseWholeNumber(part.substr(0, sep), id) &&
            ParseWholeNumber(part.substr(sep + 1), count))
            out.emplace_back(id, count);
        from = bar + 1;
    }
    return out;
}
