/*
 * Wraps OpenSSL for AES-256-ECB and SHA-256, and codes Base64 by hand. Both AES directions share
 * Run, which differs only in the encrypt flag, and failures come back as an empty optional.
 */
#include "engine/Crypto.h"

#include <openssl/evp.h>

#include <memory>
#include <vector>

namespace engine {
namespace {
using CtxPtr = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::optional<std::string> Run(std::string_view in, std::string_view key, bool encrypt) {
    if (key.size() != 32) return std::nullopt;
    CtxPtr ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) return std::nullopt;
    auto* k = reinterpret_cast<const unsigned char*>(key.data());
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, k, nullptr, encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // Padding adds up to one 16-byte block, so 32 spare bytes are enough: 5 bytes encrypt to 16,
    // and 16 bytes to 32.
    std::string out(in.size() + 32, '\0');
    int n1 = 0, n2 = 0;
    if (EVP_CipherUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &n1,
                         reinterpret_cast<const unsigned char*>(in.data()), static_cast<int>(in.size())) != 1)
        return std::nullopt;
    // The final call writes after the n1 bytes already produced. When decrypting it also checks
    // the padding, so a wrong key usually fails here.
    if (EVP_CipherFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + n1, &n2) != 1)
        return std::nullopt;
    out.resize(static_cast<std::size_t>(n1 + n2));
    return out;
}

int DecodeChar(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

std::optional<std::string> AesEcbEncrypt(std::string_view plain, std::string_view key) {
    return Run(plain, key, true);
}
std::optional<std::string> AesEcbDecrypt(std::string_view cipher, std::string_view key) {
    // Padded ciphertext is at least one whole block, so other lengths are refused before OpenSSL
    // is called.
    if (cipher.empty() || cipher.size() % 16 != 0) return std::nullopt;
    return Run(cipher, key, false);
}

std::string Base64Encode(std::string_view bytes) {
    static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Four characters for each started group of three bytes: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                     (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                     static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    // One or two bytes remain. One byte fills two characters and takes two '=', two bytes fill
    // three and take one: "M" becomes "TQ==".
    if (i < bytes.size()) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    std::vector<int> vals;
    vals.reserve(text.size());
    int pad = 0;
    for (char c : text) {
        if (c == '\n' || c == '\r') continue;
        if (c == '=') {
            ++pad;
            continue;
        }
        // Data after padding is an error, while line breaks there are still skipped above.
        if (pad > 0) return std::nullopt;
        int d = DecodeChar(c);
        if (d < 0) return std::nullopt;
        vals.push_back(d);
    }
    // Characters and padding together must fill groups of four, with at most two '='.
    if (pad > 2 || (vals.size() + pad) % 4 != 0 || vals.size() % 4 == 1) return std::nullopt;
    std::string out;
    out.reserve(vals.size() * 3 / 4);
    unsigned buf = 0;
    int bits = 0;
    for (int v : vals) {
        buf = (buf << 6) | static_cast<unsigned>(v);
        bits += 6;
        // Each character brings 6 bits, and a byte leaves once 8 are held. "TQ==" yields 19 and
        // 16, 12 bits in all: the top 8 are 'M' and the last 4 are dropped.
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((buf >> bits) & 0xFF);
        }
    }
    return out;
}

std::string Sha256Hex(std::string_view bytes) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(bytes.data(), bytes.size(), md, &len, EVP_sha256(), nullptr);
    static const char* kHex = "0123456789abcdef";
    std::string out;
    // High nibble first, so the 32 digest bytes become 64 characters.
    for (unsigned i = 0; i < len; ++i) {
        out += kHex[md[i] >> 4];
        out += kHex[md[i] & 15];
    }
    return out;
}

}  // namespace engine
