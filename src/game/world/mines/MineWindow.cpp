/*
 * Runs one mine per currency: a storage that fills by an income per minute up to a capacity, two
 * stat cards that supply those two numbers, and a mine level whose upgrade button appears once
 * both cards are at their top rank. Open(currency) has to come first, since it binds the saved
 * values to that currency's keys and credits the time since the last stamp. While the window is
 * visible OnUpdate goes on filling the storage, and OnClose stamps the time from which the next
 * opening counts. Purchases and collecting change wallet and saves in one batch, then repaint from
 * the saved values.
 */
#include "game/world/mines/MineWindow.h"

#include "engine/base/Random.h"
#include "engine/base/Text.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/balance/age/LiveMines.h"
#include "game/balance/vip/LiveVip.h"
#include "game/core/DataManager.h"
#include "game/core/analytics/Analytics.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/bag/CurrencyPanel.h"
#include "game/economy/rewards/RewardInfos.h"
#include "game/economy/rewards/RewardWindow.h"
#include "game/ui/widgets/ProgressBar.h"
#include "game/ui/widgets/SegmentsProgressBar.h"
#include "game/ui/widgets/WasteButton.h"
#include "game/ui/windows/ShortfallOffers.h"

namespace {

using Tools::SpriteTag;

constexpr const char* analyticsEvent = "Mine";
// While the window is visible, OnUpdate saves the time on every 50th frame instead of on each one.
constexpr int framesPerStamp = 50;
constexpr int starsOfMaxedMine = 5;

std::string Localized(std::string_view key, const TextVariables& variables = {}) {
    return TMPLocalizeTextStyle::GetLocalizedString(key, variables);
}

std::string Name(Currency currency) {
    return std::string(EnumName(currency));
}

// The mined currencies whose collection may roll the VIP multiplier in OnCollect; Gold is not
// among them.
bool RollsVipBonus(Currency currency) {
    using enum Currency;
    return currency == Food || currency == Wood || currency == Copper || currency == Iron || currency == Scroll;
}

} // namespace

// A stat card

REGISTER_COMPONENT(MineStatCard) {
    fields.Required("iconText", &MineStatCard::iconText);
    fields.Required("descriptionText", &MineStatCard::descriptionText);
    fields.Required("rankText", &MineStatCard::rankText);
    fields.Required("upgradePriceText", &MineStatCard::upgradePriceText);
    fields.Required("upgradeButton", &MineStatCard::upgradeButton);
    fields.Required("mineStat", &MineStatCard::mineStat);
}

void MineStatCard::OnCreate() {
    upgradeButton->OnClick().Subscribe(this, &MineStatCard::OnClick);
}

// Binds the card to the saved rank of this currency and stat. The range takes the balance's
// overall top rank and not MaxRank(), because MaxRank() depends on the mine level, which Open
// hands over only after this call.
void MineStatCard::Initialize(Currency currency) {
    mainCurrency = currency;
    rank =
        SavedInt(Balance::GDStuff::MineStatRankKey(currency, mineStat), 0, Within(0, Balance::GDStuff::MineTopRank()))
            .Persistent();
    iconText->SetText(SpriteTag(currency));
}

// The top rank belongs to the present mine level, so it can change with SetMineLevel and must not
// be kept across a level upgrade.
int MineStatCard::MaxRank() const {
    return mineStat == MineStat::Income ? Balance::GDStuff::GetMineIncomeMaxRank(mineLevel, mainCurrency)
                                        : Balance::GDStuff::GetMineCapacityMaxRank(mineLevel, mainCurrency);
}

// A rank past the top is read as the top one: at rank 5 of 5, NextLevelValue() asks for rank 6 and
// gets the value of rank 5.
double MineStatCard::ValueAt(int statRank) const {
    const int capped = std::min(statRank, MaxRank());
    return mineStat == MineStat::Income ? Balance::GDStuff::GetMineIncomePerMinute(mineLevel, capped, mainCurrency)
                                        : Balance::GDStuff::GetMineCapacity(mineLevel, capped, mainCurrency);
}

