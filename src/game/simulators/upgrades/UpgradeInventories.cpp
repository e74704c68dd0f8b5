/*
 * Simulates how a player's gloves, rings and elementies are gained, merged, combined and levelled,
 * along with the stats, purse and altar beside them. An inventory holds one set-up per element; a
 * new item goes into its set-up and the derived inventory's merge step follows at once. Three
 * items of one rank merge into the next rank, and two can combine into a second-generation item in
 * another set-up. Upgrade money sunk into used-up items is taken off the wallet's spend counters
 * and then respent, refunded or dropped, depending on the kind. `Init` must run before items are
 * added, as it creates the set-ups and sets the wallet.
 */
#include "engine/base/Log.h"
#include "game/balance/KorvathBalance.h"
#include "game/hero/stats/Stat.h"
#include "game/simulators/upgrades/UpgradeStatsSimulator.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

using USS = UpgradeStatsSimulator;

namespace {

/// The set-ups of every inventory, in the order that lists of actual items follow.
std::vector<ElementType> SetupOrder() {
    std::vector<ElementType> order = KorvathBalance::baseElementTypeList;
    // Works on a copy, so the balance list itself stays unchanged.
    order.insert(order.end(), KorvathBalance::gen2ElementTypeList.begin(), KorvathBalance::gen2ElementTypeList.end());
    return order;
}

bool IsSecondGen(ElementType element) {
    return USS::Contains(KorvathBalance::gen2ElementTypeList, element);
}

/// Prices and powers of a generation are read off one element of it.
ElementType CurveElement(int gen) {
    // Anything other than generation 1 reads the Wood curve, generation 3 included.
    return gen == 1 ? ElementType::Water : ElementType::Wood;
}

/// The distinct ranks present, lowest first, taken once before a merge or combine changes them.
template <class Items, class RankOf>
std::vector<int> RanksOf(const Items& items, RankOf rankOf) {
    std::vector<int> ranks;
    for (const auto& item : items)
        ranks.push_back(rankOf(*item));
    // `unique` drops neighbouring repeats only, so the sort has to come first: ranks 2, 0, 2
    // become 0, 2.
    std::ranges::sort(ranks);
    const auto [first, last] = std::ranges::unique(ranks);
    ranks.erase(first, last);
    return ranks;
}

/// Takes the first `count` items of the rank out of the list, in arrival order, if it holds that many.
template <class Item, class RankOf>
std::vector<std::shared_ptr<Item>> TakeOfRank(std::vector<std::shared_ptr<Item>>& items, int rank, std::size_t count,
                                              RankOf rankOf) {
    std::vector<std::shared_ptr<Item>> taken;
    for (const auto& item : items)
        if (rankOf(*item) == rank && taken.size() < count)
            taken.push_back(item);
    // All or nothing: with too few items the list is untouched, and the empty result ends the
    // callers' loops.
    if (taken.size() < count)
        return {};
    // `taken` shares ownership, so the items outlive their removal and callers can still read what
    // was paid for them.
    std::erase_if(items, [&](const auto& item) { return USS::Contains(taken, item); });
    return taken;
}

int RankOf(const USS::SimpleEquipment& item) {
    return static_cast<int>(item.rarity);
}

int TierOf(const USS::SimpleElementy& elementie) {
    return elementie.tier;
}

} // namespace

// Stats, purse, altar and elementies

double USS::StatInfo::GetValueByLevel() const {
    // With a base of 100, a flat 10 before, 20 percent and a flat 5 after, the result is 100 + 10
    // + 20 + 5 = 135. Percentages add up and do not compound: two of 10 give 20.
    const double base = stat->GetValueByLevel(level);
    double value = base;
    for (const UpgradeModel& upgrade : modifiers)
        if (upgrade->modifierType == ModifierType::FlatAddBefore)
            value += upgrade->GetCurrentValue();
    // A percentage is of the bare value, not of the flat bonuses before it.
    for (const UpgradeModel& upgrade : modifiers)
        if (upgrade->modifierType == ModifierType::PercentAdd)
            value += base * (upgrade->GetCurrentValue() / 100);
    for (const UpgradeModel& upgrade : modifiers)
        if (upgrade->modifierType == ModifierType::FlatAddAfter)
            value += upgrade->GetCurrentValue();
    return value;
}

