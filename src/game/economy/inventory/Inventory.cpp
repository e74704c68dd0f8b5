/*
 * Keeps the player's currencies, equipment, elementies and pets, together with their saved
 * records. OnCreate restores them in a set order, and a restored object passes through the same
 * OnItemKept, OnElementieKept or OnPetKept as a new one. WalletChanged is raised when the stock
 * changes as well as when a balance does. The current pet lends its bonuses to HeroStats, and
 * SetCurrentPet is where they are given and taken.
 */
#include "game/economy/inventory/Inventory.h"

#include "engine/base/Strings.h"
#include "engine/scene/Register.h"
#include "game/balance/hero/ElementTables.h"
#include "game/balance/hero/EquipmentBalance.h"
#include "game/balance/hero/IncubatorBalance.h"
#include "game/balance/hero/PetBalance.h"
#include "game/hero/stats/HeroStats.h"
#include "game/types/Price.h"
#include "game/types/StatModifier.h"

#include <algorithm>
#include <cstdint>
#include <ranges>

namespace {

// The saved value for no current pet, and the lower bound of what that save may hold.
constexpr int noPet = -1;
constexpr const char* perkSource = "petPerk";

/// Elementies and items are stored as four numbers, like "2;4;1;7"; a field that is no number reads as 0.
using Numbers = std::array<int, 4>;

// The level is always the fourth field, and WithLevelWithin relies on that; the first three differ
// by kind of record.
std::string Join(auto first, auto second, auto third, int level) {
    return fmt::format("{};{};{};{}", static_cast<int>(first), static_cast<int>(second), static_cast<int>(third),
                       level);
}

// Blanks are trimmed and fields past the fourth are ignored: "2; 4;x;7;9" gives 2, 4, 0 and 7,
// while "2;4;1" throws.
Numbers Split(std::string_view text) {
    const auto fields = Strings::Split(text, ';');
    Numbers numbers{};
    if (fields.size() < numbers.size())
        throw std::invalid_argument("it has too few fields");
    for (std::size_t i = 0; i < numbers.size(); ++i)
        numbers[i] = Strings::Parse<int>(Strings::Trim(fields[i])).value_or(0);
    return numbers;
}

// Split makes "x;4;1;7" and "0;4;1;7" the same numbers, so the text is read again to tell them
// apart.
bool HasUnreadField(std::string_view text) {
    const auto fields = Strings::Split(text, ';');
    return std::ranges::any_of(fields | std::views::take(std::tuple_size_v<Numbers>),
                               [](std::string_view field) { return !Strings::Parse<int>(Strings::Trim(field)); });
}

/// Past this, an elementie's next level costs more than the most of a currency.
constexpr int mostElementieLevel = 1000;

/// The incubator and the breeder make tiers up to the last of their chance lists, and three of a tier merge into the
/// next one, so no more elementies than records can hold reach past this tier.
constexpr int TopElementieTier() {
    int tier = KorvathBalance::tierChancesCount - 1;
    // Each pass stands for one more round of merging. Were mostRecordId 30, then 3, 9 and 27 would
    // pass and add three tiers, and 81 would end the loop. The 64-bit counter keeps the last
    // multiplication from overflowing an int.
    for (std::int64_t merged = 3; merged <= mostRecordId; merged *= 3)
        ++tier;
    return tier;
}

/// The record with its level brought to the nearest that a sound save holds, and a field that is no number written
/// as the 0 that it reads as, or nothing when it is sound.
std::optional<std::string> WithLevelWithin(std::string_view text, int least, int most) {
    Numbers numbers = Split(text);
    // std::clamp needs its lower bound to be no greater than its upper one, so a most below least
    // gives way to least.
    const int level = std::clamp(numbers[3], least, std::max(least, most));
    if (level == numbers[3] && !HasUnreadField(text))
        return std::nullopt;
    // With a most of 10, "2;4;1;12" becomes "2;4;1;10", and "2;x;1;7" becomes "2;0;1;7".
    return Join(numbers[0], numbers[1], numbers[2], level);
}

template <NamedEnum E>
E Member(int number) {
    // A cast from a number to an enum checks nothing by itself, so a number from a record is
    // tested before it is used as a member.
    if (!IsEnumMember(E{number}))
        throw std::invalid_argument(fmt::format("{} is no {}", number, TypeName(typeid(E))));
    return E{number};
}

std::string ToRecord(const ElementieItem& elementie) {
    return Join(elementie.tier, elementie.elementType, elementie.gender, elementie.Level());
}

std::string ToRecord(const AEquipmentItem& item) {
    // Saved records depend on this order, and RestoreEquipment unpacks them in the same one;
    // changing it would misread existing saves.
    return Join(item.korvathItemType, item.rarity, item.elementType, item.Level());
}

std::shared_ptr<AEquipmentItem> MakeItem(int id, KorvathItemType type, ElementType element, ItemRarity rarity,
                                         int level) {
    std::shared_ptr<AEquipmentItem> item;
    // Whatever is not a ring becomes a glove; on restoring, Member has already refused numbers
    // that are no type.
    if (type == KorvathItemType::Ring)
        item = std::make_shared<RingItem>();
    else
        item = std::make_shared<GloveItem>();
    item->SetItemData(type, element, rarity, level);
    item->itemId = id;
    return item;
}

// Giving and taking bonuses both go through this list, so a modifier added here is covered by
// both.
std::vector<std::shared_ptr<StatModifier>> OwnModifiers(const Pet& pet) {
    std::vector modifiers = {pet.PowerModifier()};
    for (const auto& stat : pet.Stats())
        modifiers.push_back(stat->Modifier());
    return modifiers;
}

// These are made anew on each call and kept nowhere, so they carry perkSource, by which
// TakeBonuses finds them again. A perk without a case gives an empty list.
std::vector<std::shared_ptr<StatModifier>> PerkModifiers(PetPerk perk, PetRarity rarity) {
    using namespace KorvathBalance;
    using enum ModifierType;
    using enum StatType;
    const auto bonus = [](StatType stat, ModifierType kind, float value) {
        return std::make_shared<StatModifier>(stat, kind, value, perkSource);
    };
    switch (perk) {
    case PetPerk::FirePerk: return {bonus(Attack, FlatAddBefore, GetFirePetAttackBoost(rarity))};
    case PetPerk::LightningPerk:
        return {bonus(CritChance, FlatAddAfter, GetLightningPetCritChanceBoost(rarity)),
                bonus(CritDamage, FlatAddAfter, GetLightningPetCritDamageBoost(rarity))};
    case PetPerk::EarthPerk: return {bonus(GoldIncome, PercentAdd, GetEarthPetGoldIncome(rarity))};
    case PetPerk::WaterPerk:
        return {bonus(HealthRegeneration, FlatAddAfter, static_cast<float>(GetWaterPetRegen(rarity)))};
    default: return {};
    }
}

void TakeBonuses(const Pet& pet) {
    for (const auto& modifier : OwnModifiers(pet))
        HeroStats::OnFoot().RemoveModifier(modifier);
    // Walks every stat instead of asking which ones this perk touches, so a new perk needs no
    // change here.
    for (const auto& [type, stat] : HeroStats::OnFoot())
        stat->RemoveModifiersOf(perkSource);
}

void GiveBonuses(const Pet& pet) {
    for (const auto& modifiers : {OwnModifiers(pet), PerkModifiers(pet.PerkType(), pet.Rarity())})
        for (const auto& modifier : modifiers)
            HeroStats::OnFoot().AddModifier(modifier);
}

} // namespace

