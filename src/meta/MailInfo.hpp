#pragma once

#include "meta/ItemInfo.hpp"

#include "engine/json/JArray.hpp"

#include <vector>

namespace cw {

// A reward mail the player claims from the mail popup.
class MailInfo {
public:
    std::vector<ItemInfo> itemInfos;

    // The items as a reward list.
    JArray Rewards() const;
};

} // namespace cw
