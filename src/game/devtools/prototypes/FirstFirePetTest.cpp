/*
 * Gives the hero one test pet at a time and turns its power, upgraded stats and element perk into
 * modifiers on the hero's stats. Modifiers are kept by stat and source, so the pet's own bonuses
 * and its perk can be replaced or removed apart. PutIn and ChangePet both lead to FirstPetInit and
 * then SetPetElement; the order matters, because the first clears all modifiers and the second
 * adds the perk. A candidate pet waits in potentionalPet, without effect on the hero, until
 * ChangePet refunds the old pet and puts the candidate in.
 */
#include "game/devtools/prototypes/FirstFirePetTest.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Strings.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Register.h"
#include "engine/scene/Scene.h"
#include "game/balance/hero/ElementTables.h"
#include "game/balance/hero/PetBalance.h"
#include "game/economy/inventory/Inventory.h"
#include "game/hero/controllers/Player.h"
#include "game/hero/goblins/GoblinHandler.h"
#include "game/hero/stats/AStats.h"
#include "game/types/StatModifier.h"
#include "game/world/mines/MineBuilding.h"

#include <algorithm>

REGISTER_COMPONENT(FirstFirePetTest) {
    fields.Action("PutInFire", [](FirstFirePetTest& test) { test.PutIn(ElementType::Fire, PetRarity::Common); });
}

void TestPetStat::Upgrade() const {
    // A line works through the FirstFirePetTest that PowerLine stored in it, so it is of use only
    // while that component lives.
    cringe->UpgradePetStat(statType);
}

void FirstFirePetTest::OnCreate() {
    petExist = SavedBool("TestPetExist", false).Persistent();
}

void FirstFirePetTest::SetHeroModifier(StatType stat, ModifierType type, double value, const std::string& source) {
    Stat& heroStat = Player::Instance()->Stats()[stat];
    // The reference points into the map, where a new pair of stat and source starts out empty.
    // Assigning to it below therefore records the modifier for later removal.
    std::shared_ptr<StatModifier>& modifier = heroModifiers[{stat, source}];
    // The old modifier leaves the hero first, so a repeated call replaces it: going from 5 to 6
    // leaves 6, not 11. The player must exist when this runs.
    if (modifier)
        heroStat.RemoveModifier(modifier);
    modifier = std::make_shared<StatModifier>(stat, type, static_cast<float>(value), source);
    heroStat.AddModifier(modifier);
}

void FirstFirePetTest::RemoveHeroModifiers(const std::function<bool(StatType, const std::string&)>& isRemoved) {
    const Ref<Player> player = Player::Instance();
    // The predicate does two jobs: it picks the entries and takes their modifiers off the hero.
    // Without a player the entries are still dropped, so none are left over for a hero that is
    // gone.
    std::erase_if(heroModifiers, [&](const auto& entry) {
        const auto& [stat, source] = entry.first;
        if (!isRemoved(stat, source))
            return false;
        if (player)
            player->Stats()[stat].RemoveModifier(entry.second);
        return true;
    });
}

void FirstFirePetTest::ClearAllStatsMods() {
    RemoveHeroModifiers([](StatType, const std::string&) { return true; });
}

void FirstFirePetTest::ClearPetPerkModifiers() {
    RemoveHeroModifiers([](StatType, const std::string& source) { return source == perkSource; });
}

// Matching the source as well keeps a perk on the same stat: clearing the pet's Attack bonus
// leaves Fire's Attack perk in place.
void FirstFirePetTest::ClearModifierFromPetByStatType(StatType statType) {
    RemoveHeroModifiers(
        [statType](StatType stat, const std::string& source) { return stat == statType && source == petSource; });
}

TestPetStat FirstFirePetTest::PowerLine(const PetTest& pet) {
    const PetCharacteristics& characteristics = pet.petCharacteristics;
    const PowerCharacteristic& power = characteristics.powerCharacteristic;
    const int level = characteristics.GetPowerCharacteristicLevel();
    // For power, the cost is the experience still missing, not a currency: with 100 needed and 30
    // gathered, it is 70.
    return {StatType::BonusPowerCoef,
            KorvathBalance::GetPetPowerBonusPercent(level),
            level,
            static_cast<double>(power.GetExperienceNeededByRank() - power.experience),
            this,
            power.rank};
}

void FirstFirePetTest::PutIn(ElementType element, PetRarity petRarity) {
    Inventory& wallet = *Inventory::Instance();
    // The length of the list serves as the id, so with three pets listed the new one gets 3. It is
    // read before CreatePet is called.
    const int id = static_cast<int>(wallet.PetsItemList().size());
    PetTest pet(id, petRarity, false, {}, PetRank::A);
    // The pet is saved with the element it is put in with, not the one before.
    wallet.CreatePet(element, petRarity, PetPerk::FirePerk, PetRank::A, {});
    FirstPetInit(std::move(pet));
    SetPetElement(element);
}

