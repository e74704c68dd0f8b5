#pragma once

#include "game/economy/rewards/IReward.h"
#include "game/types/Ages.h"
#include "game/types/Elements.h"
#include "game/types/Items.h"
#include "game/types/Pets.h"
#include "game/types/Price.h"

#include <optional>

class Item;

/// A new pet. An element or a perk that is left out is rolled.
class PetReward : public IReward {
public:
    static void Describe(Fields<PetReward>& fields);

    void Get(OwnedCallback callback = {}) override;
    std::string Description() const override;
    std::shared_ptr<IRewardInfo> GetInfo() const override;

private:
    std::optional<ElementType> element;
    std::optional<PetPerk> perk;
    PetRarity rarity = PetRarity::Common;
    /// Neither is rolled; these two only say whether the card gives them away.
    bool isSpecificRarity = true;
    bool isSpecificLevel = true;
};

/// A new elementie. What is left out is rolled.
class ElementieReward : public IReward {
public:
    static void Describe(Fields<ElementieReward>& fields);

    void Get(OwnedCallback callback = {}) override;
    std::string Description() const override;
    std::shared_ptr<IRewardInfo> GetInfo() const override;
    std::shared_ptr<IRewardInfo> GetResultInfo() override;

private:
    struct Result {
        ElementType element;
        PolyhedronTier tier;
        Gender gender;
    };

    Result Roll() const;

    // A part that is not specific is rolled, though its authored value still shows in the preview's damage.
    bool isSpecificElement = false;
    ElementType element = ElementType::Fire;
    bool isSpecificTier = false;
    PolyhedronTier tier = PolyhedronTier::A;
    bool isSpecificGender = false;
    Gender gender = Gender::Male;
    /// What has been shown and is still to be granted.
    std::optional<Result> calculated;
};

/// A new glove or ring. An element or a rarity that is left out is rolled.
class KorvathItemReward : public IReward {
public:
    static void Describe(Fields<KorvathItemReward>& fields);

    void Get(OwnedCallback callback = {}) override;
    std::string Description() const override;
    std::shared_ptr<IRewardInfo> GetInfo() const override;
    std::shared_ptr<IRewardInfo> GetResultInfo() override;

    KorvathItemType Type() const { return korvathItemType; }
    /// As authored; the first of its kind where that is left out.
    ElementType Element() const { return element.value_or(ElementType::Fire); }
    ItemRarity Rarity() const { return rarity.value_or(ItemRarity::Common); }
    int Level() const { return level.value_or(1); }

private:
    struct Result {
        ElementType element;
        ItemRarity rarity;
    };

    Result Roll() const;

    KorvathItemType korvathItemType = KorvathItemType::Glove;
    std::optional<ElementType> element;
    std::optional<ItemRarity> rarity;
    std::optional<int> level;
    /// What has been shown and is still to be granted.
    std::optional<Result> calculated;
};

/// Gold for the hero's inventory.
class CoinsReward : public IReward {
public:
    static void Describe(Fields<CoinsReward>& fields);

    void Get(OwnedCallback callback = {}) override;
    std::string Description() const override;
    std::shared_ptr<IRewardInfo> GetInfo() const override;

private:
    double amount = 0;
};

/// Any currency of the hero's inventory.
class KorvCurrenciesReward : public IReward {
public:
    static void Describe(Fields<KorvCurrenciesReward>& fields);

    KorvCurrenciesReward() = default;
    KorvCurrenciesReward(KorvCurrencies type, double amount) : type(type), amount(amount) {}

    void Get(OwnedCallback callback = {}) override;
    std::string Description() const override;
    std::shared_ptr<IRewardInfo> GetInfo() const override;

    KorvCurrencies Type() const { return type; }
    double Amount() const { return amount; }

private:
    KorvCurrencies type = KorvCurrencies::UniversalGen1;
    double amount = 0;
};

/// Currencies for the bag; they earn no cashback.
class CurrencyReward : public IReward {
public:
    static void Describe(Fields<CurrencyReward>& fields);

    CurrencyReward() = default;
    explicit CurrencyReward(::Price price) : price(std::move(price)) {}

    void Get(OwnedCallback callback = {}) override;
    std::string Description() const override { return price.ToString(); }
    std::shared_ptr<IRewardInfo> GetInfo() const override;

    const ::Price& Price() const { return price; }

private:
    ::Price price;
};

/// A new item for the bag.
class ItemReward : public IReward {
public:
    static void Describe(Fields<ItemReward>& fields);

    void Get(OwnedCallback callback = {}) override;
    std::string Description() const override { return "Item"; }
    std::shared_ptr<IRewardInfo> GetInfo() const override;

    /// The one granted last; null before the first.
    const std::shared_ptr<::Item>& Item() const { return item; }

private:
    ItemType type = ItemType::Weapon;
    ItemSetTag setTag = ItemSetTag::Battle;
    Age age = Age::StoneAge;
    std::shared_ptr<::Item> item;
};

/// Grants nothing: a text that stands for what its source does by itself.
class GenericReward : public IReward {
public:
    static void Describe(Fields<GenericReward>& fields);

    void Get(OwnedCallback callback = {}) override { callback(); }
    std::string Description() const override { return value; }
    std::shared_ptr<IRewardInfo> GetInfo() const override;

private:
    std::string value;
};
