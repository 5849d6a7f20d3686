#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cw {

// The encrypted view of the key-value store (KeyValueStore::Default()): an entry's name is the MD5
// digest of the logical key and its value the AES Base64 text of the value's text, with the default
// AES key. Every setter writes at once.
//
// Numbers are written and read with "." and no grouping whatever the device's locale, so a save made
// under one locale reads back under any other. Typed getters ignore surrounding ASCII blanks and
// return their default for a missing entry, text that does not parse as a whole, or a number out of
// the type's range; numbers take an optional leading "+" or "-".
//
// Errors: a stored value that is not valid cipher text and any key problem throw CryptoError, a
// refused write StoreError; the getters never turn these into their default.
class PlayerPrefsAES {
public:
    static void SetString(std::string_view key, std::string_view value);
    // `opt` when the entry is missing or empty.
    [[nodiscard]] static std::string GetString(std::string_view key, std::string_view opt = "");

    static void SetInt(std::string_view key, int value);
    [[nodiscard]] static int GetInt(std::string_view key, int opt = 0);
    static void SetLong(std::string_view key, std::int64_t value);
    [[nodiscard]] static std::int64_t GetLong(std::string_view key, std::int64_t opt = 0);
    // Stored with at most 7 significant digits.
    static void SetFloat(std::string_view key, float value);
    [[nodiscard]] static float GetFloat(std::string_view key, float opt = 0.0f);
    // Stored with at most 15 significant digits.
    static void SetDouble(std::string_view key, double value);
    [[nodiscard]] static double GetDouble(std::string_view key, double opt = 0.0);
    // Stored as "True" or "False"; read ignoring letter case.
    static void SetBool(std::string_view key, bool value);
    [[nodiscard]] static bool GetBool(std::string_view key, bool opt = false);

    // The decrypted text the entry had in the store's last good copy; nothing when the copy lacks it.
    // Throws CryptoError when that copy is unreadable too.
    [[nodiscard]] static std::optional<std::string> FindLastGood(std::string_view key);

private:
    // The decrypted text, or nothing for a missing or empty entry.
    static std::optional<std::string> Find(std::string_view key);
};

} // namespace cw
