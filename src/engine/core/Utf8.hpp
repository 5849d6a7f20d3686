#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace cw {

// UTF-8 helpers for text entry and line breaking. Malformed bytes read as U+FFFD, one byte each.
class Utf8 {
public:
    // The code point at byte `pos`, advancing `pos` past it.
    static char32_t Next(std::string_view s, size_t& pos);
    // Byte offset of the code point before `pos` (0 at the start).
    static size_t Previous(std::string_view s, size_t pos);
    static size_t Length(std::string_view s);
    // Byte offset after the first `count` code points.
    static size_t Advance(std::string_view s, size_t from, size_t count);
    static void Append(std::string& out, char32_t c);
    // Han, kana, hangul and CJK punctuation: text that may break between any two characters.
    static bool IsCjk(char32_t c);
};

} // namespace cw
