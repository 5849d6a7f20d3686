/*
 * Pins the text of the shared keys and event names and the values of three numeric limits, by
 * comparing each constant with a literal written out here.
 */
#include "client/Defines.hpp"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

using namespace cw;

// Store keys and host event names are shared with saved data and the host: a changed letter loses them.
TEST(Defines, KeysAndEventNames) {
    struct Row {
        std::string_view value;
        std::string_view expected;
    };
    // The text is what counts, not the constant's name: ShareAssetsImage, for one, holds
    // "AssetImage". The literals are repeated on purpose, so that an edit in Defines fails here.
    const std::vector<Row> rows = {
        {Defines::SettingUDID, "UDID"},
        {Defines::LogoutEvent, "User.Logout"},
        {Defines::IAPUpdateEvent, "IAP.Update"},
        {Defines::IAPResultEvent, "IAP.Result"},
        {Defines::ConfigUpdateEvent, "Config.Update"},
        {Defines::hadAlreadyPayStarterpack, "hadAlreadyPayStarterpack"},
        {Defines::hadAlreadyReview, "hadAlreadyReview"},
        {Defines::LastQuitTime, "LastQuitTime"},
        {Defines::alreadyBackOnce, "alreadyBackOnce"},
        {Defines::MailCache, "MailCache"},
        {Defines::StartPackNum, "StartPackNum"},
        {Defines::OpenNum, "OpenNum"},
        {Defines::OpenAdTime, "OpenAdTime"},
        {Defines::HasResumed, "HasResumed"},
        {Defines::ShareAssetsImage, "AssetImage"},
        {Defines::ShareMarketUrl, "MarketURL"},
    };
    // Both sides are string views, so the characters are compared and not the addresses.
    for (const Row& row : rows)
        EXPECT_EQ(row.value, row.expected);
    EXPECT_EQ(Defines::ReviewLevels, 20);
    EXPECT_EQ(Defines::firstBackShowDays, 3);
    EXPECT_EQ(Defines::otherBackShowDays, 7);
}
