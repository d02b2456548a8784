#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// AES-256 in ECB mode with PKCS#7 padding; the key must be 32 bytes. Nothing on any failure.
std::optional<std::string> AesEcbEncrypt(std::string_view plain, std::string_view key);
std::optional<std::string> AesEcbDecrypt(std::string_view cipher, std::string_view key);

// Standard Base64 with padding; decoding ignores line breaks and fails on anything else.
std::string Base64Encode(std::string_view bytes);
std::optional<std::string> Base64Decode(std::string_view text);

// Lower-case hex SHA-256 of the bytes.
std::string Sha256Hex(std::string_view bytes);

}  // namespace engine
