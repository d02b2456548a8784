/*
 * Splits list text by position: each part yields one entry, even an empty or malformed one, so
 * later entries keep their index.
 */
#pragma once

#include <charconv>
#include <string>
#include <string_view>
#include <vector>

// The whole numbers of a "," separated list cell; a part that is not a number counts as 0.
inline std::vector<int> SplitIntList(std::string_view text) {
    std::vector<int> out;
    if (text.empty()) return out;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = text.find(',', start);
        std::string_view part =
            text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
        while (!part.empty() && (part.front() == ' ' || part.front() == '"')) part.remove_prefix(1);
        while (!part.empty() && (part.back() == ' ' || part.back() == '"')) part.remove_suffix(1);
        int v = 0;
        if (!part.empty()) {
            auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
            // The whole part must be a number: "12x" gives 0, not 12, and so does a value too
            // large for int.
            if (ec != std::errc() || ptr != part.data() + part.size()) v = 0;
        }
        out.push_back(v);
        if (comma == std::string_view::npos) break;
        // After a final comma start equals the text's length, which find and substr accept, so
        // "5," gives 5 and 0.
        start = comma + 1;
    }
    return out;
}
