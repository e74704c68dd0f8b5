/*
 * Reads the hero's stats on foot and the inventory at each call and hands them as plain records to
 * DamageEstimate, which does the arithmetic and the ranking. Chosen records are then unwrapped
 * into the inventory's own item pointers, except in the battle setups, which are passed on whole.
 * No reading is cached, so an answer holds only until stats or gear change.
 */
#include "game/balance/estimates/DPSCalculator.h"

#include "engine/scene/Register.h"
#include "game/economy/inventory/Inventory.h"
#include "game/hero/stats/HeroStats.h"

namespace {

DamageEstimate::AttackStats HeroAttack() {
    const auto value = [](StatType type) { return HeroStats::OnFoot()[type].GetValueByCurrentLevel(); };
    // The order must follow the fields of AttackStats: attack, critical chance, critical damage.
    // All three are doubles, so a swap would still compile.
    return {value(StatType::Attack), value(StatType::CritChance), value(StatType::CritDamage)};
}

std::vector<DamageEstimate::RatedGlove> Gloves() {
    std::vector<DamageEstimate::RatedGlove> gloves;
    // The cast drops equipment that is not a glove. The list's order is kept, and it decides ties
    // later.
    for (const auto& [id, item] : Inventory::Instance()->EquipmentItemList())
        if (const auto glove = std::dynamic_pointer_cast<GloveItem>(item))
            gloves.push_back({glove, glove->GetDamageByCurrentLevel(), glove->rarity, glove->elementType});
    return gloves;
}

std::shared_ptr<GloveItem> ItemOf(const std::optional<DamageEstimate::RatedGlove>& glove) {
    return glove ? glove->item : nullptr;
}

} // namespace

VerySimpleElementie VerySimpleElementie::Of(const ElementieItem& item) {
    return {item.petId, item.DPS(), item.elementType, item.elementCounterTo, item.elementCounteredBy};
}

REGISTER_COMPONENT(DPSCalculator) {
    fields.Required("elementCounterToData", &DPSCalculator::elementCounterToData);
}

void DPSCalculator::OnCreate() {
    Service<DPSCalculator>::Replace(this);
}

double DPSCalculator::GetDPS() const {
    return DamageEstimate::GetDPS(HeroAttack());
}

double DPSCalculator::GetPlayerDPS() const {
    return DamageEstimate::GetPlayerDPS(HeroAttack());
}

double DPSCalculator::GetNMinutGPS(int minutes) const {
    return DamageEstimate::GetNMinutGPS(minutes, HeroAttack());
}

auto DPSCalculator::GetBestSetupAgainstElement(ElementType islandElement) const -> BattleSetup {
    // Only the attack is passed on, so crits have no influence on the choice of gloves.
    return DamageEstimate::GetBestSetupAgainstElement(islandElement, Gloves(), HeroAttack().attack);
}

auto DPSCalculator::GetBestSetupByKindaCleanDPS() const -> BattleSetup {
    return DamageEstimate::GetBestSetupByKindaCleanDPS(Gloves(), HeroAttack().attack);
}

std::shared_ptr<GloveItem> DPSCalculator::GetGloveWithBestAttackBonus() const {
    return ItemOf(DamageEstimate::GetGloveWithBestAttackBonus(Gloves(), HeroAttack().attack));
}

std::shared_ptr<GloveItem> DPSCalculator::GetMostStrongGlovesByBasicAttack() const {
    return ItemOf(DamageEstimate::GetMostStrongGlovesByBasicAttack(Gloves()));
}

std::vector<std::shared_ptr<ElementieItem>> DPSCalculator::GetNStrongestElementieList(int maxSlotsAmount) const {
    std::vector<DamageEstimate::RatedElementie> owned;
    for (const auto& [id, item] : Inventory::Instance()->ElementieItemList())
        owned.push_back({item, item->DPSWithoutRing(), item->tier, item->elementType});

    std::vector<std::shared_ptr<ElementieItem>> strongest;
    // The limit applies to each element separately: with 3 slots and two elements owned, up to 6
    // items come back, grouped by element.
    for (const auto& rated : DamageEstimate::GetNStrongestElementieList(maxSlotsAmount, owned))
        strongest.push_back(rated.item);
    return strongest;
}

void DPSCalculator::Test(ElementType elementType) const {
    // The first answer is the input of the second lookup.
    const ElementType countered = elementCounterToData->GetCounterToByElement(elementType);
    Log::Info("{}", elementCounterToData->GetCounterToByElement(countered));
}
