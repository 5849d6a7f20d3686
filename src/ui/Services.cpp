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
    ServiceList.clear();
    GameObject::Create("Services[auto]")->AddComponent<Services>();
    return Ins();
}

void Services::SaveAll() {
    const std::vector<IService*> services = ServiceList;
    for (IService* service : services)
        service->Save();
}

void Services::OnApplicationPause(bool paused) {
    if (paused) SaveAll();
}

void Services::OnApplicationQuit() {
    SaveAll();
}

void Services::OnDestroy() {
    if (Ins() == this) {
        ServiceList.clear();
        Common = nullptr;
    }
    PersistentSingleton<Services>::OnDestroy();
}

} // namespace cw
