/*
 * Checks the inventory with its currencies, elementies, items and pets, together with what reads
 * from it: the hero's stats, the holder of worn items and the calculator. Most of it follows one
 * path: things are made through the inventory or written as raw text into the preferences,
 * Relaunch reads them back, and both the loaded objects and the stored text are compared. The
 * expected strings therefore pin the stored form, and a change to a field, its order or an enum's
 * numbers shows up here. Ids are part of that form, since a record's key ends in the id of its
 * thing.
 */
#include "game/economy/inventory/Inventory.h"

#include "engine/platform/Preferences.h"
#include "game/balance/estimates/DPSCalculator.h"
#include "game/core/saves/SavesManager.h"
#include "game/economy/inventory/ItemsHolder.h"
#include "game/hero/stats/HeroStats.h"
#include "support/CoreTest.h"

#include <cmath>
#include <set>

namespace {

using enum KorvCurrencies;
using testing::ElementsAre;
using testing::Key;

class InventoryTest : public CoreTest {
protected:
    static Ref<Inventory> Wallet() { return Inventory::Instance(); }
    static double Hero(StatType type) { return HeroStats::OnFoot()[type].GetValueByCurrentLevel(); }

    // The defaults are written as the fields 2, 4 and 1 of a stored record, which the expected
    // strings below rely on.
    static std::shared_ptr<ElementieItem> Elementie(ElementType element = ElementType::Water) {
        return Wallet()->CreateElementy(element, PolyhedronTier::C, Gender::Female);
    }
    // The order of the stats matters to the tests: index 0 is the available Attack at rank A,
    // index 1 the unavailable Health at rank E.
    static std::shared_ptr<Pet> NewPet(PetPerk perk = PetPerk::WindPerk) {
        return Wallet()->CreatePet(ElementType::Earth, PetRarity::Rare, perk, PetRank::A,
                                   {std::make_shared<PetStat>(StatType::Attack, PetRank::A, 0, true),
                                    std::make_shared<PetStat>(StatType::Health, PetRank::E, 0, false)});
    }

    // Several events may write to the same list under their own names, so a test can compare the
    // order between events and not just how often one was raised.
    void Listen(auto& event, std::string name) {
        event.Subscribe(Lifetime::OfRun(), [this, name] { heard.push_back(name); });
    }

