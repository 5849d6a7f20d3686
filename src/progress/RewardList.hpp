#pragma once

#include "progress/RewardType.hpp"

#include <initializer_list>
#include <vector>

namespace cw {

class JArray;
class JToken;

// One entry of a reward list: {"itemId": RewardType number, "amount": count}.
struct RewardEntry {
    RewardType itemId = RewardType::SingleBreaker;
    int amount = 0;

    bool operator==(const RewardEntry&) const = default;
};

// Reward lists: JSON arrays of reward entries, as every reward, product and prize is configured.
class RewardList {
public:
    // The entries in array order; a missing "amount" reads as 0. Entries whose "itemId" names no
    // kind are logged and left out, so a bad line of the economy tables costs one reward, not all.
    static std::vector<RewardEntry> Read(const JToken& list);
    // ChangeItem for each entry in array order.
    static void Credit(const JToken& list);
    // The list of these entries, in order.
    static JArray Of(std::initializer_list<RewardEntry> entries);
};

} // namespace cw
