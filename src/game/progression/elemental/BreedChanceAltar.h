#pragma once

#include "engine/base/Event.h"
#include "engine/base/OrderedMap.h"
#include "engine/scene/Prefab.h"
#include "game/types/Currencies.h"
#include "game/types/Elements.h"
#include "game/types/Stats.h"
#include "game/ui/windows/AWindowTab.h"

#include <vector>

class FilledGraphic;
class Label;
class Stat;
class WasteButton;

/// The row of one combined element on the breed-chance altar: the pair that makes it, and the hero's chance of getting
/// it from that pair, the level of the stat that the balance names for the element. A level costs the stat's own price
/// in the element's coins, the universal coin of its generation making up a shortfall.
class AltarSlot : public Component {
public:
    static void Describe(Fields<AltarSlot>& fields);

    void SetData(ElementType shown, StatType chance);
    void UpdateDescription();
    /// The price of the next rank against the element's own coins.
    void UpdateCosts();
    void OnBuyClicked();

    ElementType Element() const { return element; }
    int Level() const;
    bool IsMaxLevel() const;
    double NextLevelPrice() const;
    /// The element's own coins pay the next rank.
    bool IsCanBeBoughtForMain() const;
    /// They do with the universal coin's help.
    bool IsCanBeBought() const;

    /// Raised by each rank bought.
    Event<> Upgraded;

private:
    void OnCreate() override;
    void LevelUp(double mainPaid, double universalPaid);

    Ref<Label> childElementText, leftParentElementText, rightParentElementText, levelText, descriptionText, costText;
    Ref<WasteButton> buyButton;
    /// How far the ranks have come towards the last.
    Ref<FilledGraphic> cumSumFillImage;

    ElementType element = ElementType::Blaze;
    Ref<Stat> breedStat;
    KorvCurrencies upgradeCurrency = KorvCurrencies::BlazeCoin;
    KorvCurrencies universalCurrency = KorvCurrencies::UniversalGen3;
};

/// The breeder's second page: a slot for each second- and third-generation element that has a breed chance. Its badge
/// tells when a rank is within reach.
class AltarTab : public AWindowTab {
public:
    static void Describe(Fields<AltarTab>& fields);

    void OnStart() override;
    void OnOpen() override;
    /// A slot for each element of the generations' lists that `chances` gives a stat; the others are skipped.
    void BuildSlots(const OrderedMap<ElementType, StatType>& chances);

    const std::vector<Ref<AltarSlot>>& Slots() const { return currentSlots; }

private:
    void CheckNotification();

    Prefab<AltarSlot> slotTemplate;
    Ref<SceneObject> container;
    std::vector<Ref<AltarSlot>> currentSlots;
};
