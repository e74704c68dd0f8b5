#pragma once

#include "engine/scene/Singleton.h"
#include "game/core/saves/SavedVar.h"
#include "game/types/Buildings.h"
#include "game/types/Currencies.h"
#include "game/ui/windows/AWindow.h"
#include "game/world/buildings/AFeatureBuilding.h"

class Button;
class Label;
class MineUpgradeWidget;
class ProgressBar;
class ResourceListItem;
class SegmentsProgressBar;
class WasteButton;

/// The view of one of the hero mine's two stats; its window fills it and hears its button.
class HeroMineStatCard : public Component {
public:
    static void Describe(Fields<HeroMineStatCard>& fields);

    MineStat Stat() const { return mineStat; }
    void Show(const std::string& description, const std::string& rank, const std::string& price, bool isMaxRank,
              bool canPay);
    Event<>& Clicked() const;

private:
    Ref<Label> iconText, descriptionText, rankText, upgradePriceText;
    Ref<WasteButton> upgradeButton;
    MineStat mineStat = MineStat::Income;
};

/// The hero mode's mine: it makes coins at its income up to its capacity, also while its window is shut, and keeps
/// them till they are collected. Each stat's next rank is paid in coins; once both are at their top, the mine's next
/// level is paid in the currency that the balance names for it.
class HeroMineWindow : public AWindow, public Singleton<HeroMineWindow> {
public:
    static void Describe(Fields<HeroMineWindow>& fields);

    /// What the mine makes and its stats are paid in.
    static constexpr KorvCurrencies mined = KorvCurrencies::Gold;
    static constexpr int highestLevel = 5;

    int MineLevel() const { return mineLevel.Value(); }
    int Rank(MineStat stat) const { return RankOf(stat).Value(); }
    int MaxRank(MineStat stat) const;
    bool IsMaxRank(MineStat stat) const { return Rank(stat) >= MaxRank(stat); }
    double IncomePerMinute() const;
    double Capacity() const;
    double Storage() const { return storageValue.Value(); }
    /// The price of the stat's next rank, in coins.
    double RankPrice(MineStat stat) const;
    bool IsMaxLevel() const { return MineLevel() >= highestLevel; }
    bool CanLevelUp() const { return !IsMaxLevel() && IsMaxRank(MineStat::Income) && IsMaxRank(MineStat::Capacity); }
    KorvCurrencies LevelPriceCurrency() const;
    double LevelPrice() const;

    /// Adds what the time since the last look has made, up to the capacity.
    void Accrue();
    void BuyRank(MineStat stat);
    void LevelUp();
    /// Pays the whole coins held; a fraction stays for the next.
    void Collect();

private:
    void OnAwake() override;
    void OnOpen() override;
    void OnClose() override;
    void OnUpdate() override;

    void Restore();
    const SavedInt& RankOf(MineStat stat) const { return stat == MineStat::Income ? incomeRank : capacityRank; }
    SavedInt& RankOf(MineStat stat) { return stat == MineStat::Income ? incomeRank : capacityRank; }
    void RefreshView();
    void ShowCard(HeroMineStatCard& card);
    void ShowStorage();

    Ref<Label> nameText, storageText, incomeText, storageAmountText, upgradePriceText;
    Ref<ProgressBar> storageValueBar;
    Ref<Button> collectButton;
    Ref<HeroMineStatCard> incomeCard, capacityCard;
    Ref<SegmentsProgressBar> upgradesProgressBar;
    Ref<MineUpgradeWidget> leftUpgradeWidget, rightUpgradeWidget, maxedUpgradeWidget;
    Ref<WasteButton> upgradeButton;
    Ref<SceneObject> defaultPanel, maxedPanel;
    /// The wallet's coins, and what the next level asks for.
    Ref<ResourceListItem> minedBalance, levelBalance;

    SavedInt mineLevel, incomeRank, capacityRank;
    SavedDouble storageValue;
    SavedLong lastIncomeTime;
    Subscription walletWatch;
};

/// The spot of the hero mine; its pad opens the mine's window.
class HeroMineBuilding : public AFeatureBuilding {
public:
    static void Describe(Fields<HeroMineBuilding>& fields);
    std::string SaveKey() const override { return "heromine"; }
    bool IsOnePerLocation() const override { return true; }
};
