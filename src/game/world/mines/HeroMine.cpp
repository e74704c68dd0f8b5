/*
 * Runs the hero's coin mine: storage fills with time up to a capacity, and coins buy ranks of
 * income and capacity until the mine can rise a level. Level, ranks, storage and the time of the
 * last count are saved values, which Restore must create before anything reads them. Rates, limits
 * and prices are looked up from level and rank on demand, so Accrue has to run before either
 * changes. RefreshView redraws everything from that state, while OnUpdate redraws only the
 * storage.
 */
#include "game/world/mines/HeroMine.h"

#include "engine/base/Time.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/balance/hero/MineBalance.h"
#include "game/core/analytics/Analytics.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/rewards/RewardInfos.h"
#include "game/economy/rewards/RewardWindow.h"
#include "game/economy/views/ResourceViews.h"
#include "game/ui/widgets/ProgressBar.h"
#include "game/ui/widgets/SegmentsProgressBar.h"
#include "game/ui/widgets/WasteButton.h"
#include "game/ui/windows/ShortfallOffers.h"
#include "game/world/mines/MineWindow.h"

#include <algorithm>
#include <cmath>

namespace {

using Tools::SpriteTag;

constexpr const char* analyticsEvent = "Mine";
constexpr const char* analyticsName = "HeroMine";
/// The age mine's balance takes a currency that it does not read; the hero mine names its coins' bar.
constexpr Currency tableCurrency = Currency::Gold;
constexpr int framesPerStamp = 50;
constexpr int lowestRankCount = 0;
/// The highest rank of any level, and the largest capacity, bound the saved values.
constexpr int topRank = 10;
constexpr double largestCapacity = 45690;

std::string Localized(std::string_view key, const TextVariables& variables = {}) {
    return TMPLocalizeTextStyle::GetLocalizedString(key, variables);
}

// The hero's coins lie in the Inventory, apart from the Bag that pays for the age map's buildings.
// The instance must exist before this is called.
Inventory& Wallet() {
    return *Inventory::Instance();
}

} // namespace

// A stat card

REGISTER_COMPONENT(HeroMineStatCard) {
    fields.Required("iconText", &HeroMineStatCard::iconText);
    fields.Required("descriptionText", &HeroMineStatCard::descriptionText);
    fields.Required("rankText", &HeroMineStatCard::rankText);
    fields.Required("upgradePriceText", &HeroMineStatCard::upgradePriceText);
    fields.Required("upgradeButton", &HeroMineStatCard::upgradeButton);
    fields.Required("mineStat", &HeroMineStatCard::mineStat);
}

Event<>& HeroMineStatCard::Clicked() const {
    return upgradeButton->OnClick();
}

// The card only displays what the window has worked out. At the highest rank the button is
// disabled, whatever canPay says.
void HeroMineStatCard::Show(const std::string& description, const std::string& rank, const std::string& price,
                            bool isMaxRank, bool canPay) {
    iconText->SetText(SpriteTag(HeroMineWindow::mined));
    descriptionText->SetText(description);
    rankText->SetText(rank);
    upgradePriceText->SetText(price);
    // A rank short of coins still takes a tap, which offers the coins.
    upgradeButton->SetInteractable(!isMaxRank);
    upgradeButton->SetState(!isMaxRank && canPay);
}

// The window

REGISTER_COMPONENT(HeroMineWindow) {
    fields.Base<AWindow>();
    fields.Required("nameText", &HeroMineWindow::nameText);
    fields.Required("storageText", &HeroMineWindow::storageText);
    fields.Required("incomeText", &HeroMineWindow::incomeText);
    fields.Required("storageValueBar", &HeroMineWindow::storageValueBar);
    fields.Required("storageAmountText", &HeroMineWindow::storageAmountText);
    fields.Required("collectButton", &HeroMineWindow::collectButton);
    fields.Required("incomeCard", &HeroMineWindow::incomeCard);
    fields.Required("capacityCard", &HeroMineWindow::capacityCard);
    fields.Required("upgradesProgressBar", &HeroMineWindow::upgradesProgressBar);
    fields.Required("leftUpgradeWidget", &HeroMineWindow::leftUpgradeWidget);
    fields.Required("rightUpgradeWidget", &HeroMineWindow::rightUpgradeWidget);
    fields.Required("maxedUpgradeWidget", &HeroMineWindow::maxedUpgradeWidget);
    fields.Required("upgradeButton", &HeroMineWindow::upgradeButton);
    fields.Required("upgradePriceText", &HeroMineWindow::upgradePriceText);
    fields.Required("defaultPanel", &HeroMineWindow::defaultPanel);
    fields.Required("maxedPanel", &HeroMineWindow::maxedPanel);
    fields.Required("minedBalance", &HeroMineWindow::minedBalance);
    fields.Required("levelBalance", &HeroMineWindow::levelBalance);
}

