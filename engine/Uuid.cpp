#include "engine/Uuid.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdint>

#include "engine/Random.h"

namespace engine {

bool OsRandomBytes(void* out, std::size_t size) {
    auto* p = static_cast<std::uint8_t*>(out);
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = getrandom(p + done, size - done, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string NewUuid(Random& fallback) {
    std::uint8_t b[16] = {};
    if (!OsRandomBytes(b, sizeof b))
        for (int i = 0; i < 16; i += 8) {
            std::uint64_t v = fallback.Next();
            for (int k = 0; k < 8; ++k) b[i + k] = static_cast<std::uint8_t>(v >> (8 * k));
        }
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0f) | 0x40);
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3f) | 0x80);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string s;
    s.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) s += '-';
        s += kHex[b[i] >> 4];
        s += kHex[b[i] & 0x0f];
    }
    return s;
}

}  // namespace engine
