/*
 * Gathers names and numbers that several parts of the program must spell alike, as compile-time
 * constants that need no instance. Changing a store key's text would leave values saved under the
 * old text unread.
 */
#pragma once

#include <string_view>

namespace cw {

// Constants shared by the client and the screens: store keys, host event names and thresholds.
struct Defines {
    static constexpr std::string_view SettingUDID = "UDID";
    static constexpr std::string_view LogoutEvent = "User.Logout";
    // IAPModule adds and removes its price listener under this name; the payload goes into the
    // native configuration layer as "IAPPrice".
    static constexpr std::string_view IAPUpdateEvent = "IAP.Update";
    // For IAPModule the arrival alone matters: it looks up the paid orders and ignores the
    // payload.
    static constexpr std::string_view IAPResultEvent = "IAP.Result";
    static constexpr std::string_view ConfigUpdateEvent = "Config.Update";
    static constexpr std::string_view hadAlreadyPayStarterpack = "hadAlreadyPayStarterpack";
    static constexpr std::string_view hadAlreadyReview = "hadAlreadyReview";
    static constexpr std::string_view LastQuitTime = "LastQuitTime";
    static constexpr std::string_view alreadyBackOnce = "alreadyBackOnce";
    static constexpr std::string_view MailCache = "MailCache";
    static constexpr std::string_view StartPackNum = "StartPackNum";
    static constexpr std::string_view OpenNum = "OpenNum";
    static constexpr std::string_view OpenAdTime = "OpenAdTime";
    static constexpr std::string_view HasResumed = "HasResumed";
    static constexpr int ReviewLevels = 20;
    static constexpr int firstBackShowDays = 3;
    static constexpr int otherBackShowDays = 7;
    static constexpr std::string_view ShareAssetsImage = "AssetImage";
    static constexpr std::string_view ShareMarketUrl = "MarketURL";
};

} // namespace cw
