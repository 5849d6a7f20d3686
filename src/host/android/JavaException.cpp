/*
 * Turns a pending Java exception into one log line and a clean environment: the throwable is
 * taken, the pending state cleared, and its toString() read through JavaText for the message.
 */
#include "host/android/JavaException.hpp"

#include "host/android/JavaText.hpp"

#include "engine/core/Log.hpp"

#include <string>

namespace cw {

bool JavaException::Caught(JNIEnv* env, std::string_view what) {
    if (!env->ExceptionCheck()) return false;
    jthrowable thrown = env->ExceptionOccurred();
    // Cleared before the lookups below: JNI permits only a few calls while an exception is
    // pending, and GetMethodID and CallObjectMethod are not among them.
    env->ExceptionClear();
    std::string text = "unknown exception";
    if (thrown) {
        jclass type = env->GetObjectClass(thrown);
        jmethodID toString = env->GetMethodID(type, "toString", "()Ljava/lang/String;");
        jstring described =
            toString ? static_cast<jstring>(env->CallObjectMethod(thrown, toString)) : nullptr;
        // Describing it may throw in turn; that one is only dropped.
        if (env->ExceptionCheck())
            env->ExceptionClear();
        else
            text = JavaText::FromJava(env, described);
        if (described) env->DeleteLocalRef(described);
        env->DeleteLocalRef(type);
        env->DeleteLocalRef(thrown);
    }
    Log::Error("[AndroidHost] {} failed: {}", what, text);
    return true;
}

} // namespace cw