    std::vector<std::string> heard;
};

TEST_F(InventoryTest, AddingUnlocksOnceAndOnlyGainsOfGoldCountAsEarned) {
    Listen(Wallet()->CurrencyUnlocked, "unlocked");
    Listen(Wallet()->WalletChanged, "changed");
    // Adding nothing still unlocks the currency and reports a change. The second call finds it
    // unlocked, so just the change is heard again.
    Wallet()->AddCurrency(Gem, 0);
    Wallet()->AddCurrency(Gem, 1);
    EXPECT_THAT(heard, ElementsAre("unlocked", "changed", "changed"));
    EXPECT_EQ(Preferences::GetString("unlockedCurrencies0"), "Gem");

    double earned = 0;
    // Of the three additions below, the gain of 5 counts. The loss of 2 does not lower the sum,
    // and another currency does not enter it.
    Inventory::GoldEarned->Subscribe(Lifetime::OfRun(), [&](double amount) { earned += amount; });
    Wallet()->AddCurrency(Gold, 5);
    Wallet()->AddCurrency(Gold, -2);
    Wallet()->AddCurrency(UniversalGen2, 7);
    EXPECT_EQ(earned, 5);
    EXPECT_EQ(Preferences::GetString("GenCoinsAmount2Total"), "7");

    // The wallet holds 5 - 2 = 3 gold and 1 Gem, which is exactly this price, so it can be paid
    // once.
    const KorvathPrice price{{{.value = 3}, {.isGold = false, .currency = Gem, .value = 1}}};
    EXPECT_TRUE(Wallet()->CanWaste(price));
    Wallet()->WastePrice(price);
    EXPECT_FALSE(Wallet()->CanWaste(price));
    // Paying does not ask whether the price can be met: a second payment takes the gold from 0 to
    // -3. A caller that must stay above zero has to ask CanWaste first.
    Wallet()->WastePrice(price);
    EXPECT_EQ(Preferences::GetString("inventorycurrencies41"), "-3");
}

TEST_F(InventoryTest, TheCollectionKeepsItsStoredFormAndIdsAreNotReused) {
    Listen(Wallet()->ElementUnlocked, "unlocked");
    Listen(Wallet()->WalletChanged, "changed");
    Listen(Wallet()->ElementieAdded, "added");
    Elementie()->SetLevel(7);
    const auto removed = Elementie();
    // The first elementie also unlocks its element, and that is heard before the change and the
    // addition. The second is of the same element and unlocks nothing.
    EXPECT_THAT(heard, ElementsAre("unlocked", "changed", "added", "changed", "added"));
    Wallet()->RemoveElementy(removed);
    // The collection must know the elementie that it is told to remove; a second removal throws.
    EXPECT_THROW(Wallet()->RemoveElementy(removed), std::out_of_range);
    // Neither a removed elementie nor a preview may write a record.
    removed->SetLevel(2);
    ElementieItem().SetLevel(3);
    Wallet()->CreateItem(KorvathItemType::Glove, ElementType::Lightning, ItemRarity::Epic, 1)->SetLevel(12);
    NewPet()->Stats()[0]->SetLevel(1);

    Relaunch();
    Elementie();
    // Ids 0 and 1 were given out before the relaunch. The new elementie gets 2 although 1 is free
    // again, so an id kept elsewhere cannot come to mean another thing.
    EXPECT_THAT(Wallet()->ElementieItemList(), ElementsAre(Key(0), Key(2)));
    EXPECT_EQ(Wallet()->ElementieItemList().at(0)->elementCounterTo, ElementType::Fire);
    EXPECT_EQ(Wallet()->ElementieItemList().at(0)->elementCounteredBy, ElementType::Earth);
    // The last field is the level, 7 here and 12 for the item below. In the pet's record the
    // experience of 1 comes from the one level that its first stat gained.
    EXPECT_EQ(Preferences::GetString("petsSaveData0"), "2;4;1;7");
    EXPECT_EQ(Preferences::GetString("itemsSaveData0"), "0;3;2;12");
    EXPECT_EQ(Preferences::GetString("reallyPetsSaveData0"),
              R"({"id":0,"elementType":3,"rarity":2,"perkType":4,"rank":0,"level":0,"experience":1,"wasGrown":false,)"
              R"("stats":[{"type":1,"rank":0,"level":1,"isAvailable":true},)"
              R"({"type":0,"rank":4,"level":0,"isAvailable":false}]})");
}

TEST_F(InventoryTest, DamagedRecordsAreSkippedAndALaggingCounterIsRaised) {
    // The first elementie lacks fields, the item has a number beyond its enum, the first pet is
    // empty and the element has an unknown name. The other records can still be read. No id
    // counters are stored, so they have to be derived from the keys.
    const OrderedMap<std::string, std::string> stored = {
        {"petsSaveData0", "2;4"},
        {"petsSaveData1", "x;4;1;7"},
        {"itemsSaveData0", "1;3;99;1"},
        {"reallyPetsSaveData0", "{}"},
        {"reallyPetsSaveData1", R"({"id":1,"wasEvolved":true,"stats":[]})"},
        {"unlockedElements0", "Cheese"},
        {"inventorycurrentpet", "0"}};
    for (const auto& [key, text] : stored)
        Preferences::SetString(key, text);
    Relaunch();

    // The unreadable first field counts as 0, which is tier A.
    EXPECT_EQ(Wallet()->ElementieItemList().at(1)->tier, PolyhedronTier::A);
    // The record says wasEvolved, and that is read as having grown.
    EXPECT_TRUE(Wallet()->PetsItemList().at(1)->WasGrown());
    // The stored id 0 belongs to the damaged pet, so no pet is current.
    EXPECT_FALSE(Wallet()->CurrentPet());
    Elementie();
    NewPet();
    Wallet()->CreateItem(KorvathItemType::Ring, ElementType::Fire, ItemRarity::Common, 1);
    // New ids start after the highest stored key, even if that record was damaged: 2 for
    // elementies and pets, and 1 for items, whose sole record 0 was dropped.
    EXPECT_THAT(Wallet()->ElementieItemList(), ElementsAre(Key(1), Key(2)));
    EXPECT_THAT(Wallet()->PetsItemList(), ElementsAre(Key(1), Key(2)));
    EXPECT_THAT(Wallet()->EquipmentItemList(), ElementsAre(Key(1)));
    EXPECT_EQ(Preferences::GetString("unlockedElements1"), "Water");
    // A damaged record leaves its own key empty, and its text is kept under the key with
    // ".damaged-1" added, so nothing of the player's is lost. Sound records must stay as they
    // were, letter by letter.
    const std::set<std::string> damaged = {"petsSaveData0", "itemsSaveData0", "reallyPetsSaveData0",
                                           "unlockedElements0"};
    for (const auto& [key, text] : stored) {
        if (key == "petsSaveData1")
            continue;
        EXPECT_EQ(Preferences::GetString(key), damaged.contains(key) ? "" : text) << key;
        if (damaged.contains(key))
            EXPECT_EQ(Preferences::GetString(key + ".damaged-1"), text) << key;
    }
    // A field that is no number is kept as the 0 that it reads as.
    EXPECT_EQ(Preferences::GetString("petsSaveData1"), "0;4;1;7");
}

TEST_F(InventoryTest, ARecordThatReadsWithANumberOutOfItsRangeKeepsItsThingWithTheNearestSoundNumber) {
    const std::string pet =
        R"({"id":0,"elementType":3,"rarity":2,"perkType":4,"rank":0,"level":2000000000,"experience":-5,)"
        R"("wasEvolved":true,"stats":[{"type":1,"rank":0,"level":2147483647,"isAvailable":true}]})";
    // Each key has the text as stored and the text expected after loading. Levels are held to 1000
    // for elementies, 30 for items and 1,000,000 for pets and their stats. Elementie and item
    // levels that are negative, empty or no number become 1, and a negative experience becomes 0.
    const OrderedMap<std::string, std::pair<std::string, std::string>> stored = {
        {"petsSaveData0", {"2;4;1;2000000000", "2;4;1;1000"}},
        {"petsSaveData1", {"2;4;1;-5", "2;4;1;1"}},
        {"petsSaveData2", {"2;4;1;many", "2;4;1;1"}},
        {"itemsSaveData0", {"0;3;2;999", "0;3;2;30"}},
        {"itemsSaveData1", {"0;3;2;", "0;3;2;1"}},
        {"reallyPetsSaveData0",
         {pet, R"({"id":0,"elementType":3,"rarity":2,"perkType":4,"rank":0,"level":1000000,"experience":0,)"
               R"("wasEvolved":true,"stats":[{"type":1,"rank":0,"level":1000000,"isAvailable":true}],)"
               R"("wasGrown":false})"}}};
    for (const auto& [key, texts] : stored)
        Preferences::SetString(key, texts.first);
    // The first start mends the records and warns once for each. The second finds them mended, so
    // it must be silent and change nothing. This shows that the corrected text was really written
    // back.
    for (const int start : {1, 2}) {
        Relaunch();
        for (const auto& [key, texts] : stored) {
            EXPECT_EQ(LogWatch::TakeWarnings("'" + key + "'"), start == 1 ? 1 : 0) << key << " in start " << start;
            EXPECT_EQ(Preferences::GetString(key), texts.second) << key;
            // A record that was fitted counts as kept, so no copy of it is set aside.
            EXPECT_FALSE(Preferences::HasKey(key + ".damaged-1")) << key;
        }
    }
    EXPECT_THAT(Wallet()->ElementieItemList(), ElementsAre(Key(0), Key(1), Key(2)));
    EXPECT_EQ(Wallet()->ElementieItemList().at(0)->Level(), 1000);
    EXPECT_EQ(Wallet()->EquipmentItemList().at(0)->Level(), 30);
    const Pet& kept = *Wallet()->PetsItemList().at(0);
    EXPECT_EQ(kept.Level(), 1'000'000);
    EXPECT_EQ(kept.Stats()[0]->Level(), 1'000'000);
    // The rewritten record has wasGrown as false, yet wasEvolved is still true in it, and that is
    // enough for the pet to count as grown.
    EXPECT_TRUE(kept.WasGrown());
}

TEST_F(InventoryTest, AnElementieKeepsEveryTierThePlayMakesAndOneBeyondThemComesBackAtTheNearest) {
    // Tiers run past the letters: 25 is Z, and 69 is the highest that is kept. A tier of 2000000
    // comes back as 69 and one of -3 as 0, while that last record's level falls from 2000 to 1000.
    const OrderedMap<std::string, std::pair<std::string, std::string>> records{
        {"petsSaveData0", {"25;4;1;7", "25;4;1;7"}},      {"petsSaveData1", {"51;4;1;7", "51;4;1;7"}},
        {"petsSaveData2", {"69;4;1;7", "69;4;1;7"}},      {"petsSaveData3", {"2000000;4;1;7", "69;4;1;7"}},
        {"petsSaveData4", {"-3;4;1;2000", "0;4;1;1000"}},
    };
    for (const auto& [key, texts] : records)
        Preferences::SetString(key, texts.first);
    for (const int start : {1, 2}) {
        Relaunch();
        for (const auto& [key, texts] : records) {
            // A warning is due just where the text had to change, and just in the first start.
            const bool fitted = texts.first != texts.second;
            EXPECT_EQ(LogWatch::TakeWarnings("'" + key + "'"), start == 1 && fitted ? 1 : 0)
                << key << " start " << start;
            EXPECT_EQ(Preferences::GetString(key), texts.second) << key;
        }
        LogWatch::TakeWarnings();
    }
    // The lookups below need all the records, so the test stops here if one was dropped.
    ASSERT_EQ(Wallet()->ElementieItemList().size(), records.size());
    EXPECT_EQ(Wallet()->ElementieItemList().at(0)->tier, PolyhedronTier::Z);
    // Even at the highest tier the damage has to remain a finite number.
    EXPECT_TRUE(std::isfinite(Wallet()->ElementieItemList().at(3)->DPS()));
}

TEST_F(InventoryTest, OnlyTheCurrentPetStrengthensTheHero) {
    const auto fire = NewPet(PetPerk::FirePerk), water = NewPet(PetPerk::WaterPerk);
    const double regeneration = Hero(StatType::HealthRegeneration);
    Wallet()->SetCurrentPet(water);
    EXPECT_EQ(Hero(StatType::HealthRegeneration), regeneration + 6);
    Wallet()->SetCurrentPet(fire);
    // Setting the same pet again must not add its bonuses a second time.
    Wallet()->SetCurrentPet(fire);
    fire->Stats()[0]->SetLevel(10);
    EXPECT_EQ(Hero(StatType::HealthRegeneration), regeneration);
    // The bare hero's attack is 10, as the end of the test shows. The pet brings 50 and a factor
    // of 1.1, so 66 is expected.
    EXPECT_DOUBLE_EQ(Hero(StatType::Attack), (10 + 50) * 1.1);

    Relaunch();
    EXPECT_DOUBLE_EQ(Hero(StatType::Attack), (10 + 50) * 1.1);
    EXPECT_DOUBLE_EQ(Hero(StatType::BonusPowerCoef), 1.01);
    // Removing the current pet also takes its bonuses back and stores -1 as the id for no pet.
    Wallet()->RemovePet(Wallet()->CurrentPet());
    EXPECT_EQ(Hero(StatType::Attack), 10);
    EXPECT_EQ(Hero(StatType::BonusPowerCoef), 1);
    EXPECT_EQ(Preferences::GetInt("inventorycurrentpet"), -1);
}

TEST_F(InventoryTest, StatLevelsAndGrowthLevelThePet) {
    const auto pet = NewPet();
    Wallet()->SetCurrentPet(pet);
    const auto attack = pet->Stats()[0];
    EXPECT_EQ(pet->MostDevelopedStat(), attack);
    // The stat rises one level at a time, and the pet gains from it: twenty stat levels bring the
    // pet to level 2.
    while (attack->Level() < 20)
        attack->SetLevel(attack->Level() + 1);
    EXPECT_EQ(pet->Level(), 2);
    EXPECT_DOUBLE_EQ(Hero(StatType::BonusPowerCoef), 1.07);

    // A higher rank adds two levels to the stat, from 20 to 22. The pet stays at level 2, and the
    // two levels left over show as its experience.
    attack->SetRank(PetRank::B);
    EXPECT_EQ(attack->Level(), 22);
    EXPECT_EQ(pet->Experience(), 2);
    EXPECT_EQ(pet->StarsCount(), 0);
    // One stat at a higher rank earned no star. The star comes when the second has gone up too,
    // from E to F.
    pet->Stats()[1]->SetRank(PetRank::F);
    EXPECT_EQ(pet->StarsCount(), 1);

    Relaunch();
    EXPECT_TRUE(Wallet()->CurrentPet()->WasGrown());
    // Growth survives the relaunch and adds 0.1 to the coefficient, from 1.07 to 1.17.
    EXPECT_DOUBLE_EQ(Hero(StatType::BonusPowerCoef), 1.17);
}

TEST_F(InventoryTest, UniversalCoinsMakeUpWhatAnItemsOwnCoinLacks) {
    const auto ring = Wallet()->CreateItem(KorvathItemType::Ring, ElementType::Water, ItemRarity::Rare, 1);
    const double price = ring->GetPriceByNextLevel();
    // One coin short of the price, so a single universal coin decides. IsCanBeBoughtForMain looks
    // at the ring's own coin alone and stays false.
    Wallet()->SetCurrency(WaterCoin, price - 1);
    EXPECT_FALSE(ring->IsCanBeBought());
    Wallet()->SetCurrency(UniversalGen1, 1);
    EXPECT_TRUE(ring->IsCanBeBought());
    EXPECT_FALSE(ring->IsCanBeBoughtForMain());

    // The price table ends at the cap.
    while (!ring->IsMaxLevel())
        ring->SetLevel(ring->Level() + 1);
    // Asking for the next price at the highest level must still give a price.
    EXPECT_GT(ring->GetPriceByNextLevel(), price);
}

TEST_F(InventoryTest, TheHolderShowsWhatIsWornUntilItLeavesTheInventory) {
    // Each load builds the scene anew, so the holder has to be fetched again and one from an
    // earlier load must not be used.
    const auto load = [this] {
        LoadScene("- {name: Hero, ItemsHolder: {itemsObjects: {Ring: [Band]}}, children: [{name: Band}]}");
        Step();
        return Get<ItemsHolder>("Hero");
    };
    const auto ring = Wallet()->CreateItem(KorvathItemType::Ring, ElementType::Water, ItemRarity::Rare, 1);
    Ref<ItemsHolder> holder = load();
    Listen(*ItemsHolder::ElementTypeEquipped, "element");
    Listen(holder->Equipped, "equipped");
    // The slot is still locked, so this call changes nothing and raises no event. The events
    // expected below come from the call after Unlock.
    holder->SetItem(ring);
    EXPECT_FALSE(Object("Band")->IsActive());
    holder->Unlock(KorvathItemType::Ring);
    holder->SetItem(ring);
    EXPECT_THAT(heard, ElementsAre("element", "equipped"));

    // What is worn has to outlast both the deletion of unpersistent saves and the relaunch.
    SavesManager::Instance()->DeleteAllUnpersistent();
    Relaunch();
    holder = load();
    EXPECT_TRUE(Object("Band")->IsActive());
    EXPECT_FALSE(holder->ActiveItem<GloveItem>());
    EXPECT_TRUE(holder->ActiveItem<RingItem>());

    Wallet()->ClearItems();
    Relaunch();
    EXPECT_FALSE(load()->IsActiveItem(KorvathItemType::Ring));
    EXPECT_FALSE(Object("Band")->IsActive());
    // The id of the lost ring stays stored. Reading with a default of -1 tells the kept 0 from a
    // missing key.
    EXPECT_EQ(Preferences::GetInt("itemsholderactiveitemid1", -1), 0);
}

TEST_F(InventoryTest, TheCalculatorReadsTheHeroAndTheCollection) {
    const Ref<DPSCalculator> calculator = DPSCalculator::Instance();
    Step(); // Research brings the first 5 % of crit chance.
    EXPECT_DOUBLE_EQ(calculator->GetNMinutGPS(2), 10.5 * 1.5 * 2);

    Wallet()->CreateItem(KorvathItemType::Ring, ElementType::Fire, ItemRarity::Epic, 1);
    // A ring alone must not be offered as a glove, so there is no result until a glove is made.
    EXPECT_FALSE(calculator->GetGloveWithBestAttackBonus());
    const auto glove = Wallet()->CreateItem(KorvathItemType::Glove, ElementType::Fire, ItemRarity::Common, 1);
    EXPECT_EQ(calculator->GetGloveWithBestAttackBonus(), glove);

    Elementie();
    const auto stronger = Elementie();
    stronger->SetLevel(2);
    EXPECT_THAT(calculator->GetNStrongestElementieList(1), ElementsAre(stronger));
}

} // namespace
