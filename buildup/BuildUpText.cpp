/*
 * Converts UTF-8 text to upper case by decoding one character at a time, mapping it by code point
 * ranges and encoding it again. Bytes that do not form a sequence are copied through, so damaged
 * input never stops the conversion.
 */
#include "buildup/BuildUpText.h"

#include <cstdint>

namespace QelBuildUp {

namespace {

char32_t Upper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    // U+00F7 is the division sign, not a letter. U+00FF needs its own line because 32 below it
    // lies U+00DF, another small letter.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    if (c == 0xFF) return 0x178;
    // Latin Extended-A pairs its cases, upper first, in four runs of alternating parity.
    if (c >= 0x100 && c <= 0x137 && (c & 1)) return c - 1;
    if (c >= 0x139 && c <= 0x148 && !(c & 1)) return c - 1;
    if (c >= 0x14A && c <= 0x177 && (c & 1)) return c - 1;
    if (c >= 0x179 && c <= 0x17E && !(c & 1)) return c - 1;
    // Final sigma, U+03C2, is left as it is: 32 below it there is no assigned character.
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 32;
    if (c >= 0x430 && c <= 0x44F) return c - 32;
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    if (c >= 0x490 && c <= 0x4BF && (c & 1)) return c - 1;
    return c;
}

void Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string TextToUpper(const std::string& text) {
    std::string out;
    // The result never outgrows the input, since no mapping needs more bytes than the character it
    // replaces.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        auto b = static_cast<std::uint8_t>(text[i]);
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > text.size()) {
            // Damaged bytes are kept as they are.
            out += text[i++];
            continue;
        }
        // The mask strips the length bits of the lead byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four. For C3 A9 this gives 3, the loop makes it U+00E9, and U+00C9 is written
        // as C3 89.
        char32_t c = len == 1 ? b : b & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            auto n = static_cast<std::uint8_t>(text[i + k]);
            if ((n & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (n & 0x3F);
        }
        if (!ok) {
            // Only the lead byte is passed over, so the next byte is read afresh: C3 61 becomes C3
            // 41.
            out += text[i++];
            continue;
        }
        Append(out, Upper(c));
        i += len;
    }
    return out;
}

}  // namespace QelBuildUp
