#pragma once

#include "engine/core/Signal.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace cw {

// The encrypted store as the player's record uses it: nothing a bad entry or a refused write
// raises leaves a frame. A read that fails is logged under `tag` and gives the default; the stored
// text is copied to the entry's name followed by ".corrupt" first (unless a copy exists already),
// so a later write cannot destroy the only copy, and the entry's value in the store's last good
// copy takes its place when there is one. A refused write is logged and changes nothing.
class SafePrefs {
public:
    static constexpr std::string_view kCorruptSuffix = ".corrupt";

    // What the player must be told of; the player record listens for as long as it lives.
    static inline Signal<> onSaveFailed;
    static inline Signal<> onEntryRestored;

    // Runs `writes` (through these setters) as one transaction: all of them are kept or, when any is
    // refused, none. False, logged under `tag` naming `what`, when they were not kept.
    static bool Atomically(std::string_view tag, std::string_view what, const std::function<void()>& writes);
    // The entry's text from the last good copy, written back over the damaged entry (kept first as
    // ".corrupt"); nothing when the copy does not have it.
    static std::optional<std::string> RestoreLastGood(std::string_view tag, std::string_view key,
                                                      std::string_view damaged);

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
