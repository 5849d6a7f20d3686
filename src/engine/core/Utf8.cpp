/*
 * Walks UTF-8 text by code point and encodes single code points. Next is the one decoder:
 * Previous, Length and Advance call it, so they agree on where characters start and how broken
 * bytes count. Offsets are in bytes throughout.
 */
#include "engine/core/Utf8.hpp"

namespace cw {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

} // namespace

// pos must be below s.size(). Each call moves it at least one byte, so the loops in Length and
// Advance end even on malformed input.
char32_t Utf8::Next(std::string_view s, size_t& pos) {
    const auto c0 = static_cast<unsigned char>(s[pos]);
    int extra = 0;
    char32_t c = 0;
    if (c0 < 0x80) {
        ++pos;
        return c0;
    } else if ((c0 & 0xE0) == 0xC0) {
        extra = 1, c = c0 & 0x1F;
    } else if ((c0 & 0xF0) == 0xE0) {
        extra = 2, c = c0 & 0x0F;
    } else if ((c0 & 0xF8) == 0xF0) {
        extra = 3, c = c0 & 0x07;
    } else {
        ++pos;
        return kReplacement;
    }
    // The last byte needed sits at pos + extra. For a text of just E2 82, 0 + 2 >= 2, so only E2
    // is consumed.
    if (pos + extra >= s.size()) {
        ++pos;
        return kReplacement;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto ci = static_cast<unsigned char>(s[pos + i]);
        if (!IsContinuation(ci)) {
            ++pos;
            return kReplacement;
        }
        // Each continuation byte adds six bits: for E2 82 AC, c goes 0x2, 0x82, 0x20AC.
        c = (c << 6) | (ci & 0x3F);
    }
    pos += extra + 1;
    return c;
}

size_t Utf8::Previous(std::string_view s, size_t pos) {
    if (pos == 0) return 0;
    size_t p = pos - 1;
    int steps = 0;
    while (p > 0 && IsContinuation(static_cast<unsigned char>(s[p])) && steps < 3)
        --p, ++steps;
    // Only a whole sequence ending at `pos` counts as one character.
    size_t check = p;
    // With 'a', a stray 80 and pos 2, p falls back to 0 but Next stops at 1, so the answer is 1.
    Next(s, check);
    return check == pos ? p : pos - 1;
}

size_t Utf8::Length(std::string_view s) {
    size_t n = 0;
    for (size_t pos = 0; pos < s.size(); ++n)
        Next(s, pos);
    return n;
}

size_t Utf8::Advance(std::string_view s, size_t from, size_t count) {
    size_t pos = from;
    for (size_t i = 0; i < count && pos < s.size(); ++i)
        Next(s, pos);
    return pos;
}

// The limits are what 7, 11 and 16 payload bits can hold; 0xE9 becomes C3 A9.
void Utf8::Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool Utf8::IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || // radicals, punctuation, kana, Han
           (c >= 0xAC00 && c <= 0xD7AF) || // hangul
           (c >= 0xF900 && c <= 0xFAFF) || // compatibility ideographs
           (c >= 0xFF00 && c <= 0xFFEF) || // full-width forms
           (c >= 0x20000 && c <= 0x2FFFF); // extension planes
}

} // namespace cw
