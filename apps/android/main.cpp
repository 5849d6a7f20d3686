// The game on Android: SDL's activity loads libmain.so and runs this on SDL's own thread, which is
// attached to Java and is the game's thread. The activity passes the folder it unpacked the game's
// data to, and its own class name, which the host bridge starts from.

#include "client/BackKeyQuit.hpp"
#include "client/Client.hpp"
#include "client/NativeModule.hpp"
#include "engine/app/App.hpp"
#include "engine/app/Presentation.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/UserData.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/templates/SceneManager.hpp"
#include "host/android/AndroidHost.hpp"
#include "host/android/PackagedFonts.hpp"
#include "startup/ModMenu.hpp"

#include <SDL.h>
#include <SDL_main.h>
#include <jni.h>

#include <exception>
#include <random>
#include <string>
#include <string_view>

namespace {

// The activity's class loader: SDL's thread was not started by Java, so JNI's FindClass there sees
// only the system's classes.
struct ActivityClass {
    std::string name;
    jobject loader = nullptr; // a global reference
};

ActivityClass FindActivityClass(JNIEnv* env) {
    ActivityClass found;
    auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
    if (!activity) return found;
    jclass type = env->GetObjectClass(activity);
    jclass classType = env->GetObjectClass(type);
    jmethodID getName = env->GetMethodID(classType, "getName", "()Ljava/lang/String;");
    jmethodID getLoader = env->GetMethodID(classType, "getClassLoader", "()Ljava/lang/ClassLoader;");
    auto name = static_cast<jstring>(env->CallObjectMethod(type, getName));
    jobject loader = env->CallObjectMethod(type, getLoader);
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
    } else {
        const char* chars = env->GetStringUTFChars(name, nullptr);
        found.name = chars;
        env->ReleaseStringUTFChars(name, chars);
        found.loader = env->NewGlobalRef(loader);
    }
    for (jobject local : {static_cast<jobject>(name), loader, static_cast<jobject>(classType),
                          static_cast<jobject>(type), activity})
        if (local) env->DeleteLocalRef(local);
    return found;
}

std::string Argument(int argc, char** argv, std::string_view name) {
    for (int i = 0; i + 1 < argc; ++i)
        if (argv[i] == name) return argv[i + 1];
    return {};
}

} // namespace

int main(int argc, char** argv) {
    // The back key comes to the game as a key (the game decides when it leaves), not as the end of
    // the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    const std::string assets = Argument(argc, argv, "--assets");
    if (!assets.empty()) cw::Resources::SetRoot(assets);

    // The save and the log live in SDL's preference path: the app's internal storage.
    const std::filesystem::path data = cw::UserData::Folder();
    try {
        cw::Log::OpenFile((data / "crumbwise.log").string());
    } catch (const std::exception& e) {
        cw::Log::Warning("[Crumbwise] playing without a log file: {}", e.what());
    }
    cw::PackagedFonts::Use(data / "fonts.conf", std::filesystem::path(assets) / "fonts", data / "fontcache");

    const uint32_t seed = std::random_device{}();
    cw::Random::Seed(seed);
    cw::Log::Info("[Crumbwise] random seed {}", seed);

    cw::App app;
    cw::PresentationOptions options;
    options.video = true;
    options.window.resizable = true;
    std::string error;
    auto presentation = cw::Presentation::Open(app, options, &error);
    if (!presentation) {
        cw::Log::Error("[Crumbwise] no display: {}", error);
        return 1;
    }

    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    JavaVM* vm = nullptr;
    if (env && env->GetJavaVM(&vm) == JNI_OK) {
        const ActivityClass activity = FindActivityClass(env);
        std::string name = Argument(argc, argv, "--activity");
        if (name.empty()) name = activity.name;
        cw::NativeModule::SetHost(cw::AndroidHost::Bootstrap(vm, name, activity.loader));
        if (activity.loader) env->DeleteGlobalRef(activity.loader);
    }

    // As on the desktop: the client and its modules, and the back key leaving the game when no
    // dialog takes it.
    cw::Client* client = cw::Client::Create();
    client->gameObject()->AddComponent<cw::BackKeyQuit>()->screenTakesBack = [] {
        const cw::ModMenu* menu = cw::ModMenu::Ins();
        return menu && !menu->Pages.empty();
    };
    client->Init(nullptr);
    if (!cw::SceneManager::LoadSceneNow("Splash")) {
        cw::Log::Error("[Crumbwise] no scene \"Splash\" in {}", assets);
        return 1;
    }
    cw::Log::Info("[Crumbwise] started");
    app.RunRealtime(60);
    cw::NativeModule::SetHost(nullptr);
    return 0;
}
