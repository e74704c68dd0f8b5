#include "game/balance/vip/VipPerks.h"

#include "game/core/DataManager.h"
#include "game/core/localization/LocalizationDataTable.h"
#include "game/economy/bag/Bag.h"
#include "game/shop/vip/VipManager.h"
#include "game/shop/vip/VipPerksWindow.h"
#include "support/OffersTest.h"

namespace {

class VipPerksTest : public OffersTest {
protected:
    static VipManager& Vip() { return *VipManager::Instance(); }
    static int Rows(std::string_view kind) {
        int count = 0;
        for (const Ref<SceneObject>& row : Object("VipPerksWindow/Perks/Items")->Children())
            count += row->IsActive() && row->Name() == kind;
        return count;
    }
};

TEST_F(VipPerksTest, BelowTheirVipLevelEveryPerkIsLockedUnderAnAgeHeading) {
    VipPerksWindow::Instance()->Open();
    Play("wait-visible VipPerksWindow\nwait-visible VipPerksWindow/LockedByLevel\naudit");
    const std::size_t perks = VipPerksWindow::SortedPerks().size();
    EXPECT_EQ(Rows("VipPerkLockedRow"), std::ssize(VipPerksWindow::SortedPerks()));
    EXPECT_EQ(Rows("VipPerkRow"), 0);
    EXPECT_GT(perks, 0u);
    EXPECT_GE(Rows("VipPerkHeader"), 2) << "a lock notice and the age's own heading";
    EXPECT_FALSE(IsVisible("VipPerksButton/Badge/Mark"));
    EXPECT_FALSE(IsVisible("VipPerksWindow/Chest/Open/Badge")) << "the rune chest opens at VIP 4";

    // A change of language while it is open renames the ages' headings too.
    LocalizationDataTable::SetCurrentLanguage(SystemLanguage::German);
    Play("wait 0.3\nexpect-text Steinzeit VipPerksWindow/Perks");
}

TEST_F(VipPerksTest, AnOpenPerkIsUpgradedWithRunesAndTheRuneChestClaimedOnce) {
    Vip().AddExp(350, "test");
    ASSERT_EQ(Vip().CurrentLevel(), Vip().LevelForUnlockPerks());
    const VipBenefitItem& earliest = *VipPerksWindow::SortedPerks().front();
    DataManager::Instance()->SetAge(Balance::GDStuff::GetVipPerkUnlockAge(earliest.key, earliest.age));
    Play("expect-text Perks VipPerksButton\nwait-visible VipPerksButton/Badge/Mark\ntap VipPerksButton\n"
         "wait-visible VipPerksWindow\nwait-visible VipPerksWindow/Chest/Open/Badge\naudit");
    ASSERT_GT(Rows("VipPerkRow"), 0) << "perks of the current age open at VIP 4";

    const double runes = Bag::Instance()->GetCurrency(Currency::Vip_Rune);
    Play("tap VipPerksWindow/Chest/Open\nwait-visible VipPerksWindow/ChestRewards\ntap "
         "VipPerksWindow/ChestRewards/Claim");
    EXPECT_EQ(Bag::Instance()->GetCurrency(Currency::Vip_Rune), runes + 500);
    EXPECT_TRUE(Vip().ClaimedChestToday(VipChestType::Perks));

    VipBenefitItem& first = *VipPerksWindow::SortedPerks().front();
    Play("tap VipPerksWindow/VipPerkRow/Upgrade");
    EXPECT_EQ(VipManager::GetPerkLevel(first), 1);
    EXPECT_LT(Bag::Instance()->GetCurrency(Currency::Vip_Rune), runes + 500);
    Play("expect-text \"Level 1\" VipPerksWindow/VipPerkRow");
}

} // namespace
