/*
 * Tests the pets page: choosing the current pet, raising stats, growing, disenchanting and buying
 * slots. Pets are made directly in the wallet and the actions are tapped in the interface, then
 * the wallet, the shown texts and the saved state are compared. Paid actions are also checked
 * through a restart or through remains kept at each commit, where payment and result must appear
 * together or not at all. After a restart the objects are built anew, so those checks read the pet
 * from Wallet() again.
 */
#include "engine/data/Assets.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/Rect.h"
#include "engine/ui/controls/Button.h"
#include "game/core/localization/LocalizationDataTable.h"
#include "game/creatures/pets/PetsWindow.h"
#include "game/economy/inventory/Inventory.h"
#include "game/ui/widgets/NotificationTag.h"
#include "game/ui/widgets/WasteButton.h"
#include "support/GameTest.h"
#include "support/Interface.h"

namespace {

using enum KorvCurrencies;
using enum PetRank;
using testing::Contains;
using testing::HasSubstr;

class PetsTest : public GameTest {
protected:
    static Inventory& Wallet() { return *Inventory::Instance(); }

    /// Attack, Health, Regeneration and Gold income at `rank`; Attack at `attackLevel`.
    static std::shared_ptr<Pet> MakePet(PetRarity rarity, PetRank rank = A, int attackLevel = 0) {
        // The other three stats stay at level 0 whatever attackLevel is. The element is Fire
        // throughout, which is why the tests deal in FireEssence.
        Pet::StatList stats;
        for (const StatType type :
             {StatType::Attack, StatType::Health, StatType::HealthRegeneration, StatType::GoldIncome})
            stats.push_back(std::make_shared<PetStat>(type, rank, type == StatType::Attack ? attackLevel : 0, true));
        return Wallet().CreatePet(ElementType::Fire, rarity, PetPerk::FirePerk, rank, std::move(stats));
    }
    void OpenPets() {
        Get<AWindow>("PetsWindow")->Open();
        Run(0.5);
    }
    static bool IsUsable(const std::string& button) { return Get<Button>(button)->IsInteractable(); }
    static std::string Tab() { return "PetsWindow/Pets/"; }

