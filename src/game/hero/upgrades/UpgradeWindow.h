#pragma once

#include "engine/scene/Prefab.h"
#include "game/ui/windows/AWindow.h"
#include "game/ui/windows/WindowOpenButton.h"

class AStats;
class BoltView;
class CurrencyPanel;
class Stat;
class StatCard;

/// Base of the windows that sell stat levels: a card for each stat of a table that is for sale, and a badge while any
/// level is affordable.
class AUpgradeWindow : public AWindow {
public:
    static void Describe(Fields<AUpgradeWindow>& fields);

protected:
    virtual const AStats& Stats() const = 0;
    /// Which stats of the table get a card.
    virtual bool IsForSale(const Stat& stat) const;
    /// Whether the player can reach the window now: its menu button is unlocked.
    virtual bool IsAtHand() const;

    void OnStart() override;
    void OnOpen() override { RefreshCards(); }

private:
    void CreateCards();
    void RefreshCards();
    void OnWalletChanged();

    Ref<SceneObject> container;
    Prefab<StatCard> cardTemplate;
    Ref<CurrencyPanel> currencyPanel;
    std::vector<Ref<StatCard>> cards;
    Ref<WindowOpenButton> menuButton;
};

/// The upgrades of the hero on foot. It also shows which quest gems have been found.
class UpgradeWindow : public AUpgradeWindow {
public:
    static void Describe(Fields<UpgradeWindow>& fields);

private:
    const AStats& Stats() const override;
    void OnOpen() override;

    std::vector<Ref<BoltView>> boltViews;
};

/// The upgrades of the boat.
class UpgradeBoatWindow : public AUpgradeWindow {
public:
    static void Describe(Fields<UpgradeBoatWindow>& fields);

private:
    const AStats& Stats() const override;
    bool IsAtHand() const override;
};

/// The menu button of an upgrade window.
class UpgradeMenuButton : public WindowOpenButton {
public:
    static void Describe(Fields<UpgradeMenuButton>& fields);
};
