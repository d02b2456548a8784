#pragma once

#include <cstddef>
#include <string>

namespace engine {

class Random;

// Fills `size` bytes from the operating system's entropy source; false when it cannot be read.
bool OsRandomBytes(void* out, std::size_t size);

// A random version-4 UUID in its 36-character text form, from the OS entropy source, or from `fallback`
// when that cannot be read.
std::string NewUuid(Random& fallback);

}  // namespace engine
