/*
 * Opens the VIP perks window on the running interface and compares its rows, badges and list
 * height with the sorted perks, the rune chest and the bag. The fixture's row counter tells locked
 * rows, open rows and headings apart by object name. Two conditions open a perk here, the VIP
 * level and the player's age, and the tests reach them by adding experience and setting the age
 * before they open the window. The last test then claims the chest and pays for an upgrade with
 * runes.
 */
#include "game/balance/vip/VipPerks.h"

#include "engine/effects/VideoPlayer.h"
#include "engine/ui/Rect.h"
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
    // Compares whole names among the direct children and skips inactive ones, so rows left hidden
    // in the list do not count. A kind that is not shown gives 0.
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
    // Two headings or more mean that the perks span several ages, which gives the comparison of
    // notices with headings below something to tell apart.
    EXPECT_GE(Rows("VipPerkHeader"), 2);
    EXPECT_EQ(Rows("VipPerkHeaderLocked"), Rows("VipPerkHeader")) << "a lock notice above each age's own heading";
    EXPECT_FALSE(IsVisible("VipPerksButton/Badge/Mark"));
    EXPECT_FALSE(IsVisible("VipPerksWindow/Chest/Open/Badge")) << "the rune chest opens at VIP 4";

    EXPECT_EQ(Get<Rect>("VipPerksWindow/Perks")->Height(), 840) << "shorter under the locked chest's notice";

    // An age that has come waits only for the VIP level, and its notice says so rather than that the age opens it.
    const VipBenefitItem& earliest = *VipPerksWindow::SortedPerks().front();
    // The unlock age is looked up from the perk's key together with its own age, so the test does
    // not take earliest.age for the answer.
    const Age first = Balance::GDStuff::GetVipPerkUnlockAge(earliest.key, earliest.age);
    DataManager::Instance()->SetAge(first);
    VipPerksWindow::Instance()->Close();
    Run(0.5);
    VipPerksWindow::Instance()->Open();
    Play("wait-visible VipPerksWindow\nexpect-text \"Opens at VIP 4\" VipPerksWindow/Perks/VipPerkHeaderLocked");

    // A change of language while it is open renames the ages' headings too.
    LocalizationDataTable::SetCurrentLanguage(SystemLanguage::German);
    Play("wait 0.3\nexpect-text Steinzeit VipPerksWindow/Perks");
}

TEST_F(VipPerksTest, ALockedPerkPlaysItsClipOnATapOrShowsItsStillWithoutOne) {
    // The clip is emptied before the window opens, and on the last perk, so that the first row
    // keeps its clip and the two kinds can be compared side by side.
    VipPerksWindow::SortedPerks().back()->lockVideo = {};
    VipPerksWindow::Instance()->Open();
    Play("wait-visible VipPerksWindow\nwait 0.5");
    const auto rows = Object("VipPerksWindow/Perks/Items")->Children();
    std::vector<Ref<SceneObject>> locked;
    for (const Ref<SceneObject>& row : rows)
        if (row->IsActive() && row->Name() == "VipPerkLockedRow")
            locked.push_back(row);
    // The last row stands for the last sorted perk, the one without a clip, as long as there is
    // one locked row per perk.
    ASSERT_EQ(std::ssize(locked), std::ssize(VipPerksWindow::SortedPerks()));
    const Ref<SceneObject> first = locked.front(), last = locked.back();
    EXPECT_TRUE(first->Find("Video")->IsActive());
    EXPECT_FALSE(first->Find("Head/Picture")->IsActive());
    EXPECT_FALSE(last->Find("Video")->IsActive()) << "no clip, so its still";
    EXPECT_TRUE(last->Find("Head/Picture")->IsActive());

    const Ref<VideoPlayer> player = first->Find("Video")->Get<VideoPlayer>();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->CurrentFrame(), 1) << "its second frame as the still";
    Tap(first->Find("Video/Play")->Path());
    Run(0.5);
    EXPECT_TRUE(player->IsPlaying());
    Tap(first->Find("Video/StopArea")->Path());
    Run(0.2);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(first->Find("Video/Play")->IsActive());
}

TEST_F(VipPerksTest, AnOpenPerkIsUpgradedWithRunesAndTheRuneChestClaimedOnce) {
    // The 350 experience must land exactly on the level that unlocks perks. If the thresholds
    // move, the test stops here, as the badge, the chest and the upgrade below depend on that
    // level.
    Vip().AddExp(350, "test");
    ASSERT_EQ(Vip().CurrentLevel(), Vip().LevelForUnlockPerks());
    const VipBenefitItem& earliest = *VipPerksWindow::SortedPerks().front();
    DataManager::Instance()->SetAge(Balance::GDStuff::GetVipPerkUnlockAge(earliest.key, earliest.age));
    Play("expect-text Perks VipPerksButton\nwait-visible VipPerksButton/Badge/Mark\ntap VipPerksButton\n"
         "wait-visible VipPerksWindow\nwait-visible VipPerksWindow/Chest/Open/Badge\naudit");
    ASSERT_GT(Rows("VipPerkRow"), 0) << "perks of the current age open at VIP 4";

    // Read before the claim, so that the gain of 500 is measured whatever the bag held.
    const double runes = Bag::Instance()->GetCurrency(Currency::Vip_Rune);
    Play("tap VipPerksWindow/Chest/Open\nwait-visible VipPerksWindow/ChestRewards\ntap "
         "VipPerksWindow/ChestRewards/Claim");
    EXPECT_EQ(Bag::Instance()->GetCurrency(Currency::Vip_Rune), runes + 500);
    EXPECT_TRUE(Vip().ClaimedChestToday(VipChestType::Perks));

    // Pairs the first sorted perk with the VipPerkRow that the path below finds, so the rows have
    // to follow the order of SortedPerks.
    VipBenefitItem& first = *VipPerksWindow::SortedPerks().front();
    Play("tap VipPerksWindow/VipPerkRow/Upgrade");
    EXPECT_EQ(VipManager::GetPerkLevel(first), 1);
    EXPECT_LT(Bag::Instance()->GetCurrency(Currency::Vip_Rune), runes + 500);
    Play("expect-text \"Level 1\" VipPerksWindow/VipPerkRow");
    EXPECT_EQ(Get<Rect>("VipPerksWindow/Perks")->Height(), 900) << "taller once the chest is open";
}

} // namespace