double USS::StatInfo::GetExactModifierValue(ModifierType type) const {
    bool isAny = false;
    double sum = 0;
    for (const UpgradeModel& upgrade : modifiers)
        if (upgrade->modifierType == type) {
            isAny = true;
            sum += upgrade->GetCurrentValue();
        }
    // -1 tells "no modifier of this type" apart from modifiers that add up to 0.
    return isAny ? sum : -1;
}

// The price of the next level, not the current one. Only the first entry of the price counts,
// hence the check for an empty price before `begin()` is read.
double USS::StatInfo::GetCostByLevel() const {
    const Price price = stat->GetPriceByLevel(level + 1);
    if (price.IsEmpty())
        throw std::invalid_argument(fmt::format("{} has no price at level {}", stat->Type(), level + 1));
    return price.begin()->second;
}

bool USS::StatInfo::IsOnSale() const {
    return stat->Visibility() == StatVisibility::UpgradeWindow;
}

bool USS::StatInfo::IsAtCap() const {
    // A maximum of 0 or less means there is no cap.
    return stat->MaxLevel() > 0 && level >= stat->MaxLevel();
}

// `withOutTotal` is for money that comes back, such as a refund: it raises the balance but not the
// total earned.
void USS::WalletSimulator::AddCoins(double value, std::string_view, int, bool withOutTotal) {
    if (value < 0)
        throw std::out_of_range("В добавлении отрицательное число (Parameter 'Coins')");
    coins += value;
    if (!withOutTotal)
        totalCoins += value;
}

// Lowers the balance alone and leaves `totalCoins` as it was. Nothing here compares the value with
// the balance, so a caller that must not overdraw has to check first.
void USS::WalletSimulator::SpendCoins(double value, std::string_view, int) {
    if (value < 0)
        throw std::out_of_range("В вычитании отрицательное число (Parameter 'Coins')");
    coins -= value;
}

void USS::SimpleElementy::SetData(int newTier, int newGen) {
    tier = newTier;
    gen = newGen;
    // Level 1 is the free starting level, which is why the cost sums begin with the price of level
    // 2.
    level = 1;
}

double USS::SimpleElementy::GetCleanPower() const {
    return KorvathBalance::GetBaseElementieDamage(static_cast<PolyhedronTier>(tier), level, CurveElement(gen));
}

// The price depends on tier and level, while the power above also depends on the generation.
double USS::SimpleElementy::GetLevelUpCost() const {
    return KorvathBalance::GetElementieLevelUpCost(static_cast<PolyhedronTier>(tier), level + 1);
}

// What was paid to reach the present level: nothing at level 1, and the prices of levels 2, 3 and
// 4 at level 4. Merges and combines use it to work out the money to give back.
double USS::SimpleElementy::CumSumUpgradeCost() const {
    double sum = 0;
    for (int paid = 2; paid <= level; ++paid)
        sum += KorvathBalance::GetElementieLevelUpCost(static_cast<PolyhedronTier>(tier), paid);
    return sum;
}

double USS::SimpleAltar::GetKorvathPower() const {
    return KorvathBalance::GetKorvathPower(level);
}

void USS::SimpleAltar::AddExperience(int expToAdd) {
    exp += expToAdd;
    // One gain can cover several levels. If the next two levels need 10 and 15, then 30 experience
    // raises two levels and leaves 5, provided the level after them needs more than 5.
    while (exp >= KorvathBalance::GetExpToLevelUpNewAltar(level + 1)) {
        exp -= KorvathBalance::GetExpToLevelUpNewAltar(level + 1);
        ++level;
    }
}

// Gloves and rings

void USS::SimpleEquipment::SetData(int newGen, ItemRarity newRarity) {
    gen = newGen;
    rarity = newRarity;
    level = 1;
    // Looked up from `kind` and `rarity`, so the new rarity has to be stored first.
    maxLevel = KorvathBalance::GetMaxEquipmentItemLevel(kind, rarity);
}

ElementType USS::SimpleEquipment::CostElement() const {
    return CurveElement(gen);
}

