/*
 * Answers questions about one glove or ring by passing its type, rarity, element and level to
 * KorvathBalance, and asks the Inventory whether the next level can be paid for.
 */
#include "game/economy/inventory/AEquipmentItem.h"

#include "game/balance/hero/ElementTables.h"
#include "game/balance/hero/EquipmentBalance.h"
#include "game/balance/hero/LiveBalance.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/inventory/Inventory.h"

void AEquipmentItem::SetItemData(KorvathItemType type, ElementType element, ItemRarity newRarity, int newLevel) {
    korvathItemType = type;
    elementType = element;
    rarity = newRarity;
    level = newLevel;
}

void AEquipmentItem::SetLevel(int newLevel) {
    level = newLevel;
    // The level is already set here, so a listener that saves the item writes the new one. The
    // item must be owned by a shared_ptr, or shared_from_this throws.
    LevelChanged.Raise(shared_from_this());
}

int AEquipmentItem::NextLevel() const {
    return Math::Truncate(level + 1.0);
}

bool AEquipmentItem::IsMaxLevel() const {
    return level >= KorvathBalance::GetMaxEquipmentItemLevel(korvathItemType, rarity);
}

double AEquipmentItem::GetPriceByNextLevel() const {
    // With a cap of 10, level 9 asks for the price of level 10, and so does level 10 itself.
    return KorvathBalance::GetEquipmentItemCost(korvathItemType, rarity, IsMaxLevel() ? level : NextLevel(),
                                                elementType);
}

KorvCurrencies AEquipmentItem::GetPriceCurrency() const {
    return KorvathBalance::GetEquipmentItemPriceCurrency(korvathItemType, rarity, elementType);
}

bool AEquipmentItem::IsCanBeBoughtForMain() const {
    return Inventory::Instance()->CanWaste(GetPriceCurrency(), GetPriceByNextLevel());
}

bool AEquipmentItem::IsCanBeBought() const {
    const KorvCurrencies universal = KorvathBalance::GetUniversal(elementType);
    // Without this case the same purse would count twice: at a price of 100 with 60 held, the
    // shortfall of 40 would seem covered by those 60.
    if (GetPriceCurrency() == universal)
        return IsCanBeBoughtForMain();
    const Ref<Inventory> inventory = Inventory::Instance();
    // At a price of 100, holding 70 leaves 30 for the universal currency to cover; holding 120
    // leaves 0, not -20.
    const double shortfall = std::max(GetPriceByNextLevel() - inventory->GetCurrency(GetPriceCurrency()), 0.0);
    return inventory->CanWaste(universal, shortfall);
}

double GloveItem::GetDamageByCurrentLevel() const {
    return KorvathBalance::GetGloveItemDamage(rarity, Level(), elementType);
}

double GloveItem::GetDamageByNextLevel() const {
    return KorvathBalance::GetGloveItemDamage(rarity, NextLevel(), elementType);
}

std::string RingItem::Description() const {
    return TMPLocalizeTextStyle::GetLocalizedString("Hero_Ring_Description",
                                                    {{"element", Tools::SpriteTag(elementType)}});
}

double RingItem::GetElementiesBuffByCurrentLevel() const {
    return KorvathBalance::GetRingItemElementiesBuff(rarity, Level(), elementType);
}

double RingItem::GetElementiesBuffByNextLevel() const {
    return KorvathBalance::GetRingItemElementiesBuff(rarity, NextLevel(), elementType);
}
