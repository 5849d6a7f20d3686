#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace cw {

// Whole-file reads and writes where a write replaces the file in one step: a process killed at
// any point leaves either the old content or the new one, never half of it. There is no fsync:
// records are rewritten many times a second, and the kernel keeps a renamed file's data.
class AtomicFile {
public:
    // Writes `content` to a temporary file beside `path` and renames it over `path`. False (and nothing
    // changed) when any step fails.
    static bool Write(const std::filesystem::path& path, std::string_view content);
    // The bytes of a regular file; nothing when it is missing, not a file or unreadable.
    static std::optional<std::string> Read(const std::filesystem::path& path);
    // The suffix of the temporary files a write makes (a folder scan skips them).
    static constexpr std::string_view kTempSuffix = ".tmp";
};

} // namespace cw
