#pragma once

#include "engine/store/KeyValueStore.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace cw {

// Opens the default store so that the game always starts with the best save there is: a damaged
// store is moved aside (kept, never deleted) and its last good copy takes its place; a folder that
// cannot be written gives a session copy of the save, read in full, whose changes are not kept.
class StoreOpener {
public:
    static constexpr std::string_view kFile = "prefs.db";
    static constexpr std::string_view kLastGood = "prefs.last-good.db";
    static constexpr std::string_view kDamaged = "prefs.damaged-";

    struct Opened {
        std::unique_ptr<KeyValueStore> store;
        KeyValueStore::Recovery recovery = KeyValueStore::Recovery::None;
        // The temporary folder of a session copy, removed with it; empty otherwise.
        std::filesystem::path sessionFolder;
    };

    // `writable` false treats the folder as read-only even where it is not (a read-only mount).
    // Throws StoreError only when not even a session store can be had.
    static Opened Open(const std::filesystem::path& folder, bool writable,
                       KeyValueStore::Durability durability = KeyValueStore::Durability::Kept);
    // The text stored under `key` in the folder's last good copy; nothing when there is none.
    static std::optional<std::string> LastGoodString(const std::filesystem::path& folder,
                                                     std::string_view key);

private:
    static std::filesystem::path MoveAside(const std::filesystem::path& file);
    static Opened OpenSession(const std::filesystem::path& folder, KeyValueStore::Durability durability);
};

} // namespace cw
