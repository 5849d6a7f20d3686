#pragma once

#include "engine/json/JObject.hpp"

namespace cw {

// The values a build is made with, as they are written out.
class IBuildConfig {
public:
    virtual ~IBuildConfig() = default;
    virtual JObject ToJson() const = 0;
};

} // namespace cw