// Bonuses tell generations 2 and 3 apart, whereas costs use one curve for both.
ElementType USS::SimpleEquipment::BonusElement() const {
    return gen == 2 ? ElementType::Scorch : gen == 3 ? ElementType::Blaze : ElementType::Water;
}

double USS::SimpleEquipment::GetUpgradeCost() const {
    return KorvathBalance::GetEquipmentItemCost(kind, rarity, level + 1, CostElement());
}

// Repeats the prices that `GetUpgradeCost` gave on the way up, so it is right only while rarity
// and generation stay as they were when the levels were bought.
double USS::SimpleEquipment::CumSumUpgradeCost() const {
    double sum = 0;
    for (int paid = 2; paid <= level; ++paid)
        sum += KorvathBalance::GetEquipmentItemCost(kind, rarity, paid, CostElement());
    return sum;
}

double USS::SimpleGloves::GetAttackBonus() const {
    return KorvathBalance::GetGloveItemDamage(rarity, level, BonusElement());
}

double USS::SimpleGloves::GetElementalElementieCoef() const {
    // A buff of 0.2 becomes a multiplier of 1.2.
    return 1 + KorvathBalance::GetEquipmentItemElementalBuff(rarity, level);
}

double USS::SimpleGloves::GetGlovesElementPower() const {
    return KorvathBalance::GetEquipmentItemElementalDamageFraction(rarity, level);
}

double USS::SimpleRing::GetBonus() const {
    return KorvathBalance::GetRingItemElementiesBuff(rarity, level, BonusElement());
}

template <class Item>
void USS::EquipmentSetup<Item>::Add(std::shared_ptr<Item> item) {
    // On equal rarity the earlier item stays; levels play no part.
    if (!actual || item->rarity > actual->rarity)
        actual = item;
    // The list gets every item, the best one included, so `actual` is a second pointer into the
    // same stock.
    all.push_back(std::move(item));
}

// Returns a reference into the shared wallet so that callers can add or subtract directly. Every
// generation except 2 falls to the first-generation counters.
template <class Item>
double& USS::EquipmentInventory<Item>::SpendCounter(int gen) const {
    const bool isGlove = std::same_as<Item, SimpleGloves>;
    if (gen == 2)
        return isGlove ? this->wallet->secondGenSpendOnGloves : this->wallet->secondGenSpendOnRings;
    return isGlove ? this->wallet->firstGenSpendOnGloves : this->wallet->firstGenSpendOnRings;
}

template <class Item>
std::shared_ptr<Item> USS::EquipmentInventory<Item>::NewItem(int gen, int rarity) {
    auto item = std::make_shared<Item>();
    item->SetData(gen, static_cast<ItemRarity>(rarity));
    return item;
}

template <class Item>
void USS::EquipmentInventory<Item>::TryMerge(Setup& setup, ElementType element) {
    // The generation comes from the set-up's element, not from the items that are merged.
    const int gen = IsSecondGen(element) ? 2 : 1;
    // Going upwards lets results take part in the same call: three items of rank 0 beside two of
    // rank 1 end as one of rank 2. A rank that was absent at the start is not visited, so nine
    // items of rank 0 alone stop at three of rank 1.
    for (const int rank : RanksOf(setup.all, RankOf))
        for (auto three = TakeOfRank(setup.all, rank, 3, RankOf); !three.empty();
             three = TakeOfRank(setup.all, rank, 3, RankOf)) {
            // The money in the old items leaves the spend counter here, and the part that the
            // merged item uses returns to it. If three items hold 30 each and the new levels cost
            // 70, the counter falls by 90, rises by 70, and 20 goes back as coins.
            double sum = 0;
            for (const auto& item : three) {
                sum += item->CumSumUpgradeCost();
                SpendCounter(gen) -= item->CumSumUpgradeCost();
            }
            auto merged = std::make_shared<Item>();
            merged->SetData(gen, static_cast<ItemRarity>(rank + 1));
            const double rest = TryMaxUpgradeAfterMerge(*merged, sum);
            (gen == 2 ? this->wallet->secondGenMetaCoins : this->wallet->firstGenMetaCoins) += rest;
            // The merged item outranks the three it replaces, so if `actual` pointed to one of
            // them, `Add` moves it to the new item.
            setup.Add(std::move(merged));
        }
}