REGISTER_COMPONENT(Inventory) {
    fields.Required("elementCounterToData", &Inventory::elementCounterToData);
}

void Inventory::OnCreate() {
    // A second inventory takes the place of the first rather than giving way to it.
    if (const Ref<Inventory> older = Instance())
        older->Object().Destroy();
    Service<Inventory>::Set(this);

    // The unlocked elements come before the elementies, because OnElementieKept unlocks the
    // element of each restored one and would otherwise announce known elements as new.
    unlockedElements.Restore();
    unlockedCurrencies.Restore();
    RestoreBalances();
    RestoreEquipment();
    RestoreElementies();
    RestorePets();
    WalletChanged.Raise();
}

void Inventory::RestoreBalances() {
    const auto amount = [](std::string key) { return SavedDouble(std::move(key), 0, Within(0, mostOfACurrency)); };
    totalCoinsEarnedAmount = amount("CoinsAmountTotal");
    totalGen1EarnedAmount = amount("GenCoinsAmount1Total");
    totalGen2EarnedAmount = amount("GenCoinsAmount2Total");
    totalGen3EarnedAmount = amount("GenCoinsAmount3Total");
    for (const KorvCurrencies currency : EnumValues<KorvCurrencies>()) {
        // The key holds the enum's number, so renumbering the currencies would hand saved balances
        // to the wrong ones.
        const SavedDouble balance = amount(fmt::format("inventorycurrencies{}", static_cast<int>(currency)));
        currenciesData.emplace(currency, KorvathBalance::persistentCurrencies.contains(currency) ? balance.Persistent()
                                                                                                 : balance);
        mostHeld.emplace(currency, amount(fmt::format("inventorycurrencymost{}", static_cast<int>(currency))));
    }
}

