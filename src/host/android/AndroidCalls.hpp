#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace cw {

// The shape of each bridge call on the Java side: its arguments by kind and what it returns, from
// which the JNI signature of the bridge's method follows.
struct AndroidCall {
    // Argument kinds: 'S' text, 'I' callback id, 'J' long, 'Z' boolean.
    enum class Result { None, Text, Json, Bool };

    int id;
    std::string_view args;
    Result result;

    // The JNI method signature, as "(Ljava/lang/String;I)V".
    std::string Signature() const;
    // Every call of the bridge but "ins" (the bridge object itself) and "setCallback".
    static std::span<const AndroidCall> All();
    static std::optional<AndroidCall> Find(int id);
};

} // namespace cw
