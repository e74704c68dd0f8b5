/*
 * Checks what the two wallets keep over a relaunch and over a prestige. FillInventory and FillBag
 * put entries in, BagState and InventoryState flatten a wallet into a map of strings, and the
 * tests compare such snapshots, together with the hero's attack value, from before and after. As
 * whole maps are compared, a lost or added key fails just as a changed value does.
 */
#include "game/balance/hero/ElementTables.h"
#include "game/core/DataManager.h"
#include "game/core/locations/LocationsHandler.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/inventory/Inventory.h"
#include "game/hero/stats/HeroStats.h"
#include "game/progression/research/ResearchesConfig.h"
#include "support/GameTest.h"

namespace {

/// Both wallets in the real game, with something of every kind in them.
class WalletSavesTest : public GameTest {
protected:
    using State = std::map<std::string, std::string>;

    static void FillInventory() {
        const Ref<Inventory> inventory = Inventory::Instance();
        // The amount is the enum value plus a half, so the currency with value 3 gets 3.5. Swapped
        // currencies or a dropped fraction would show.
        for (const KorvCurrencies currency : EnumValues<KorvCurrencies>())
            inventory->AddCurrency(currency, static_cast<int>(currency) + 0.5);
        inventory->CreateElementy(ElementType::Ice, PolyhedronTier::D, Gender::Eternal)->SetLevel(4);
        inventory->CreateItem(KorvathItemType::Ring, ElementType::Wind, ItemRarity::Epic, 3);
        inventory->SetPetsSlotsCount(4);
        inventory->SetCurrentPet(
            inventory->CreatePet(ElementType::Fire, PetRarity::Epic, PetPerk::FirePerk, PetRank::B,
                                 {std::make_shared<PetStat>(StatType::Attack, PetRank::C, 0, true)}));
        // The pet is already the current one when this level changes, so the save has to catch a
        // change made after he was put in place.
        inventory->CurrentPet()->Stats()[0]->SetLevel(3);
    }

    static void FillBag() {
        const Ref<Bag> bag = Bag::Instance();
        bag->AddEverything();
        bag->AddItems();
        // AddItems has to come first, since item 0 is upgraded here and then equipped.
        bag->GetItem(0)->TryUpgrade();
        bag->GetItemSlot(ItemType::Weapon)->SetEquippedItem(bag->GetItem(0));
    }

    // Names and ids share one map, in which a repeated key would overwrite the earlier entry,
    // hence the prefix for items.
    static State BagState() {
        State state;
        for (const Currency currency : EnumValues<Currency>())
            state[EnumName(currency)] = fmt::to_string(Bag::Instance()->GetCurrency(currency));
        for (const auto& item : Bag::Instance()->GetAllItems())
            state[fmt::format("item {}", item->Id())] = item->ToRecord();
        for (const auto& slot : Bag::Instance()->GetAllItemSlots())
            state[EnumName(slot->Type())] = slot->ToRecord();
        return state;
    }

    // Uses the current pet without a check, so FillInventory must have run. Currencies get a key
    // only when unlocked, which makes the unlocking part of the state.
    static State InventoryState() {
        const Ref<Inventory> inventory = Inventory::Instance();
        State state;
        for (const KorvCurrencies currency : inventory->UnlockedCurrencies())
            state[EnumName(currency)] = fmt::to_string(inventory->GetCurrency(currency));
        for (const ElementType element : inventory->UnlockedElements())
            state[EnumName(element)] = "unlocked";
        for (const auto& [id, one] : inventory->ElementieItemList())
            state[fmt::format("elementie {}", id)] =
                fmt::format("{} {} {}", one->Description(), one->gender, one->DPS());
        for (const auto& [id, item] : inventory->EquipmentItemList())
            state[fmt::format("item {}", id)] =
                fmt::format("{} {} {}", item->Description(), item->rarity, item->Level());
        state["pet"] = inventory->CurrentPet()->ToRecord();
        state["pet slots"] = fmt::to_string(inventory->PetsSlotsCount());
        state["total"] = fmt::to_string(inventory->TotalGen1EarnedAmount());
        return state;
    }

    static double Attack() { return HeroStats::OnFoot()[StatType::Attack].GetValueByCurrentLevel(); }
};

TEST_F(WalletSavesTest, BothComeBackIdenticalAfterARelaunch) {
    FillInventory();
    FillBag();
    const auto before = std::tuple(BagState(), InventoryState(), Attack());
    Relaunch();
    Step();
    EXPECT_EQ(std::tuple(BagState(), InventoryState(), Attack()), before);
}

TEST_F(WalletSavesTest, EveryPrestigeLeavesExactlyThePersistentPart) {
    FillInventory();
    DataManager::Instance()->researchesConfig->researches.At("me_flat_attack")->LevelUpInstantly();
    State kept = InventoryState();
    kept["total"] = "0";
    // The other currencies fall to zero but keep their keys, as they stay unlocked.
    for (const KorvCurrencies currency : EnumValues<KorvCurrencies>())
        if (!KorvathBalance::persistentCurrencies.contains(currency))
            kept[EnumName(currency)] = "0";
    // Recorded before FillBag runs, so the expected bag is the unfilled one, while Attack is read
    // after the research.
    const auto expected = std::tuple(BagState(), kept, Attack());

    // The bag is filled anew in each round, so there is something to lose both times, and the
    // second round shows that the persistent part does not wear down.
    for (int prestige = 0; prestige < 2; ++prestige) {
        FillBag();
        LocationsHandler::Instance()->LoadNext();
        AwaitLocation();
        Step();
        EXPECT_EQ(std::tuple(BagState(), InventoryState(), Attack()), expected);
    }
    // The outcome must also hold in the save and not just in memory.
    Relaunch();
    EXPECT_EQ(std::tuple(BagState(), InventoryState(), Attack()), expected);
}

} // namespace
