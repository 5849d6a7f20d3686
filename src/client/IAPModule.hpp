#pragma once

#include "client/BaseModule.hpp"

#include <string_view>

namespace cw {

// In-app purchases: the host's store prices and the remove-ads flag.
class IAPModule : public BaseModule {
public:
    // Store key of the remove-ads purchase.
    static constexpr std::string_view IS_REMOVE_AD = "IS_REMOVE_AD";

    // Listens for the host's store prices ("IAP.Update", kept under "IAPPrice" in the host layer).
    void Init(std::function<void()> cb) override;
    // Reads the stored remove-ads flag.
    void Ready() override;
    void Destroy() override;

    bool isADRemoved = false;

private:
    int priceListener_ = 0;
};

} // namespace cw
