#pragma once

#include "client/NativeHost.hpp"
#include "host/android/AndroidCalls.hpp"

#include <jni.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace cw {

// The host application over JNI: the Java bridge object the activity class names, called by the
// method names it gives for each call id, with answers and events coming back through natives
// registered on the bridge class. Java exceptions are logged and read as no result; every call
// frames its local references.
class AndroidHost : public NativeHost {
public:
    // Starts the host through `activityClass` (the application id + ".AppActivity"): its static
    // loadAll(), the bridge class named by its getV(2), the bridge object from "ins" and the method
    // of every call id. `classLoader` loads the application's classes (on Android, threads that Java
    // did not start see only the system's); without one JNI's FindClass does. Nothing when the
    // bootstrap fails (logged).
    static std::shared_ptr<AndroidHost> Bootstrap(JavaVM* vm, std::string_view activityClass,
                                                  jobject classLoader = nullptr);
    ~AndroidHost() override;
    AndroidHost(const AndroidHost&) = delete;
    AndroidHost& operator=(const AndroidHost&) = delete;

    std::string GetFunc(int id) override;
    std::string Call(const std::string& method, const std::string& args) override;
    // Answers and events that Java sends from its own threads are handed to `receiver` while it
    // stays set; clearing it waits for one being handed over.
    void SetCallback(const std::string& method, NativeReceiver* receiver) override;

private:
    struct Method {
        AndroidCall call;
        jmethodID id;
    };

    explicit AndroidHost(JavaVM* vm) : vm_(vm) {}
    // The calling thread's environment, attaching the thread when Java does not know it yet.
    JNIEnv* Env();
    bool Start(JNIEnv* env, std::string_view activityClass, jobject classLoader);
    jclass LoadClass(JNIEnv* env, const std::string& name, jobject classLoader);
    // The bridge's method name for `id`: "" when it names none.
    std::string AskFunc(JNIEnv* env, jmethodID getFunc, int id);
    std::string Invoke(JNIEnv* env, const std::string& method, const Method& m, const std::string& args);

    JavaVM* vm_;
    jclass bridgeClass_ = nullptr; // global references
    jobject bridge_ = nullptr;
    jmethodID setCallback_ = nullptr;
    std::map<int, std::string> names_;
    std::map<std::string, Method, std::less<>> methods_;
};

} // namespace cw
