#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Prefab.h"
#include "game/core/saves/SavedVar.h"
#include "game/types/Currencies.h"
#include "game/types/Elements.h"
#include "game/ui/windows/AWindowTab.h"

#include <vector>

class FilledGraphic;
class Label;
class Stat;
class WasteButton;

/// What a pair's misses of its element have added up towards a sure one, out of `fullBreedCounter`. Like the ranks
/// that fill it, it outlives a prestige.
SavedDouble BreedCounter(ElementType combined);
constexpr double fullBreedCounter = 100;

/// The row of one combined element on the breed-chance altar: the pair that makes it, and the hero's chance of getting
/// it from that pair, which each rank bought here raises. A rank costs the element's coins, the universal coin of its
/// generation making up a shortfall.
class AltarSlot : public Component {
public:
    static void Describe(Fields<AltarSlot>& fields);

    void SetData(ElementType shown);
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
    /// The element's counter, in a track that hides at the last rank.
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

    const std::vector<Ref<AltarSlot>>& Slots() const { return currentSlots; }

private:
    void CheckNotification();

    Prefab<AltarSlot> slotTemplate;
    Ref<SceneObject> container;
    std::vector<Ref<AltarSlot>> currentSlots;
};
