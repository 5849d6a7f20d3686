/*
 * Sorts a JSON goods list into item rewards and lasting purchases, then credits them. Read only
 * parses, sums and logs; Grant and Restore act on its result and differ in what they leave out.
 * Update waits until both the client's purchase module and the player record exist, then installs
 * Grant and Restore as that module's handlers, and OnDestroy takes them out again. The VIP end
 * time and the starter pack flag are kept in SafePrefs under kTag, where Grant writes the end time
 * and ApplyVip reads it.
 */
#include "meta/IAPGoodsGranter.hpp"

#include "client/Client.hpp"
#include "client/IAPModule.hpp"
#include "foundations/SafePrefs.hpp"
#include "foundations/TimeUtil.hpp"
#include "meta/GetItemPopup.hpp"
#include "meta/VIPManager.hpp"
#include "progress/GameData.hpp"
#include "progress/RewardType.hpp"
#include "ui/CommonTip.hpp"
#include "ui/LocalizedUtil.hpp"

#include "engine/core/Log.hpp"
#include "engine/json/JObject.hpp"
#include "engine/templates/ComponentRegistry.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace cw {

CW_REGISTER_COMPONENT(IAPGoodsGranter);

namespace {

constexpr std::string_view kTag = "IAPGoodsGranter";
constexpr int64_t kDay = 86400;

// A whole number from 1 to `max`, or nothing.
std::optional<int> Amount(const JToken& value, int max) {
    if (!value.IsInteger()) return std::nullopt;
    const std::optional<int64_t> n = value.GetLong();
    // The range is checked on the 64-bit value, so the cast to int below cannot lose digits.
    if (!n || *n < 1 || *n > max) return std::nullopt;
    return static_cast<int>(*n);
}

IAPModule* Module() {
    Client* client = Client::Ins();
    return client ? client->IAP : nullptr;
}

} // namespace

IAPGoodsGranter::Goods IAPGoodsGranter::Read(const JArray& goods) {
    Goods read;
    std::vector<RewardType> order;
    std::map<RewardType, int64_t> totals;
    // The map sorts by kind, so `order` keeps the first-seen order beside it. Coins 100, an item,
    // then coins 50 give one coin entry of 150, followed by the item.
    auto add = [&](RewardType kind, int amount) {
        if (!totals.contains(kind)) order.push_back(kind);
        totals[kind] += amount;
    };
    // Each accepted entry leaves through `continue`. Whatever falls out of the branches, such as
    // the integers 0 or 1000001, reaches the count and the log at the bottom.
    for (const JToken& entry : goods) {
        if (entry.IsInteger()) {
            if (const auto coins = Amount(entry, kMaxAmount)) {
                add(RewardType::PlayCoin, *coins);
                continue;
            }
        } else if (entry.GetObject() && entry["itemId"].IsValid()) {
            // An itemId that is no integer gives no kind, so the entry is skipped even when its
            // amount is good.
            const std::optional<RewardType> kind =
                entry["itemId"].IsInteger() ? RewardTypeFromInt(entry["itemId"].OptLong(-1)) : std::nullopt;
            const std::optional<int> amount = Amount(entry["amount"], kMaxAmount);
            if (kind && amount) {
                add(*kind, *amount);
                continue;
            }
        } else if (entry.GetObject()) {
            const std::string type = entry["type"].OptString();
            if (type == "RemoveAds") {
                read.removeAds = true;
                continue;
            }
            if (type == "StarterPack") {
                read.starterPack = true;
                continue;
            }
            if (type == "VIP") {
                if (const auto days = Amount(entry["days"], kMaxVipDays)) {
                    // Days of several VIP entries add up to the cap: 3600 and then 100 give 3660,
                    // not 3700.
                    read.vipDays = std::min(read.vipDays + *days, kMaxVipDays);
                    continue;
                }
            }
        }
        ++read.skipped;
        Log::Error("[{}] goods not credited: {}", kTag, entry.ToString());
    }
    for (RewardType kind : order) {
        JObject reward;
        reward["itemId"] = static_cast<int>(kind);
        // The sums are 64-bit and cut to 100000000 here, which fits the int that the reward entry
        // holds.
        reward["amount"] = static_cast<int>(std::min<int64_t>(totals[kind], kMaxAmount * int64_t{100}));
        read.rewards.Add(reward);
    }
    return read;
}

