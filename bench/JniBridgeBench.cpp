#include "client/NativeHost.hpp"
#include "host/android/AndroidHost.hpp"

#include "engine/core/Log.hpp"

#include <benchmark/benchmark.h>

#include <jni.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

using namespace cw;

// What one host call costs through JNI on a real JVM, with the desktop's Java host: the game makes a
// few a second, so these bound the bridge's share of a frame.
namespace {

JavaVM* Jvm() {
    static JavaVM* vm = [] {
        static std::string classPath = std::string("-Djava.class.path=") + CRUMBWISE_JAVA_HOST_CLASSES;
        JavaVMOption options[] = {
            {classPath.data(), nullptr},
            {const_cast<char*>("-Xrs"), nullptr},
            {const_cast<char*>("-Xmx64m"), nullptr},
        };
        JavaVMInitArgs init{};
        init.version = JNI_VERSION_10;
        init.nOptions = static_cast<jint>(std::size(options));
        init.options = options;
        JavaVM* made = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&made, reinterpret_cast<void**>(&env), &init) != JNI_OK) {
            std::fprintf(stderr, "no JVM could be started\n");
            std::abort();
        }
        return made;
    }();
    return vm;
}

struct CountingReceiver : NativeReceiver {
    void onCallback(int, std::string_view) override { ++answers; }
    void onEvent(std::string_view, std::string_view) override {}
    long answers = 0;
};

std::shared_ptr<AndroidHost> DesktopJavaHost(CountingReceiver& receiver) {
    Log::SetConsoleLevel(LogLevel::Error);
    auto host = AndroidHost::Bootstrap(Jvm(), "com.crumbwise.desktop.DesktopActivity");
    if (host) host->SetCallback("setCallback", &receiver);
    return host;
}

void Run(benchmark::State& state, const char* method, const char* args) {
    CountingReceiver receiver;
    auto host = DesktopJavaHost(receiver);
    if (!host) {
        state.SkipWithError("the Java host did not start");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(host->Call(method, args));
    host->SetCallback("setCallback", nullptr);
    state.counters["answers"] = static_cast<double>(receiver.answers);
}

// A text result ("getChannelName").
void BM_JniTextCall(benchmark::State& state) {
    Run(state, "getChannelName", "[]");
}
BENCHMARK(BM_JniTextCall);

// Three texts in, Chinese among them, and the Java side writing the game's log.
void BM_JniReportEvent(benchmark::State& state) {
    Run(state, "reportEvent", R"(["","等级","{\"等级\":\"3\"}"])");
}
BENCHMARK(BM_JniReportEvent);

// A call whose answer comes back through the native callback.
void BM_JniCallbackRoundTrip(benchmark::State& state) {
    Run(state, "connectSNS", R"(["wechat",1])");
}
BENCHMARK(BM_JniCallbackRoundTrip);

} // namespace
