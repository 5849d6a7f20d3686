#pragma once

#include <jni.h>

#include <string>
#include <variant>
#include <vector>

namespace cw::test {

// The test process's one JVM (a process can start only one), with the Java host and the test's
// Java classes on its class path, checking every JNI call (-Xcheck:jni). Started on first use by
// the thread that then plays the game's thread.
class TestJvm {
public:
    static JavaVM* Vm();
    static JNIEnv* Env();
    // Lines of the JVM's own output that warn, since the last ClearWarnings().
    static std::vector<std::string> Warnings();
    static void ClearWarnings();
    // Calls a static method taking ints and texts and returning nothing or a text, e.g.
    // ("com/crumbwise/test/TestActivity", "opened", "()Ljava/lang/String;", {}).
    static std::string CallStatic(const char* className, const char* method, const char* signature,
                                  const std::vector<std::variant<int, std::string>>& args);
};

} // namespace cw::test
