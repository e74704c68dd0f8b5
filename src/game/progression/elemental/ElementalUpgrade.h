#pragma once

#include "engine/base/Event.h"
#include "engine/base/OrderedMap.h"
#include "engine/data/Assets.h"
#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"
#include "game/core/saves/SavedVar.h"
#include "game/types/Elements.h"
#include "game/types/Ids.h"
#include "game/types/Stats.h"

#include <memory>

class ElementalUpgradesConfig;

class StatModifier;

/// One row of the catalogue: a bonus to one hero stat that grows by `baseValue` a level, so level 0 gives nothing,
/// and level n costs `basePrice` times `priceGrowth` to the power n - 1 in the element's coins.
struct ElementalUpgradeDefinition {
    static void Describe(Fields<ElementalUpgradeDefinition>& fields);

    ElementType element = ElementType::Fire;
    int defaultLevel = 0;
    /// 0 or less for no cap.
    int maxLevel = 0;
    bool isBigCard = false;
    StatType statType = StatType::Attack;
    ModifierType modifierType = ModifierType::FlatAddBefore;
    double baseValue = 1;
    double basePrice = 10;
    double priceGrowth = 1.5;

    /// The curves, also for the upgrade simulator's copies.
    static double ValueAt(double baseValue, int level) { return baseValue * level; }
    static double PriceAt(double basePrice, double priceGrowth, int level);
};

/// A levelled improvement of the hero that belongs to one element. Its level outlives a prestige.
class ElementalUpgrade {
public:
    /// Opens the saved level, under the id itself, and puts the bonus on the hero's stat for as long as that lives.
    ElementalUpgrade(ElementalUpgradeID id, const ElementalUpgradeDefinition& definition);
    ElementalUpgrade(const ElementalUpgrade&) = delete;
    ElementalUpgrade& operator=(const ElementalUpgrade&) = delete;

    const ElementalUpgradeID& Id() const { return id; }
    ElementType Element() const { return definition.element; }
    bool IsBigCard() const { return definition.isBigCard; }
    int MaxLevel() const { return definition.maxLevel; }
    StatType Stat() const { return definition.statType; }
    int Level() const { return level.Value(); }
    void SetLevel(int value);
    bool IsMaxLevel() const { return MaxLevel() > 0 && Level() >= MaxLevel(); }
    double PriceByLevel(int atLevel) const;
    double NextLevelPrice() const { return PriceByLevel(Level() + 1); }
    double ValueAt(int atLevel) const { return ElementalUpgradeDefinition::ValueAt(definition.baseValue, atLevel); }
    /// The bonus now and after the next level.
    std::string Description() const;

    Event<const ElementalUpgrade&> Changed;

private:
    void AttachWhileBought();

    ElementalUpgradeID id;
    ElementalUpgradeDefinition definition;
    SavedInt level;
    std::shared_ptr<StatModifier> modifier;
    bool attached = false;
};

/// The data asset of every elemental upgrade, in the order the pages list them.
class ElementalUpgradesCatalogue : public Owner {
public:
    static void Describe(Fields<ElementalUpgradesCatalogue>& fields);

    const OrderedMap<ElementalUpgradeID, ElementalUpgradeDefinition>& Upgrades() const { return upgrades; }

private:
    OrderedMap<ElementalUpgradeID, ElementalUpgradeDefinition> upgrades;
};

/// The location's elemental upgrades, made from the catalogue once the hero's stats exist.
class ElementalUpgrades : public Component, public Singleton<ElementalUpgrades> {
public:
    static void Describe(Fields<ElementalUpgrades>& fields);

    /// In the catalogue's order.
    const std::vector<std::shared_ptr<ElementalUpgrade>>& All() const { return upgrades; }
    /// Null for an id that the catalogue lacks.
    std::shared_ptr<ElementalUpgrade> Find(const ElementalUpgradeID& id) const;
    /// How they are shown.
    const ElementalUpgradesConfig& Config() const { return *config; }

private:
    void OnCreate() override;

    Asset<ElementalUpgradesCatalogue> catalogue;
    Asset<ElementalUpgradesConfig> config;
    std::vector<std::shared_ptr<ElementalUpgrade>> upgrades;
};