// Restore comes before the subscriptions, so that no tap can meet saved values that are not yet
// created. The stat that a tap buys is fixed here by the card's field, while ShowCard goes by the
// card's own Stat(), so the scene must give both cards the matching stat.
void HeroMineWindow::OnAwake() {
    Service<HeroMineWindow>::Replace(this);
    AWindow::OnAwake();
    isUpdating = true;
    Restore();
    incomeCard->Clicked().Subscribe(this, [this] { BuyRank(MineStat::Income); });
    capacityCard->Clicked().Subscribe(this, [this] { BuyRank(MineStat::Capacity); });
    upgradeButton->OnClick().Subscribe(this, &HeroMineWindow::LevelUp);
    collectButton->Clicked.Subscribe(this, &HeroMineWindow::Collect);
}

// The level stands for all five values: once it is created, a further call leaves them alone.
void HeroMineWindow::Restore() {
    if (mineLevel.IsCreated())
        return;
    // Levels and ranks last through a prestige, as the mine's spot does.
    mineLevel = SavedInt("heromine_level", 1, Within(1, highestLevel)).Persistent();
    incomeRank = SavedInt("heromine_rank_Income", 0, Within(lowestRankCount, topRank)).Persistent();
    capacityRank = SavedInt("heromine_rank_Capacity", 0, Within(lowestRankCount, topRank)).Persistent();
    storageValue = SavedDouble("heromine_storage", 0, Within(0.0, largestCapacity)).Persistent();
    lastIncomeTime = SavedLong("heromine_lastincome", 0, Stamp(0)).Persistent();
}

// The limit belongs to the current level, so a level-up can change it.
int HeroMineWindow::MaxRank(MineStat stat) const {
    return stat == MineStat::Income ? KorvathBalance::GetMineIncomeMaxRank(tableCurrency, MineLevel())
                                    : KorvathBalance::GetMineCapacityMaxRank(tableCurrency, MineLevel());
}

// A rank above the level's limit counts as the limit: rank 7 where 5 is the most earns as rank 5.
double HeroMineWindow::IncomePerMinute() const {
    return KorvathBalance::GetMineIncomePerMinute(tableCurrency, MineLevel(),
                                                  std::min(Rank(MineStat::Income), MaxRank(MineStat::Income)));
}

double HeroMineWindow::Capacity() const {
    return KorvathBalance::GetMineCapacity(tableCurrency, MineLevel(),
                                           std::min(Rank(MineStat::Capacity), MaxRank(MineStat::Capacity)));
}

// The price is that of the next rank: at rank 3 it looks up rank 4. The 0 at the highest rank
// means that nothing is for sale, not that a rank is free, so BuyRank checks IsMaxRank first.
double HeroMineWindow::RankPrice(MineStat stat) const {
    return IsMaxRank(stat) ? 0 : KorvathBalance::GetMineStatUpgradeCost(tableCurrency, MineLevel(), Rank(stat) + 1);
}

KorvCurrencies HeroMineWindow::LevelPriceCurrency() const {
    return KorvathBalance::GetLevelUpMineCurrency(MineLevel() + 1);
}

// Asks for the level after the current one, so RefreshView calls it only below the highest level.
double HeroMineWindow::LevelPrice() const {
    return KorvathBalance::GetLevelUpMineCurrencyAmount(MineLevel() + 1);
}

// Turns the time since the last stamp into coins. At 30 a minute, 90 seconds add 45; with 80
// stored and room for 100, the storage stops at 100 and the other 25 are lost. The storage and the
// stamp are saved in one batch, because either without the other would count the same time twice
// or drop it.
void HeroMineWindow::Accrue() {
    const Ticks now = Clock::UtcNow();
    const Preferences::Batch together;
    // A mine seen for the first time counts from the zero tick, so it opens full; a clock set back makes nothing.
    const double seconds = std::max(Clock::SecondsBetween(lastIncomeTime.Value(), now), 0.0);
    storageValue.SetValue(std::clamp(Storage() + seconds * IncomePerMinute() / 60, 0.0, Capacity()));
    lastIncomeTime.SetValue(now);
}

