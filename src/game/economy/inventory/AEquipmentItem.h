#pragma once

#include "engine/base/Event.h"
#include "game/types/Currencies.h"
#include "game/types/Elements.h"
#include "game/types/Items.h"

/// A glove or a ring of one element and rarity, levelled with coins. The inventory makes, keeps and saves them.
class AEquipmentItem : public std::enable_shared_from_this<AEquipmentItem> {
public:
    virtual ~AEquipmentItem() = default;

    /// Raises nothing.
    void SetItemData(KorvathItemType type, ElementType element, ItemRarity newRarity, int newLevel);

    int Level() const { return level; }
    /// Raises LevelChanged even if the level is the same.
    void SetLevel(int newLevel);
    bool IsMaxLevel() const;

    /// At the cap, the price of the last level.
    double GetPriceByNextLevel() const;
    KorvCurrencies GetPriceCurrency() const;
    /// Whether the price currency alone pays for the next level.
    bool IsCanBeBoughtForMain() const;
    /// The same with universal coins making up for what it lacks.
    bool IsCanBeBought() const;

    virtual std::string Description() const = 0;

    int itemId = 0;
    KorvathItemType korvathItemType = KorvathItemType::Glove;
    ItemRarity rarity = ItemRarity::Common;
    ElementType elementType = ElementType::Fire;
    Event<std::shared_ptr<AEquipmentItem>> LevelChanged;

protected:
    int NextLevel() const;

private:
    int level = 1;
};

/// Gives attack points up to Uncommon, and a factor on the attack from Rare on.
class GloveItem : public AEquipmentItem {
public:
    std::string Description() const override { return ""; }

    double GetDamageByCurrentLevel() const;
    double GetDamageByNextLevel() const;
};

/// Gives a factor on the damage of elementies.
class RingItem : public AEquipmentItem {
public:
    std::string Description() const override;

    double GetElementiesBuffByCurrentLevel() const;
    double GetElementiesBuffByNextLevel() const;
};