void Inventory::RestoreEquipment() {
    const auto read = [](int id, std::string_view text) {
        const auto [type, rarity, element, level] = Split(text);
        // The record has the rarity before the element, while MakeItem takes the element first.
        return MakeItem(id, Member<KorvathItemType>(type), Member<ElementType>(element), Member<ItemRarity>(rarity),
                        level);
    };
    const auto fit = [](int, std::string_view text) {
        const auto [type, rarity, element, level] = Split(text);
        // The cap depends on type and rarity, so both are taken from the record first. A level of
        // 0 goes up to 1, and one past the cap comes down to it.
        return WithLevelWithin(text, 1,
                               KorvathBalance::GetMaxEquipmentItemLevel(KorvathItemType{type}, ItemRarity{rarity}));
    };
    // Through OnItemKept a restored item saves its later level changes just as a new one does, and
    // raises ItemAdded too.
    equipment.Restore(read, [this](const auto& item) { OnItemKept(*item); }, fit);
}

void Inventory::RestoreElementies() {
    const auto read = [this](int id, std::string_view text) {
        const auto [tier, element, gender, level] = Split(text);
        // The tier does not go through Member; fit bounds it by TopElementieTier instead.
        return MakeElementie(id, Member<ElementType>(element), PolyhedronTier{tier}, Member<Gender>(gender), level);
    };
    // A merge carries levels past the tier's own top, so only the price bounds them.
    const auto fit = [](int, std::string_view text) -> std::optional<std::string> {
        const auto [tier, element, gender, level] = Split(text);
        // Only one replacement can be returned, so the level is clamped along with the tier:
        // "-2;1;0;0" becomes "0;1;0;1".
        if (tier < 0 || tier > TopElementieTier())
            return Join(std::clamp(tier, 0, TopElementieTier()), element, gender,
                        std::clamp(level, 1, mostElementieLevel));
        return WithLevelWithin(text, 1, mostElementieLevel);
    };
    elementies.Restore(read, [this](const auto& elementie) { OnElementieKept(*elementie); }, fit);
}

void Inventory::RestorePets() {
    petSlots = SavedInt("inventorypetsslots", KorvathBalance::PetsSlotsDefaultAmount(),
                        Within(KorvathBalance::PetsSlotsDefaultAmount(), KorvathBalance::PetsSlotsMostAmount()))
                   .Persistent();
    pets.Restore(&Pet::FromRecord, [this](const auto& pet) { OnPetKept(*pet); }, &Pet::FitRecord);

    currentPetSaveData = SavedInt("inventorycurrentpet", noPet, Within(noPet, mostRecordId)).Persistent();
    // The pets must be restored by now, since the saved id is looked up among them. Going through
    // SetCurrentPet also gives the hero the pet's bonuses.
    if (const int id = currentPetSaveData.Value(); PetsItemList().contains(id))
        SetCurrentPet(PetsItemList().at(id));
    else if (id != noPet)
        Log::Warning("The current pet {} is missing, so there is none", id);
}

