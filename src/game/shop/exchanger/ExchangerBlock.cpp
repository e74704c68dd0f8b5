/*
 * Drives one roulette, from payment to delivered coins. A spin draws both results at once, then
 * takes the price and saves the winnings as pending in one batch; the two bars only play out what
 * is already decided. When the second bar ends, the reward window opens, and its callback moves
 * the pending coins into the wallet and frees the block for another spin. If the game quits in
 * between, the pending values survive and the first frame of the next run delivers them. The
 * generation number picks the tables, ticket and price functions, and must be set before OnCreate.
 */
#include "game/shop/exchanger/ExchangerBlock.h"

#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/base/Text.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "game/balance/hero/RewardBalance.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/tools/Formatting.h"
#include "game/core/tools/Tools.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/rewards/RewardInfos.h"
#include "game/economy/rewards/RewardWindow.h"
#include "game/economy/views/ResourceViews.h"
#include "game/ui/info/ChancesInfoWindow.h"
#include "game/ui/roulette/VariationStripes.h"
#include "game/ui/widgets/WasteButton.h"

#include <algorithm>
#include <cmath>

namespace KB = KorvathBalance;

namespace {

// Lies below the first currency index, 0, so it cannot be mistaken for a currency; it is also the
// lower bound of the saved range.
constexpr int nothingPending = -1;

// Keeps the order of the table, so an index drawn from these weights also points at the matching
// entry of the table.
std::vector<float> Weights(const auto& chances) {
    std::vector<float> weights;
    for (const auto& [outcome, chance] : chances)
        weights.push_back(chance);
    return weights;
}

/// "17%", "16.6%": one decimal at most, halves to even.
std::string ChanceText(float chance) {
    // The chance is a fraction of one. Scaling by 1000 before rounding keeps one decimal: 0.0625
    // becomes 62.5, rounds to the even 62 and reads "6.2%".
    return Text::FormatInvariant("{0}%", Math::Round(chance * 1000.0) / 10);
}

} // namespace

REGISTER_COMPONENT(ExchangerBlock) {
    fields.Required("currencyView", &ExchangerBlock::currencyView);
    fields.Required("currenciesContainer", &ExchangerBlock::currenciesContainer);
    fields.Required("currenciesStripes", &ExchangerBlock::currenciesStripes);
    fields.Required("multipliersStripes", &ExchangerBlock::multipliersStripes);
    fields.Required("infoWidget", &ExchangerBlock::infoWidget);
    fields.Required("buyButton", &ExchangerBlock::buyButton);
    fields.Required("costText", &ExchangerBlock::costText);
    fields.Optional("genNumber", &ExchangerBlock::genNumber);
}

void ExchangerBlock::OnCreate() {
    buyButton->OnClick().Subscribe(this, &ExchangerBlock::Spin);
    // Any other number leaves the chance tables and price functions empty and the saved values
    // uncreated. The other methods test for this, so the early return must stay ahead of all the
    // setup below.
    if (genNumber < 1 || genNumber > 3)
        return;
    attemptsAmount = SavedInt(fmt::format("exchanger_attempts{}", genNumber), 0, Within(0, mostOfACount));
    const int lastCurrency = static_cast<int>(EnumValues<KorvCurrencies>().size()) - 1;
    pendingCurrency = SavedInt(fmt::format("exchanger_pending_currency{}", genNumber), nothingPending,
                               Within(nothingPending, lastCurrency));
    pendingAmount = SavedDouble(fmt::format("exchanger_pending_amount{}", genNumber), 0, Within(0, mostOfACurrency));
    const bool isThird = genNumber == 3;
    // Generation 1 has its own coins and its own ticket, but shares the multipliers, base amount
    // and both price functions with generation 2. Changing those for one changes the other.
    currenciesChances = genNumber == 1 ? KB::gen1urrenciesChances
                        : isThird      ? KB::gen3CurrenciesChances
                                       : KB::gen2CurrenciesChances;
    multipliersChances = isThird ? KB::gen3MultipliersChances : KB::gen2MultipliersChances;
    ticketsCurrency = genNumber == 1 ? KorvCurrencies::RollTicket1Gen
                      : isThird      ? KorvCurrencies::RollTicket3Gen
                                     : KorvCurrencies::RollTicket2Gen;
    rewardBaseAmount = isThird ? KB::Gen3CurrencyBaseValue : KB::Gen2CurrencyBaseValue;
    goldPriceFunc = isThird ? KB::GetGen3CurrencyGoldCost : KB::GetGen2CurrencyGoldCost;
    ticketsPriceFunc = isThird ? [](int n) { return KB::GetGen3CurrencyTicketsCost(n); }
                               : [](int n) { return KB::GetGen2CurrencyTicketsCost(n); };
}

