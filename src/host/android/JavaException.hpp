#pragma once

#include <jni.h>

#include <string_view>

namespace cw {

// A Java exception thrown into our code is the host's failure, never the game's: it is logged with
// what was being done and cleared, so the JVM is usable for the next call.
class JavaException {
public:
    // True when an exception was pending (it is logged as "[AndroidHost] <what> failed: ..." and cleared).
    static bool Caught(JNIEnv* env, std::string_view what);
};

} // namespace cw
