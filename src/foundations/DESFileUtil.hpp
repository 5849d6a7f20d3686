#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

// Files encrypted with DES (DESUtil). The text forms hold Base64 cipher text, the byte forms raw
// cipher bytes. File errors throw std::filesystem::filesystem_error, cipher errors CryptoError.
class DESFileUtil {
public:
    // The decrypted text of a file of Base64 cipher text, with the default DES key.
    static std::string DefaultRead(const std::filesystem::path& path);
    static void DefaultWrite(const std::filesystem::path& path, std::string_view text);
    // Encrypts the plain text file `path` into `target` (Base64 cipher text), default key.
    static void DefaultEncrypt(const std::filesystem::path& path, const std::filesystem::path& target);
    // Decrypts the Base64 cipher text file `path` into the plain text file `target`, default key.
    static void DefaultDecrypt(const std::filesystem::path& path, const std::filesystem::path& target);

    static std::string ReadAllText(const std::filesystem::path& path, std::string_view key,
                                   std::string_view iv);
    static void WriteAllText(const std::filesystem::path& path, std::string_view text, std::string_view key,
                             std::string_view iv);
    static std::vector<std::uint8_t> ReadAllBytes(const std::filesystem::path& path, std::string_view key,
                                                  std::string_view iv);
    static void WriteAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                              std::string_view key, std::string_view iv);
};

} // namespace cw