void FirstFirePetTest::FirstPetInit(PetTest pet) {
    // What the pet before gave goes with it.
    ClearAllStatsMods();
    firstPet = std::move(pet);
    petStats.clear();
    // UpdatePowerModifier does nothing without a pet and a power line, so both must be in place
    // before it is called.
    petStats.push_back(PowerLine(*firstPet));
    UpdatePowerModifier();
    petExist.SetValue(true);
    SavePetData(*firstPet);
}

void FirstFirePetTest::UpdatePowerModifier() {
    const auto line = std::ranges::find(petStats, StatType::BonusPowerCoef, &TestPetStat::statType);
    if (!firstPet || line == petStats.end())
        return;
    *line = PowerLine(*firstPet);
    SetHeroModifier(StatType::BonusPowerCoef, ModifierType::PercentAdd, line->value, petSource);
}

void FirstFirePetTest::SetPetElement(ElementType element) {
    if (!firstPet)
        return Log::Error("There is no pet to give an element");
    // Both checks come before any change, so a refused element leaves the pet with its present
    // element and perk.
    const auto& allowed = KorvathBalance::baseElementTypeList;
    if (std::ranges::find(allowed, element) == allowed.end())
        return Log::Error("The element {} is not available to the pet", element);
    elementType = element;
    firstPet->elementType = element;
    // One element, one perk: the one before goes.
    ClearPetPerkModifiers();
    switch (element) {
    case ElementType::Fire: return UpdateFirePerkBonus(firstPet->rarity);
    case ElementType::Lightning: return UpdateLightningPerkBonus(firstPet->rarity);
    case ElementType::Earth: return UpdateEarthPerkBonus(firstPet->rarity);
    case ElementType::Water: return UpdateWaterPerkBonus(firstPet->rarity);
    // Whatever the cases above do not name gets the wind perk, including an element newly added to
    // baseElementTypeList.
    default: return UpdateWindPerkBonus(firstPet->rarity);
    }
}

void FirstFirePetTest::UpdateFirePerkBonus(PetRarity petRarity) {
    SetHeroModifier(StatType::Attack, ModifierType::FlatAddBefore, KorvathBalance::GetFirePetAttackBoost(petRarity),
                    perkSource);
}

void FirstFirePetTest::UpdateLightningPerkBonus(PetRarity petRarity) {
    // The two modifiers share a source but differ in stat, so they stand side by side and
    // ClearPetPerkModifiers removes both.
    SetHeroModifier(StatType::CritChance, ModifierType::FlatAddAfter,
                    KorvathBalance::GetLightningPetCritChanceBoost(petRarity), perkSource);
    SetHeroModifier(StatType::CritDamage, ModifierType::FlatAddAfter,
                    KorvathBalance::GetLightningPetCritDamageBoost(petRarity), perkSource);
}

void FirstFirePetTest::UpdateEarthPerkBonus(PetRarity petRarity) {
    SetHeroModifier(StatType::GoldIncome, ModifierType::PercentAdd, KorvathBalance::GetEarthPetGoldIncome(petRarity),
                    perkSource);
}

void FirstFirePetTest::UpdateWaterPerkBonus(PetRarity petRarity) {
    SetHeroModifier(StatType::HealthRegeneration, ModifierType::FlatAddAfter,
                    KorvathBalance::GetWaterPetRegen(petRarity), perkSource);
}

void FirstFirePetTest::UpgradePetStat(StatType chosenType) {
    if (!firstPet)
        return;
    auto& characteristics = firstPet->petCharacteristics.otherCharacteristics;
    const auto characteristic = std::ranges::find(characteristics, chosenType, &Characteristic::statType);
    // A stat that this pet does not have ends the call before anything is paid.
    if (characteristic == characteristics.end())
        return;
    // An upgradable stat needs its currency in this table, since at() has no fallback for a
    // missing entry.
    const KorvCurrencies currency = PetCharacteristics::UpgradeCurrenciesByStat().at(chosenType);
    // Read before the level rises; the same call further down then gives the price of the
    // following level.
    const double price = characteristic->GetNextLVLUPCost();
    Inventory& wallet = *Inventory::Instance();
    if (!wallet.CanWaste(currency, price))
        return;
    wallet.SubCurrency(currency, price);
    ++characteristic->level;
    // A stat without a line skips only this refresh; its new level still reaches the hero and the
    // save.
    if (const auto line = std::ranges::find(petStats, chosenType, &TestPetStat::statType); line != petStats.end()) {
        line->level = characteristic->level;
        line->value = characteristic->level;
        line->levelUpCost = characteristic->GetNextLVLUPCost();
    }
    UpdateModifierByPetStat(*characteristic);
    UpdatePowerModifier();
    SavePetData(*firstPet);
}