Price MineStatCard::UpgradePrice() const {
    return Balance::GDStuff::GetMineStatUpgradeCost(mineLevel, Rank(), mainCurrency);
}

bool MineStatCard::IsCanBeBoughtForMain() const {
    return !IsMaxRank() && Bag::Instance()->CanWaste(UpgradePrice());
}

void MineStatCard::RefreshView() {
    const bool isIncome = mineStat == MineStat::Income;
    if (IsMaxRank()) {
        descriptionText->SetText(
            Localized(isIncome ? "Income_Max" : "Storage_Max", {{"value", Tools::FormatNumber(Value())}}));
        rankText->SetText(Localized("Mine_Max_Level"));
        upgradePriceText->SetText(Localized("Mine_Max_Price"));
    } else {
        descriptionText->SetText(Localized(
            isIncome ? "Income_Not_Max" : "Storage_Not_Max",
            {{"value", Tools::FormatNumber(Value())}, {"next_value", Tools::FormatNumber(NextLevelValue())}}));
        rankText->SetText(Localized("Mine_Level", {{"level", Rank()}, {"max_level", MaxRank()}}));
        upgradePriceText->SetText(UpgradePrice().CostString());
    }
    upgradeButton->SetInteractable(IsCanBeBoughtForMain());
    upgradeButton->SetState(IsCanBeBoughtForMain());
}

// Leaves the description and rank texts alone, as a change in the wallet moves neither the rank
// nor the values.
void MineStatCard::OnWalletChanged() {
    upgradePriceText->SetText(IsMaxRank() ? Localized("Mine_Max_Price") : UpgradePrice().CostString());
    upgradeButton->SetInteractable(!IsMaxRank());
    upgradeButton->SetState(IsCanBeBoughtForMain());
}

void MineStatCard::OnClick() {
    // Two cases end here: at the top rank the click does nothing, and below it a wallet that is
    // too small leads to an offer for the price.
    if (!IsCanBeBoughtForMain()) {
        if (!IsMaxRank())
            ShortfallOffers::Instance()->OfferFor(UpgradePrice());
        return;
    }
    {
        const Preferences::Batch together;
        // The payment comes before the new rank because UpgradePrice() reads the rank: from rank
        // 2, adding first would charge the price asked at rank 3.
        Bag::Instance()->WastePrice(UpgradePrice());
        rank.Add(1);
    }
    RefreshView();
    // Raised once the rank is stored, since the window's handler repaints from the ranks of both
    // cards.
    Upgraded.Raise(mineStat, Rank());
}

// Starts the stat over for a new mine level. It raises no Upgraded, so the reset is not reported
// as a purchase.
void MineStatCard::ResetRank() {
    rank.SetValue(0);
    RefreshView();
}

// The stars

REGISTER_COMPONENT(MineUpgradeWidget) {
    fields.Required("iconText", &MineUpgradeWidget::iconText);
    fields.Required("filledStars", &MineUpgradeWidget::filledStars);
}

void MineUpgradeWidget::SetData(Currency currency, int mineLevel) {
    iconText->SetText(SpriteTag(Name(currency) + "Mine"));
    // Lights the first mineLevel stars: level 3 lights indexes 0 to 2 and turns the rest off. A
    // level above the number of stars lights them all.
    for (std::size_t i = 0; i < filledStars.size(); ++i)
        filledStars[i]->SetActive(static_cast<int>(i) < mineLevel);
}

// The window

