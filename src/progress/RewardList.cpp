/*
 * Converts between JSON reward lists and RewardEntry values, and pays such lists out to the
 * player. Credit runs its list through Read, so entries that Read drops are not paid either.
 */
#include "progress/RewardList.hpp"

#include "progress/GameData.hpp"

#include "engine/core/Log.hpp"
#include "engine/json/JArray.hpp"
#include "engine/json/JObject.hpp"

namespace cw {

std::vector<RewardEntry> RewardList::Read(const JToken& list) {
    std::vector<RewardEntry> entries;
    const std::optional<JArray> array = list.GetArray();
    if (!array) {
        // An invalid token gives an empty list silently; only a value of the wrong kind is logged.
        if (list.IsValid()) Log::Error("[RewardList] not a reward list: {}", list.ToString());
        return entries;
    }
    for (const JToken& entry : *array) {
        // A missing itemId reads as -1, which lies outside the enum and so takes the same path as
        // an unknown number.
        const std::optional<RewardType> type = RewardTypeFromInt(entry["itemId"].OptLong(-1));
        if (!type) {
            Log::Error("[RewardList] reward entry without a known itemId: {}", entry.ToString());
            continue;
        }
        entries.push_back({*type, entry["amount"].OptInt(0)});
    }
    return entries;
}

void RewardList::Credit(const JToken& list) {
    GameData* data = GameData::Ins();
    if (!data) {
        Log::Error("[RewardList] no player data to credit {}", list.ToString());
        return;
    }
    for (const RewardEntry& entry : Read(list))
        data->ChangeItem(entry.itemId, entry.amount);
}

JArray RewardList::Of(std::initializer_list<RewardEntry> entries) {
    JArray list;
    for (const RewardEntry& e : entries) {
        JObject entry;
        // Written as a number because Read looks the kind up by number, not by name.
        entry["itemId"] = static_cast<int>(e.itemId);
        entry["amount"] = e.amount;
        list.Add(entry);
    }
    return list;
}

} // namespace cw
