#pragma once

#include "engine/scene/Singleton.h"
#include "game/core/saves/SavedVar.h"
#include "game/types/Buildings.h"
#include "game/types/Currencies.h"
#include "game/types/Price.h"
#include "game/ui/windows/AWindow.h"

class Button;
class CurrencyPanel;
class Label;
class ProgressBar;
class SegmentsProgressBar;
class WasteButton;

/// One of a mine's two stats, raised rank by rank.
class MineStatCard : public Component {
public:
    static void Describe(Fields<MineStatCard>& fields);

    void Initialize(Currency currency);
    void SetMineLevel(int level) { mineLevel = level; }

    MineStat Stat() const { return mineStat; }
    int Rank() const { return rank.Value(); }
    int MaxRank() const;
    bool IsMaxRank() const { return Rank() >= MaxRank(); }
    double Value() const { return ValueAt(Rank()); }
    double NextLevelValue() const { return ValueAt(Rank() + 1); }
    Price UpgradePrice() const;
    bool IsCanBeBoughtForMain() const;

    void RefreshView();
    void OnWalletChanged();
    void OnClick();
    void ResetRank();

    Event<MineStat, int> Upgraded;

private:
    void OnCreate() override;
    double ValueAt(int statRank) const;

    Ref<Label> iconText, descriptionText, rankText, upgradePriceText;
    Ref<WasteButton> upgradeButton;
    MineStat mineStat = MineStat::Income;
    SavedInt rank;
    Currency mainCurrency = Currency::Food;
    int mineLevel = 1;
};

/// The stars of a mine level.
class MineUpgradeWidget : public Component {
public:
    static void Describe(Fields<MineUpgradeWidget>& fields);

    void SetData(Currency currency, int mineLevel);

private:
    Ref<Label> iconText;
    std::vector<Ref<SceneObject>> filledStars;
};

/// The storage of the mine whose building the hero stands at: it fills at the mine's income up to its capacity, while
/// the window is open and, at the next opening, for the time since. Collects into the bag, and raises the mine's stats
/// and level.
class MineWindow : public AWindow, public Singleton<MineWindow> {
public:
    static void Describe(Fields<MineWindow>& fields);

    /// The window's way in: sets it up for the mine of `currency` and opens it.
    void Open(Currency currency);
    using AWindow::Open;

    Currency MainCurrency() const { return mainCurrency; }
    double Storage() const { return storageValue.Value(); }
    double Income() const;
    double Capacity() const;
    int MineLevel() const { return mineLevel.Value(); }
    bool IsMaxLevel() const;
    bool IsCanUpgrade() const;
    Price LevelUpgradePrice() const;
    /// The name key of a mine, empty for a currency without one.
    static std::string NameKey(Currency currency);

    void OnCollect();
    void OnUpgrade();

private:
    void OnAwake() override;
    void OnOpen() override;
    void OnClose() override;
    void OnUpdate() override;

    void Accrue();
    void RefreshView();
    void RefreshUpgradeButton();
    void OnWalletChanged();
    void OnStatUpgraded(MineStat stat, int newRank);
    void RebuildSegments();
    void ShowStorage();

    Ref<Label> nameText, storageText, upgradePriceText, incomeText;
    Ref<SceneObject> defaultPanel, maxedPanel;
    Ref<MineUpgradeWidget> leftUpgradeWidget, rightUpgradeWidget, maxedUpgradeWidget;
    Ref<SegmentsProgressBar> upgradesProgressBar;
    Ref<WasteButton> upgradeButton;
    Ref<ProgressBar> storageValueBar;
    Ref<Label> storageAmountText;
    Ref<Button> collectButton;
    Ref<MineStatCard> incomeCard, capacityCard;
    Ref<CurrencyPanel> currencyPanel;

    Currency mainCurrency = Currency::Gold;
    SavedInt mineLevel;
    SavedDouble storageValue;
    SavedLong lastIncomeTime;
    Subscription walletWatch;
};
