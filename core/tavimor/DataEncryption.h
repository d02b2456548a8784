#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavimor {

// The cipher of the table files and the shipped tables: AES-256 in ECB mode with PKCS#7 padding,
// Base64 for the text forms. The 32-character key is the deployment setting "table_key".
class DataEncryption {
public:
    // NoKey: the deployment has no usable key, which says nothing about the text.
    enum class DecipherStatus { Ok, BadLength, NoKey, Error };

    // The Base64 cipher text; none when the key is unusable.
    static std::optional<std::string> EncryptString(std::string_view text);
    // Empty for empty input; none for a length that is not a multiple of 4 and on any error.
    static std::optional<std::string> DecryptString(std::string_view text);
    static std::optional<std::string> EncryptBytes(std::string_view bytes);
    static std::optional<std::string> DecryptBytes(std::string_view bytes);

    // DecryptString with the reason of a failure, so a reader can tell a bad length (left alone)
    // from a cipher failure (the file is dropped).
    static DecipherStatus Decipher(std::string_view text, std::string& out);

    // The same operations with an explicit key.
    static std::optional<std::string> EncryptString(std::string_view text, std::string_view key);
    static DecipherStatus Decipher(std::string_view text, std::string_view key, std::string& out);

    // The key of the current deployment.
    static std::string Key();
};

}  // namespace tavimor
