/*
 * Starts a JVM inside the test process and keeps a copy of what it prints, so that tests can ask
 * for the warnings raised by JNI checking. Vm creates it on first use, and Env looks up the
 * calling thread's environment in it. The JVM prints through Capture, which fills a buffer that
 * Warnings and ClearWarnings use under the same mutex. CallStatic lets a test call Java by name,
 * with its references confined to one local frame.
 */
#include "host/TestJvm.hpp"

#include "host/android/JavaException.hpp"
#include "host/android/JavaText.hpp"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <sstream>
#include <string_view>

namespace cw::test {
namespace {

// The JVM may print from its own threads, so the buffer is touched only with this mutex held.
std::mutex& OutputMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& Output() {
    static std::string output;
    return output;
}

// Everything the JVM prints comes here as well as to stderr.
jint JNICALL Capture(FILE* stream, const char* format, va_list args) {
    // A va_list can be walked only once. The first formatting uses up args, so the second needs
    // its own copy.
    va_list copy;
    va_copy(copy, args);
    char buffer[2048];
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    std::vfprintf(stream ? stream : stderr, format, copy);
    va_end(copy);
    if (n > 0) {
        std::lock_guard lock(OutputMutex());
        // vsnprintf returns the length the whole text would have had. A message of 3000 characters
        // leaves 2047 in the buffer, and only those may be appended; stderr still gets the full
        // text.
        Output().append(buffer, std::min<size_t>(static_cast<size_t>(n), sizeof buffer - 1));
    }
    return n;
}

JavaVM* Start() {
    static std::string classPath =
        std::string("-Djava.class.path=") + CRUMBWISE_JAVA_HOST_CLASSES + ":" + CRUMBWISE_JAVA_TEST_CLASSES;
    JavaVMOption options[] = {
        {classPath.data(), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&Capture)},
        // The test's signals (a timeout's kill) stay the process's own.
        {const_cast<char*>("-Xrs"), nullptr},
        {const_cast<char*>("-Xmx64m"), nullptr},
        {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        {const_cast<char*>("-XX:TieredStopAtLevel=1"), nullptr},
    };
    JavaVMInitArgs init{};
    init.version = JNI_VERSION_10;
    init.nOptions = static_cast<jint>(std::size(options));
    init.options = options;
    // An unrecognised option makes the creation fail instead of being dropped silently.
    init.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    // Aborting here means that callers of Vm need no check for null.
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &init) != JNI_OK) {
        std::fprintf(stderr, "no JVM could be started\n");
        std::abort();
    }
    return vm;
}

} // namespace

JavaVM* TestJvm::Vm() {
    static JavaVM* vm = Start();
    return vm;
}

JNIEnv* TestJvm::Env() {
    JNIEnv* env = nullptr;
    // GetEnv does not attach a thread: on one the JVM does not know, env stays null.
    Vm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    return env;
}

std::vector<std::string> TestJvm::Warnings() {
    std::lock_guard lock(OutputMutex());
    std::vector<std::string> warnings;
    // Split into lines only here, because the JVM may print one line in several pieces.
    std::istringstream lines(Output());
    for (std::string line; std::getline(lines, line);)
        if (line.find("WARNING") != std::string::npos) warnings.push_back(line);
    return warnings;
}

void TestJvm::ClearWarnings() {
    std::lock_guard lock(OutputMutex());
    Output().clear();
}

std::string TestJvm::CallStatic(const char* className, const char* method, const char* signature,
                                const std::vector<std::variant<int, std::string>>& args) {
    JNIEnv* env = Env();
    // The frame holds the class, the converted texts and the result. Popping it frees them
    // together; on a native thread they would otherwise pile up, as there is no return to Java to
    // release them.
    env->PushLocalFrame(static_cast<jint>(args.size()) + 4);
    std::string result;
    jclass type = env->FindClass(className);
    jmethodID id = type ? env->GetStaticMethodID(type, method, signature) : nullptr;
    // The exception check comes first so that it also runs when a lookup failed and id is null.
    if (!JavaException::Caught(env, method) && id) {
        std::vector<jvalue> values(args.size());
        for (size_t i = 0; i < args.size(); ++i) {
            if (const int* n = std::get_if<int>(&args[i]))
                values[i].i = *n;
            else
                values[i].l = JavaText::ToJava(env, std::get<std::string>(args[i]));
        }
        // The end of the signature picks the call: "(I)V" returns nothing, and anything else is
        // taken to return a String.
        if (std::string_view(signature).ends_with(")V")) {
            env->CallStaticVoidMethodA(type, id, values.data());
        } else {
            auto text = static_cast<jstring>(env->CallStaticObjectMethodA(type, id, values.data()));
            // While an exception is pending the returned reference means nothing, so the result
            // stays empty.
            if (!env->ExceptionCheck()) result = JavaText::FromJava(env, text);
        }
        JavaException::Caught(env, method);
    }
    env->PopLocalFrame(nullptr);
    return result;
}

} // namespace cw::test
