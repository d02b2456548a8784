// The table cipher: Base64, AES-256-ECB with PKCS#7, and the table text layer over both.
#include <string>

#include "core/tavimor/DataEncryption.h"
#include "engine/Crypto.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {
constexpr std::string_view kKey = "Vren-fuzz-key-32-characters-ok!!";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes = vren::fuzz::AsText(data, size);

    if (auto decoded = engine::Base64Decode(bytes)) engine::AesEcbDecrypt(*decoded, kKey);
    engine::AesEcbDecrypt(bytes, kKey);
    engine::AesEcbDecrypt(bytes, bytes.substr(0, 32));

    std::string plain;
    tavimor::DataEncryption::Decipher(bytes, kKey, plain);

    // Whatever is enciphered comes back the same.
    if (engine::Base64Decode(engine::Base64Encode(bytes)) != std::string(bytes)) __builtin_trap();
    auto cipher = tavimor::DataEncryption::EncryptString(bytes, kKey);
    if (!cipher) __builtin_trap();
    std::string back;
    if (tavimor::DataEncryption::Decipher(*cipher, kKey, back) !=
            tavimor::DataEncryption::DecipherStatus::Ok ||
        back != bytes)
        __builtin_trap();
    return 0;
}
