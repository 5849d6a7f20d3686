#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

// Single DES in CBC mode with PKCS#7 padding; it protects the packaged client configuration. Key and
// IV are 8 ASCII characters. Text forms carry UTF-8 plain text and Base64 cipher text; byte forms
// carry raw bytes both ways.
//
// Everything throws CryptoError for a bad key or IV, and on decryption for cipher text that is not
// Base64 (text forms), not a non-empty whole number of 8-byte blocks, or not correctly padded.
class DESUtil {
public:
    static std::string Encrypt(std::string_view text, std::string_view key, std::string_view iv);
    static std::string Decrypt(std::string_view text, std::string_view key, std::string_view iv);
    static std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> bytes, std::string_view key,
                                             std::string_view iv);
    static std::vector<std::uint8_t> Decrypt(std::span<const std::uint8_t> bytes, std::string_view key,
                                             std::string_view iv);

    // The same with the default DES key resource (DESKey::DefaultKey and DefaultIV).
    static std::string DefaultEncrypt(std::string_view text);
    static std::string DefaultDecrypt(std::string_view text);
    static std::vector<std::uint8_t> DefaultEncrypt(std::span<const std::uint8_t> bytes);
    static std::vector<std::uint8_t> DefaultDecrypt(std::span<const std::uint8_t> bytes);
};

} // namespace cw
