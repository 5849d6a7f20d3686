/*
 * Connects the game to the Java bridge in both directions. Bootstrap loads the activity class,
 * learns the bridge class from it, registers the native functions and resolves each bridge method
 * by the name that getFunc reports. Game calls then go through Call and Invoke, which turn a JSON
 * array into JNI arguments. Java's answers arrive in the native functions and pass through
 * HandOver to the receiver in the shared slot. SetCallback fills that slot and records the calling
 * thread as the game's thread, which the quit request and the advertisement card depend on.
 */
#include "host/android/AndroidHost.hpp"

#include "host/android/JavaException.hpp"
#include "host/android/JavaText.hpp"
#include "host/desktop/AdOverlay.hpp"

#include "engine/app/App.hpp"
#include "engine/core/Log.hpp"
#include "engine/json/JArray.hpp"
#include "engine/json/JToken.hpp"

#include <SDL.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace cw {
namespace {

// Room for a call's arguments, its result and a described exception.
constexpr jint kCallFrame = 8;

// Where Java's answers go. The game's thread sets it and reads it without waiting; Java's threads
// hold the lock while they hand over, so clearing it never leaves one halfway into a gone receiver.
struct ReceiverSlot {
    // Guards both fields below, since Java may call in from any thread.
    std::mutex mutex;
    NativeReceiver* receiver = nullptr;
    // Until SetCallback assigns it, this id belongs to no thread, so no caller is taken for the
    // game's thread.
    std::thread::id gameThread;
};

ReceiverSlot& Slot() {
    static ReceiverSlot slot;
    return slot;
}

template <typename Fn> void HandOver(Fn&& fn) {
    ReceiverSlot& slot = Slot();
    std::unique_lock lock(slot.mutex);
    NativeReceiver* receiver = slot.receiver;
    if (!receiver) return;
    // The receiver may call SetCallback from its handler, and the mutex is not recursive, so the
    // game's thread must let go first. Other threads keep the lock, which makes SetCallback and
    // the destructor wait until the hand-over is done.
    if (std::this_thread::get_id() == slot.gameThread) lock.unlock();
    fn(*receiver);
}

// Natives must not let a C++ exception into the JVM.
template <typename Fn> void Guarded(const char* what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error("[AndroidHost] {} failed: {}", what, e.what());
    } catch (...) {
        Log::Error("[AndroidHost] {} failed", what);
    }
}

void JNICALL OnCallback(JNIEnv* env, jclass, jint id, jstring content) {
    Guarded("onCallback", [&] {
        // The text is converted before HandOver takes the lock, so the lock does not cover the JNI
        // work.
        const std::string text = JavaText::FromJava(env, content);
        HandOver([&](NativeReceiver& r) { r.onCallback(id, text); });
    });
}

void JNICALL OnEvent(JNIEnv* env, jclass, jstring evt, jstring content) {
    Guarded("onEvent", [&] {
        const std::string name = JavaText::FromJava(env, evt);
        const std::string text = JavaText::FromJava(env, content);
        HandOver([&](NativeReceiver& r) { r.onEvent(name, text); });
    });
}

// The Java host's messages go to the game's log (and so to logcat on Android).
void JNICALL WriteLog(JNIEnv* env, jclass, jint level, jstring message) {
    Guarded("log", [&] {
        const LogLevel l = level <= 0 ? LogLevel::Info : level == 1 ? LogLevel::Warning : LogLevel::Error;
        Log::Write(l, JavaText::FromJava(env, message));
    });
}

// On the game's thread as closing the window does; from another thread through SDL's event queue,
// which the game reads at the start of its next frame.
void JNICALL RequestQuit(JNIEnv*, jclass) {
    Guarded("requestQuit", [] {
        bool onGameThread;
        {
            // The lock ends with this block. Quitting may lead to SetCallback or the destructor,
            // and both take the same mutex.
            std::lock_guard lock(Slot().mutex);
            onGameThread = std::this_thread::get_id() == Slot().gameThread;
        }
        if (onGameThread) {
            // A second request finds the quit already asked for and does not notify the app again.
            if (App* app = App::Current(); app && !app->QuitRequested()) {
                app->NotifyQuit();
                app->Quit();
            }
            return;
        }
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        if (SDL_PushEvent(&quit) < 0) Log::Warning("[AndroidHost] quit not passed on: {}", SDL_GetError());
    });
}

