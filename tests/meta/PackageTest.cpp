/*
 * Opens the bag popup in a headless game and checks what it shows for a given stock of items, and
 * that holding an item down shows its description. Each test first changes the stock in GameData,
 * then opens the bag through a PopupOpener made for the test, without loading the map. The
 * parameterized cases give the owned kinds, the number of frames expected and which separators
 * show.
 */
#include "meta/MetaFixture.hpp"

#include "meta/Package.hpp"
#include "meta/PackageItemCell.hpp"
#include "ui/LocalizedUtil.hpp"
#include "ui/Popup.hpp"

#include "engine/ui/Text.hpp"

#include <gtest/gtest.h>

using namespace cw;
using namespace cw::test;

namespace {

class PackageTest : public MetaFixture {
protected:
    PackageTest() {
        MakeCanvas();
        StartGame(30);
    }
    // Returns null when the popup did not open, so a test can assert on the result before using
    // it.
    Package* OpenBag() {
        GameObject* object = GameObject::Create("Opener");
        PopupOpener* opener = object->AddComponent<PopupOpener>();
        opener->popupPrefab = "Prefabs/Map/PackagePopup";
        GameObject* popup = opener->OpenPopup(true, false);
        Frames(1);
        return popup ? popup->GetComponent<Package>() : nullptr;
    }
};

// `frames` counts kinds, not pieces: each owned kind is added twice, yet four owned kinds make
// four frames.
struct BagCase {
    std::vector<RewardType> owned;
    int frames;
    bool line1, line2;
};

class BagContents : public PackageTest, public ::testing::WithParamInterface<BagCase> {};

TEST_P(BagContents, OwnedKindsShowTheirFramesAndTheSeparatorsFollow) {
    const BagCase& c = GetParam();
    for (RewardType type : c.owned)
        GameData::Ins()->ChangeItem(type, 2);
    // Coins and unlimited-lives passes never show in the bag.
    GameData::Ins()->ChangeItem(RewardType::PlayCoin, 50);
    // The stock is complete before this call, so the checks read what the bag shows on opening,
    // not a later refresh.
    Package* bag = OpenBag();
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->VisibleFrames(), c.frames);
    EXPECT_EQ(bag->package->ActiveSelf(), c.frames > 0);
    EXPECT_EQ(bag->nothing->ActiveSelf(), c.frames == 0);
    EXPECT_EQ(bag->line1->ActiveSelf(), c.line1);
    EXPECT_EQ(bag->line2->ActiveSelf(), c.line2);
    if (!c.owned.empty()) {
        EXPECT_EQ(bag->Coupon->text,
                  "+" + std::to_string(GameData::Ins()->GetItemAmount(RewardType::Coupon)));
    }
}

// The frame count names each case, from Owned0 to Owned7. Names must be unique within the suite,
// so a new case needs a count not used yet or another naming rule.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BagContents,
    ::testing::Values(BagCase{{}, 0, false, false}, BagCase{{RewardType::Coupon}, 1, false, false},
                      BagCase{{RewardType::SingleBreaker, RewardType::RowBreaker, RewardType::ColumnBreaker,
                               RewardType::RainbowBreaker},
                              4,
                              true,
                              false},
                      BagCase{{RewardType::SingleBreaker, RewardType::RowBreaker, RewardType::ColumnBreaker,
                               RewardType::RainbowBreaker, RewardType::OvenBreaker,
                               RewardType::BeginFiveMoves, RewardType::BeginRainbow},
                              7,
                              true,
                              true}),
    [](const auto& info) { return "Owned" + std::to_string(info.param.frames); });

TEST_F(PackageTest, PressingAnItemShowsItsDescriptionOverIt) {
    GameData::Ins()->ChangeItem(RewardType::OvenBreaker, 1);
    Package* bag = OpenBag();
    // The field is the amount label; the cell that takes the press sits on its parent object.
    GameObject* oven = bag->OvenBreaker->gameObject()->Parent();
    PackageItemCell* cell = oven->GetComponent<PackageItemCell>();
    ASSERT_NE(cell, nullptr);
    PointerEventData e;
    // The handler is called directly, so no screen position is needed. The tip lasts only as long
    // as the press: OnPointerUp hides it again.
    cell->OnPointerDown(e);
    ASSERT_TRUE(cell->itemTips->ActiveSelf());
    EXPECT_EQ(cell->itemTips->GetComponentInChildren<Text>()->text, LocalizedUtil::t("Bag_Oven"));
    EXPECT_GT(cell->itemTips->Position().y, oven->Position().y);
    cell->OnPointerUp(e);
    EXPECT_FALSE(cell->itemTips->ActiveSelf());
    EXPECT_EQ(Package::DescriptionKey("Something Else"), "");
}

} // namespace