REGISTER_COMPONENT(MineWindow) {
    fields.Base<AWindow>();
    fields.Required("nameText", &MineWindow::nameText);
    fields.Required("storageText", &MineWindow::storageText);
    fields.Required("incomeText", &MineWindow::incomeText);
    fields.Required("defaultPanel", &MineWindow::defaultPanel);
    fields.Required("maxedPanel", &MineWindow::maxedPanel);
    fields.Required("leftUpgradeWidget", &MineWindow::leftUpgradeWidget);
    fields.Required("rightUpgradeWidget", &MineWindow::rightUpgradeWidget);
    fields.Required("maxedUpgradeWidget", &MineWindow::maxedUpgradeWidget);
    fields.Required("upgradesProgressBar", &MineWindow::upgradesProgressBar);
    fields.Required("upgradeButton", &MineWindow::upgradeButton);
    fields.Required("upgradePriceText", &MineWindow::upgradePriceText);
    fields.Required("storageValueBar", &MineWindow::storageValueBar);
    fields.Required("storageAmountText", &MineWindow::storageAmountText);
    fields.Required("collectButton", &MineWindow::collectButton);
    fields.Required("incomeCard", &MineWindow::incomeCard);
    fields.Required("capacityCard", &MineWindow::capacityCard);
    fields.Required("currencyPanel", &MineWindow::currencyPanel);
}

std::string MineWindow::NameKey(Currency currency) {
    switch (currency) {
    case Currency::Gold: return "ui.mine.gold_pot";
    case Currency::Food: return "ui.mine.fishing";
    case Currency::Wood: return "ui.mine.sawmill";
    case Currency::Copper: return "ui.mine.bronze_oven";
    case Currency::Iron: return "ui.mine.iron_mine";
    case Currency::Scroll: return "ui.mine.library";
    default: return {};
    }
}

void MineWindow::OnAwake() {
    Service<MineWindow>::Replace(this);
    AWindow::OnAwake();
    isUpdating = true;
    upgradeButton->OnClick().Subscribe(this, &MineWindow::OnUpgrade);
    collectButton->Clicked.Subscribe(this, &MineWindow::OnCollect);
    incomeCard->Upgraded.Subscribe(this, &MineWindow::OnStatUpgraded);
    capacityCard->Upgraded.Subscribe(this, &MineWindow::OnStatUpgraded);
}

double MineWindow::Income() const {
    return incomeCard->Value();
}

double MineWindow::Capacity() const {
    return capacityCard->Value();
}

bool MineWindow::IsMaxLevel() const {
    return MineLevel() >= Balance::GDStuff::MineMaxLevel(mainCurrency);
}

// At the top level this is false even with both ranks full, so RefreshView needs its own test for
// a finished mine.
bool MineWindow::IsCanUpgrade() const {
    return !IsMaxLevel() && incomeCard->IsMaxRank() && capacityCard->IsMaxRank();
}

Price MineWindow::LevelUpgradePrice() const {
    return Balance::GDStuff::MineUpgradePrice(mainCurrency, MineLevel());
}

void MineWindow::Open(Currency currency) {
    mainCurrency = currency;
    mineLevel =
        SavedInt(Balance::GDStuff::MineLevelKey(currency), 1, Within(1, Balance::GDStuff::MineMaxLevel(currency)))
            .Persistent();
    // The order matters: Capacity() reads the rank that Initialize binds and the level that
    // SetMineLevel passes on, and the storage's range below is built from Capacity().
    for (const Ref<MineStatCard>& card : {incomeCard, capacityCard}) {
        card->Initialize(currency);
        card->SetMineLevel(MineLevel());
    }
    // The storage holds no more than the level and ranks give room for.
    storageValue =
        SavedDouble(Balance::GDStuff::MineStorageKey(currency), 0, Within(0, std::max(Capacity(), 0.0))).Persistent();
    lastIncomeTime = SavedLong(Balance::GDStuff::MineStampKey(currency), 0, Stamp(0)).Persistent();
    RebuildSegments();
    // Needs the storage, the stamp and both cards bound to the new currency, and runs before the
    // window shows so that the first view has the time away in it.
    Accrue();

    if (const std::string key = NameKey(currency); !key.empty())
        nameText->SetText(Localized(key));
    storageText->SetText(SpriteTag(currency) + Localized("Storage_Title") + SpriteTag(currency));
    AWindow::Open();
    RefreshView();
}