// A Java answer the game keeps until its advertisement card closes.
class HeldAnswer {
public:
    // The local reference passed to the native dies when that native returns, so a global one is
    // needed until the card closes. The VM is stored instead of the JNIEnv because an env is valid
    // only on its own thread.
    HeldAnswer(JNIEnv* env, jobject answer) : answer_(env->NewGlobalRef(answer)) { env->GetJavaVM(&vm_); }
    ~HeldAnswer() {
        if (JNIEnv* env = EnvOf(vm_)) env->DeleteGlobalRef(answer_);
    }
    // Two copies would delete the same global reference twice.
    HeldAnswer(const HeldAnswer&) = delete;
    HeldAnswer& operator=(const HeldAnswer&) = delete;

    void Send(const std::string& content) {
        JNIEnv* env = EnvOf(vm_);
        // The answer is sent long after the native returned, so no Java caller's frame would free
        // the local references made here; this frame does.
        if (!env || env->PushLocalFrame(kCallFrame) != 0) return;
        jclass type = env->GetObjectClass(answer_);
        jmethodID send = env->GetMethodID(type, "send", "(Ljava/lang/String;)V");
        // A failed lookup leaves an exception pending, and JNI does not allow a method call in
        // that state.
        if (!JavaException::Caught(env, "advertisement answer")) {
            jstring text = JavaText::ToJava(env, content);
            if (text) env->CallVoidMethod(answer_, send, text);
            JavaException::Caught(env, "advertisement answer");
        }
        env->PopLocalFrame(nullptr);
    }

private:
    static JNIEnv* EnvOf(JavaVM* vm) {
        JNIEnv* env = nullptr;
        // GetEnv succeeds only on a thread that is already attached; this helper does not attach
        // one.
        return vm && vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK ? env : nullptr;
    }

    JavaVM* vm_ = nullptr;
    jobject answer_;
};

bool OnGameThread() {
    std::lock_guard lock(Slot().mutex);
    return std::this_thread::get_id() == Slot().gameThread;
}

// The desktop's advertisement card in the game, for a Java host that has no screen of its own.
jboolean JNICALL AdOverlayReady(JNIEnv*, jclass) {
    return OnGameThread() && App::Current() ? JNI_TRUE : JNI_FALSE;
}

jboolean JNICALL ShowAdOverlay(JNIEnv* env, jclass, jboolean rewarded, jobject finish) {
    // Stays false when the guarded part returns early or throws, so Java learns that no card
    // appeared.
    bool shown = false;
    Guarded("showAdOverlay", [&] {
        if (!finish || !OnGameThread()) return;
        // HeldAnswer cannot be copied, so the callback shares it, and the global reference is
        // released when the last copy of the callback goes.
        auto answer = std::make_shared<HeldAnswer>(env, finish);
        shown = AdOverlay::Show(rewarded == JNI_TRUE, [answer](bool watched) {
            answer->Send(watched ? R"({"Status":true})" : R"({"Status":false})");
        });
    });
    return shown ? JNI_TRUE : JNI_FALSE;
}

// Names and signatures must match static native methods of the bridge class exactly, or
// RegisterNatives fails and the host does not start. Static is implied by the jclass second
// parameter of each function.
const JNINativeMethod kNatives[] = {
    {const_cast<char*>("onCallback"), const_cast<char*>("(ILjava/lang/String;)V"),
     reinterpret_cast<void*>(&OnCallback)},
    {const_cast<char*>("onEvent"), const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;)V"),
     reinterpret_cast<void*>(&OnEvent)},
    {const_cast<char*>("log"), const_cast<char*>("(ILjava/lang/String;)V"),
     reinterpret_cast<void*>(&WriteLog)},
    {const_cast<char*>("requestQuit"), const_cast<char*>("()V"), reinterpret_cast<void*>(&RequestQuit)},
    {const_cast<char*>("adOverlayReady"), const_cast<char*>("()Z"), reinterpret_cast<void*>(&AdOverlayReady)},
    {const_cast<char*>("showAdOverlay"), const_cast<char*>("(ZLcom/crumbwise/bridge/Answer;)Z"),
     reinterpret_cast<void*>(&ShowAdOverlay)},
};

