#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace cw {

// Raised when the store cannot be opened or refuses a write.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The persistent key-value store of strings, integers and floats. Every Set is its own committed
// transaction before it returns, so a crash loses nothing that was written. A value keeps the type
// it was written with: reading it as another type gives the default.
class KeyValueStore {
public:
    // Opens (creating if needed) the store at `file`; throws StoreError when it cannot.
    explicit KeyValueStore(const std::filesystem::path& file);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    std::string GetString(std::string_view key, std::string_view def = "") const;
    std::optional<std::string> FindString(std::string_view key) const;
    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0.0f) const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // The store every game part uses: "prefs.db" in the user data folder, opened on first use.
    static KeyValueStore& Default();
    // Closes the default store and opens the next one in `folder` (tests, a changed user folder).
    static void SetDefaultFolder(const std::filesystem::path& folder);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace cw