// Credits the time since the last stamp in one step. With 10 stored, an income of 30 per minute
// and 90 seconds gone, 10 + 90 * 30 / 60 gives 55; a capacity of 50 cuts that to 50.
void MineWindow::Accrue() {
    const Ticks now = Clock::UtcNow();
    // A mine seen for the first time has made nothing yet, and a clock set back makes nothing.
    if (lastIncomeTime.Value() != 0) {
        const double seconds = std::max(Clock::SecondsBetween(lastIncomeTime.Value(), now), 0.0);
        const double filled = storageValue.Value() + seconds * Income() / 60;
        storageValue.SetValue(std::clamp(filled, 0.0, std::max(Capacity(), 0.0)));
    }
    // Stamped in every case: the first visit starts the count here, and later ones must not credit
    // the same time again.
    lastIncomeTime.SetValue(now);
}

void MineWindow::OnOpen() {
    walletWatch = Bag::Instance()->CurrencyChanged.Subscribe(this, [this](Currency) { OnWalletChanged(); });
}

void MineWindow::OnClose() {
    walletWatch.Cancel();
    // The window can close before a currency was ever set, when there is no stamp to write.
    // Otherwise this stamp keeps the next Accrue from paying again for the time that OnUpdate has
    // already added.
    if (lastIncomeTime.IsCreated())
        lastIncomeTime.SetValue(Clock::UtcNow());
}

// Adds the income of one frame: 30 per minute over a frame of 0.02 seconds adds 0.01. Nothing is
// added while the window is hidden, as Accrue makes up for that time at the next opening.
void MineWindow::OnUpdate() {
    if (!IsVisible() || !storageValue.IsCreated())
        return;
    const double filled = storageValue.Value() + Income() / 60 * std::max(Time::Delta(), 0.f);
    storageValue.SetValue(std::clamp(filled, 0.0, std::max(Capacity(), 0.0)));
    if (Time::FrameCount() % framesPerStamp == 0)
        lastIncomeTime.SetValue(Clock::UtcNow());
    ShowStorage();
}

void MineWindow::ShowStorage() {
    // The bar's maximum is kept at 1 or more, so a capacity of zero never reaches it as a range of
    // zero.
    storageValueBar->SetData(Storage(), std::max(Capacity(), 1.0), false);
    // The amount is rounded down for display only, so 12.9 shows as 12 while the saved storage
    // keeps its fraction.
    storageAmountText->SetText(
        fmt::format("{} / {}", Tools::FormatNumber(std::floor(Storage())), Tools::FormatNumber(Capacity())));
}

// One segment for each rank of both stats, so top ranks of 5 and 5 give 10. The top ranks depend
// on the mine level, hence the call after each change of level as well as on opening.
void MineWindow::RebuildSegments() {
    upgradesProgressBar->RebuildSegments(capacityCard->MaxRank() + incomeCard->MaxRank());
}

void MineWindow::RefreshUpgradeButton() {
    const bool canPay = Bag::Instance()->CanWaste(LevelUpgradePrice());
    upgradeButton->SetInteractable(!IsMaxLevel());
    upgradeButton->SetState(canPay);
    // The button takes the place of the progress bar, which RefreshView hides under the same
    // condition. An unaffordable price changes the button's state but does not hide it.
    upgradeButton->Object().SetActive(IsCanUpgrade());
    upgradePriceText->SetText(LevelUpgradePrice().CostString());
}

