#pragma once

#include <jni.h>

#include <string>
#include <string_view>

namespace cw {

// Texts between the game (UTF-8) and Java (UTF-16). JNI's own "UTF" calls speak modified UTF-8,
// which differs for characters beyond the basic plane (emoji in a player's name) and for NUL.
class JavaText {
public:
    // A new local reference; nullptr when Java is out of memory (its exception is pending).
    static jstring ToJava(JNIEnv* env, std::string_view utf8);
    // "" for a null string. Unpaired surrogates read as U+FFFD.
    static std::string FromJava(JNIEnv* env, jstring text);
};

} // namespace cw