void Inventory::SetCurrency(KorvCurrencies currency, double value) {
    currenciesData.at(currency).SetValue(value);
    // Reads the balance back, so it has to follow the write; listeners of WalletChanged then find
    // both values up to date.
    NoteHeld(currency);
    WalletChanged.Raise();
}

double Inventory::MostHeld(KorvCurrencies currency) const {
    // A balance that a prestige kept, or one written past the wallet, is held now.
    return std::max(mostHeld.at(currency).Value(), GetCurrency(currency));
}

void Inventory::NoteHeld(KorvCurrencies currency) {
    SavedDouble& most = mostHeld.at(currency);
    // The mark only rises: with 80 noted, holding 50 changes nothing, and holding 120 moves it to
    // 120.
    if (const double held = GetCurrency(currency); held > most.Value())
        most.SetValue(held);
}

void Inventory::AddCurrency(KorvCurrencies currency, double value) {
    // A balance stops at the most of a currency, which a sound save never passes.
    const auto gain = [value](SavedDouble& amount) {
        amount.SetValue(std::min(amount.Value() + value, mostOfACurrency));
    };
    gain(currenciesData.at(currency));
    NoteHeld(currency);
    // Spending leaves these totals alone, because SubCurrency goes through SetCurrency, which
    // touches just the balance and the most held.
    switch (currency) {
    case KorvCurrencies::UniversalGen1: gain(totalGen1EarnedAmount); break;
    case KorvCurrencies::UniversalGen2: gain(totalGen2EarnedAmount); break;
    case KorvCurrencies::UniversalGen3: gain(totalGen3EarnedAmount); break;
    default: break;
    }
    if (unlockedCurrencies.Unlock(currency))
        CurrencyUnlocked.Raise(currency);
    WalletChanged.Raise();
    // Carries the whole value even when the balance stopped at its most and took in less.
    if (currency == KorvCurrencies::Gold && value > 0)
        GoldEarned->Raise(value);
}

bool Inventory::CanWaste(const KorvathPrice& price) const {
    // A price without elements counts as payable, as all_of holds for an empty list.
    return std::ranges::all_of(price.elements, [this](const PriceElement& element) {
        return CanWaste(element.PaidCurrency(), element.value);
    });
}

// Does not ask whether the price can be paid, so call CanWaste first. WalletChanged is raised once
// per element, and a listener may see the price partly paid.
void Inventory::WastePrice(const KorvathPrice& price) {
    for (const PriceElement& element : price.elements)
        SubCurrency(element.PaidCurrency(), element.value);
}

void Inventory::SubCurrency(KorvCurrencies currency, double value) {
    SetCurrency(currency, GetCurrency(currency) - value);
}

std::shared_ptr<ElementieItem> Inventory::MakeElementie(int id, ElementType element, PolyhedronTier tier, Gender gender,
                                                        int level) const {
    const auto elementie = std::make_shared<ElementieItem>();
    elementie->SetItemData(element, tier, gender, level);
    elementie->petId = id;
    // Counters come from the asset and not from the record, so a change to the asset reaches saved
    // elementies when they are next restored.
    elementie->elementCounterTo = elementCounterToData->GetCounterToByElement(element);
    elementie->elementCounteredBy = elementCounterToData->GetCounteredByElement(element);
    return elementie;
}

std::shared_ptr<ElementieItem> Inventory::CreateElementy(ElementType element, PolyhedronTier tier, Gender gender) {
    const auto elementie = MakeElementie(elementies.NextId(), element, tier, gender, 1);
    elementies.Add(elementie, ToRecord(*elementie));
    // Comes after Add, so that whoever hears ElementieAdded finds the elementie in the collection.
    OnElementieKept(*elementie);
    return elementie;
}