void FirstFirePetTest::UpdateModifierByPetStat(const Characteristic& characteristic) {
    // The level itself is the modifier's value: an upgrade from 3 to 4 replaces a modifier of 3
    // with one of 4.
    SetHeroModifier(characteristic.statType, ModifierType::PercentAdd, characteristic.level, petSource);
}

void FirstFirePetTest::GetPetByElementAndMaxOpenedRarity(ElementType element, PetRarity maxRarity) {
    PetTest pet(1, GetPetRarity(maxRarity), false, {}, PetRank::A);
    // PotentialPetInit only appends, so the lines of an earlier candidate must go first.
    potentionalPetStats.clear();
    pet.elementType = element;
    potentionalPet = std::move(pet);
    PotentialPetInit(*potentionalPet);
}

void FirstFirePetTest::PotentialPetInit(const PetTest& pet) {
    potentionalPetStats.push_back(PowerLine(pet));
}

PetRarity FirstFirePetTest::GetPetRarity(PetRarity maxRarity) {
    return KorvathBalance::GetPetRarityByMaxOpenedRarity(maxRarity);
}

void FirstFirePetTest::ChangePet() {
    if (!potentionalPet)
        return;
    // The refund reads firstPet, which PutInNew overwrites, so it has to come first.
    ReturnAllSpentEssence();
    // The candidate is passed as a copy, because PutInNew resets potentionalPet while still
    // running.
    PutInNew(*potentionalPet);
}

void FirstFirePetTest::ReturnAllSpentEssence() {
    if (!firstPet)
        return;
    // Of two characteristics with one stat, the later counts.
    std::map<KorvCurrencies, double> refunds;
    for (const Characteristic& characteristic : firstPet->petCharacteristics.otherCharacteristics)
        if (const auto currency = PetCharacteristics::UpgradeCurrenciesByStat().find(characteristic.statType);
            currency != PetCharacteristics::UpgradeCurrenciesByStat().end())
            refunds[currency->second] = characteristic.CalculateCumulativeStatSpend();
    for (const auto& [currency, amount] : refunds)
        if (amount >= 1)
            Inventory::Instance()->AddCurrency(currency, amount);
}

void FirstFirePetTest::PutInNew(PetTest newPet) {
    // Read before the move on the next line, after which newPet's contents can no longer be relied
    // on.
    const ElementType element = newPet.elementType;
    FirstPetInit(std::move(newPet));
    SetPetElement(element);
    potentionalPetStats.clear();
    potentionalPet.reset();
}

void FirstFirePetTest::SavePetData(const PetTest& pet) {
    SavedString(saveKey, {}, AnyText()).Persistent().SetValue(pet.ToText());
}

std::optional<PetTest> FirstFirePetTest::GetPetDataFromSave() {
    // Asking for the key first makes a missing save give nullopt instead of a pet built from the
    // default text.
    if (!Preferences::HasKey(saveKey))
        return std::nullopt;
    const std::string text = SavedString(saveKey, {}, AnyText()).Value();
    std::vector<std::string> parts;
    // The parts are told apart by position, so their order has to match what ToText writes.
    for (const std::string_view part : Strings::Split(text, ';'))
        parts.emplace_back(part);
    return PetTest(parts);
}

std::vector<StatType> FirstFirePetTest::GetStatsBasedOnRarity(PetRarity rarity) {
    constexpr auto pool = PetCharacteristics::relevantStatTypes;
    // The comparisons rely on the order of PetRarity: Rare and above get the whole pool, and
    // anything below Common gets Attack alone.
    if (rarity >= PetRarity::Rare)
        return {pool.begin(), pool.end()};
    if (rarity < PetRarity::Common)
        return {StatType::Attack};
    std::vector<StatType> chosen{StatType::Attack};
    // Attack counts towards the number, so Uncommon draws two more stats and Common one.
    const std::size_t wanted = rarity == PetRarity::Uncommon ? 3 : 2;
    // A stat already chosen is drawn again, so the result has no duplicates. The pool must offer
    // enough different stats besides Attack, or the loop would not end.
    while (chosen.size() < wanted) {
        const StatType drawn = pool[Random::Range(0, static_cast<int>(pool.size()))];
        if (std::ranges::find(chosen, drawn) == chosen.end())
            chosen.push_back(drawn);
    }
    return chosen;
}

void FirstFirePetTest::ThirdPanelPassed() const {
    // The search includes inactive objects because those are the ones to switch on here. Each is
    // optional, and a scene without goblins still gets its mine.
    if (const Ref<GoblinHandler> goblins = Scenes::FindFirst<GoblinHandler>(Search::IncludeInactive))
        goblins->Object().SetActive(true);
    if (const Ref<MineBuilding> mine = Scenes::FindFirst<MineBuilding>(Search::IncludeInactive))
        mine->Object().SetActive(true);
}