// FindClass and JNI signatures want "a/b/C" where Java's own class names read "a.b.C".
std::string Slashed(std::string name) {
    std::replace(name.begin(), name.end(), '.', '/');
    return name;
}

} // namespace

std::shared_ptr<AndroidHost> AndroidHost::Bootstrap(JavaVM* vm, std::string_view activityClass,
                                                    jobject classLoader) {
    std::shared_ptr<AndroidHost> host(new AndroidHost(vm));
    JNIEnv* env = host->Env();
    if (!env) return nullptr;
    if (env->PushLocalFrame(kCallFrame) != 0) {
        JavaException::Caught(env, "bootstrap");
        return nullptr;
    }
    // A failed start may already have created global references; the host's destructor frees them
    // when the pointer is dropped on return.
    const bool started = host->Start(env, activityClass, classLoader);
    env->PopLocalFrame(nullptr);
    if (!started) return nullptr;
    return host;
}

AndroidHost::~AndroidHost() {
    {
        // Clearing the slot comes first and waits for a hand-over running on another thread, so
        // none can reach the receiver after this block.
        std::lock_guard lock(Slot().mutex);
        Slot().receiver = nullptr;
    }
    JNIEnv* env = Env();
    if (!env) return;
    if (bridge_) env->DeleteGlobalRef(bridge_);
    if (bridgeClass_) env->DeleteGlobalRef(bridgeClass_);
}

JNIEnv* AndroidHost::Env() {
    JNIEnv* env = nullptr;
    jint rc = vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    // A native thread unknown to the VM is attached on first use. The two branches differ only
    // because Android's jni.h declares the env parameter as JNIEnv** and the desktop JDK as
    // void**.
    if (rc == JNI_EDETACHED) {
#ifdef __ANDROID__
        rc = vm_->AttachCurrentThread(&env, nullptr);
#else
        rc = vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
#endif
    }
    if (rc != JNI_OK) {
        Log::Error("[AndroidHost] no Java environment for this thread ({})", rc);
        return nullptr;
    }
    return env;
}