    /// Comes back with only what had reached the disk, as after a kill.
    void CrashAndRestart() {
        // Lets delayed writes land, so that the restart tests what is saved and not how soon.
        Run(0.6);
        KillAndLaunch();
        Boot();
    }
};

TEST_F(PetsTest, ADamagedTableOfFollowersIsToldOfAtStartWhichGoesNoFurther) {
    // Fire is a plain number in the first text and a bare path in the second; neither form is
    // accepted.
    for (const std::string damaged :
         {"type: PetsConfig\npetsData: {Fire: 42}\n", "type: PetsConfig\npetsData:\n  Fire: prefabs/pets/FirePet\n"}) {
        Quit();
        Launch();
        // The override has to stand between Launch and Boot, since the start reads the table.
        Assets::Override("data/PetsConfig.yaml", damaged);
        Preferences::SetInt("Prestige", 2);
        EXPECT_ANY_THROW(Boot()) << damaged;
        EXPECT_GE(LogWatch::TakeErrors("data/PetsConfig"), 1) << damaged;
        // Empties the log of other errors from the failed start, so the next round counts only its
        // own.
        LogWatch::TakeErrors();
    }
}

TEST_F(PetsTest, AListCardChoosesTheCurrentPetWhichTheTopCardPutsBack) {
    const auto pet = MakePet(PetRarity::Rare);
    OpenPets();
    EXPECT_THAT(VisibleTexts("PetsWindow"), Contains(HasSubstr("Choose a pet below")));
    EXPECT_FALSE(IsVisible(Tab() + "Perk")) << "without a pet its perk's bar would stand empty";
    Tap(Tab() + "List/Items/PetItemCard");
    EXPECT_EQ(Wallet().CurrentPet(), pet);
    EXPECT_TRUE(IsVisible(Tab() + "Perk"));
    // The chosen pet's list card is faded and takes no tap.
    EXPECT_FALSE(IsUsable(Tab() + "List/Items/PetItemCard"));
    EXPECT_THAT(VisibleTexts("PetsWindow"), Contains("0 LVL"));
    Tap(Tab() + "Head/Card");
    EXPECT_EQ(Wallet().CurrentPet(), nullptr);
    EXPECT_FALSE(IsVisible(Tab() + "Perk"));
}

TEST_F(PetsTest, TheCurrentPetsLinesSpeakThePlayersLanguage) {
    LocalizationDataTable::SetCurrentLanguage(SystemLanguage::Russian);
    MakePet(PetRarity::Common);
    OpenPets();
    Tap(Tab() + "List/Items/PetItemCard");
    const std::vector<std::string> texts = VisibleTexts("PetsWindow");
    // Matching just the fixed beginnings lets the numbers after them change without breaking the
    // test.
    EXPECT_THAT(texts, Contains(HasSubstr("Общая сила: с +")));
    EXPECT_THAT(texts, Contains(HasSubstr("Атака: с ")));
    EXPECT_THAT(texts, Contains("0 ур."));
    EXPECT_THAT(texts, testing::Not(Contains(HasSubstr("lvl"))));
}

TEST_F(PetsTest, AStatLevelShortOfEssenceIsToppedUpWithUniversalEssenceAndSurvivesAKill) {
    const auto pet = MakePet(PetRarity::Rare);
    Wallet().SetCurrentPet(pet);
    // 10 own and 40 universal make exactly the price of 50, so both balances must end at zero.
    Wallet().AddCurrency(FireEssence, 10);
    Wallet().AddCurrency(UniversalEssence, 40);
    OpenPets();
    // Both balances together against the first Attack level's price.
    EXPECT_THAT(VisibleTexts(Tab() + "Stats/Stat1"), Contains("[UniversalEssence][FireEssence]50/50"));
    // With 10 of 50 own essence the button does not buy at once but opens the window that offers
    // to make up the other 40.
    Tap(Tab() + "Stats/Stat1/Upgrade");
    Run(0.5);
    Tap("ConvertCoinsWindow/Use");
    EXPECT_EQ(pet->Stats()[0]->Level(), 1);
    EXPECT_EQ(Wallet().GetCurrency(FireEssence), 0);
    EXPECT_EQ(Wallet().GetCurrency(UniversalEssence), 0);

    CrashAndRestart();
    ASSERT_TRUE(Wallet().CurrentPet());
    EXPECT_EQ(Wallet().CurrentPet()->Stats()[0]->Level(), 1);
    EXPECT_EQ(Wallet().CurrentPet()->Experience(), 1);
    EXPECT_EQ(Wallet().GetCurrency(FireEssence) + Wallet().GetCurrency(UniversalEssence), 0);
}

TEST_F(PetsTest, GrowingRaisesTheBestStatOnceAndOnlyRarePetsMayGrow) {
    // All four stats share rank A, so Attack's level 4 is what makes it the best.
    const auto pet = MakePet(PetRarity::Rare, A, 4);
    Wallet().SetCurrentPet(pet);
    // The price is 10, so 5 must remain both now and after the restart.
    Wallet().AddCurrency(PetsCoin, 15);
    OpenPets();
    Tap(Tab() + "Actions/Grow");
    Run(0.5);
    EXPECT_THAT(VisibleTexts("GrowPetWindow/Payment"), testing::IsSupersetOf({"15[PetsCoin]", "[PetsCoin]10"}));
    Tap("GrowPetWindow/Grow");
    Run(0.5);
    EXPECT_EQ(pet->Stats()[0]->Rank(), B);
    EXPECT_TRUE(pet->WasGrown());
    EXPECT_EQ(Wallet().GetCurrency(PetsCoin), 5);
    EXPECT_FALSE(IsUsable(Tab() + "Actions/Grow"));
    EXPECT_THAT(VisibleTexts(Tab() + "Actions"), Contains("Grown up"));

    CrashAndRestart();
    EXPECT_TRUE(Wallet().CurrentPet()->WasGrown());
    EXPECT_EQ(Wallet().CurrentPet()->Stats()[0]->Rank(), B);
    EXPECT_EQ(Wallet().GetCurrency(PetsCoin), 5);

    Wallet().SetCurrentPet(MakePet(PetRarity::Uncommon));
    OpenPets();
    EXPECT_FALSE(IsVisible(Tab() + "Actions/Grow"));
    EXPECT_TRUE(IsVisible(Tab() + "Actions/RarityHint"));
}

TEST_F(PetsTest, ADisenchantPaysTheLevelsBackDropsThePetEverywhereAndNeverWritesItAgain) {
    // The wallet starts empty, so the 300 essence below is the refund for the three Attack levels,
    // and the 10 coins come from the disenchant too.
    const auto pet = MakePet(PetRarity::Legendary, A, 3);
    // Kept because the record's key and the pets' list are looked up by id after the pet has gone.
    const int id = pet->Id();
    MakePet(PetRarity::Common);
    Wallet().SetCurrentPet(pet);
    OpenPets();
    Tap(Tab() + "Actions/Disenchant");
    Run(0.5);
    EXPECT_THAT(VisibleTexts("DisenchantPetWindow"), Contains("[FireEssence]300"));
    // With both pets on disk first, remains can show either two pets or the payout, but no
    // half-made setup.
    Preferences::Flush();
    KeepRemainsOfEachCommit();
    Tap("DisenchantPetWindow/Apply");
    Run(0.5);
    EXPECT_EQ(Wallet().GetCurrency(PetsCoin), 10);
    EXPECT_EQ(Wallet().GetCurrency(FireEssence), 300);
    EXPECT_EQ(Wallet().CurrentPet(), nullptr);
    EXPECT_FALSE(Preferences::HasKey("reallyPetsSaveData" + std::to_string(id)));
    // A holder that kept the pet cannot bring its record back.
    pet->Stats()[1]->SetLevel(5);
    Run(0.1);
    EXPECT_FALSE(Preferences::HasKey("reallyPetsSaveData" + std::to_string(id)));
    // The list shows the one pet left, in the first card.
    const auto cards = Object(Tab() + "List/Items")->Children();
    EXPECT_TRUE(cards.at(0)->Require<Button>()->IsInteractable());
    // Three slots make three cards, so the second one now stands for an empty slot and takes no
    // tap.
    EXPECT_FALSE(cards.at(1)->Require<Button>()->IsInteractable());
    ASSERT_GE(remains.size(), 1u);

    // A kill after any commit keeps the pet, or its payout, never both.
    RelaunchFromRemains([id] {
        // The missing pet marks the payout as made; coins and essence must then both be there in
        // full.
        const bool paid = !Wallet().PetsItemList().contains(id);
        EXPECT_EQ(Wallet().PetsItemList().size(), paid ? 1U : 2U);
        EXPECT_EQ(Wallet().GetCurrency(PetsCoin), paid ? 10 : 0);
        EXPECT_EQ(Wallet().GetCurrency(FireEssence), paid ? 300 : 0);
    });
}

TEST_F(PetsTest, ASlotCostsPetsCoinsAndAddsACardBeforeTheBuyButton) {
    OpenPets();
    Tap(Tab() + "List/Items/BuySlot");
    Run(0.5);
    EXPECT_TRUE(Get<AWindow>("ShopNotEnoughWindow")->IsVisible());
    EXPECT_EQ(Wallet().PetsSlotsCount(), 3);
    Get<AWindow>("ShopNotEnoughWindow")->Close();
    Run(0.5);

    // The fourth slot costs 5, which leaves 10, and the one after it costs 10: hence 10/10 on the
    // button.
    Wallet().AddCurrency(PetsCoin, 15);
    Preferences::Flush();
    KeepRemainsOfEachCommit();
    Tap(Tab() + "List/Items/BuySlot");
    EXPECT_EQ(Wallet().PetsSlotsCount(), 4);
    EXPECT_EQ(Wallet().GetCurrency(PetsCoin), 10);
    EXPECT_EQ(Get<Label>(Tab() + "List/Items/BuySlot/Text")->Text(), R"(<sprite="PetsCoin" index=0>10/10)");
    const auto cards = Object(Tab() + "List/Items")->Children();
    EXPECT_EQ(cards.size(), 5U);
    EXPECT_EQ(cards.back()->Name(), "BuySlot");
    Run(0.5);
    ASSERT_GE(remains.size(), 1u);

    // A kill after any commit keeps the slot with its price paid, or neither.
    int bought = 0;
    RelaunchFromRemains([&] {
        const bool isBought = Wallet().PetsSlotsCount() == 4;
        bought += isBought;
        EXPECT_EQ(Wallet().PetsSlotsCount(), isBought ? 4 : 3);
        EXPECT_EQ(Wallet().GetCurrency(PetsCoin), isBought ? 10 : 15);
    });
    // Guards against remains that all date from before the purchase, which would satisfy the
    // checks above without testing it.
    EXPECT_GE(bought, 1);
    EXPECT_EQ(Wallet().PetsSlotsCount(), 4);
}

TEST_F(PetsTest, ADamagedSlotCountStartsWithinTheSlotsAPlayerCanHave) {
    // The tab makes a card for each slot, so a huge count would stall the start.
    for (const auto& [saved, kept] : {std::pair{"2000000000", 60}, {"-4", 3}}) {
        // Saves still waiting go out first, so they cannot overwrite the damaged value.
        Run(0.6);
        Preferences::SetString("inventorypetsslots", saved);
        Preferences::Flush();
        KillAndLaunch();
        Boot();
        EXPECT_EQ(Wallet().PetsSlotsCount(), kept);
        OpenPets();
        // The cards and the buy button, which is gone once the slots are at their most.
        EXPECT_EQ(Object(Tab() + "List/Items")->Children().size(), kept + 1U);
        // At 60 slots the button is hidden but still a child, so the count above is 61 and not 60.
        EXPECT_EQ(IsVisible(Tab() + "List/Items/BuySlot"), kept < 60);
        Get<AWindow>("PetsWindow")->Close();
    }
}

} // namespace

