/*
 * Reads and writes whole files through DESUtil, with the caller's key or, in the Default methods,
 * the packaged one. DefaultEncrypt and DefaultDecrypt go through DefaultWrite and DefaultRead,
 * which end in the text methods.
 */
#include "foundations/DESFileUtil.hpp"

#include "foundations/DESKey.hpp"
#include "foundations/DESUtil.hpp"
#include "foundations/FileIO.hpp"

namespace cw {

std::string DESFileUtil::DefaultRead(const std::filesystem::path& path) {
    // Key and IV are loaded before the file is opened, so a key error hides a missing file.
    return ReadAllText(path, DESKey::DefaultKey(), DESKey::DefaultIV());
}

void DESFileUtil::DefaultWrite(const std::filesystem::path& path, std::string_view text) {
    WriteAllText(path, text, DESKey::DefaultKey(), DESKey::DefaultIV());
}

void DESFileUtil::DefaultEncrypt(const std::filesystem::path& path, const std::filesystem::path& target) {
    // The source is read completely before the target is opened, so both paths may name the same
    // file. A leading byte order mark is not carried over.
    DefaultWrite(target, FileIO::ReadText(path));
}

void DESFileUtil::DefaultDecrypt(const std::filesystem::path& path, const std::filesystem::path& target) {
    FileIO::WriteAll(target, DefaultRead(path));
}

std::string DESFileUtil::ReadAllText(const std::filesystem::path& path, std::string_view key,
                                     std::string_view iv) {
    return DESUtil::Decrypt(FileIO::ReadText(path), key, iv);
}

void DESFileUtil::WriteAllText(const std::filesystem::path& path, std::string_view text, std::string_view key,
                               std::string_view iv) {
    FileIO::WriteAll(path, DESUtil::Encrypt(text, key, iv));
}

std::vector<std::uint8_t> DESFileUtil::ReadAllBytes(const std::filesystem::path& path, std::string_view key,
                                                    std::string_view iv) {
    // Not ReadText: raw cipher bytes may happen to start with EF BB BF, and dropping those three
    // would break the block length.
    std::string data = FileIO::ReadAll(path);
    return DESUtil::Decrypt(std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()), key,
                            iv);
}

void DESFileUtil::WriteAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                                std::string_view key, std::string_view iv) {
    std::vector<std::uint8_t> cipher = DESUtil::Encrypt(bytes, key, iv);
    FileIO::WriteAll(path, std::string_view(reinterpret_cast<const char*>(cipher.data()), cipher.size()));
}

} // namespace cw
