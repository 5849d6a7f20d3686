#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace cw {

// One argument of a localized format, turned into text when it is made: integers in decimal,
// floating values in their shortest form, both with "." and no grouping in every language.
class LArg {
public:
    LArg(std::string_view text) : text_(text) {}
    LArg(const std::string& text) : text_(text) {}
    LArg(const char* text) : text_(text ? text : "") {}
    template <typename T>
    requires std::integral<T> &&(!std::same_as<T, bool>)&&(!std::same_as<T, char>)LArg(T value)
        : text_(std::to_string(value)) {}
    LArg(double value);
    LArg(float value) : LArg(static_cast<double>(value)) {}
    LArg(bool value) : text_(value ? "True" : "False") {}

    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

// Looking up localized texts, and the helpers the string tables rely on.
class LocalizedUtil {
public:
    static constexpr std::string_view NEWLINE_PLACEHOLDER = "$$$";
    // A character of the common CJK block.
    static constexpr std::string_view RegexChineseStr = "[\\u4e00-\\u9fa5]";

    static std::string t(std::string_view key);
    static std::string T(std::string_view key) { return t(key); }
    static std::string ToLocalized(std::string_view key) { return t(key); }
    static std::string t(std::string_view key, std::span<const LArg> args);
    static std::string ToLocalized(std::string_view key, std::span<const LArg> args) { return t(key, args); }
    template <typename First, typename... Rest>
    static std::string t(std::string_view key, First&& first, Rest&&... rest) {
        const LArg args[] = {LArg(std::forward<First>(first)), LArg(std::forward<Rest>(rest))...};
        return t(key, std::span<const LArg>(args));
    }

    // Composite formatting: "{0}" is the first argument, "{1,5}" right-aligns the second in five
    // characters ("{1,-5}" left-aligns), "{0:D3}" pads an integer with zeros, "{0:F2}" gives two
    // decimals, "{{" and "}}" are braces. A placeholder with no argument, and any brace that starts no
    // valid placeholder, stays as written, so a table that asks for more than the code gives still shows.
    static std::string Format(std::string_view format, std::span<const LArg> args);

    static std::string ReplaceNewLine(std::string_view text);
    static std::string RecoverNewLine(std::string_view text);
    static bool ContainChinese(std::string_view text);
};

} // namespace cw