jclass AndroidHost::LoadClass(JNIEnv* env, const std::string& name, jobject classLoader) {
    jclass found = nullptr;
    // On Android, FindClass called from an attached native thread searches the system loader and
    // misses the app's classes, so a given loader is asked directly. It takes the dotted name,
    // while FindClass needs the slashed one.
    if (classLoader) {
        jclass loaderType = env->GetObjectClass(classLoader);
        jmethodID loadClass =
            env->GetMethodID(loaderType, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
        jstring javaName = loadClass ? JavaText::ToJava(env, name) : nullptr;
        if (javaName) found = static_cast<jclass>(env->CallObjectMethod(classLoader, loadClass, javaName));
        // DeleteLocalRef is allowed while an exception is pending, so the single check below can
        // cover the lookup, the string and the load.
        if (javaName) env->DeleteLocalRef(javaName);
        env->DeleteLocalRef(loaderType);
    } else {
        found = env->FindClass(Slashed(name).c_str());
    }
    if (JavaException::Caught(env, "loading class " + name)) return nullptr;
    return found;
}

std::string AndroidHost::AskFunc(JNIEnv* env, jmethodID getFunc, int id) {
    auto name =
        static_cast<jstring>(env->CallStaticObjectMethod(bridgeClass_, getFunc, static_cast<jint>(id)));
    if (JavaException::Caught(env, "getFunc(" + std::to_string(id) + ")")) return {};
    std::string text = JavaText::FromJava(env, name);
    // Start calls this once for each table entry inside one small local frame, so the names must
    // be released as it goes.
    if (name) env->DeleteLocalRef(name);
    return text;
}

// The steps depend on one another: activity class, bridge class name, native registration, bridge
// object, then the methods. A failure up to the bridge object ends the start; after that, a method
// that cannot be resolved is merely left out.
bool AndroidHost::Start(JNIEnv* env, std::string_view activityName, jobject classLoader) {
    const std::string activity(activityName);
    jclass activityClass = LoadClass(env, activity, classLoader);
    if (!activityClass) return false;
    jmethodID loadAll = env->GetStaticMethodID(activityClass, "loadAll", "()V");
    if (JavaException::Caught(env, activity + ".loadAll")) return false;
    env->CallStaticVoidMethod(activityClass, loadAll);
    if (JavaException::Caught(env, activity + ".loadAll")) return false;
    jmethodID getV = env->GetStaticMethodID(activityClass, "getV", "(I)Ljava/lang/String;");
    if (JavaException::Caught(env, activity + ".getV")) return false;
    auto bridgeName =
        static_cast<jstring>(env->CallStaticObjectMethod(activityClass, getV, static_cast<jint>(2)));
    if (JavaException::Caught(env, activity + ".getV")) return false;
    const std::string bridge = JavaText::FromJava(env, bridgeName);
    if (bridge.empty()) {
        Log::Error("[AndroidHost] {} names no bridge class", activity);
        return false;
    }
    jclass bridgeClass = LoadClass(env, bridge, classLoader);
    if (!bridgeClass) return false;
    // The local reference ends with Bootstrap's frame. The global one also keeps the class loaded,
    // which the method ids stored below need to stay valid.
    bridgeClass_ = static_cast<jclass>(env->NewGlobalRef(bridgeClass));
    // Registration precedes the creation of the bridge object, so Java code run by that creation
    // can already call the natives; an unregistered one would raise UnsatisfiedLinkError.
    env->RegisterNatives(bridgeClass_, kNatives, static_cast<jint>(std::size(kNatives)));
    if (JavaException::Caught(env, "registering the natives of " + bridge)) return false;

    jmethodID getFunc = env->GetStaticMethodID(bridgeClass_, "getFunc", "(I)Ljava/lang/String;");
    if (JavaException::Caught(env, bridge + ".getFunc")) return false;
    const std::string ins = AskFunc(env, getFunc, 0);
    // Id 0 names a static method without arguments that returns the bridge's own type, so for
    // "a.b.C" the signature is "()La/b/C;".
    jmethodID insMethod = ins.empty() ? nullptr
                                      : env->GetStaticMethodID(bridgeClass_, ins.c_str(),
                                                               ("()L" + Slashed(bridge) + ";").c_str());
    // The exception check stands first so that it runs even when the method id is null.
    if (JavaException::Caught(env, bridge + "." + ins) || !insMethod) return false;
    jobject object = env->CallStaticObjectMethod(bridgeClass_, insMethod);
    if (JavaException::Caught(env, bridge + "." + ins)) return false;
    if (!object) {
        Log::Error("[AndroidHost] {}.{} gave no bridge object", bridge, ins);
        return false;
    }
    bridge_ = env->NewGlobalRef(object);
    names_[0] = ins;

    const std::string setCallback = AskFunc(env, getFunc, 1);
    if (!setCallback.empty()) {
        // This method is optional: without it the host still starts, but SetCallback only logs a
        // warning and Java's answers find no receiver.
        setCallback_ = env->GetMethodID(bridgeClass_, setCallback.c_str(), "(Z)V");
        if (JavaException::Caught(env, bridge + "." + setCallback))
            setCallback_ = nullptr;
        else
            names_[1] = setCallback;
    }
    for (const AndroidCall& call : AndroidCall::All()) {
        const std::string name = AskFunc(env, getFunc, call.id);
        if (name.empty()) continue;
        const std::string signature = call.Signature();
        jmethodID id = env->GetMethodID(bridgeClass_, name.c_str(), signature.c_str());
        // A name whose signature does not match is left out of both maps, so GetFunc gives an
        // empty name for it and Call refuses it.
        if (JavaException::Caught(env, bridge + "." + name + signature)) continue;
        names_[call.id] = name;
        // Call looks methods up by name, so two ids reporting the same name would leave only the
        // later one callable.
        methods_[name] = Method{call, id};
    }
    return true;
}

std::string AndroidHost::GetFunc(int id) {
    // Using find keeps an unknown id from being added to the map as an empty name.
    auto name = names_.find(id);
    return name == names_.end() ? std::string() : name->second;
}

std::string AndroidHost::Call(const std::string& method, const std::string& args) {
    auto entry = methods_.find(method);
    if (entry == methods_.end()) {
        Log::Warning("[AndroidHost] no method {}", method);
        return {};
    }
    JNIEnv* env = Env();
    if (!env) return {};
    // The frame frees the argument strings and the returned string together, whichever way Invoke
    // leaves. The game's loop does not return to Java after each call, so they would otherwise
    // pile up.
    if (env->PushLocalFrame(kCallFrame) != 0) {
        JavaException::Caught(env, method);
        return {};
    }
    std::string result = Invoke(env, method, entry->second, args);
    env->PopLocalFrame(nullptr);
    return result;
}

std::string AndroidHost::Invoke(JNIEnv* env, const std::string& method, const Method& m,
                                const std::string& args) {
    // Arguments are matched to kinds by position: for kinds "SI", the array ["a",7] puts a Java
    // string in the first value and 7 in the second.
    const JArray list = JArray::OptParse(args);
    std::vector<jvalue> values(m.call.args.size());
    for (size_t i = 0; i < m.call.args.size(); ++i) {
        const JToken arg = list[i];
        switch (m.call.args[i]) {
        case 'S':
            values[i].l = JavaText::ToJava(env, arg.OptString());
            // Checked for each string, because the next conversion must not start with an
            // exception pending.
            if (JavaException::Caught(env, method)) return {};
            break;
        case 'I':
            values[i].i = arg.OptInt(-1);
            break;
        case 'J':
            values[i].j = arg.OptLong(0);
            break;
        // This branch serves 'Z', but a new kind added to the table would also land here and be
        // passed as a boolean until it gets its own case.
        default:
            values[i].z = arg.OptBool(false) ? JNI_TRUE : JNI_FALSE;
            break;
        }
    }
    std::string result;
    switch (m.call.result) {
    case AndroidCall::Result::None:
        // The variants ending in A take an array of values, which is needed as the argument count
        // is known only from the table.
        env->CallVoidMethodA(bridge_, m.id, values.data());
        break;
    case AndroidCall::Result::Bool:
        // After a Java exception this value means nothing; the check at the end throws it away.
        result = env->CallBooleanMethodA(bridge_, m.id, values.data()) ? "true" : "false";
        break;
    case AndroidCall::Result::Text:
    case AndroidCall::Result::Json: {
        auto text = static_cast<jstring>(env->CallObjectMethodA(bridge_, m.id, values.data()));
        // ExceptionCheck leaves the exception pending, so the check below still finds and reports
        // it. A null answer simply gives empty text.
        if (env->ExceptionCheck() || !text) break;
        result = JavaText::FromJava(env, text);
        // Plain text is passed through JToken first, while a Json answer is returned as Java wrote
        // it.
        if (m.call.result == AndroidCall::Result::Text) result = JToken(result).ToString();
        break;
    }
    }
    if (JavaException::Caught(env, method)) return {};
    return result;
}

void AndroidHost::SetCallback(const std::string& method, NativeReceiver* receiver) {
    JNIEnv* env = Env();
    if (!env || !setCallback_) {
        Log::Warning("[AndroidHost] no method {}", method);
        return;
    }
    // The receiver is in place before Java is told to start, so an answer sent at once is not
    // dropped. The lock is released before the Java call, because such an answer on this thread
    // would take it again in HandOver.
    if (receiver) {
        std::lock_guard lock(Slot().mutex);
        Slot().receiver = receiver;
        Slot().gameThread = std::this_thread::get_id();
    }
    env->CallVoidMethod(bridge_, setCallback_, receiver ? JNI_TRUE : JNI_FALSE);
    JavaException::Caught(env, method);
    // Switching off runs in the opposite order: Java is told first, and answers sent meanwhile
    // still reach the receiver. Once the slot is cleared, the caller may destroy it.
    if (!receiver) {
        std::lock_guard lock(Slot().mutex);
        Slot().receiver = nullptr;
    }
}

} // namespace cw
