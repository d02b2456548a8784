/*
 * Numbers commands, passes stored replies to UnPack and turns UTF-8 into UTF-16 bytes.
 * IsRetComressed must be set before a reply is stored, since both setters hand it straight to
 * UnPack.
 */
#include "core/WebCommandBase.h"

#include <cstdint>

// GenKey starts at 0 and is raised before it is read, so the first key is 1; copying it under the
// lock keeps two threads from sharing one.
void WebCommandBase::MakeKey() {
    std::lock_guard lock(GenKeyLock);
    ++GenKey;
    CommandKey = GenKey;
}

void WebCommandBase::SetResponseStringData(std::string text) {
    ResponseStringData = std::move(text);
    UnPack(IsRetComressed);
}

void WebCommandBase::SetResponseByteData(std::string bytes) {
    ResponseByteData = std::move(bytes);
    UnPack(IsRetComressed);
}

namespace {

// The next code point of UTF-8 text; a broken sequence gives U+FFFD for its first byte.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 1) {
        ++i;
        return c;
    }
    if (len == 0 || i + len > s.size()) {
        ++i;
        return 0xFFFD;
    }
    // Keeps the payload bits of the lead byte: for E2 82 AC, len is 3, the mask 0x0F leaves 2 and
    // the result is U+20AC.
    char32_t cp = c & (0xFF >> (len + 1));
    for (int k = 1; k < len; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) {
            // Only one byte is skipped, so the next may start a valid character.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    i += len;
    return cp;
}

void PutUnit(std::string& out, std::uint16_t u) {
    out.push_back(static_cast<char>(u & 0xFF));
    out.push_back(static_cast<char>(u >> 8));
}

}  // namespace

std::string WebCommandBase::GetBytes(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size() * 2);
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = NextCodePoint(utf8, i);
        if (cp >= 0x10000) {
            // U+1F600 becomes 0xF600 here, giving the pair D83D DE00.
            cp -= 0x10000;
            PutUnit(out, static_cast<std::uint16_t>(0xD800 + (cp >> 10)));
            PutUnit(out, static_cast<std::uint16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            PutUnit(out, static_cast<std::uint16_t>(cp));
        }
    }
    return out;
}