namespace {

/// Without a pet a stat's row has only its name to show, which stands in the middle of the row, not at its top.
TEST_F(PetsTest, WithoutAPetEachStatsNameStandsInTheMiddleOfItsRow) {
    Preferences::SetInt("Prestige", 2);
    Relaunch();
    Run(1);
    OpenPets();
    for (const char* stat : {"Stat1", "Stat2", "Stat3", "Stat4"}) {
        const std::string row = Tab() + "Stats/" + stat;
        ASSERT_TRUE(IsVisible(row + "/About/Name/Text"));
        EXPECT_NEAR(Rect::Of(*Object(row + "/About/Name")).ScreenBounds().Center().y,
                    Rect::Of(*Object(row)).ScreenBounds().Center().y, 4)
            << stat;
    }
}

TEST_F(PetsTest, DisenchantingTheOnlyPetLeavesNoBadgeAskingToChooseOne) {
    Preferences::SetInt("Prestige", 2);
    Relaunch();
    Run(1);
    Wallet().SetCurrentPet(MakePet(PetRarity::Rare));
    OpenPets();
    Tap(Tab() + "Actions/Disenchant");
    Run(0.5);
    Tap("DisenchantPetWindow/Apply");
    Run(0.5);
    // With a pet left to choose, a badge could be in its right, so the check means something only
    // on an empty list.
    ASSERT_TRUE(Wallet().PetsItemList().empty());
    // Inactive objects are searched too, so a badge on a tab not now shown cannot slip through.
    for (const char* holder : {"PetsButton", "PetsWindow"})
        for (const Ref<NotificationTag>& tag :
             Object(holder)->GetAllInChildren<NotificationTag>(Search::IncludeInactive))
            EXPECT_EQ(tag->State(), NotificationTag::TagState::Disabled) << tag->Object().Path();
}

} // namespace
