/*
 * Encrypts and decrypts text or raw bytes with a table key. Text goes through Base64 around the
 * cipher, while the byte forms skip it. Calls without a key argument fetch Key each time, and
 * DecryptString reduces the status from Decipher to a value or none.
 */
#include "core/tavimor/DataEncryption.h"

#include "core/DeploySettings.h"
#include "engine/Crypto.h"

namespace tavimor {

std::string DataEncryption::Key() {
    return DeploySettings::Current().TableKey();
}

std::optional<std::string> DataEncryption::EncryptString(std::string_view text, std::string_view key) {
    auto cipher = engine::AesEcbEncrypt(text, key);
    if (!cipher) return std::nullopt;
    return engine::Base64Encode(*cipher);
}

DataEncryption::DecipherStatus DataEncryption::Decipher(std::string_view text, std::string_view key,
                                                        std::string& out) {
    // Cleared first, so a failure leaves out empty; text must therefore not view the same string.
    out.clear();
    // Tested before the key, so empty text succeeds even with no key.
    if (text.empty()) return DecipherStatus::Ok;
    // Padded Base64 comes in groups of four, so 5 characters fail here whatever the key.
    if (text.size() % 4 != 0) return DecipherStatus::BadLength;
    if (key.size() != DeploySettings::kTableKeyLength) return DecipherStatus::NoKey;
    auto bytes = engine::Base64Decode(text);
    if (!bytes) return DecipherStatus::Error;
    auto plain = engine::AesEcbDecrypt(*bytes, key);
    if (!plain) return DecipherStatus::Error;
    out = std::move(*plain);
    return DecipherStatus::Ok;
}

std::optional<std::string> DataEncryption::EncryptString(std::string_view text) {
    return EncryptString(text, Key());
}

DataEncryption::DecipherStatus DataEncryption::Decipher(std::string_view text, std::string& out) {
    return Decipher(text, Key(), out);
}

std::optional<std::string> DataEncryption::DecryptString(std::string_view text) {
    std::string out;
    if (Decipher(text, out) != DecipherStatus::Ok) return std::nullopt;
    return out;
}

std::optional<std::string> DataEncryption::EncryptBytes(std::string_view bytes) {
    return engine::AesEcbEncrypt(bytes, Key());
}

// Unlike Decipher, this has no test of its own for empty input or key length; the cipher call
// alone decides.
std::optional<std::string> DataEncryption::DecryptBytes(std::string_view bytes) {
    return engine::AesEcbDecrypt(bytes, Key());
}

}  // namespace tavimor
