#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace cw {

// Whole-file reads and writes for the cipher helpers. Failures throw std::filesystem::filesystem_error
// naming the file, so a caller can tell a missing file from a bad cipher text (CryptoError).
class FileIO {
public:
    // Every byte of the file.
    static std::string ReadAll(const std::filesystem::path& path);
    // The file as text: like ReadAll, without a leading UTF-8 byte order mark that some editors add.
    static std::string ReadText(const std::filesystem::path& path);
    // Creates or truncates the file and writes `data`; the folder must exist.
    static void WriteAll(const std::filesystem::path& path, std::string_view data);
};

} // namespace cw
