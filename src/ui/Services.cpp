/*
 * Keeps one holder object for the game services. Naming a service or starting the load creates the
 * holder when a game runs, while forgetting one only looks for an existing holder. Pausing and
 * quitting both end in SaveAll.
 */
#include "ui/Services.hpp"

#include "engine/app/App.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/templates/ComponentRegistry.hpp"

namespace cw {

CW_REGISTER_COMPONENT(Services);

void Services::LoadServices() {
    Holder();
}

Services* Services::Holder() {
    if (Services* services = Ins()) return services;
    if (!App::Current()) return nullptr;
    GameObject::Create("Services[auto]")->AddComponent<Services>();
    return Ins();
}

void Services::SetCommon(CommonService* service) {
    if (Services* holder = Holder()) holder->common_ = service;
}

void Services::ForgetCommon(const CommonService* service) {
    if (Services* holder = Ins(); holder && holder->common_ == service) holder->common_ = nullptr;
}

void Services::SaveAll() {
    // Loops over a copy, so a Save that adds a service cannot invalidate the iteration.
    const std::vector<IService*> services = saving_;
    for (IService* service : services)
        service->Save();
}

void Services::OnApplicationPause(bool paused) {
    if (paused) SaveAll();
}

void Services::OnApplicationQuit() {
    SaveAll();
}

} // namespace cw
