/*
 * Converts text between UTF-8 and UTF-16 one code point at a time, splitting and joining surrogate
 * pairs here and leaving the UTF-8 side to Utf8.
 */
#include "host/android/JavaText.hpp"

#include "engine/core/Utf8.hpp"

#include <vector>

namespace cw {

jstring JavaText::ToJava(JNIEnv* env, std::string_view utf8) {
    std::vector<jchar> units;
    units.reserve(utf8.size());
    for (size_t pos = 0; pos < utf8.size();) {
        const char32_t c = Utf8::Next(utf8, pos);
        if (c >= 0x10000) {
            // U+1F600 less 0x10000 is 0xF600: its upper bits give 0xD83D and its low ten bits
            // 0xDE00.
            units.push_back(static_cast<jchar>(0xD800 + ((c - 0x10000) >> 10)));
            units.push_back(static_cast<jchar>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<jchar>(c));
        }
    }
    return env->NewString(units.data(), static_cast<jsize>(units.size()));
}

std::string JavaText::FromJava(JNIEnv* env, jstring text) {
    if (!text) return {};
    const jsize length = env->GetStringLength(text);
    std::vector<jchar> units(static_cast<size_t>(length));
    env->GetStringRegion(text, 0, length, units.data());
    std::string utf8;
    utf8.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        const bool high = c >= 0xD800 && c < 0xDC00;
        const bool low = c >= 0xDC00 && c < 0xE000;
        if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
            // The index moves past the low half here, so the loop does not meet it again as
            // unpaired. 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
        } else if (high || low) {
            c = 0xFFFD;
        }
        Utf8::Append(utf8, c);
    }
    return utf8;
}

} // namespace cw