void ExchangerBlock::OnFirstFrame() {
    if (currenciesChances.empty())
        return;
    static const Color evenRow(118 / 255.f, 155 / 255.f, 234 / 255.f), oddRow(80 / 255.f, 116 / 255.f, 192 / 255.f);
    std::vector<StripeData> currencies, multipliers;
    ChanceList currencyRows, multiplierRows;
    for (std::size_t i = 0; i < currenciesChances.size(); ++i) {
        const auto& [currency, chance] = currenciesChances[i];
        currencies.push_back({i % 2 == 0 ? evenRow : oddRow, Tools::SpriteTag(currency), chance});
        currencyRows.push_back({Tools::SpriteTag(currency), ChanceText(chance), Color(1, 1, 1)});
        currencyView.Instantiate({.parent = currenciesContainer})->SetData(currency);
    }
    const std::vector<Color> tiers = Tools::TiersColor();
    for (std::size_t i = 0; i < multipliersChances.size(); ++i) {
        const auto& [multiplier, chance] = multipliersChances[i];
        const std::string label = Text::FormatInvariant("x{0}", multiplier);
        // The colours wrap around when there are more multipliers than tiers. The info rows below
        // use the same index, so a stripe and its row match in colour.
        multipliers.push_back({tiers[i % tiers.size()], label, chance});
        multiplierRows.push_back({label, ChanceText(chance), tiers[i % tiers.size()]});
    }
    currenciesStripes->SetData(currencies);
    multipliersStripes->SetData(multipliers);
    infoWidget->SetData(TMPLocalizeTextStyle::GetLocalizedString("ExchangerOddsCoins"), currencyRows,
                        TMPLocalizeTextStyle::GetLocalizedString("ExchangerOddsAmount"), multiplierRows);

    // A spin that a quit cut short was paid for: its coins are handed over now.
    if (pendingCurrency.Value() != nothingPending) {
        // Both values are copied first, because Settle clears the saved pair and the reward window
        // still needs them.
        const auto currency = static_cast<KorvCurrencies>(pendingCurrency.Value());
        const double amount = pendingAmount.Value();
        // A pair that no spin of this block can produce is logged and dropped instead of being
        // paid out.
        if (!IsPossibleDraw(currency, amount)) {
            SavedVar::WarnUnsound(pendingAmount.Key(), fmt::format("{} {}", EnumName(currency), amount),
                                  "nothing owed, since no spin draws it");
            pendingCurrency.SetValue(nothingPending);
            pendingAmount.SetValue(0);
            return;
        }
        // The coins enter the wallet before the window is queued, so they do not depend on when,
        // or whether, it gets shown.
        Settle();
        RewardWindow::ShowWhenFree(std::make_shared<KorvCurrenciesRewardInfo>(currency, amount));
    }
}

bool ExchangerBlock::IsPossibleDraw(KorvCurrencies currency, double amount) const {
    const bool isKnown =
        std::ranges::any_of(currenciesChances, [&](const auto& entry) { return entry.first == currency; });
    // The amount went to the disk as it was computed; the margin only forgives the last digit.
    return isKnown && std::ranges::any_of(multipliersChances, [&](const auto& entry) {
               // The margin is relative to the drawn amount. With a base of 10 and a multiplier of
               // 1.5 the draw is 15: a saved 15 passes, a saved 16 matches only if another
               // multiplier gives it.
               const double drawn = rewardBaseAmount * entry.first;
               return std::abs(drawn - amount) <= 1e-9 * drawn;
           });
}

double ExchangerBlock::Price() const {
    // A block without a saved counter is priced as if no attempt had been made.
    const int attempts = attemptsAmount.IsCreated() ? attemptsAmount.Value() : 0;
    return isGold ? goldPriceFunc(attempts) : ticketsPriceFunc(attempts);
}

bool ExchangerBlock::CanBuyForTickets() const {
    // Asks about tickets whatever tab is chosen, since the window's notification depends on it.
    // The function is tested first, so a block that was not set up answers false without reading
    // its counter.
    return ticketsPriceFunc
           && Inventory::Instance()->CanWaste(ticketsCurrency, ticketsPriceFunc(attemptsAmount.Value()));
}

bool ExchangerBlock::CanBuyForGold() const {
    return goldPriceFunc
           && Inventory::Instance()->CanWaste(KorvCurrencies::Gold, goldPriceFunc(attemptsAmount.Value()));
}

std::string ExchangerBlock::CostText(double price) const {
    const KorvCurrencies currency = PriceCurrency();
    return Tools::SpriteTag(currency) + Tools::FormatNumber(Inventory::Instance()->GetCurrency(currency)) + "/"
           + Tools::FormatNumber(price);
}

void ExchangerBlock::UpdateBuyButton() {
    // Settle and the payment change the wallet, and this method listens to the wallet while the
    // window is open. Without the spin test such an event could switch the button back on in
    // mid-spin.
    if (isSpinning || currenciesChances.empty())
        return;
    costText->SetText(CostText(Price()));
    const bool affordable = isGold ? CanBuyForGold() : CanBuyForTickets();
    buyButton->SetState(affordable);
    buyButton->SetInteractable(affordable);
}