// Two items of one rank become one second-generation item of the same rank; with three, the last
// stays behind. Unlike a merge it buys no levels: the child starts at level 1 and the whole sum
// returns as first-generation coins.
template <class Item>
void USS::EquipmentInventory<Item>::TryCombine(Setup& setup, ElementType element) {
    int combined = 0;
    for (const int rank : RanksOf(setup.all, RankOf))
        for (auto pair = TakeOfRank(setup.all, rank, 2, RankOf); !pair.empty();
             pair = TakeOfRank(setup.all, rank, 2, RankOf)) {
            double sum = 0;
            for (const auto& item : pair) {
                sum += item->CumSumUpgradeCost();
                // Fixed to the first generation, so the method expects a set-up whose upgrades
                // were booked there.
                SpendCounter(1) -= item->CumSumUpgradeCost();
            }
            auto child = std::make_shared<Item>();
            child->SetData(2, static_cast<ItemRarity>(rank));
            this->wallet->firstGenMetaCoins += sum;
            Log::Warning("Combined into a second-generation {} {} at level {}", child->rarity, child->kind,
                         child->level);
            // The child lands in the set-up of another element and is not merged there in this
            // call.
            this->setups.At(KorvathBalance::GetNextGenChild(element))->Add(std::move(child));
            ++combined;
        }
    if (combined > 0)
        Log::Warning("{} combinations", combined);
}

template <class Item>
double USS::EquipmentInventory<Item>::TryMaxUpgradeAfterMerge(Item& item, double sum) {
    // The level check comes first, so no price is asked for beyond the maximum. With 50 to spend
    // and prices of 20, 25 and 30, two levels are bought and 5 is returned.
    while (item.level < item.maxLevel && sum >= item.GetUpgradeCost()) {
        const double cost = item.GetUpgradeCost();
        ++item.level;
        // Booked under the item's own generation, so `SetData` must have run before this call.
        SpendCounter(item.gen) += cost;
        sum -= cost;
    }
    return sum;
}

template <class Item>
std::vector<std::shared_ptr<Item>> USS::EquipmentInventory<Item>::GetActual(int floor) const {
    std::vector<std::shared_ptr<Item>> actual;
    // Floor 1 lists the best item of every filled set-up of both generations; other floors list
    // the second generation alone. The result follows the order in which `Init` made the set-ups.
    for (const auto& [element, setup] : this->setups)
        if (setup->actual && (floor == 1 || IsSecondGen(element)))
            actual.push_back(setup->actual);
    return actual;
}

// Counts the stock in items of rarity 0, since three make one of the next rarity: one item of
// rarity 2 and two of rarity 0 give 9 + 2 = 11. A single element stands for the floor, Fire on
// floor 1 and Scorch elsewhere.
template <class Item>
int USS::EquipmentInventory<Item>::GetActualAmount(int floor) const {
    double sum = 0;
    for (const auto& item : this->setups.At(floor == 1 ? ElementType::Fire : ElementType::Scorch)->all)
        sum += std::pow(3, static_cast<int>(item->rarity));
    return static_cast<int>(sum);
}

// The template bodies are in this source file, so these instantiations provide the code that other
// translation units link to. A new item type needs its own lines here.
template struct USS::EquipmentSetup<USS::SimpleGloves>;
template struct USS::EquipmentSetup<USS::SimpleRing>;
template class USS::EquipmentInventory<USS::SimpleGloves>;
template class USS::EquipmentInventory<USS::SimpleRing>;

// Elementies

std::vector<std::shared_ptr<USS::SimpleElementy>> USS::ElementieSetup::GetActualOnes(int elementiesMaxAmount) const {
    // Sorts a copy of the pointers, which keeps the arrival order that merges rely on. The
    // elementies themselves are shared with the set-up.
    std::vector<std::shared_ptr<SimpleElementy>> strongest = allElementies;
    std::ranges::stable_sort(strongest, std::greater{}, &SimpleElementy::GetCleanPower);
    // A negative slot count is raised to 0 before the cast; as an unsigned size it would be huge
    // and keep the whole list.
    strongest.resize(std::min(strongest.size(), static_cast<std::size_t>(std::max(elementiesMaxAmount, 0))));
    return strongest;
}

