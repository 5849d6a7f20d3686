#pragma once

#include "engine/scene/Singleton.hpp"

#include <memory>
#include <type_traits>
#include <vector>

namespace cw {

class CommonService;

// A game service with a load step.
class IOnlyLoadService {
public:
    virtual ~IOnlyLoadService() = default;
    virtual void Load() = 0;
};

// A game service that also saves, when the application pauses and when it quits.
class IService : public IOnlyLoadService {
public:
    virtual void Save() = 0;
};

// The persistent holder of the game services, the object "Services[auto]", brought up by the first
// LoadServices after the client has started.
class Services : public PersistentSingleton<Services> {
public:
    // The ad rules service; made by the advertising code when it adds itself here.
    static inline CommonService* Common = nullptr;
    static inline std::vector<IService*> ServiceList;

    // Does nothing itself; the first call brings the holder up.
    static void LoadServices();

    // Makes a service, runs its load step and, when it saves too, enrols it in ServiceList. The holder
    // owns it; nullptr when no game runs.
    template <typename T>
    requires std::is_base_of_v<IOnlyLoadService, T>
    static T* AddService() {
        Services* holder = Holder();
        if (!holder) return nullptr;
        auto made = std::make_unique<T>();
        T* service = made.get();
        holder->owned_.push_back(std::move(made));
        service->Load();
        if constexpr (std::is_base_of_v<IService, T>) ServiceList.push_back(service);
        return service;
    }

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    static Services* Holder();
    static void SaveAll();

    std::vector<std::unique_ptr<IOnlyLoadService>> owned_;
};

} // namespace cw
