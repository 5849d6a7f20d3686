/*
 * Joins whole-file access to AESUtil: reads load the complete file and then decrypt it, writes
 * encrypt in memory first. A rejected key or IV therefore throws before the target is opened, and
 * an existing file keeps its content.
 */
#include "foundations/AESFileUtil.hpp"

#include "foundations/AESUtil.hpp"
#include "foundations/FileIO.hpp"

namespace cw {

std::string AESFileUtil::ReadAllText(const std::filesystem::path& path, std::string_view key,
                                     std::string_view iv) {
    // ReadText drops a leading byte order mark, which the Base64 decoder would refuse.
    return AESUtil::Decrypt(FileIO::ReadText(path), key, iv);
}

void AESFileUtil::WriteAllText(const std::filesystem::path& path, std::string_view text, std::string_view key,
                               std::string_view iv) {
    FileIO::WriteAll(path, AESUtil::Encrypt(text, key, iv));
}

std::vector<std::uint8_t> AESFileUtil::ReadAllBytes(const std::filesystem::path& path, std::string_view key,
                                                    std::string_view iv) {
    std::string data = FileIO::ReadAll(path);
    return AESUtil::Decrypt(std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()), key,
                            iv);
}

void AESFileUtil::WriteAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                                std::string_view key, std::string_view iv) {
    // These bytes are Base64 characters, so both write methods leave the same kind of file.
    std::vector<std::uint8_t> text = AESUtil::Encrypt(bytes, key, iv);
    FileIO::WriteAll(path, std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
}

} // namespace cw
