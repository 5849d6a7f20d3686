#include "client/IAPModule.hpp"

#include "client/Client.hpp"
#include "client/ClientConfig.hpp"
#include "client/Defines.hpp"
#include "client/NativeModule.hpp"
#include "startup/PlayerPrefsAES.hpp"

#include "engine/core/Log.hpp"

#include <exception>

namespace cw {

void IAPModule::Init(std::function<void()> cb) {
    priceListener_ = Client::Ins()->Native->Delegate().AddListener(
        Defines::IAPUpdateEvent, [](const std::optional<JObject>& prices) {
            Client* client = Client::Ins();
            if (!client) return;
            if (!prices) {
                client->Config->UpdateNativeConfig(std::nullopt);
                return;
            }
            JObject layer;
            layer["IAPPrice"] = *prices;
            client->Config->UpdateNativeConfig(layer);
        });
    cb();
}

void IAPModule::Ready() {
    try {
        isADRemoved = PlayerPrefsAES::GetBool(IS_REMOVE_AD, false);
    } catch (const std::exception& e) {
        Log::Error("[IAP] stored remove-ads flag unreadable: {}", e.what());
    }
}

void IAPModule::Destroy() {
    Client* client = Client::Ins();
    if (client && client->Native && priceListener_)
        client->Native->Delegate().RemoveListener(Defines::IAPUpdateEvent, priceListener_);
    priceListener_ = 0;
}

} // namespace cw
