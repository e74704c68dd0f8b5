#pragma once

#include "game/economy/rewards/IReward.h"
#include "game/types/Elements.h"
#include "game/types/Items.h"
#include "game/types/Pets.h"
#include "game/types/Price.h"

#include <optional>

class AEquipmentItem;
class ElementieItem;
class Item;
class Pet;
class StatModifier;

// In the pet and item infos, a part without a value is still undecided and shows as a question mark.

/// A pet's portrait, perk and level on the colour of its rarity.
class PetRewardInfo : public IRewardInfo {
public:
    PetRewardInfo(std::optional<ElementType> type, std::optional<PetPerk> perk, std::optional<PetRarity> rarity,
                  std::optional<int> level)
        : type(type), perk(perk), rarity(rarity), level(level) {}
    explicit PetRewardInfo(const Pet& pet);

    void SetupWidget(RewardWidget& widget) const override;
    FlyingRewardTargetType FlyingRewardTarget() const override { return FlyingRewardTargetType::PetsButton; }

private:
    std::optional<ElementType> type;
    std::optional<PetPerk> perk;
    std::optional<PetRarity> rarity;
    std::optional<int> level;
};

/// An elementie as it is at level 1. A part that is not specific shows as a question mark, yet its stored value still
/// gives the damage, the card's colour and the eternal look.
class ElementieRewardInfo : public IRewardInfo {
public:
    ElementieRewardInfo(ElementType type, PolyhedronTier tier, Gender gender, bool isSpecificElement = true,
                        bool isSpecificGender = true, bool isSpecificTier = true)
        : isSpecificElement(isSpecificElement),
          type(type),
          isSpecificTier(isSpecificTier),
          tier(tier),
          isSpecificGender(isSpecificGender),
          gender(gender) {}
    explicit ElementieRewardInfo(const ElementieItem& elementie);

    void SetupWidget(RewardWidget& widget) const override;
    FlyingRewardTargetType FlyingRewardTarget() const override { return FlyingRewardTargetType::HeroInventoryButton; }

private:
    bool isSpecificElement;
    ElementType type;
    bool isSpecificTier;
    PolyhedronTier tier;
    bool isSpecificGender;
    Gender gender;
};

/// A glove or a ring.
class KorvathItemRewardInfo : public IRewardInfo {
public:
    KorvathItemRewardInfo(KorvathItemType type, std::optional<ElementType> element, std::optional<ItemRarity> rarity,
                          std::optional<int> level)
        : type(type), element(element), rarity(rarity), level(level) {}
    explicit KorvathItemRewardInfo(const AEquipmentItem& item);

    void SetupWidget(RewardWidget& widget) const override;
    FlyingRewardTargetType FlyingRewardTarget() const override { return FlyingRewardTargetType::HeroInventoryButton; }

private:
    KorvathItemType type;
    std::optional<ElementType> element;
    std::optional<ItemRarity> rarity;
    std::optional<int> level;
};

/// An item of the bag.
class ItemRewardInfo : public IRewardInfo {
public:
    explicit ItemRewardInfo(std::shared_ptr<Item> item) : item(std::move(item)) {}

    void SetupWidget(RewardWidget& widget) const override;
    FlyingRewardTargetType FlyingRewardTarget() const override { return FlyingRewardTargetType::InventoryButton; }

private:
    std::shared_ptr<Item> item;
};

/// Several copies of an item of the bag.
class MultipleItemRewardInfo : public IRewardInfo {
public:
    MultipleItemRewardInfo(std::shared_ptr<Item> item, int amount) : item(std::move(item)), amount(amount) {}

    void SetupWidget(RewardWidget& widget) const override;
    FlyingRewardTargetType FlyingRewardTarget() const override { return FlyingRewardTargetType::InventoryButton; }

private:
    std::shared_ptr<Item> item;
    int amount;
};

/// A litter of elementies, a card for each.
class MultiplePetsRewardInfo : public IRewardInfo {
public:
    explicit MultiplePetsRewardInfo(std::vector<std::shared_ptr<ElementieItem>> pets) : pets(std::move(pets)) {}

    void SetupWidget(RewardWidget& widget) const override;
    FlyingRewardTargetType FlyingRewardTarget() const override { return FlyingRewardTargetType::None; }

private:
    std::vector<std::shared_ptr<ElementieItem>> pets;
};

/// The hero's Gold.
class CoinsRewardInfo : public IRewardInfo {
public:
    explicit CoinsRewardInfo(double amount) : amount(amount) {}

    void SetupWidget(RewardWidget& widget) const override;
    FlyingRewardTargetType FlyingRewardTarget() const override { return FlyingRewardTargetType::CoinsCounter; }
    AnyCurrency Counted() const override { return KorvCurrencies::Gold; }

private:
    double amount;
};

/// An amount of a hero currency.
class KorvCurrenciesRewardInfo : public IRewardInfo {
public:
    KorvCurrenciesRewardInfo(KorvCurrencies type, double amount) : type(type), amount(amount) {}

    void SetupWidget(RewardWidget& widget) const override;
    FlyingRewardTargetType FlyingRewardTarget() const override;
    AnyCurrency Counted() const override { return type; }

private:
    KorvCurrencies type;
    double amount;
};

/// The first entry of a price. An empty price shows nothing and flies nowhere.
class CurrencyRewardInfo : public IRewardInfo {
public:
    explicit CurrencyRewardInfo(Price price, bool highlightValue = false)
        : price(std::move(price)), highlightValue(highlightValue) {}

    void SetupWidget(RewardWidget& widget) const override;
    FlyingRewardTargetType FlyingRewardTarget() const override;
    AnyCurrency Counted() const override;
    std::vector<std::shared_ptr<IRewardInfo>> Cards() const override;

private:
    Price price;
    bool highlightValue;
};

/// A bonus to one of the hero's stats.
class StatModifierRewardInfo : public IRewardInfo {
public:
    explicit StatModifierRewardInfo(std::shared_ptr<StatModifier> modifier) : modifier(std::move(modifier)) {}

    void SetupWidget(RewardWidget& widget) const override;
    FlyingRewardTargetType FlyingRewardTarget() const override { return FlyingRewardTargetType::None; }

private:
    std::shared_ptr<StatModifier> modifier;
};

/// A rich text, shown as it is given.
class GenericRewardInfo : public IRewardInfo {
public:
    explicit GenericRewardInfo(std::string value) : value(std::move(value)) {}

    void SetupWidget(RewardWidget& widget) const override;
    FlyingRewardTargetType FlyingRewardTarget() const override { return FlyingRewardTargetType::None; }

private:
    std::string value;
};
