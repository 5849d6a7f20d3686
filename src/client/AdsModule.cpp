#include "client/AdsModule.hpp"

#include "client/Client.hpp"
#include "client/NativeModule.hpp"

namespace cw {

void AdsModule::Init(std::function<void()> cb) {
    cb();
    if (Client* client = Client::Ins()) client->Native->InitAds();
}

} // namespace cw
