/*
 * Turns typed values into text, encrypts the text and stores it under the digest of its key, then
 * runs the same path backwards to read. Every typed setter formats its value and hands it to
 * SetString, while every typed getter starts from Find and parses what that decrypts. Number
 * formatting and parsing are kept in the local helpers, so what FormatInteger and FormatReal write
 * must stay readable by ParseNumber. FindLastGood decrypts in the same way but takes its text from
 * the store's last good copy.
 */
#include "foundations/PlayerPrefsAES.hpp"

#include "foundations/AESKey.hpp"
#include "foundations/AESUtil.hpp"
#include "foundations/MD5Util.hpp"

#include "engine/store/KeyValueStore.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>
#include <type_traits>

namespace cw {
namespace {

std::string_view TrimBlanks(std::string_view text) {
    constexpr std::string_view blanks = " \t\n\v\f\r";
    // Text made only of blanks has no first character to keep and gives an empty view. Otherwise "
    // 42 " has its first digit at 1 and its last at 2, so 2 - 1 + 1 = 2 characters are kept.
    std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// from_chars takes "-" but not "+"; a "+" may lead, but not before another sign.
std::optional<std::string_view> NumberBody(std::string_view text) {
    text = TrimBlanks(text);
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        // Without this check "+-5" would lose its plus and be read as -5.
        if (text.starts_with('-') || text.starts_with('+')) return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    return text;
}

template <typename T> std::optional<T> ParseNumber(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    auto body = NumberBody(*text);
    if (!body) return std::nullopt;
    T value{};
    const char* end = body->data() + body->size();
    std::from_chars_result result;
    if constexpr (std::is_floating_point_v<T>)
        result = std::from_chars(body->data(), end, value, std::chars_format::general);
    else
        result = std::from_chars(body->data(), end, value);
    // Both tests are needed: "3000000000" as an int is consumed whole but sets an out-of-range
    // error, while "12abc" sets no error and merely stops at the "a".
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}

template <typename T> std::string FormatInteger(T value) {
    // The longest 64-bit value, -9223372036854775808, takes 20 characters, so the conversion
    // cannot run out of room and its error code needs no check.
    std::array<char, 24> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

template <typename T> std::string FormatReal(T value, int digits) {
    // Spelled the way other readers of these saves parse them; from_chars reads them back too.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // At 15 digits the longest form is like -1.23456789012345e-308, 22 characters. A larger digit
    // count needs this size checked again.
    std::array<char, 32> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                std::chars_format::general, digits);
    return std::string(buffer.data(), result.ptr);
}

} // namespace

std::optional<std::string> PlayerPrefsAES::Find(std::string_view key) {
    std::optional<std::string> stored = KeyValueStore::Default().FindString(MD5Util::GetMD5(key));
    // Checked before the key is loaded: a missing entry never needs the cipher.
    if (!stored || stored->empty()) return std::nullopt;
    const KeyResource cipher = AESKey::DefaultPair();
    return AESUtil::Decrypt(*stored, cipher.key, cipher.iv);
}

std::optional<std::string> PlayerPrefsAES::FindLastGood(std::string_view key) {
    std::optional<std::string> stored = KeyValueStore::FindInLastGood(MD5Util::GetMD5(key));
    if (!stored || stored->empty()) return std::nullopt;
    const KeyResource cipher = AESKey::DefaultPair();
    return AESUtil::Decrypt(*stored, cipher.key, cipher.iv);
}

void PlayerPrefsAES::SetString(std::string_view key, std::string_view value) {
    const KeyResource cipher = AESKey::DefaultPair();
    // Encryption finishes before the store is asked to write, so when it throws the old entry
    // stays as it was.
    KeyValueStore::Default().SetString(MD5Util::GetMD5(key), AESUtil::Encrypt(value, cipher.key, cipher.iv));
}

std::string PlayerPrefsAES::GetString(std::string_view key, std::string_view opt) {
    std::optional<std::string> text = Find(key);
    return text ? *text : std::string(opt);
}

void PlayerPrefsAES::SetInt(std::string_view key, int value) {
    SetString(key, FormatInteger(value));
}

int PlayerPrefsAES::GetInt(std::string_view key, int opt) {
    // A stored "7.5" gives the default here, not 7, because parsing stops at the point and the
    // text is not used up.
    return ParseNumber<int>(Find(key)).value_or(opt);
}

void PlayerPrefsAES::SetLong(std::string_view key, std::int64_t value) {
    SetString(key, FormatInteger(value));
}

std::int64_t PlayerPrefsAES::GetLong(std::string_view key, std::int64_t opt) {
    return ParseNumber<std::int64_t>(Find(key)).value_or(opt);
}

void PlayerPrefsAES::SetFloat(std::string_view key, float value) {
    // Digits past the seventh are rounded away: 16777216 is written as 1.677722e+07 and reads back
    // as 16777220.
    SetString(key, FormatReal(value, 7));
}

float PlayerPrefsAES::GetFloat(std::string_view key, float opt) {
    return ParseNumber<float>(Find(key)).value_or(opt);
}

void PlayerPrefsAES::SetDouble(std::string_view key, double value) {
    SetString(key, FormatReal(value, 15));
}

double PlayerPrefsAES::GetDouble(std::string_view key, double opt) {
    return ParseNumber<double>(Find(key)).value_or(opt);
}

void PlayerPrefsAES::SetBool(std::string_view key, bool value) {
    SetString(key, value ? "True" : "False");
}

bool PlayerPrefsAES::GetBool(std::string_view key, bool opt) {
    std::optional<std::string> text = Find(key);
    if (!text) return opt;
    // Only the two words count: "1" or "yes" gives the caller's default, as a missing entry does.
    std::string_view word = TrimBlanks(*text);
    if (MD5Util::EqualIgnoreCase(word, "true")) return true;
    if (MD5Util::EqualIgnoreCase(word, "false")) return false;
    return opt;
}

} // namespace cw
