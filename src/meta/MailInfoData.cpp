/*
 * Keeps the mail list in memory and mirrors it to the key-value store as JSON. All methods share
 * one State, and each change goes through Save, which writes the whole list over the stored one;
 * Load therefore belongs before the first change. The stored form is an array of mails, each an
 * array of items with "RewardType" and "Count", while Rewards builds the "itemId" and "amount"
 * form that the reward popup takes.
 */
#include "meta/MailInfoData.hpp"

#include "progress/RewardList.hpp"

#include "engine/core/Log.hpp"
#include "engine/json/JObject.hpp"
#include "engine/store/KeyValueStore.hpp"

#include <algorithm>
#include <string>

namespace cw {
namespace {

struct State {
    std::vector<std::shared_ptr<MailInfo>> mails;
    bool loaded = false;
};

State& S() {
    static State state;
    return state;
}

} // namespace

JArray MailInfo::Rewards() const {
    JArray list;
    for (const ItemInfo& item : itemInfos) {
        JObject entry;
        entry["itemId"] = static_cast<int>(item.type);
        entry["amount"] = item.count;
        list.Add(entry);
    }
    return list;
}

int MailInfoData::GetMailListCount() { return static_cast<int>(S().mails.size()); }

const std::vector<std::shared_ptr<MailInfo>>& MailInfoData::GetMailList() { return S().mails; }

void MailInfoData::Clear() {
    S().mails.clear();
    Save();
}

bool MailInfoData::AddMail(const std::shared_ptr<MailInfo>& mail) {
    // Mails are compared by pointer, so two mails with equal items both stay. A null or already
    // listed mail counts as success without a write.
    if (!mail || std::find(S().mails.begin(), S().mails.end(), mail) != S().mails.end()) return true;
    S().mails.push_back(mail);
    return Save();
}

// The mail is gone from memory even when this returns false; the caller has to add it again if it
// should stay.
bool MailInfoData::RemoveMail(const std::shared_ptr<MailInfo>& mail) {
    std::erase(S().mails, mail);
    return Save();
}

void MailInfoData::Load() {
    if (S().loaded) return;
    S().loaded = true;
    S().mails.clear();
    const std::string text = KeyValueStore::Default().GetString(kMailCache, "[]");
    for (const JToken& stored : JArray::OptParse(text)) {
        auto mail = std::make_shared<MailInfo>();
        // A stored mail that is no array still becomes a mail, with no items.
        for (const JToken& item : stored.OptArray(JArray())) {
            const int type = item["RewardType"].OptInt(0);
            // Only the item of an unknown kind is dropped; the mail and its other items stay.
            if (RewardTypeName(static_cast<RewardType>(type)).empty()) {
                Log::Warning("[Mail] a stored mail names no item kind {}: left out", type);
                continue;
            }
            mail->itemInfos.push_back({static_cast<RewardType>(type), item["Count"].OptInt(0)});
        }
        S().mails.push_back(std::move(mail));
    }
}

void MailInfoData::Forget() {
    S().mails.clear();
    S().loaded = false;
}

bool MailInfoData::Save() {
    JArray cache;
    for (const auto& mail : S().mails) {
        JArray items;
        for (const ItemInfo& item : mail->itemInfos) {
            JObject entry;
            entry["RewardType"] = static_cast<int>(item.type);
            entry["Count"] = item.count;
            items.Add(entry);
        }
        cache.Add(items);
    }
    try {
        KeyValueStore::Default().SetString(kMailCache, cache.ToString());
        // Reached only when the write did not throw, so callers get a plain bool instead of a
        // StoreError.
        return true;
    } catch (const StoreError& e) {
        Log::Error("[Mail] the mails could not be saved: {}", e.what());
        return false;
    }
}

} // namespace cw
