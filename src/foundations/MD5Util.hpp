#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace cw {

// MD5 digests as 32 lowercase hexadecimal digits: they name the encrypted store's entries and check
// downloaded patch files.
class MD5Util {
public:
    static std::string GetMD5(std::span<const std::uint8_t> bytes);
    // Digest of the UTF-8 bytes of `text`.
    static std::string GetMD5(std::string_view text);
    // Digest of the whole file; throws std::filesystem::filesystem_error when it cannot be read.
    static std::string GetMD5ForFile(const std::filesystem::path& filePath);
    // Equal ignoring ASCII letter case (digests are ASCII); any other byte must match exactly.
    // An absent `other` is never equal.
    static bool EqualIgnoreCase(std::string_view thiz, std::optional<std::string_view> other);
};

} // namespace cw
