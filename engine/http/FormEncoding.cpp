/*
 * Converts between text and percent-encoded form. Escape does the encoding for both UrlEncode and
 * EncodeForm, which differ in how they write a space; DecodeForm splits a body into fields and
 * undoes the encoding with Unescape.
 */
#include "engine/http/FormEncoding.h"

namespace engine {
namespace {

void Escape(std::string& out, std::string_view text, bool spaceAsPlus) {
    static const char* kHex = "0123456789ABCDEF";
    // Unsigned, so bytes from 0x80 up give valid indexes into kHex. The two bytes C3 A9 come out
    // as %C3%A9.
    for (unsigned char c : text) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '.' || c == '_' || c == '~';
        if (plain) {
            out.push_back(static_cast<char>(c));
        } else if (c == ' ' && spaceAsPlus) {
            out.push_back('+');
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%') {
            // Two digits must follow the percent sign: "%41" has size 3 and passes at i = 0, while
            // "%4" has size 2 and fails.
            if (i + 2 >= text.size()) return std::nullopt;
            int hi = HexValue(text[i + 1]), lo = HexValue(text[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            out.push_back(static_cast<char>(hi * 16 + lo));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace

std::string UrlEncode(std::string_view text) {
    std::string out;
    // A space becomes %20 here, not a plus sign.
    Escape(out, text, false);
    return out;
}

std::string EncodeForm(const HttpFields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // Each pair writes at least "=", so out is non-empty from the second field on, even after
        // an empty name. Fields ("a b", "1&2") and ("c", "") give "a+b=1%262&c=".
        if (!out.empty()) out.push_back('&');
        Escape(out, name, true);
        out.push_back('=');
        Escape(out, value, true);
    }
    return out;
}

// Splitting comes before unescaping, so an encoded %26 or %3D stays inside its name or value.
// "a=1&&b" gives ("a", "1") and ("b", ""), and an empty body gives an empty list. One malformed
// escape rejects the whole body.
std::optional<HttpFields> DecodeForm(std::string_view body) {
    HttpFields out;
    while (!body.empty()) {
        std::size_t amp = body.find('&');
        std::string_view pair = body.substr(0, amp);
        body = amp == std::string_view::npos ? std::string_view{} : body.substr(amp + 1);
        if (pair.empty()) continue;
        // Only the first equals sign separates, so "a=b=c" has the value "b=c".
        std::size_t eq = pair.find('=');
        auto name = Unescape(pair.substr(0, eq));
        auto value = Unescape(eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1));
        if (!name || !value) return std::nullopt;
        out.emplace_back(std::move(*name), std::move(*value));
    }
    return out;
}

}  // namespace engine
