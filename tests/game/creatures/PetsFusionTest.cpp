/*
 * Tests pet fusion as a player meets it: grown pets are put straight into the wallet, two are
 * tapped as parents on the fusion tab of PetsWindow, and PetsBreedingWindow takes the coins and
 * makes the child. The tab opens only after PetsFusionMachineBuilding has its panel completed, so
 * tests that tap it do that first. Cards follow the order in which the pets were created, which
 * decides the left and the right parent. Some tests go on through a kill or a restart, to check
 * what was saved and not only what is in memory.
 */
#include "game/creatures/pets/PetsFusion.h"

#include "engine/base/Random.h"
#include "engine/data/Codec.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/balance/hero/ElementTables.h"
#include "game/core/tools/Formatting.h"
#include "game/creatures/pets/PetCards.h"
#include "game/creatures/pets/PetsWindow.h"
#include "game/economy/inventory/Inventory.h"
#include "game/world/controlpanels/PetsFusionMachineBuilding.h"
#include "support/ElementiesTest.h"
#include "support/Interface.h"

#include <map>

namespace {

using enum KorvCurrencies;
using enum PetRank;
using testing::Contains;

class PetsFusionTest : public ElementiesTest {
protected:
    // The injected draw source may refer to a test's local variables, which are gone by now, so an
    // empty one is put in its place.
    void TearDown() override { Random::Inject({}); }

