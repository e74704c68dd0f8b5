#pragma once

#include "engine/base/OwnedCallback.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Singleton.h"
#include "game/core/saves/SavedVar.h"
#include "game/core/targets/TaskTarget.h"
#include "game/types/Currencies.h"
#include "game/types/Elements.h"
#include "game/types/Ids.h"
#include "game/ui/windows/AWindowTab.h"

#include <memory>

class ElementalUpgrade;
class Image;
class Label;
class ProgressBar;
class ResourceListItem;
class WasteButton;

/// The hero's power from elemental upgrades: each purchase feeds the altar's experience, and each altar level raises
/// the multiplier. A prestige starts it again.
class KorvathPowerWidget : public Component, public Singleton<KorvathPowerWidget> {
public:
    static void Describe(Fields<KorvathPowerWidget>& fields);

    int Exp() const { return exp.Value(); }
    /// From 1, by the experience so far.
    int AltarLevel() const;
    double PowerMultiplier() const;
    void AddExperience(int expToAdd);
    void UpdateTexts();

private:
    void OnCreate() override;

    Ref<Label> valueText;
    Ref<ProgressBar> experienceBar;
    SavedInt exp;
};

/// One elemental upgrade with the button that buys its next level.
class ElementalUpgradeCard : public TaskTarget {
public:
    /// Carries the id of each level bought.
    static inline Global<Event<ElementalUpgradeID>> Upgraded;

    static void Describe(Fields<ElementalUpgradeCard>& fields);

    void SetData(std::shared_ptr<ElementalUpgrade> shown, bool unlocked);
    /// The description, level and price, as the wallet stands.
    void StatCardUpdate();
    const std::shared_ptr<ElementalUpgrade>& Upgrade() const { return upgrade; }
    bool IsEmblemLocked() const;

private:
    void OnCreate() override;
    void OnClick();
    void LevelUp(double mainPaid, double universalPaid);

    Ref<Image> upgradeIcon;
    Ref<Label> upgradeLevel, upgradeName, upgradeDescription, emblemLockDescription, costText;
    Ref<SceneObject> lockPanel, emblemLockPanel;
    Ref<WasteButton> upgradeButton;

    std::shared_ptr<ElementalUpgrade> upgrade;
    bool isUnlocked = false;
    KorvCurrencies upgradeCurrency = KorvCurrencies::FireCoin;
    KorvCurrencies universalCurrency = KorvCurrencies::UniversalGen1;
};

/// The upgrades of one element as a page, with its coins and the hero's power: a page of the altar, and the content of
/// the roadmap's upgrade window.
class ElementalUpgradeTab : public AWindowTab {
public:
    static void Describe(Fields<ElementalUpgradeTab>& fields);

    /// `then` runs at every close. The page lists its cards when it opens.
    void SetData(ElementType shownElement, bool unlocked, OwnedCallback then);
    void OnOpen() override;
    void OnClose() override;
    /// Every card's description, level and price, as the wallet stands.
    void StatCardUpdate();

    ElementType Element() const { return element; }

private:
    void OnCreate() override;

    Ref<SceneObject> container;
    Prefab<ElementalUpgradeCard> cardTemplate, bigCardTemplate;
    Ref<ResourceListItem> universalCurrencyView, mainCurrencyView;
    Ref<KorvathPowerWidget> korvathPowerWidget;

    ElementType element = ElementType::Fire;
    bool isUnlocked = false;
    OwnedCallback callback;
    std::vector<Ref<ElementalUpgradeCard>> currentCards;
};

/// The upgrades of one element, opened from the roadmap.
class ElementalUpgradeWindow : public AWindow, public Singleton<ElementalUpgradeWindow> {
public:
    static void Describe(Fields<ElementalUpgradeWindow>& fields);

    /// `then` runs at every close. The caller opens it.
    void SetData(ElementType shownElement, bool unlocked, OwnedCallback then);

private:
    void OnAwake() override;
    void OnOpen() override;
    void OnClose() override;

    Ref<Label> nameText;
    Ref<ElementalUpgradeTab> page;
};
