#pragma once

#include "engine/store/KeyValueStore.hpp"

#include <filesystem>

namespace cw {

// A fresh, empty default store in a folder of its own for as long as this object lives: simulated
// games and tools play against it and never touch the player's store. The store that was the default
// before comes back on destruction; the folder is removed. A Scratch one is never synced to disk and
// its file is held by the one connection that uses it (no other may open it meanwhile).
class TemporaryStore {
public:
    explicit TemporaryStore(KeyValueStore::Durability durability = KeyValueStore::Durability::Kept);
    ~TemporaryStore();
    TemporaryStore(const TemporaryStore&) = delete;
    TemporaryStore& operator=(const TemporaryStore&) = delete;

    [[nodiscard]] const std::filesystem::path& Folder() const { return folder_; }
    // Empties the store again, as for a new player.
    void Clear();

private:
    std::filesystem::path folder_;
    std::filesystem::path previous_;
};

} // namespace cw
