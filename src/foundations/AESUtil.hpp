#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

// AES-CBC with zero padding; cipher texts are always standard Base64 text. Key and IV are texts used
// as their UTF-8 bytes. The zero padding adds no block to input that already fills its blocks, and
// decryption drops every trailing zero byte, so a text ending in NUL characters loses them.
//
// Everything throws CryptoError for a key that is not 16, 24 or 32 bytes or an IV that is not 16,
// and on decryption for text that is not Base64 or whose decoded length is not a multiple of 16.
class AESUtil {
public:
    // Base64 of the cipher text of the UTF-8 bytes of `data`.
    static std::string Encrypt(std::string_view data, std::string_view key, std::string_view iv);
    // `data` is Base64 cipher text; the plain bytes are returned as UTF-8 text, unchanged.
    static std::string Decrypt(std::string_view data, std::string_view key, std::string_view iv);
    // The UTF-8 bytes of the Base64 text of the cipher text of `data`.
    static std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> data, std::string_view key,
                                             std::string_view iv);
    // `data` holds Base64 text; returns the plain bytes.
    static std::vector<std::uint8_t> Decrypt(std::span<const std::uint8_t> data, std::string_view key,
                                             std::string_view iv);
    // Base64 cipher text to plain bytes, trailing zero bytes removed.
    static std::vector<std::uint8_t> DecryptInternal(std::string_view data, std::string_view key,
                                                     std::string_view iv);
};

} // namespace cw
