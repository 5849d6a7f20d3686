#pragma once

#include "engine/json/JArray.hpp"
#include "engine/scene/Singleton.hpp"

#include <cstdint>
#include <string_view>

namespace cw {

class IAPModule;

// Credits what paid orders give: coins and items through the reward popup (which tells the player),
// the remove-ads purchase, VIP days and the starter pack. It stands with the other long-lived
// objects of the first scenes and becomes the purchase module's goods and restore handler as soon
// as the client has one; goods kept from a run that ended before crediting are credited then.
//
// Goods entries: a positive integer is that many coins; {"itemId": kind, "amount": n} is n of a
// reward kind; {"type": "RemoveAds"}, {"type": "VIP", "days": n} and {"type": "StarterPack"} are
// the purchases that are no items. Anything else, or an amount out of range, is logged and skipped.
class IAPGoodsGranter : public PersistentSingleton<IAPGoodsGranter> {
public:
    // Unix second the paid VIP time ends.
    static constexpr std::string_view VIP_END_TIME = "VIP_END_TIME";
    static constexpr std::string_view hadAlreadyPayStarterpack = "hadAlreadyPayStarterpack";
    static constexpr int kMaxAmount = 1000000;
    static constexpr int kMaxVipDays = 3660;

    // What a list of goods comes to, the bad entries left out.
    struct Goods {
        JArray rewards; // a reward list, one entry per kind in first-seen order
        bool removeAds = false;
        int vipDays = 0;
        bool starterPack = false;
        int skipped = 0;
    };
    static Goods Read(const JArray& goods);

    // Credits paid goods and tells the player.
    static void Grant(const JArray& goods);
    // What a restore gives back on a new device: the purchases that are kept for good. Items are
    // not credited again.
    static void Restore(const JArray& goods);
    // Paid VIP time left now: the VIP manager says VIP.
    static void ApplyVip();
    // Asks the host about each subscription product; an active one makes the player a VIP (an
    // inactive one takes nothing away: paid VIP days stay).
    static void CheckSubscriptions(IAPModule& iap);

    void Update() override;
    void OnDestroy() override;

private:
    bool installed_ = false;
    bool subscriptionsChecked_ = false;
};

} // namespace cw
