#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cw {

// The encrypted store as the player's record uses it: nothing a bad entry or a refused write
// raises leaves a frame. A read that fails is logged under `tag` and gives the default; the stored
// text is copied to the entry's name followed by ".corrupt" first (unless a copy exists already),
// so a later write cannot destroy the only copy. A refused write is logged and changes nothing.
class SafePrefs {
public:
    static constexpr std::string_view kCorruptSuffix = ".corrupt";

    // The decrypted text; nothing for a missing or empty entry or one that cannot be read.
    static std::optional<std::string> FindString(std::string_view tag, std::string_view key);
    static int GetInt(std::string_view tag, std::string_view key, int def);
    static int64_t GetLong(std::string_view tag, std::string_view key, int64_t def);
    static bool GetBool(std::string_view tag, std::string_view key, bool def);

    // False when the store refused the write.
    static bool SetString(std::string_view tag, std::string_view key, std::string_view value);
    static bool SetInt(std::string_view tag, std::string_view key, int value);
    static bool SetLong(std::string_view tag, std::string_view key, int64_t value);
    static bool SetBool(std::string_view tag, std::string_view key, bool value);

    // Keeps `text` (a value that was read but made no sense) beside the entry, as for unreadable entries.
    static void KeepCorrupt(std::string_view tag, std::string_view key, std::string_view text);
};

} // namespace cw
