/*
 * Defines the kinds of reward that data can describe: the fields each is read from, how it is
 * granted and how it is presented. Get hands the reward to the Inventory or the Bag and then runs
 * the callback, while GetInfo describes it with its random parts left open. Elementie and glove or
 * ring rewards can also be rolled ahead: GetResultInfo stores the roll in calculated, and the next
 * Get grants that very result and clears it.
 */
#include "game/economy/rewards/Rewards.h"

#include "engine/base/Random.h"
#include "engine/data/Fields.h"
#include "game/balance/hero/ElementTables.h"
#include "game/balance/hero/PetBalance.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/rewards/RewardInfos.h"

namespace {

/// The authored member, or else any from number 0 up to `last`.
template <NamedEnum Member>
Member OrRandom(std::optional<Member> authored, Member last) {
    // The upper bound is exclusive, hence the added one: a last member numbered 3 gives Range(0,
    // 4), so 0 to 3. The members must be numbered without gaps, or the cast could yield a value
    // that has no name.
    return authored ? *authored : static_cast<Member>(Random::Range(0, static_cast<int>(last) + 1));
}

// Elements numbered after Water are never rolled; they come only when authored.
ElementType OrBaseElement(std::optional<ElementType> authored) {
    return OrRandom(authored, ElementType::Water);
}

template <class Member>
std::optional<Member> IfSpecific(bool isSpecific, Member authored) {
    return isSpecific ? std::optional(authored) : std::nullopt;
}

// The space is part of the word, so that words can be chained and an undecided one leaves no gap:
// Pet followed by Water, or just Pet.
template <NamedEnum Member>
std::string Word(std::optional<Member> member) {
    return member ? " " + EnumName(*member) : "";
}

// The count includes the first stat, which is always available. Every rarity above Uncommon shares
// the default.
int WantedStatCount(PetRarity rarity) {
    switch (rarity) {
    case PetRarity::Common: return 2;
    case PetRarity::Uncommon: return 3;
    default: return 5;
    }
}

/// The first stat is always available. The odds of the others make the count come out as wanted.
Pet::StatList RollPetStats(PetRarity rarity) {
    // Each type gets an entry and a rank, whether it is available or not.
    const std::vector<StatType> types = KorvathBalance::PetStatsUpgradeCurrencies.Keys();
    Pet::StatList stats;
    int missing = WantedStatCount(rarity);
    for (const StatType type : types) {
        const PetRank rank = KorvathBalance::GenerateRankBasedOnRarity(rarity);
        // Stats still wanted divided by types still to come, this one included, so the divisor is
        // at least 1. With five types and a Common pet, the first is taken and one is missing: the
        // second has odds of 1 in 4, and if none is taken before the last, that one has odds of 1
        // in 1.
        const float odds = static_cast<float>(missing) / static_cast<float>(types.size() - stats.size());
        const bool isAvailable = stats.empty() || Random::Value() <= odds;
        missing -= isAvailable;
        stats.push_back(std::make_shared<PetStat>(type, rank, 0, isAvailable));
    }
    return stats;
}

// Zero passes; only amounts below it are reported.
void CheckAmount(double amount, const Checker& checker) {
    if (amount < 0)
        checker.Fault("the amount of a reward cannot be negative");
}

} // namespace

REGISTER_TYPE(PetReward) {
    fields.Optional("element", &PetReward::element);
    fields.Optional("perk", &PetReward::perk);
    fields.Optional("rarity", &PetReward::rarity);
    fields.Optional("isSpecificRarity", &PetReward::isSpecificRarity);
    fields.Optional("isSpecificLevel", &PetReward::isSpecificLevel);
}

// Only the element and the perk are left to chance when not authored. The authored rarity is used
// even if isSpecificRarity is off, since that flag merely hides it on the card.
void PetReward::Get(OwnedCallback callback) {
    Pet::StatList stats = RollPetStats(rarity);
    const ElementType rolledElement = OrBaseElement(element);
    const PetPerk rolledPerk = OrRandom(perk, PetPerk::StormPerk);
    Inventory::Instance()->CreatePet(rolledElement, rarity, rolledPerk, PetRank::A, std::move(stats));
    callback();
}

std::string PetReward::Description() const {
    return "Pet" + Word(element);
}

// A specific level is shown as 0; otherwise the card gets no value for it.
std::shared_ptr<IRewardInfo> PetReward::GetInfo() const {
    return std::make_shared<PetRewardInfo>(element, perk, IfSpecific(isSpecificRarity, rarity),
                                           IfSpecific(isSpecificLevel, 0));
}

REGISTER_TYPE(ElementieReward) {
    fields.Optional("isSpecificElement", &ElementieReward::isSpecificElement);
    fields.Optional("element", &ElementieReward::element);
    fields.Optional("isSpecificTier", &ElementieReward::isSpecificTier);
    fields.Optional("tier", &ElementieReward::tier);
    fields.Optional("isSpecificGender", &ElementieReward::isSpecificGender);
    fields.Optional("gender", &ElementieReward::gender);
}

// The flags decide and not the stored values: a part whose flag is off is rolled even though it
// holds a value. Genders numbered above Female come only when authored.
ElementieReward::Result ElementieReward::Roll() const {
    return {OrBaseElement(IfSpecific(isSpecificElement, element)),
            OrRandom(IfSpecific(isSpecificTier, tier), PolyhedronTier::E),
            OrRandom(IfSpecific(isSpecificGender, gender), Gender::Female)};
}