// Accrue comes first, so that the first view already holds what was made while the window was
// closed.
void HeroMineWindow::OnOpen() {
    Accrue();
    walletWatch = Wallet().WalletChanged.Subscribe(this, [this] { RefreshView(); });
    RefreshView();
}

// The count is brought up to this moment, from which the time away is measured at the next
// opening.
void HeroMineWindow::OnClose() {
    walletWatch.Cancel();
    Accrue();
}

void HeroMineWindow::OnUpdate() {
    if (!IsVisible())
        return;
    // At 120 a minute, a frame of 0.02 seconds adds 0.04. A negative frame time adds nothing.
    const double filled = Storage() + IncomePerMinute() / 60 * std::max(Time::Delta(), 0.f);
    storageValue.SetValue(std::clamp(filled, 0.0, Capacity()));
    if (Time::FrameCount() % framesPerStamp == 0)
        lastIncomeTime.SetValue(Clock::UtcNow());
    ShowStorage();
}

void HeroMineWindow::BuyRank(MineStat stat) {
    if (IsMaxRank(stat))
        return;
    // The price is taken before the rank rises, since RankPrice would then give that of the
    // following rank.
    const double price = RankPrice(stat);
    if (!Wallet().CanWaste(mined, price)) {
        // Only the missing part is offered: for a price of 500 with 320 in hand, 180. Nothing is
        // bought in this call.
        ShortfallOffers::Instance()->OfferHeroGold(price - Wallet().GetCurrency(mined));
        return;
    }
    {
        // What is made so far is counted at the old rank; the coins and the rank reach the disk together.
        Accrue();
        const Preferences::Batch together;
        Wallet().SubCurrency(mined, price);
        RankOf(stat).Add(1);
    }
    // A redraw set off by the payment would come before the rank rises, so the view is drawn again
    // with the new rank.
    RefreshView();
    Analytics::SendEvent(
        {analyticsEvent, {analyticsName, std::string(EnumName(stat)) + " Stat Upgraded", std::to_string(Rank(stat))}});
}

// Unlike a rank, a level that cannot be paid for brings no offer; the tap does nothing.
void HeroMineWindow::LevelUp() {
    if (!CanLevelUp() || !Wallet().CanWaste(LevelPriceCurrency(), LevelPrice()))
        return;
    {
        // Counts the time so far at the old level and ranks, which the lines below replace.
        Accrue();
        const Preferences::Batch together;
        // The payment has to come before the level rises, because currency and price are both
        // looked up for the level after the current one. At level 4 this pays for level 5; after
        // the Add it would pay for level 6.
        Wallet().SubCurrency(LevelPriceCurrency(), LevelPrice());
        mineLevel.Add(1);
        incomeRank.SetValue(0);
        capacityRank.SetValue(0);
        // Capacity() reads the new level and the cleared ranks, so this comes after them. If 900
        // are stored and the new capacity is 800, 800 stay.
        storageValue.SetValue(std::min(Storage(), Capacity()));
    }
    upgradesProgressBar->RebuildSegments(MaxRank(MineStat::Income) + MaxRank(MineStat::Capacity));
    RefreshView();
    Analytics::SendEvent({analyticsEvent, {analyticsName, "Upgraded", std::to_string(MineLevel())}});
}

// Pays whole coins only: of 57.8 stored, 57 go to the wallet and 0.8 stays towards the next coin.
void HeroMineWindow::Collect() {
    Accrue();
    const double whole = std::floor(Storage());
    {
        // The storage empties in the commit that pays it.
        const Preferences::Batch together;
        Wallet().AddCurrency(mined, whole);
        storageValue.SetValue(Storage() - whole);
    }
    RewardWindow::Show(std::make_shared<CoinsRewardInfo>(whole));
    Analytics::SendEvent({analyticsEvent, {analyticsName, "Collected", std::to_string(static_cast<long long>(whole))}});
    RefreshView();
}

