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
    // The ad rules service, once its load step has named itself; nullptr before.
    static CommonService* Common() {
        const Services* holder = Ins();
        return holder ? holder->common_ : nullptr;
    }
    // Names the ad rules service, bringing the holder up when a game runs.
    static void SetCommon(CommonService* service);
    // Forgets `service` when it is the one named.
    static void ForgetCommon(const CommonService* service);
    // The services that save, in the order they were added.
    static std::vector<IService*> ServiceList() {
        const Services* holder = Ins();
        return holder ? holder->saving_ : std::vector<IService*>();
    }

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
        if constexpr (std::is_base_of_v<IService, T>) holder->saving_.push_back(service);
        return service;
    }

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    static Services* Holder();
    void SaveAll();

    std::vector<std::unique_ptr<IOnlyLoadService>> owned_;
    std::vector<IService*> saving_;
    CommonService* common_ = nullptr;
};

} // namespace cw
