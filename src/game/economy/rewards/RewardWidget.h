#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Prefab.h"
#include "game/types/Currencies.h"
#include "game/types/Stats.h"

class ElementieInfoCard;
class ElementieItem;
class Graphic;
class Image;
class InventoryItemView;
class IReadOnlyReward;
class Item;
class Label;
class Sprite;

/// The one card that can show any reward. Each operation shows one of its panels and hides the others; a card may lack
/// the rarer panels and the lesser texts.
class RewardWidget : public Component {
public:
    static void Describe(Fields<RewardWidget>& fields);

    /// The reward with its random parts undecided. Null changes nothing.
    void SetReward(const IReadOnlyReward* reward, bool hasBg = false);

    void SetElementie(std::string element, std::string tier, std::string damage, std::string gender, bool isEternal,
                      Color color);
    void SetKorvathItem(const Sprite& icon, std::string element, std::string level, std::string damage, Color color);
    void SetPet(const Sprite& pet, const Sprite& perk, std::string level, Color color);
    void SetMultiplePets(const std::vector<std::shared_ptr<ElementieItem>>& pets);
    void SetGold(double value) { SetCurrencies(KorvCurrencies::Gold, value); }
    void SetCurrencies(KorvCurrencies type, double value);
    void SetCurrencies(Currency type, double value, bool highlightValue = false);
    void SetStatModifier(StatType type, std::string value);
    void SetElementalUpgrade(const Sprite& icon, std::string name);
    void SetGeneric(std::string value);
    void SetItem(const std::shared_ptr<Item>& item);
    void SetMultipleItems(const std::shared_ptr<Item>& item, int amount);
    void SetCompleted() { ShowOnly(completed); }
    /// Hides every panel.
    void Clear() { ShowOnly(nullptr); }

private:
    static void DescribeCreaturePanels(Fields<RewardWidget>& fields);

    void ShowOnly(Ref<SceneObject> panel);
    /// Both kinds of item share a panel.
    void ShowItemPanel(bool isBagItem);
    void ShowAmount(const std::string& icon, const std::string& amount);

    Ref<SceneObject> elementyReward, petReward, itemReward, multiplePetsReward, currenciesReward, statModifierReward,
        genericReward, elementalUpgradeReward, completed;
    Ref<Graphic> specialBg;

    Ref<InventoryItemView> itemView;
    Ref<Label> itemsAmountText;

    Ref<Graphic> petCardImage;
    Ref<Image> petIconImage, petPerkImage;
    Ref<Label> petLevel;

    Ref<Graphic> elementyCardImage;
    Ref<Label> elementyElement, elementyTier, elementyGender, elementyDamage;
    Ref<SceneObject> elementyGenderSubstrate;

    /// The other parts of a glove or a ring are its children.
    Ref<Graphic> itemCardImage;
    Ref<Image> itemIcon;
    Ref<Label> itemElement, itemLevel, itemDamage;

    Ref<Label> currencyValue, currencyType;
    Ref<Label> statModifierName, statModifierIcon, statModifierValue;
    Ref<Label> genericValue;
    Ref<Image> elementalUpgradeIcon;
    Ref<Label> elementalUpgradeName;

    Ref<SceneObject> multiplePetsContainer;
    Prefab<ElementieInfoCard> petInfoCard;
    std::vector<Ref<ElementieInfoCard>> currentPetInfoCards;

    /// Whether an amount repeats its currency's icon.
    bool isBigElementieCard = false;
};
