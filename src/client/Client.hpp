#pragma once

#include "client/BaseModule.hpp"

#include "engine/scene/Singleton.hpp"

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace cw {

class ClientConfig;
class NativeModule;
class EventModule;
class AdsModule;
class AnalytcsModule;
class LoginModule;
class IAPModule;
class NotificationModule;
class WordFilterModule;

// The long-lived service hub on the persistent object "Client": the client configuration and the
// eight service modules, started one after another.
class Client : public PersistentSingleton<Client> {
public:
    // Creates the object "Client" with this component; the existing client when there is one.
    static Client* Create();
    static bool IsInited() { return Ins() && Ins()->Inited; }

    // Adds the modules and starts each after the previous one is ready, then calls every Ready,
    // then `cb`. Inited is set only after `cb`, so `cb` still sees IsInited() false. Called again,
    // it starts nothing: `cb` runs once the first start has ended (at once when it has).
    void Init(std::function<void()> cb);
    // Tears every scene down, persistent objects included, and loads "Splash" afresh.
    void RestartGame();
    void Destroy();

    // A module that is a component goes onto the client's object; any other is owned by the client.
    template <typename T> void AddModule(T*& mod) { AddModuleAs<T>(mod); }
    template <typename Impl, typename T>
    requires std::derived_from<Impl, T> && std::derived_from<Impl, BaseModule>
    void AddModuleAs(T*& mod) {
        Impl* made = nullptr;
        if constexpr (std::is_base_of_v<Component, Impl>) {
            made = gameObject()->AddComponent<Impl>();
        } else {
            auto owned = std::make_unique<Impl>();
            made = owned.get();
            ownedModules_.push_back(std::move(owned));
        }
        mod = made;
        modList.push_back(made);
    }

    bool Inited = false;
    std::vector<BaseModule*> modList;
    std::unique_ptr<ClientConfig> Config;
    NativeModule* Native = nullptr;
    EventModule* Event = nullptr;
    AdsModule* Ads = nullptr;
    AnalytcsModule* Analytcs = nullptr;
    LoginModule* Login = nullptr;
    IAPModule* IAP = nullptr;
    NotificationModule* Notification = nullptr;
    WordFilterModule* WordFilter = nullptr;

    Client();
    ~Client() override;
    void Awake() override;
    void OnDestroy() override;
    // Daily notifications are scheduled while the game is in the background, cleared on return.
    void OnApplicationPause(bool paused) override;

private:
    void AddModules();

    std::vector<std::unique_ptr<BaseModule>> ownedModules_;
    bool initStarted_ = false;
    std::vector<std::function<void()>> laterCallbacks_;
};

} // namespace cw
