#include "client/Client.hpp"

#include "client/AdsModule.hpp"
#include "client/AnalytcsModule.hpp"
#include "client/AsyncExt.hpp"
#include "client/ClientConfig.hpp"
#include "client/EventModule.hpp"
#include "client/IAPModule.hpp"
#include "client/LoginModule.hpp"
#include "client/NativeModule.hpp"
#include "client/NotificationModule.hpp"
#include "client/WordFilterModule.hpp"

#include "engine/core/Handle.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/templates/SceneManager.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/FocusNavigator.hpp"

#include <exception>
#include <utility>

namespace cw {

Client::Client() = default;

Client::~Client() = default;

Client* Client::Create() {
    if (Ins()) return Ins();
    GameObject::Create("Client")->AddComponent<Client>();
    return Ins();
}

void Client::Awake() {
    PersistentSingleton<Client>::Awake();
    if (Ins() != this) return;
    try {
        Config = ClientConfig::Load();
    } catch (const std::exception& e) {
        // Losing the packaged values is better than losing the game: start from the initial ones.
        Log::Error("[Client] ClientConfig unreadable, using defaults: {}", e.what());
        Config = std::make_unique<ClientConfig>();
        Config->Set(JObject());
    }
    // On a TV every screen is played with the remote's focus.
    if (FocusNavigator* focus = FocusNavigator::Current(); focus && Config->TVMode) focus->SetEnabled(true);
}

void Client::AddModules() {
    AddModule(Native);
    AddModule(Event);
    AddModule(Ads);
    AddModule(Analytcs);
    AddModule(Login);
    AddModule(IAP);
    AddModule(Notification);
    AddModule(WordFilter);
}

void Client::Init(std::function<void()> cb) {
    // Asked again (the game's start-up and the splash menu both start the client): the modules start
    // once, and every caller hears when they are ready.
    if (initStarted_) {
        if (!cb) return;
        if (Inited)
            cb();
        else
            laterCallbacks_.push_back(std::move(cb));
        return;
    }
    initStarted_ = true;
    Log::Info("客户端开始初始化");
    AddModules();
    Handle<Client> self(this);
    AsyncExt::ForEachAsync<BaseModule*>(
        modList, [](BaseModule*& mod, std::function<void()> next) { mod->Init(std::move(next)); },
        [self, cb = std::move(cb)] {
            if (!self) return;
            for (BaseModule* mod : self->modList)
                mod->Ready();
            Log::Info("客户端初始化结束");
            if (cb) cb();
            if (!self) return;
            self->Inited = true;
            for (auto& later : std::exchange(self->laterCallbacks_, {}))
                later();
        });
}

void Client::RestartGame() {
    World& world = gameObject()->GetWorld();
    std::vector<GameObject*> scene;
    std::vector<GameObject*> persistent;
    for (const auto& root : world.Roots())
        if (!root->IsDestroyed()) (root->IsPersistent() ? persistent : scene).push_back(root.get());
    // Destruction waits for the end of the frame, so this loop and the caller keep working.
    for (GameObject* root : scene)
        world.Destroy(root);
    Tweens::KillAll(false);
    for (GameObject* root : persistent) {
        Log::Info("[Client] RestartGame destroy {}", root->name);
        world.Destroy(root);
    }
    if (!SceneManager::LoadScene("Splash")) Log::Error("[Client] RestartGame: no scene \"Splash\"");
}

void Client::Destroy() {
    gameObject()->GetWorld().Destroy(gameObject());
}

void Client::OnDestroy() {
    if (Ins() == this)
        for (BaseModule* mod : modList)
            mod->Destroy();
    PersistentSingleton<Client>::OnDestroy();
}

void Client::OnApplicationPause(bool paused) {
    if (!Inited || !Notification) return;
    if (paused)
        Notification->Register();
    else
        Notification->Clean();
}

} // namespace cw
