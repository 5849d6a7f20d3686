#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace cw {

// Raised when the store cannot be opened, read or written; the message says which file and why.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The persistent key-value store of strings, integers and floats. Every Set is its own committed
// transaction before it returns, so a crash loses nothing that was written. A value keeps the type
// it was written with: reading it as another type gives the default. Safe to use from several threads.
class KeyValueStore {
public:
    // Opens (creating if needed) the store at `file`; throws StoreError when it cannot. The folder must
    // exist. A write waits up to `busyTimeout` for another connection that holds the file's write lock.
    explicit KeyValueStore(const std::filesystem::path& file,
                           std::chrono::milliseconds busyTimeout = std::chrono::seconds(2));
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Setters throw StoreError when the write is refused; the key then keeps its previous value.
    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    // NaN is refused: SQLite would store it as NULL.
    void SetFloat(std::string_view key, float value);
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view def = "") const;
    // The value of a string-valued key; empty for a missing key or one of another type.
    [[nodiscard]] std::optional<std::string> FindString(std::string_view key) const;
    [[nodiscard]] int GetInt(std::string_view key, int def = 0) const;
    [[nodiscard]] float GetFloat(std::string_view key, float def = 0.0f) const;
    [[nodiscard]] bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    [[nodiscard]] const std::filesystem::path& File() const;
    // Moves committed writes from the log into the database file. Automatic checkpoints are off
    // because they stall a write for milliseconds; the engine runs this at every scene change.
    void Checkpoint();
    // Checkpoints the default store if it is open.
    static void CheckpointDefault();

    // The store every game part uses: "prefs.db" in the user data folder, opened on first use.
    static KeyValueStore& Default();
    // Closes the default store; the next Default() opens "prefs.db" in `folder`, or in the user data
    // folder again when `folder` is empty (tests, a changed user folder). References taken before dangle.
    static void SetDefaultFolder(const std::filesystem::path& folder);
    // The folder last given to SetDefaultFolder; empty for the user data folder.
    static std::filesystem::path DefaultFolder();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace cw