std::shared_ptr<USS::SimpleElementy> USS::ElementieInventory::NewItem(int gen, int tier) {
    auto elementie = std::make_shared<SimpleElementy>();
    // The two functions take tier and generation in opposite order, so the arguments are swapped
    // on purpose.
    elementie->SetData(tier, gen);
    return elementie;
}

void USS::ElementieInventory::TryMergeElementies(ElementieSetup& setup, int gen) {
    for (const int tier : RanksOf(setup.allElementies, TierOf))
        for (auto three = TakeOfRank(setup.allElementies, tier, 3, TierOf); !three.empty();
             three = TakeOfRank(setup.allElementies, tier, 3, TierOf)) {
            double sum = 0;
            for (const auto& elementie : three) {
                sum += elementie->CumSumUpgradeCost();
                // Both generations book their level costs in this one counter. If 90 is taken off
                // and the merged elementie uses 70, the counter ends 20 lower and no coins are
                // paid out.
                wallet->spendOnPetsAttackStats -= elementie->CumSumUpgradeCost();
            }
            auto merged = std::make_shared<SimpleElementy>();
            merged->SetData(tier + 1, gen);
            // What the levels leave over is lost, as in the game's merge.
            TryMaxUpgradeAfterMerge(*merged, sum);
            setup.Add(std::move(merged));
        }
}

void USS::ElementieInventory::TryCombineElementie(ElementieSetup& setup, ElementType element) {
    int combined = 0;
    for (const int tier : RanksOf(setup.allElementies, TierOf))
        for (auto pair = TakeOfRank(setup.allElementies, tier, 2, TierOf); !pair.empty();
             pair = TakeOfRank(setup.allElementies, tier, 2, TierOf)) {
            double sum = 0;
            for (const auto& elementie : pair) {
                sum += elementie->CumSumUpgradeCost();
                wallet->spendOnPetsAttackStats -= elementie->CumSumUpgradeCost();
            }
            auto child = std::make_shared<SimpleElementy>();
            child->SetData(tier, 2);
            // The refund goes to the balance without raising `totalCoins`, so combining does not
            // look like new income. Two elementies at level 1 refund 0.
            wallet->AddCoins(sum, "elementie_combine", 0, true);
            Log::Warning("Combined into a second-generation elementie of tier {} at level {}", child->tier,
                         child->level);
            setups.At(KorvathBalance::GetNextGenChild(element))->Add(std::move(child));
            ++combined;
        }
    if (combined > 0)
        Log::Warning("{} combinations", combined);
}

double USS::ElementieInventory::TryMaxUpgradeAfterMerge(SimpleElementy& elementie, double sum) {
    // There is no level cap as there is for gloves and rings; the loop ends when the money no
    // longer covers the next level, so it depends on prices above zero.
    while (sum >= elementie.GetLevelUpCost()) {
        const double cost = elementie.GetLevelUpCost();
        ++elementie.level;
        wallet->spendOnPetsAttackStats += cost;
        sum -= cost;
    }
    return sum;
}

std::vector<std::shared_ptr<USS::SimpleElementy>> USS::ElementieInventory::GetActual(int elementieSlots,
                                                                                     int floor) const {
    using enum ElementType;
    // Just three elements are listed per floor. Each adds up to `elementieSlots` elementies, so
    // with 4 slots the result can hold 12.
    const std::vector<ElementType> fighting =
        floor == 1 ? std::vector{Fire, Wind, Lightning} : std::vector{Scorch, Boil, Wood};
    std::vector<std::shared_ptr<SimpleElementy>> actual;
    for (const auto& [element, setup] : setups)
        if (!setup->allElementies.empty() && USS::Contains(fighting, element))
            std::ranges::copy(setup->GetActualOnes(elementieSlots), std::back_inserter(actual));
    return actual;
}

