/*
 * Static helpers that keep encrypted content in files; the caller passes key and IV each time, and
 * no state is held between calls.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

// Files holding AES Base64 cipher text (AESUtil). File errors throw std::filesystem::filesystem_error,
// cipher errors CryptoError.
class AESFileUtil {
public:
    static std::string ReadAllText(const std::filesystem::path& path, std::string_view key,
                                   std::string_view iv);
    static void WriteAllText(const std::filesystem::path& path, std::string_view text, std::string_view key,
                             std::string_view iv);
    // The result is bytes, but the file must still hold Base64 text. Trailing zero bytes of the
    // original content are lost.
    static std::vector<std::uint8_t> ReadAllBytes(const std::filesystem::path& path, std::string_view key,
                                                  std::string_view iv);
    static void WriteAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                              std::string_view key, std::string_view iv);
};

} // namespace cw