void HeroMineWindow::ShowCard(HeroMineStatCard& card) {
    const MineStat stat = card.Stat();
    const bool isIncome = stat == MineStat::Income;
    // The stat's value at a given rank of the current level, which serves both the rank held and
    // the one after it.
    const auto value = [&](int rank) {
        const int capped = std::min(rank, MaxRank(stat));
        return isIncome ? KorvathBalance::GetMineIncomePerMinute(tableCurrency, MineLevel(), capped)
                        : KorvathBalance::GetMineCapacity(tableCurrency, MineLevel(), capped);
    };
    const std::string now = SpriteTag(mined) + Tools::FormatNumber(value(Rank(stat)));
    // With no next rank to compare or price, the card shows only the present value and fixed
    // texts.
    if (IsMaxRank(stat)) {
        card.Show(Localized(isIncome ? "Income_Max" : "Storage_Max", {{"value", now}}), Localized("Mine_Max_Level"),
                  Localized("Mine_Max_Price"), true, false);
        return;
    }
    // At rank 2 of 5, the card shows the values of ranks 2 and 3 and the price of rank 3.
    const std::string next = SpriteTag(mined) + Tools::FormatNumber(value(Rank(stat) + 1));
    card.Show(Localized(isIncome ? "Income_Not_Max" : "Storage_Not_Max", {{"value", now}, {"next_value", next}}),
              Localized("Mine_Level", {{"level", Rank(stat)}, {"max_level", MaxRank(stat)}}),
              SpriteTag(mined) + Tools::FormatNumber(RankPrice(stat)), false,
              Wallet().CanWaste(mined, RankPrice(stat)));
}

void HeroMineWindow::ShowStorage() {
    // The bar's maximum is kept at 1 or more, so a capacity of zero never gives it an empty range.
    // The text rounds down, so it promises no more than Collect pays.
    storageValueBar->SetData(Storage(), std::max(Capacity(), 1.0), false);
    storageAmountText->SetText(
        fmt::format("{} / {}", Tools::FormatNumber(std::floor(Storage())), Tools::FormatNumber(Capacity())));
}

// Sets each element from the saved state and the wallet, so it may be called at any time after
// Restore.
void HeroMineWindow::RefreshView() {
    const bool isMaxed = IsMaxLevel() && IsMaxRank(MineStat::Income) && IsMaxRank(MineStat::Capacity);
    maxedPanel->SetActive(isMaxed);
    defaultPanel->SetActive(!isMaxed);
    nameText->SetText(Localized("HeroMineName"));
    storageText->SetText(SpriteTag(mined) + Localized("Storage_Title") + SpriteTag(mined));
    incomeText->SetText(
        Localized("Mine_Income", {{"value", SpriteTag(mined) + Tools::FormatNumber(IncomePerMinute())}}));
    leftUpgradeWidget->SetData(tableCurrency, MineLevel());
    // At the highest level there is no next one, so the right widget shows that same level.
    rightUpgradeWidget->SetData(tableCurrency, std::min(MineLevel() + 1, highestLevel));
    maxedUpgradeWidget->SetData(tableCurrency, highestLevel);
    // The bar counts both stats together: limits of 5 and 5 make 10 segments, and ranks 3 and 4
    // fill 7 of them.
    const int segments = MaxRank(MineStat::Income) + MaxRank(MineStat::Capacity);
    upgradesProgressBar->RebuildSegments(segments);
    upgradesProgressBar->SetValue(Rank(MineStat::Income) + Rank(MineStat::Capacity));
    // The bar and the level button take turns: the bar shows until the level can be bought, then
    // the button does.
    upgradesProgressBar->Object().SetActive(!CanLevelUp());
    upgradeButton->Object().SetActive(CanLevelUp());
    upgradeButton->SetInteractable(CanLevelUp());
    if (!IsMaxLevel()) {
        upgradeButton->SetState(Wallet().CanWaste(LevelPriceCurrency(), LevelPrice()));
        upgradePriceText->SetText(SpriteTag(LevelPriceCurrency()) + Tools::FormatNumber(LevelPrice()));
        levelBalance->SetData(LevelPriceCurrency());
    }
    // The next level's currency shows its balance once the level can be bought.
    levelBalance->Object().SetActive(CanLevelUp());
    minedBalance->SetData(mined);
    ShowCard(*incomeCard);
    ShowCard(*capacityCard);
    ShowStorage();
}

// The spot

REGISTER_COMPONENT(HeroMineBuilding) {
    // The spot adds no fields of its own to those of AFeatureBuilding.
    fields.Base<AFeatureBuilding>();
}