// The party comes from one element per floor, whereas `GetActual` gathers three.
std::vector<std::shared_ptr<USS::SimpleElementy>> USS::ElementieInventory::GetActualPlayerParty(int floor,
                                                                                                int maxSlots) const {
    return setups.At(floor == 1 ? ElementType::Fire : ElementType::Scorch)->GetActualOnes(maxSlots);
}

double USS::ElementieInventory::GetDPSActuals(int floor, int maxSlots, double flatBonus) const {
    // The flat bonus counts for each slot, filled or not: 4 slots with a bonus of 10 and two
    // elementies of power 25 give 40 + 50 = 90.
    double sum = maxSlots * flatBonus;
    for (const auto& elementie : GetActualPlayerParty(floor, maxSlots))
        sum += elementie->GetCleanPower();
    return sum;
}

int USS::ElementieInventory::GetActualAmount(int elementieSlots, int floor) const {
    // Keeps the division below from dividing by zero.
    if (elementieSlots == 0)
        return 0;
    double sum = 0;
    for (const auto& elementie : setups.At(floor == 1 ? ElementType::Fire : ElementType::Scorch)->allElementies)
        sum += std::pow(3, elementie->tier);
    // The stock in tier-0 elementies, spread over the slots and rounded down: one of tier 2 and
    // three of tier 0 make 12, which is 2 for 5 slots.
    return static_cast<int>(sum / elementieSlots);
}

// What the inventories share

template <class Derived, class Setup>
void USS::SetupInventory<Derived, Setup>::Init(std::shared_ptr<WalletSimulator> newWallet) {
    wallet = std::move(newWallet);
    // Starts from nothing: a second `Init` drops the set-ups of the first. Every element gets a
    // set-up, even an empty one, because the other methods look them up with `At` and dereference
    // the result.
    setups = {};
    for (const ElementType element : SetupOrder()) {
        auto setup = std::make_shared<Setup>();
        // Only the elementies' set-ups are told their element, as in the game's own inventories.
        if constexpr (std::same_as<Setup, ElementieSetup>)
            setup->elementType = element;
        setups.Set(element, std::move(setup));
    }
}

template <class Derived, class Setup>
void USS::SetupInventory<Derived, Setup>::AddCommon(int floor) {
    for (const ElementType element : KorvathBalance::baseElementTypeList)
        AddCommon(element, floor);
}

template <class Derived, class Setup>
void USS::SetupInventory<Derived, Setup>::AddCommon(ElementType element, int) {
    // The floor is not used. The new item is of generation 1 either way, and the element decides
    // only which generation is passed to the merge step.
    AddNew(element, 1, KorvathBalance::IsBaseElement(element) ? 1 : 2);
}

template <class Derived, class Setup>
void USS::SetupInventory<Derived, Setup>::AddCommon2gen() {
    for (const ElementType element : KorvathBalance::gen2ElementTypeList)
        AddCommon2gen(element);
}

template <class Derived, class Setup>
void USS::SetupInventory<Derived, Setup>::AddCommon2gen(ElementType element) {
    AddNew(element, 2, 2);
}

// The one path by which common items arrive. The item of rank 0 is added before `MergeNew` runs,
// so it can complete a set itself. `Derived` supplies both `NewItem` and `MergeNew`, which spares
// the class virtual calls.
template <class Derived, class Setup>
void USS::SetupInventory<Derived, Setup>::AddNew(ElementType element, int gen, int mergeGen) {
    Setup& setup = *setups.At(element);
    setup.Add(Derived::NewItem(gen, 0));
    static_cast<Derived&>(*this).MergeNew(setup, element, mergeGen);
}

template <class Derived, class Setup>
void USS::SetupInventory<Derived, Setup>::AddFloor2Gift(ElementType element) {
    // A first-generation item of rank 2, worth nine of rank 0. It is added without a merge step,
    // so even if it completes a set, it waits for a later merge of that set-up.
    setups.At(element)->Add(Derived::NewItem(1, 2));
}

// `Derived` is fixed at compile time, so each inventory needs its own instantiation of the shared
// base.
template class USS::SetupInventory<USS::GlovesInventory, USS::GlovesSetup>;
template class USS::SetupInventory<USS::RingsInventory, USS::RingsSetup>;
template class USS::SetupInventory<USS::ElementieInventory, USS::ElementieSetup>;
