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
    explicit StoreError(const std::string& message, bool damaged = false)
        : std::runtime_error(message), damaged_(damaged) {}
    // The file is not a sound store (not a database, malformed pages, a table of another shape), as
    // opposed to one that cannot be written here (read-only, full, locked).
    [[nodiscard]] bool Damaged() const { return damaged_; }

private:
    bool damaged_;
};

// The persistent key-value store of strings, integers and floats. Every Set is its own committed
// transaction before it returns, so a crash loses nothing that was written. A value keeps the type
// it was written with: reading it as another type gives the default. Safe to use from several threads.
class KeyValueStore {
public:
    enum class Durability {
        Kept,    // a crash loses nothing written; other connections may share the file
        Scratch, // one connection holds the file and nothing is synced: a simulated game's store
    };

    // Opens (creating if needed) the store at `file`; throws StoreError when it cannot. The folder must
    // exist. A write waits up to `busyTimeout` for another connection that holds the file's write lock.
    explicit KeyValueStore(const std::filesystem::path& file,
                           std::chrono::milliseconds busyTimeout = std::chrono::seconds(2),
                           Durability durability = Durability::Kept);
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

    // Writes made while a Transaction lives are committed together by its Commit(), or not at all:
    // a refused write, an exception or a crash before Commit() leaves every key as it was. Nested
    // transactions join the outermost one.
    class Transaction {
    public:
        explicit Transaction(KeyValueStore& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        // Throws StoreError when the commit is refused; everything is then rolled back.
        void Commit();

    private:
        KeyValueStore& store_;
        bool outermost_;
        bool done_ = false;
    };

    // A consistent copy of the whole store at `to`, written beside it and renamed over it, so a copy
    // cut off half-way never replaces a good one. Throws StoreError.
    void Backup(const std::filesystem::path& to) const;
    // Refuses writes that would grow the file past `pages` pages, as a full disk does (tests).
    void LimitPages(int pages);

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
    // `writable` false treats the folder as a read-only one; a Temporary store there is opened as one.
    static void SetDefaultFolder(const std::filesystem::path& folder, bool writable = true,
                                 Durability durability = Durability::Kept);
    // The folder last given to SetDefaultFolder; empty for the user data folder.
    static std::filesystem::path DefaultFolder();

    // What opening the default store had to do: see StoreOpener.
    enum class Recovery {
        None,          // the store opened as it was
        Restored,      // it was damaged, moved aside, and the last good copy took its place
        StartedAfresh, // it was damaged, moved aside, and there was no good copy
        NotKept,       // its folder cannot be written: the save was read, changes last this session only
    };
    // Opens the default store if needed and tells what that took.
    static Recovery DefaultRecovery();
    // Replaces the default store's last good copy with the store as it is now; false (logged) when it
    // cannot, or when the store is a session-only one.
    static bool BackupDefault();
    // The text `key` holds in the default store's last good copy; nothing when there is none.
    static std::optional<std::string> FindInLastGood(std::string_view key);

private:
    friend class Transaction;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace cw