void Inventory::OnElementieKept(const ElementieItem& elementie) {
    if (unlockedElements.Unlock(elementie.elementType))
        ElementUnlocked.Raise(elementie.elementType);
    WalletChanged.Raise();
    ElementieAdded.Raise();
}

void Inventory::SaveElementieData(const ElementieItem& elementie, int id) {
    // A preview may have the default petId of 0, so the id alone would not tell it from a kept
    // elementie; the object goes along with it.
    elementies.Save(id, elementie, ToRecord(elementie));
}

void Inventory::RemoveElementy(std::shared_ptr<ElementieItem> elementie) {
    elementies.Remove(elementie->petId);
    WalletChanged.Raise();
}

void Inventory::ClearElementies() {
    elementies.Clear();
    WalletChanged.Raise();
}

std::shared_ptr<AEquipmentItem> Inventory::CreateItem(KorvathItemType itemType, ElementType element, ItemRarity rarity,
                                                      int level) {
    const auto item = MakeItem(equipment.NextId(), itemType, element, rarity, level);
    equipment.Add(item, ToRecord(*item));
    OnItemKept(*item);
    return item;
}

void Inventory::OnItemKept(AEquipmentItem& item) {
    item.LevelChanged.Subscribe(this, [this](const std::shared_ptr<AEquipmentItem>& changed) {
        // Works on the item that the event hands over. Capturing a shared_ptr to it instead would
        // make the item own itself through its own event.
        equipment.Save(changed->itemId, *changed, ToRecord(*changed));
    });
    WalletChanged.Raise();
    ItemAdded.Raise();
}

void Inventory::RemoveItem(std::shared_ptr<AEquipmentItem> item) {
    // The parameter is a pointer of its own, so the item outlives its removal from the collection
    // until this method returns.
    equipment.Remove(item->itemId);
    WalletChanged.Raise();
}

void Inventory::ClearItems() {
    equipment.Clear();
    WalletChanged.Raise();
}

std::shared_ptr<Pet> Inventory::CreatePet(ElementType element, PetRarity rarity, PetPerk perkType, PetRank rank,
                                          Pet::StatList stats) {
    const auto pet = std::make_shared<Pet>(pets.NextId(), element, rarity, perkType, rank, std::move(stats));
    pets.Add(pet, pet->ToRecord());
    OnPetKept(*pet);
    // OnPetKept raises nothing itself, unlike OnItemKept and OnElementieKept, so a new pet is
    // announced here and restored ones raise no PetAdded.
    WalletChanged.Raise();
    PetAdded.Raise();
    return pet;
}

void Inventory::OnPetKept(Pet& pet) {
    pet.Initialize();
    pet.Updated.Subscribe(
        this, [this](const std::shared_ptr<Pet>& updated) { pets.Save(updated->Id(), *updated, updated->ToRecord()); });
}

void Inventory::RemovePet(std::shared_ptr<Pet> pet) {
    // Has to come before Dispose, so that the bonuses are taken back while the pet is still in
    // use.
    if (pet == currentPet)
        SetCurrentPet(nullptr);
    // Whoever still holds it may change it, but it answers nobody here any more.
    pet->Dispose();
    pet->Updated.Unsubscribe(this);
    pets.Remove(pet->Id());
    WalletChanged.Raise();
    PetRemoved.Raise();
}

void Inventory::SetCurrentPet(std::shared_ptr<Pet> pet) {
    // The old bonuses must go before the new ones come: TakeBonuses removes everything from
    // perkSource, whichever pet gave it, and would strip the new pet's perk as well.
    if (currentPet)
        TakeBonuses(*currentPet);
    currentPet = pet;
    currentPetSaveData.SetValue(pet ? pet->Id() : noPet);
    if (pet)
        GiveBonuses(*pet);
    // Raised last, with the save and the stats already changed; the pet is null when there is none
    // now.
    CurrentPetChanged.Raise(pet);
}
