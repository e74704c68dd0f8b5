#pragma once

#include "engine/ui/paint/Sprite.h"
#include "game/types/Price.h"
#include "game/types/StatModifier.h"

/// What a level of a research does and costs.
class IResearch {
public:
    /// The price of reaching a level, from a base price.
    using PriceFunc = std::function<Price(const Price& basePrice, int level)>;

    virtual ~IResearch() = default;

    /// Once in each location, when the hero's stats exist.
    virtual void Initialize() {}
    /// Without its blanks it is a text key.
    virtual std::string GetName() const = 0;
    virtual std::string GetDescription() const = 0;
    virtual Sprite GetIcon() const = 0;
    virtual void SetLevel(int level) = 0;
    virtual Price GetPriceByLevel(int level) const = 0;
    Price GetSkipPriceByLevel(int level) const { return Price(Currency::Gem, level); }
};

/// A research that is shown as the stat it works on. Outside a location it has no name and no icon.
class AStatResearch : public IResearch {
public:
    explicit AStatResearch(StatType statType) : statType(statType) {}

    std::string GetName() const override;
    Sprite GetIcon() const override;

    const StatType statType;
};

/// Sets the level of one of the hero's stats.
class StatResearch : public AStatResearch {
public:
    /// Without a price function the stat's own prices hold.
    explicit StatResearch(StatType statType, PriceFunc priceFunc = {})
        : AStatResearch(statType), priceFunc(std::move(priceFunc)) {}

    std::string GetDescription() const override;
    void SetLevel(int level) override;
    Price GetPriceByLevel(int level) const override;
    const PriceFunc& GetPriceFunc() const { return priceFunc; }

private:
    PriceFunc priceFunc;
};

/// Adds one modifier to one of the hero's stats.
class StatModifierResearch : public AStatResearch {
public:
    static constexpr const char* researchSource = "research";

    StatModifierResearch(StatType statType, ModifierType modifierType, float baseValue,
                         StatModifier::Progression valueFunc, Price basePrice, PriceFunc priceFunc,
                         std::string prefix = {}, std::string postfix = {}, std::string source = {});

    void Initialize() override;
    /// The bonus now and at the next level, and below it the same for the whole stat.
    std::string GetDescription() const override;
    void SetLevel(int level) override { modifier->SetLevel(level); }
    Price GetPriceByLevel(int level) const override { return priceFunc(basePrice, level); }

    /// For the design simulators; the modifier is attached to nothing.
    double GetValueSim(int level) const { return modifier->progression(modifier->value, level); }
    std::shared_ptr<StatModifier> GetStatModifierForSim(int level) const;

private:
    bool IsPercent() const;
    std::string TotalsLine() const;

    Price basePrice;
    PriceFunc priceFunc;
    std::shared_ptr<StatModifier> modifier;
};

/// A perk at a fixed price. It does nothing itself: other features read the research's level.
class GenericPerkResearch : public IResearch {
public:
    GenericPerkResearch(Price price, std::string name) : price(std::move(price)), name(std::move(name)) {}

    std::string GetName() const override { return name; }
    std::string GetDescription() const override { return ""; }
    Sprite GetIcon() const override { return {}; }
    void SetLevel(int) override {}
    Price GetPriceByLevel(int) const override { return price; }

private:
    Price price;
    std::string name;
};
