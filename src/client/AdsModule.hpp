#pragma once

#include "client/BaseModule.hpp"

namespace cw {

// Advertising, shown by the host application.
class AdsModule : public BaseModule {
public:
    // Ready at once; the host's ads are started right after.
    void Init(std::function<void()> cb) override;
    void Ready() override {}
    void Destroy() override {}

    bool IsRemoveAds = false;
};

} // namespace cw
