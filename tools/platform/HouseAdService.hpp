#pragma once

#include <string>

namespace httplib {
class Server;
}

namespace cw::platform {

class PlatformStore;

// House ads: "/api/Adv/get_adv" picks an ad for a device, "/api/Adv/get_adv_reward" grants its
// reward once per device and ad; the ads' pictures and pages are served under "/ads/".
class HouseAdService {
public:
    // `address` is the server's root address, known once it is bound.
    HouseAdService(PlatformStore& store, const std::string& address) : store_(store), address_(address) {}
    void Register(httplib::Server& http);

private:
    PlatformStore& store_;
    const std::string& address_;
};

} // namespace cw::platform