void ElementieReward::Get(OwnedCallback callback) {
    // Uses the roll already shown to the player, if there is one. Clearing it afterwards makes the
    // next Get roll anew instead of repeating the same result.
    const Result result = calculated ? *calculated : Roll();
    calculated.reset();
    Inventory::Instance()->CreateElementy(result.element, result.tier, result.gender);
    callback();
}

std::string ElementieReward::Description() const {
    return "Pet" + Word(IfSpecific(isSpecificElement, element)) + Word(IfSpecific(isSpecificTier, tier));
}

std::shared_ptr<IRewardInfo> ElementieReward::GetInfo() const {
    // The values go in as element, tier, gender but the flags as element, gender, tier. All three
    // flags are bools, so the compiler would not notice a swap.
    return std::make_shared<ElementieRewardInfo>(element, tier, gender, isSpecificElement, isSpecificGender,
                                                 isSpecificTier);
}

// Every call rolls again and replaces the earlier result, so Get grants what the latest call
// showed. The flags are left at their default of true, as nothing is undecided any more.
std::shared_ptr<IRewardInfo> ElementieReward::GetResultInfo() {
    calculated = Roll();
    return std::make_shared<ElementieRewardInfo>(calculated->element, calculated->tier, calculated->gender);
}

REGISTER_TYPE(KorvathItemReward) {
    fields.Required("korvathItemType", &KorvathItemReward::korvathItemType);
    fields.Optional("element", &KorvathItemReward::element);
    fields.Optional("rarity", &KorvathItemReward::rarity);
    fields.Optional("level", &KorvathItemReward::level);
}

// The roll includes ItemRarity::Max itself.
KorvathItemReward::Result KorvathItemReward::Roll() const {
    return {OrBaseElement(element), OrRandom(rarity, ItemRarity::Max)};
}

void KorvathItemReward::Get(OwnedCallback callback) {
    const Result result = calculated ? *calculated : Roll();
    calculated.reset();
    Inventory::Instance()->CreateItem(korvathItemType, result.element, result.rarity, Level());
    callback();
}

std::string KorvathItemReward::Description() const {
    return "Item" + Word(element) + Word(rarity);
}

// Passes the authored level as it is, so a missing one stays undecided on the card. GetResultInfo
// passes Level() instead, the same value that Get grants.
std::shared_ptr<IRewardInfo> KorvathItemReward::GetInfo() const {
    return std::make_shared<KorvathItemRewardInfo>(korvathItemType, element, rarity, level);
}

std::shared_ptr<IRewardInfo> KorvathItemReward::GetResultInfo() {
    calculated = Roll();
    return std::make_shared<KorvathItemRewardInfo>(korvathItemType, calculated->element, calculated->rarity, Level());
}

REGISTER_TYPE(CoinsReward) {
    fields.Required("amount", &CoinsReward::amount);
    fields.Rule([](const CoinsReward& reward, const Checker& checker) { CheckAmount(reward.amount, checker); });
}

void CoinsReward::Get(OwnedCallback callback) {
    Inventory::Instance()->AddCurrency(KorvCurrencies::Gold, amount);
    callback();
}

std::string CoinsReward::Description() const {
    return Tools::SpriteTag(KorvCurrencies::Gold) + Tools::FormatNumber(amount);
}

std::shared_ptr<IRewardInfo> CoinsReward::GetInfo() const {
    return std::make_shared<CoinsRewardInfo>(amount);
}

// The currency is read into the member type. When the data leaves it out, type keeps its initial
// value.
REGISTER_TYPE(KorvCurrenciesReward) {
    fields.Optional("currency", &KorvCurrenciesReward::type);
    fields.Required("amount", &KorvCurrenciesReward::amount);
    fields.Rule(
        [](const KorvCurrenciesReward& reward, const Checker& checker) { CheckAmount(reward.amount, checker); });
}

void KorvCurrenciesReward::Get(OwnedCallback callback) {
    Inventory::Instance()->AddCurrency(type, amount);
    callback();
}

std::string KorvCurrenciesReward::Description() const {
    return Tools::SpriteTag(type) + Tools::FormatNumber(amount);
}

std::shared_ptr<IRewardInfo> KorvCurrenciesReward::GetInfo() const {
    return std::make_shared<KorvCurrenciesRewardInfo>(type, amount);
}

REGISTER_TYPE(CurrencyReward) {
    fields.Required("price", &CurrencyReward::price);
}

// The price goes to the Bag as a whole, unlike the hero currencies above, which go to the
// Inventory.
void CurrencyReward::Get(OwnedCallback callback) {
    Bag::Instance()->RewardPrice(price);
    callback();
}

std::shared_ptr<IRewardInfo> CurrencyReward::GetInfo() const {
    return std::make_shared<CurrencyRewardInfo>(price);
}

REGISTER_TYPE(ItemReward) {
    fields.Required("itemType", &ItemReward::type);
    fields.Optional("setTag", &ItemReward::setTag);
    fields.Required("age", &ItemReward::age);
}

void ItemReward::Get(OwnedCallback callback) {
    // The created item is kept in the member before the callback runs, so that the callback can
    // already find it there.
    item = Bag::Instance()->CreateItem(type, age, setTag);
    callback();
}

std::shared_ptr<IRewardInfo> ItemReward::GetInfo() const {
    // A sample made for display only: it has no slot in the bag and is not the item that Get
    // creates.
    return std::make_shared<ItemRewardInfo>(std::make_shared<::Item>(ItemSlot::noItem, type, age, setTag, 0, 0));
}

REGISTER_TYPE(GenericReward) {
    fields.Required("value", &GenericReward::value);
}

std::shared_ptr<IRewardInfo> GenericReward::GetInfo() const {
    return std::make_shared<GenericRewardInfo>(value);
}
