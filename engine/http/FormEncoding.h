#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/http/HttpTypes.h"

namespace engine {

// Percent-encoding of a query or form component: letters, digits and "-._~" stay, everything else
// (UTF-8 bytes included) becomes %XX.
std::string UrlEncode(std::string_view text);
// application/x-www-form-urlencoded: name=value pairs joined by "&", spaces as "+".
std::string EncodeForm(const HttpFields& fields);
// The reverse of EncodeForm; nothing when an escape is broken.
std::optional<HttpFields> DecodeForm(std::string_view body);

}  // namespace engine
