#pragma once

#include <functional>

namespace cw {

// One service of the client. The client calls Init on each module in turn, Ready on all of them
// once every Init has finished, and Destroy when its object goes.
class BaseModule {
public:
    virtual ~BaseModule() = default;
    // Starts the module; `cb` runs exactly once when it is ready, possibly frames later.
    virtual void Init(std::function<void()> cb) = 0;
    virtual void Ready() = 0;
    virtual void Destroy() = 0;
};

} // namespace cw
