#pragma once

#include "client/PellowAdInfo.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace cw {

// The house-ad source of TV mode: fetches the current ad of this device from the house-ad service
// and claims its reward.
class PellowAds {
public:
    using OnAd = std::function<void(bool ok, const PellowAdInfo* info, const std::string& error)>;

    std::optional<PellowAdInfo> current;

    void GetAd(OnAd onDone);
    // Claims the current ad's reward; `onDone` hears whether it was granted.
    void GetReward(std::function<void(bool)> onDone);

    // A reply of the service: its "data" when "code" is 1, else the error to tell.
    static bool ReadReply(const std::string& transportError, const std::string& body, JObject& data,
                          std::string& error);

private:
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

} // namespace cw