void IAPGoodsGranter::Grant(const JArray& goods) {
    if (goods.Count() == 0) return;
    const Goods read = Read(goods);
    Log::Info("[{}] crediting {}", kTag, goods.ToString());
    if (read.removeAds) {
        if (IAPModule* iap = Module()) iap->SetADRemoved(true);
    }
    if (read.vipDays > 0) {
        const int64_t now = TimeUtil::Timestamp();
        // New days start at the later of now and the stored end, so time already paid is not lost:
        // with 2 days left, 30 more end 32 days from now, while an end in the past gives 30 days
        // from now.
        const int64_t end = std::max(now, SafePrefs::GetLong(kTag, VIP_END_TIME, 0)) + read.vipDays * kDay;
        SafePrefs::SetLong(kTag, VIP_END_TIME, end);
        // ApplyVip reads the end time back from SafePrefs, so it has to come after the write.
        ApplyVip();
    }
    if (read.starterPack) SafePrefs::SetBool(kTag, hadAlreadyPayStarterpack, true);
    // One message is enough: the tip stands in only when there are no items for the reward popup.
    // A list whose entries were all skipped shows neither.
    if (read.rewards.Count() > 0)
        GetItemPopup::Show(read.rewards, false);
    else if (read.removeAds || read.vipDays > 0 || read.starterPack)
        CommonTip::Show(LocalizedUtil::T("Purchase_Success"));
}

// Both effects here only set a flag to true, so running a restore repeatedly changes nothing more.
// Adding VIP days would extend the time on each run.
void IAPGoodsGranter::Restore(const JArray& goods) {
    const Goods read = Read(goods);
    if (read.removeAds) {
        if (IAPModule* iap = Module()) iap->SetADRemoved(true);
    }
    if (read.starterPack) SafePrefs::SetBool(kTag, hadAlreadyPayStarterpack, true);
    if (read.rewards.Count() > 0 || read.vipDays > 0)
        Log::Info("[{}] a restore credits no items or VIP days again: {}", kTag, goods.ToString());
}

void IAPGoodsGranter::ApplyVip() {
    // An end equal to the present second counts as over, and a missing entry reads as 0, which is
    // over too.
    if (SafePrefs::GetLong(kTag, VIP_END_TIME, 0) > TimeUtil::Timestamp())
        VIPManager::Ensure()->SubscriptionInTheTime();
}

void IAPGoodsGranter::CheckSubscriptions(IAPModule& iap) {
    for (IAPProduct* product : iap.GetProductList())
        if (product->Type == IAPProductType::Subscription)
            product->CheckSubscription([](bool available) {
                if (available) VIPManager::Ensure()->SubscriptionInTheTime();
            });
}

void IAPGoodsGranter::Update() {
    // Only the registered instance works; a duplicate would otherwise install the handlers a
    // second time.
    if (Ins() != this) return;
    if (installed_) {
        // Once, when the products are first listed.
        IAPModule* iap = Module();
        // The list can still be empty after the handlers are in, so this is tried on each update
        // until it has products.
        if (!subscriptionsChecked_ && iap && iap->productListLength() > 0) {
            subscriptionsChecked_ = true;
            CheckSubscriptions(*iap);
        }
        return;
    }
    IAPModule* iap = Module();
    // Credits need the player record.
    if (!iap || !GameData::Ins()) return;
    installed_ = true;
    ApplyVip();
    iap->SetRestoreHandler(&IAPGoodsGranter::Restore);
    // The goods handler goes in last: goods kept from an earlier run can be credited from here on,
    // and by now the player record exists and the stored VIP time is applied.
    iap->SetGoodsHandler(&IAPGoodsGranter::Grant);
}

void IAPGoodsGranter::OnDestroy() {
    // An instance that never installed the handlers must not remove those of the live one.
    if (Ins() == this && installed_) {
        if (IAPModule* iap = Module()) {
            iap->SetGoodsHandler(nullptr);
            iap->SetRestoreHandler(nullptr);
        }
    }
    PersistentSingleton<IAPGoodsGranter>::OnDestroy();
}

} // namespace cw
