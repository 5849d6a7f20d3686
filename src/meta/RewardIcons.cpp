#include "meta/RewardIcons.hpp"

#include "engine/core/Log.hpp"
#include "engine/json/JArray.hpp"
#include "engine/json/JObject.hpp"
#include "engine/resources/Resources.hpp"

namespace cw {

std::string RewardIcons::Sprite(RewardType type) {
    return Sprite(static_cast<int>(type));
}

std::string RewardIcons::Sprite(int type) {
    // The resource text is cached by the resources; the table is eleven short lines.
    const JObject table = JObject::OptParse(Resources::LoadText(kResource).value_or(""));
    const JArray sprites = table["rewardSprit"].OptArray(JArray());
    if (type < 0 || static_cast<size_t>(type) >= sprites.Count()) {
        Log::Error("[RewardIcons] no icon for item kind {}", type);
        return {};
    }
    return sprites[static_cast<size_t>(type)].OptString("");
}

} // namespace cw