void ExchangerBlock::ChangePayment(bool gold) {
    // The running spin is pushed on before the payment changes. While isSpinning still holds, the
    // refresh below does nothing, and the reward callback redraws the button later with the new
    // payment.
    StopSpin();
    isGold = gold;
    UpdateBuyButton();
}

void ExchangerBlock::RefreshAttempts() {
    // The window refreshes every block, including one whose number gave it no saved counter.
    if (!attemptsAmount.IsCreated())
        return;
    attemptsAmount.SetValue(0);
    UpdateBuyButton();
}

void ExchangerBlock::OnOpen() {
    UpdateBuyButton();
    Inventory::Instance()->WalletChanged.Subscribe(this, &ExchangerBlock::UpdateBuyButton);
    isOpened = true;
}

void ExchangerBlock::OnClose() {
    // The flag is read and cleared in one step, so a close without an open, or a second close,
    // does nothing.
    if (!std::exchange(isOpened, false))
        return;
    StopSpin();
    Inventory::Instance()->WalletChanged.Unsubscribe(this);
}

void ExchangerBlock::StopSpin() {
    // Clearing a bar runs its pending step, so a spin under way goes on at once to its reward.
    currenciesStripes->Clear();
    // This bar must be cleared second. The first bar's pending step starts this one, and clearing
    // it then runs the step that shows the reward; in the reverse order the second bar would start
    // only after its own clearing.
    multipliersStripes->Clear();
}

void ExchangerBlock::Spin() {
    if (isSpinning || currenciesChances.empty())
        return;
    const double price = Price();
    const KorvCurrencies currency = PriceCurrency();
    // The wallet is asked again here, so the payment does not rest on the button's last drawn
    // state.
    if (!Inventory::Instance()->CanWaste(currency, price))
        return;
    // A negative index from the draw falls back to the first entry, which keeps the table lookups
    // below in range.
    drawnCurrency = std::max(Tools::GetRandomInIntervals(Weights(currenciesChances)), 0);
    drawnMultiplier = std::max(Tools::GetRandomInIntervals(Weights(multipliersChances)), 0);
    {
        // The payment and what it bought reach the disk together.
        const Preferences::Batch batch;
        Inventory::Instance()->SubCurrency(currency, price);
        // Ticket spins leave the counter alone, so they do not bring the next Gold price up.
        if (isGold)
            attemptsAmount.Add(1);
        pendingCurrency.SetValue(static_cast<int>(currenciesChances[drawnCurrency].first));
        // From here on the result is fixed: a base of 10 and a drawn multiplier of 1.5 owe 15
        // coins, whatever happens to the animation.
        pendingAmount.SetValue(rewardBaseAmount * multipliersChances[drawnMultiplier].first);
    }
    isSpinning = true;
    // Kept apart from isGold, which a tab switch can change before the spin ends and Used reports
    // how it was paid.
    isSpinPaidWithGold = isGold;
    buyButton->SetInteractable(false);
    // Each bar is given the step that follows it: the first starts the second, and the second
    // opens the reward. Skipping the animation goes through the same steps.
    currenciesStripes->StartPointer(drawnCurrency, isSkipAnimation,
                                    {this, [this] {
                                         multipliersStripes->StartPointer(drawnMultiplier, isSkipAnimation,
                                                                          {this, [this] { ShowReward(); }});
                                     }});
}

void ExchangerBlock::ShowReward() {
    const auto currency = static_cast<KorvCurrencies>(pendingCurrency.Value());
    RewardWindow::Show(std::make_shared<KorvCurrenciesRewardInfo>(currency, pendingAmount.Value()),
                       {this, [this] {
                            // The grant comes first, while isSpinning still mutes the wallet
                            // listener. The flag must then drop before UpdateBuyButton, which
                            // returns at once during a spin, and Used is raised last, when the
                            // coins are in and the block is ready again.
                            Settle();
                            isSpinning = false;
                            currenciesStripes->Clear();
                            multipliersStripes->Clear();
                            UpdateBuyButton();
                            Used->Raise(isSpinPaidWithGold);
                        }});
}

void ExchangerBlock::Settle() {
    // Makes a repeated call harmless: the first one clears the pending currency, so the same coins
    // cannot be granted twice.
    if (pendingCurrency.Value() == nothingPending)
        return;
    // Granting and clearing share a batch, so a quit cannot save the coins as both delivered and
    // still owed.
    const Preferences::Batch batch;
    Inventory::Instance()->AddCurrency(static_cast<KorvCurrencies>(pendingCurrency.Value()), pendingAmount.Value());
    pendingCurrency.SetValue(nothingPending);
    pendingAmount.SetValue(0);
}