    /// Grown by its first stat, which climbs a rank from `rank`.
    static std::shared_ptr<Pet> GrownPet(ElementType element, PetRarity rarity, PetRank rank, bool isGrown = true) {
        Pet::StatList stats;
        // The order fixes the indexes the tests use: 0 is Attack, 1 is Health.
        for (const StatType type :
             {StatType::Attack, StatType::Health, StatType::HealthRegeneration, StatType::GoldIncome})
            stats.push_back(std::make_shared<PetStat>(type, rank, 0, true));
        const auto pet =
            Wallet().CreatePet(element, rarity, KorvathBalance::PetPerks.At(element), rank, std::move(stats));
        // The rank change on Health is all that sets a grown pet apart from one made with isGrown
        // false.
        if (isGrown)
            pet->Stats()[1]->SetRank(F);
        return pet;
    }
    void OpenFusion() {
        Get<AWindow>("PetsWindow")->Open();
        Run(0.5);
        Tap("PetsWindow/FusionTab");
        Run(0.5);
    }
    static std::string Page() { return "PetsWindow/Fusion/"; }
    /// The first card in view: one that is chosen as a parent leaves the list.
    static std::string ListCard() { return Page() + "List/Items/PetItemCard"; }
    static std::vector<std::shared_ptr<Pet>> Listed() {
        std::vector<std::shared_ptr<Pet>> pets;
        for (const Ref<SceneObject>& card : Object(Page() + "List/Items")->Children())
            if (card->IsActiveSelf())
                pets.push_back(card->Require<PetItemCard>()->ShownPet());
        return pets;
    }
    // The same path serves twice: the first card leaves the list once chosen, and the next one
    // takes its place. The earlier pet becomes the left parent.
    void ChooseTheFirstTwo() {
        Tap(ListCard());
        Tap(ListCard());
    }
};

TEST_F(PetsFusionTest, OnlyGrownRarePetsAreOfferedAThirdChoiceReplacesTheLeftParentAndNoneGreysTheFuse) {
    PetsFusionMachineBuilding::Instance()->CompletePanel();
    // Five pets in six slots leave one free for the child; without it the fuse button would stay
    // off.
    Wallet().SetPetsSlotsCount(6);
    const auto fire = GrownPet(ElementType::Fire, PetRarity::Rare, A);
    GrownPet(ElementType::Wind, PetRarity::Uncommon, A);
    GrownPet(ElementType::Water, PetRarity::Epic, A, false);
    const auto earth = GrownPet(ElementType::Earth, PetRarity::Epic, B);
    const auto water = GrownPet(ElementType::Water, PetRarity::Legendary, C);
    OpenFusion();
    // Of the five, the Uncommon pet and the one that was never grown are left out.
    EXPECT_EQ(Object(Page() + "List/Items")->Children().size(), 3u);
    // Without two parents the fuse button takes no tap, and looks it.
    EXPECT_EQ(Get<Panel>(Page() + "Fuse")->GetColor(), Palette::Get("grey"));

    ChooseTheFirstTwo();
    EXPECT_TRUE(Get<Button>(Page() + "Fuse")->IsInteractable());
    EXPECT_EQ(Get<Panel>(Page() + "Fuse")->GetColor(), Palette::Get("green"));
    // The list keeps only the pet that is not chosen.
    EXPECT_THAT(Listed(), testing::ElementsAre(water));
    Tap(ListCard());
    EXPECT_EQ(Object(Page() + "Parents/Left")->Require<PetBreedParentCard>()->ChosenPet(), water);
    EXPECT_EQ(Object(Page() + "Parents/Right")->Require<PetBreedParentCard>()->ChosenPet(), earth);
    EXPECT_THAT(Listed(), testing::ElementsAre(fire));
    // The dearer parent sets the price: a Legendary one, 2 × 4 + 2, and 10 more.
    Tap(Page() + "Fuse");
    Run(0.5);
    EXPECT_EQ(PetsBreedingWindow::Instance()->Price(), 20);
    EXPECT_THAT(VisibleTexts("PetsBreedingWindow/Payment"),
                testing::ElementsAre(Tools::FormatNumber(Wallet().GetCurrency(KorvCurrencies::PetsCoin)) + "[PetsCoin]",
                                     "[PetsCoin]20"));

    // With every slot full, nothing fuses.
    PetsBreedingWindow::Instance()->Close();
    Wallet().SetPetsSlotsCount(static_cast<int>(Wallet().PetsItemList().size()));
    OpenFusion();
    ChooseTheFirstTwo();
    EXPECT_FALSE(Get<Button>(Page() + "Fuse")->IsInteractable());
    EXPECT_THAT(VisibleTexts(Page() + "Fuse"), Contains("No free slots"));
}

TEST_F(PetsFusionTest, AFusionPaysMakesTheChildOfDrawnTraitsAtOnceAndSurvivesAKill) {
    PetsFusionMachineBuilding::Instance()->CompletePanel();
    Wallet().SetPetsSlotsCount(5);
    const auto left = GrownPet(ElementType::Fire, PetRarity::Rare, A);
    const auto right = GrownPet(ElementType::Wind, PetRarity::Epic, C);
    // An Epic parent makes the price 2 × 3 + 2 + 10 = 18, which leaves 2 of these 20 coins.
    Wallet().AddCurrency(PetsCoin, 20);
    // The left parent for the rarity and the perk, the right one for everything after.
    std::vector<double> draws{0.1, 0.1, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9};
    OpenFusion();
    ChooseTheFirstTwo();
    Tap(Page() + "Fuse");
    Run(0.5);
    // The bars' turning draws too, after these.
    Random::Inject([&] {
        // 0.5 answers further draws once the list has run out, so the bars cannot read from an
        // empty vector.
        if (draws.empty())
            return 0.5;
        const double next = draws.front();
        draws.erase(draws.begin());
        return next;
    });
    // The parents and the coins must be on disk before remains are kept, or an early one could
    // lack them and match neither outcome.
    Preferences::Flush();
    KeepRemainsOfEachCommit();
    Tap("PetsBreedingWindow/Fuse");
    // The child exists before the bars have turned, and a kill after any commit keeps it with the payment, or neither.
    ASSERT_EQ(Wallet().PetsItemList().size(), 3u);
    Run(3);
    ASSERT_GE(remains.size(), 1u);
    RelaunchFromRemains([] {
        // The pet count tells which side of the payment the kill fell on, and the coins must
        // agree: three pets with 2 coins, or two with 20.
        const bool fused = Wallet().PetsItemList().size() == 3;
        EXPECT_EQ(Wallet().PetsItemList().size(), fused ? 3u : 2u);
        EXPECT_EQ(Wallet().GetCurrency(PetsCoin), fused ? 2 : 20);
        if (!fused)
            return;
        const std::shared_ptr<Pet> child = std::prev(Wallet().PetsItemList().end())->second;
        // Rare and FirePerk come from the left parent by the two 0.1 draws; Wind and rank C come
        // from the right one by the 0.9 draws.
        EXPECT_EQ(child->Rarity(), PetRarity::Rare);
        EXPECT_EQ(child->PerkType(), PetPerk::FirePerk);
        EXPECT_EQ(child->ElementType(), ElementType::Wind);
        EXPECT_EQ(child->Rank(), C);
        EXPECT_EQ(child->Stats()[0]->Rank(), C);
        EXPECT_EQ(child->Stats()[1]->Rank(), F);
        // The child has F on Health from birth and still is not grown, so the state does not
        // follow from the current ranks alone.
        EXPECT_FALSE(child->WasGrown());
        EXPECT_EQ(child->Level(), 0);
    });
}

TEST_F(PetsFusionTest, ClosingMidwayStillShowsTheChildOnceAndAShortWalletFusesNothing) {
    PetsFusionMachineBuilding::Instance()->CompletePanel();
    Wallet().SetPetsSlotsCount(5);
    GrownPet(ElementType::Fire, PetRarity::Rare, A);
    GrownPet(ElementType::Wind, PetRarity::Rare, A);
    // Two Rare parents cost 2 × 2 + 2 + 10 = 16, so 15 falls one coin short.
    Wallet().AddCurrency(PetsCoin, 15);
    OpenFusion();
    ChooseTheFirstTwo();
    Tap(Page() + "Fuse");
    Run(0.5);
    Tap("PetsBreedingWindow/Fuse");
    Run(0.5);
    EXPECT_TRUE(IsVisible("ShopNotEnoughWindow"));
    EXPECT_EQ(Wallet().PetsItemList().size(), 2u);
    Get<AWindow>("ShopNotEnoughWindow")->Close();
    Run(0.5);

    // Now the wallet holds exactly the price. The breeding window kept its parents under the shop
    // window, so none is chosen again.
    Wallet().AddCurrency(PetsCoin, 1);
    Tap("PetsBreedingWindow/Fuse");
    Run(0.2);
    PetsBreedingWindow::Instance()->Close();
    Run(0.5);
    EXPECT_TRUE(IsVisible("RewardWindow"));
    Tap("RewardWindow/Collect");
    Run(1);
    EXPECT_FALSE(IsVisible("RewardWindow"));
    EXPECT_EQ(Wallet().PetsItemList().size(), 3u);
    EXPECT_EQ(Wallet().GetCurrency(PetsCoin), 0);
}

// Read so where the machine's island is away: its own bounds hold all the same.
TEST_F(PetsFusionTest, TheMachinesSavedPanelsAndStateAreHeldToTheirBoundsWhereItIsAway) {
    const std::map<std::string, std::string> damaged = {{"petfusionmachinecompletedpanels", "1000000000"},
                                                        {"BuildingStatepetfusionmachine", "garbage"}};
    for (const auto& [key, text] : damaged)
        Preferences::SetString(key, text);
    // A count far too high is cut to 3, and a state that cannot be read counts as not completed.
    EXPECT_EQ(PetsFusionMachineBuilding::SavedCompletedPanels(), 3);
    EXPECT_FALSE(PetsFusionMachineBuilding::WasCompleted());
    for (const auto& [key, text] : damaged)
        EXPECT_EQ(LogWatch::TakeWarnings("'" + key + "'"), 1) << key;
}

TEST_F(PetsFusionTest, TheFusionPageWaitsForTheMachineAndStaysOpenInTheNextLocation) {
    GrownPet(ElementType::Fire, PetRarity::Rare, A);
    Get<AWindow>("PetsWindow")->Open();
    Run(0.5);
    EXPECT_FALSE(Get<Button>("PetsWindow/FusionTab")->IsInteractable());
    Get<AWindow>("PetsWindow")->Close();

    // The second location's machine, on an island that may be away, is the same one and was completed before.
    PetsFusionMachineBuilding::Instance()->CompletePanel();
    Preferences::SetInt("Prestige", 2);
    // Gives the completion and the prestige time to reach the disk, as the crash drops what is
    // still unwritten.
    Run(0.6);
    CrashAndRestart();
    Get<AWindow>("PetsWindow")->Open();
    Run(0.5);
    EXPECT_TRUE(Get<Button>("PetsWindow/FusionTab")->IsInteractable());
}

} // namespace