void MineWindow::RefreshView() {
    // The top level alone is not enough: its ranks still have to be bought, so the default panel
    // stays until both are full.
    const bool isMaxed = IsMaxLevel() && incomeCard->IsMaxRank() && capacityCard->IsMaxRank();
    maxedPanel->SetActive(isMaxed);
    defaultPanel->SetActive(!isMaxed);
    leftUpgradeWidget->SetData(mainCurrency, MineLevel());
    rightUpgradeWidget->SetData(mainCurrency, MineLevel() + 1);
    maxedUpgradeWidget->SetData(mainCurrency, starsOfMaxedMine);
    incomeText->SetText(Localized("Mine_Income", {{"value", SpriteTag(mainCurrency) + Tools::FormatNumber(Income())}}));
    // Counts the ranks bought in both stats against the segments from RebuildSegments, so ranks 3
    // and 2 fill five.
    upgradesProgressBar->SetValue(incomeCard->Rank() + capacityCard->Rank());
    upgradesProgressBar->Object().SetActive(!IsCanUpgrade());
    RefreshUpgradeButton();
    ShowStorage();
    incomeCard->RefreshView();
    capacityCard->RefreshView();

    std::vector<Currency> shown;
    // Gathers each currency once, in the order it is first met. The zero price at the end brings
    // in the mined currency even when none of the upgrades costs it.
    for (const Price& price :
         {LevelUpgradePrice(), capacityCard->UpgradePrice(), incomeCard->UpgradePrice(), Price(mainCurrency, 0, true)})
        for (const auto& [currency, amount] : price)
            if (std::ranges::find(shown, currency) == shown.end())
                shown.push_back(currency);
    currencyPanel->SetData(shown);
}

void MineWindow::OnWalletChanged() {
    if (!IsVisible())
        return;
    RefreshUpgradeButton();
    incomeCard->OnWalletChanged();
    capacityCard->OnWalletChanged();
}

// Serves both cards, with stat telling them apart. The whole window is repainted because the rank
// just bought may be the last one needed to bring up the level button.
void MineWindow::OnStatUpgraded(MineStat stat, int newRank) {
    RefreshView();
    Analytics::SendEvent(
        {analyticsEvent,
         {Name(mainCurrency), std::string(EnumName(stat)) + " Stat Upgraded", std::to_string(newRank)}});
}

void MineWindow::OnUpgrade() {
    if (IsMaxLevel() || !Bag::Instance()->CanWaste(LevelUpgradePrice()))
        return;
    {
        const Preferences::Batch together;
        // Paid before the level rises, since LevelUpgradePrice() reads the level and would
        // otherwise charge for the following one.
        Bag::Instance()->WastePrice(LevelUpgradePrice());
        mineLevel.Add(1);
        for (const Ref<MineStatCard>& card : {incomeCard, capacityCard}) {
            // The level goes to the card first, because ResetRank repaints it and its values, top
            // rank and price all depend on the level.
            card->SetMineLevel(MineLevel());
            card->ResetRank();
        }
    }
    // The segments are rebuilt before RefreshView sets how many of them are filled.
    RebuildSegments();
    RefreshView();
    Analytics::SendEvent({analyticsEvent, {Name(mainCurrency), "Upgraded", std::to_string(MineLevel())}});
}

void MineWindow::OnCollect() {
    // Only the payout is scaled by the reward factor; the storage itself holds the unscaled
    // amount.
    const double value = Storage() * DataManager::Instance()->GetRewardCoef();
    double bonus = 0;
    if (RollsVipBonus(mainCurrency))
        if (const auto vip = Balance::GDStuff::TryGetVandrelInfo())
            if (Random::Value() <= vip->chancePercent / 100 && vip->multiplier >= 2)
                bonus = value * (vip->multiplier - 1);
    {
        // The storage empties in the commit that pays it.
        const Preferences::Batch together;
        Bag::Instance()->AddCurrency(mainCurrency, value + bonus, true);
        storageValue.SetValue(0);
    }
    // Shows the same total that went into the bag, and tells the reward whether a bonus is part of
    // it.
    RewardWindow::Show(std::make_shared<CurrencyRewardInfo>(Price(mainCurrency, value + bonus, true), bonus > 0));
    Analytics::SendEvent({analyticsEvent, {Name(mainCurrency), "Collected", Text::General(value + bonus)}});
    RefreshView();
}
