/*
 * Packs and unpacks gzip data in memory through zlib. Inflating works in chunks under an output
 * limit and returns nothing on failure, while compressing makes one call into a buffer sized up
 * front and returns an empty string on failure.
 */
#include "engine/http/Gzip.h"

#include <zlib.h>

#include <cstring>

namespace engine {

bool LooksGzipped(std::string_view bytes) {
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1f &&
           static_cast<unsigned char>(bytes[1]) == 0x8b;
}

std::optional<std::string> GzipInflate(std::string_view bytes, std::size_t maxBytes) {
    if (!LooksGzipped(bytes)) return std::nullopt;
    z_stream zs;
    std::memset(&zs, 0, sizeof zs);
    if (inflateInit2(&zs, 16 + MAX_WBITS) != Z_OK) return std::nullopt;
    std::string out;
    char buf[64 * 1024];
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    zs.avail_in = static_cast<uInt>(bytes.size());
    bool ok = false;
    // Each pass yields at most 64 KiB, and the limit is tested before appending, so out never
    // grows past maxBytes. With a limit of 100000, a first chunk of 65536 is kept and a second
    // full one, making 131072, ends the loop with ok still false.
    for (;;) {
        zs.next_out = reinterpret_cast<Bytef*>(buf);
        zs.avail_out = sizeof buf;
        int rc = inflate(&zs, Z_NO_FLUSH);
        std::size_t got = sizeof buf - zs.avail_out;
        if (out.size() + got > maxBytes) break;
        out.append(buf, got);
        if (rc == Z_STREAM_END) {
            if (zs.avail_in == 0) {
                ok = true;
                break;
            }
            // Another member follows; anything else after the end is damage.
            std::string_view rest(reinterpret_cast<const char*>(zs.next_in), zs.avail_in);
            // inflateReset leaves next_in and avail_in alone, so the next pass starts at the
            // following member's header.
            if (!LooksGzipped(rest) || inflateReset(&zs) != Z_OK) break;
            continue;
        }
        if (rc != Z_OK) break;  // Z_BUF_ERROR here means the input ended early
        if (zs.avail_in == 0 && got == 0) break;
    }
    inflateEnd(&zs);
    if (!ok) return std::nullopt;
    return out;
}

std::string GzipCompress(std::string_view bytes, int level) {
    z_stream zs;
    std::memset(&zs, 0, sizeof zs);
    if (deflateInit2(&zs, level, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    std::string out;
    // deflateBound covers the worst case, which lets a single deflate call with Z_FINISH complete
    // the stream.
    out.resize(deflateBound(&zs, static_cast<uLong>(bytes.size())) + 32);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    zs.avail_in = static_cast<uInt>(bytes.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    int rc = deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    if (rc != Z_STREAM_END) return {};
    return out;
}

}  // namespace engine
