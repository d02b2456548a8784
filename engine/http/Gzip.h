#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Whether the bytes start with the gzip magic number.
bool LooksGzipped(std::string_view bytes);

// Inflates gzip data (several members in a row are joined). Nothing when the data is damaged, truncated,
// or inflates past maxBytes.
std::optional<std::string> GzipInflate(std::string_view bytes, std::size_t maxBytes = 256u << 20);

// gzip with a fixed header (no time stamp, no file name), so equal input gives equal output.
std::string GzipCompress(std::string_view bytes, int level = 9);

}  // namespace engine
