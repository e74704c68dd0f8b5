/*
 * Fills an offer window, draws an amount once the advertisement has been watched and pays it into
 * the inventory. SetData sets the offer, here after a boss has killed the hero; the get button
 * leads through Advertising to Draw, and Grant pays and closes the window. With several amounts
 * the draw is written to two saved values before the pointer starts, and Grant clears them in the
 * same batch that adds the currency. If the game ends in between, OnStart finds them at the next
 * launch and SettlePendingDraw pays the debt.
 */
#include "game/shop/ads/RewardAdApplyWindow.h"

#include "engine/animation/Tween.h"
#include "engine/base/Text.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/balance/hero/LiveBalance.h"
#include "game/core/analytics/Analytics.h"
#include "game/core/tools/Formatting.h"
#include "game/core/tools/Tools.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/rewards/RewardInfos.h"
#include "game/economy/rewards/RewardWindow.h"
#include "game/hero/controllers/Player.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/hero/stats/HeroStats.h"
#include "game/shop/ads/Advertising.h"
#include "game/ui/roulette/VariationStripes.h"

namespace {

constexpr int nothingPending = -1;
/// A draw owed at a start is paid up to this many times the roulette's top then: in full to a hero whose Gold a minute
/// has changed since, and not from nothing to a damaged save.
constexpr double mostOfAPendingDraw = 10;

std::shared_ptr<IRewardInfo> RewardInfo(KorvCurrencies currency, double amount) {
    if (currency == KorvCurrencies::Gold)
        return std::make_shared<CoinsRewardInfo>(amount);
    return std::make_shared<KorvCurrenciesRewardInfo>(currency, amount);
}

} // namespace

REGISTER_COMPONENT(RewardAdApplyWindow) {
    fields.Base<AWindow>();
    fields.Required("iconText", &RewardAdApplyWindow::iconText);
    fields.Required("amountText", &RewardAdApplyWindow::amountText);
    fields.Required("stripes", &RewardAdApplyWindow::stripes);
    fields.Required("getButton", &RewardAdApplyWindow::getButton);
    fields.Required("cancelButton", &RewardAdApplyWindow::cancelButton);
    fields.Optional("offerDelay", &RewardAdApplyWindow::offerDelay);
}

void RewardAdApplyWindow::OnAwake() {
    Service<RewardAdApplyWindow>::Replace(this);
    AWindow::OnAwake();
    getButton->Clicked.Subscribe(this, &RewardAdApplyWindow::OnGetClicked);
    cancelButton->Clicked.Subscribe(this, [this] { Close(); });
    // Takes the currencies to be numbered from 0 without gaps, so the last is the count less one.
    // The range below also admits nothingPending.
    const int lastCurrency = static_cast<int>(EnumValues<KorvCurrencies>().size()) - 1;
    pendingCurrency = SavedInt("rewarded_ad_pending_currency", nothingPending, Within(nothingPending, lastCurrency));
    pendingAmount = SavedDouble("rewarded_ad_pending_amount", 0, Within(0, mostOfACurrency));
}

void RewardAdApplyWindow::OnStart() {
    Player::KilledBySpawn->Subscribe(this, &RewardAdApplyWindow::OnBossKilledHero);
    SettlePendingDraw();
}

void RewardAdApplyWindow::SettlePendingDraw() {
    if (pendingCurrency.Value() == nothingPending)
        return;
    // The roulette draws only Gold.
    if (pendingCurrency.Value() != static_cast<int>(KorvCurrencies::Gold)) {
        SavedVar::WarnUnsound(pendingCurrency.Key(), std::to_string(pendingCurrency.Value()), "nothing owed");
        pendingCurrency.SetValue(nothingPending);
        pendingAmount.SetValue(0);
        return;
    }
    // Offers are taken to be in rising order, so the last amount is the top one. With a top of 500
    // the limit is 5000: a saved 7000 is cut to 5000, and a saved 3000 is paid in full. Without an
    // offer there is nothing to compare with, and the saved amount stands.
    if (const Chances offer = KorvathBalance::GetRewardedGoldChances(); !offer.empty()) {
        const double most = offer.back().first * mostOfAPendingDraw;
        if (pendingAmount.Value() > most) {
            SavedVar::WarnUnsound(pendingAmount.Key(), Tools::FormatNumber(pendingAmount.Value()),
                                  Tools::FormatNumber(most));
            pendingAmount.SetValue(most);
        }
    }
    const auto drawn = static_cast<KorvCurrencies>(pendingCurrency.Value());
    const double amount = pendingAmount.Value();
    {
        // Adding the currency and clearing the debt share one batch, so that a quit between them
        // does not leave the amount paid and still owed.
        const Preferences::Batch batch;
        Inventory::Instance()->AddCurrency(drawn, amount);
        pendingCurrency.SetValue(nothingPending);
        pendingAmount.SetValue(0);
    }
    RewardWindow::ShowWhenFree(RewardInfo(drawn, amount));
}

void RewardAdApplyWindow::OnBossKilledHero(const Ref<EnemySpawner>& spawner) {
    if (!spawner || !(spawner->IsBoss() || spawner->isEmblemBoss))
        return;
    // The balance is read when the delay ends, not when the hero falls. A window already open by
    // then keeps its own offer.
    Tweens::Delay(this, offerDelay, TimeKind::Real, [this] {
        const Chances offer = KorvathBalance::GetRewardedGoldChances();
        if (offer.empty() || IsVisible())
            return;
        SetData(true, offer);
        Open();
    });
}

std::string RewardAdApplyWindow::RewardName() const {
    return isGold ? "Gold" : std::string(EnumName(currency));
}

void RewardAdApplyWindow::SetData(bool gold, Chances newChances, KorvCurrencies newCurrency) {
    isGold = gold;
    currency = newCurrency;
    chances = std::move(newChances);
    // Cut before anything is shown, so the texts, the stripes and the draw all work on the same
    // list and share its indices.
    if (chances.size() > maxChances)
        chances.resize(maxChances);
    // Draw switches both off, and the same window is filled again for later offers.
    getButton->SetInteractable(true);
    cancelButton->SetInteractable(true);
    iconText->SetText(Tools::SpriteTag(RewardName()));
    stripes->Object().SetActive(chances.size() > 1);
    if (chances.empty())
        return;
    if (chances.size() == 1) {
        amountText->SetText(Tools::FormatNumber(chances.front().first));
        return;
    }
    const std::vector<Color> colors = Tools::TiersColor();
    std::vector<StripeData> data;
    for (std::size_t i = 0; i < chances.size(); ++i)
        data.push_back({colors[i % colors.size()], Tools::FormatNumber(chances[i].first), chances[i].second});
    stripes->SetData(data);
    // Shows the first and last amounts as a range, such as 100-500, which relies on the list being
    // sorted upwards.
    amountText->SetText(Tools::FormatNumber(chances.front().first) + "-" + Tools::FormatNumber(chances.back().first));
}

void RewardAdApplyWindow::OnGetClicked() {
    const Ref<Advertising> ads = Advertising::Instance();
    // Without an Advertising component the draw happens at once, with no view.
    if (!ads) {
        Draw();
        return;
    }
    Analytics::SendEvent({"Rewarded Ad Opened", {"Resource Type", RewardName()}});
    ads->ShowRewarded({this, [this] { Draw(); }});
}

void RewardAdApplyWindow::Draw() {
    if (chances.empty())
        return;
    // Neither button may work while the pointer runs: a second tap would ask for another
    // advertisement, and a cancel would close the window early.
    getButton->SetInteractable(false);
    cancelButton->SetInteractable(false);
    // A single amount needs no pointer, so it is granted in this call and no debt is recorded.
    if (chances.size() == 1) {
        Grant(chances.front().first);
        return;
    }
    std::vector<float> weights;
    for (const auto& [amount, chance] : chances)
        weights.push_back(chance);
    // The lower bound of 0 keeps a negative result from indexing outside the list.
    const int winner = std::max(Tools::GetRandomInIntervals(weights), 0);
    // The ad has been watched, which no save undoes: what it drew is owed even if the game ends while the pointer runs.
    pendingCurrency.SetValue(static_cast<int>(isGold ? KorvCurrencies::Gold : currency));
    pendingAmount.SetValue(chances[winner].first);
    Preferences::Flush();
    stripes->StartPointer(winner, false, {this, [this, winner] { Grant(chances[winner].first); }});
}

void RewardAdApplyWindow::Grant(double amount) {
    // The payment does not depend on a hero being present; only the healing does.
    if (const Ref<Player> hero = Player::Instance())
        hero->SetCurrentHealth(HeroStats::OnFoot()[StatType::Health].GetValueByCurrentLevel());
    const KorvCurrencies granted = isGold ? KorvCurrencies::Gold : currency;
    {
        const Preferences::Batch batch;
        Inventory::Instance()->AddCurrency(granted, amount);
        pendingCurrency.SetValue(nothingPending);
        pendingAmount.SetValue(0);
    }
    RewardWindow::Show(RewardInfo(granted, amount));
    Close();
    const std::string value = Text::FormatInvariant("{0}", amount);
    Analytics::SendEvent({"Ads", {"Rewarded", RewardName(), value}});
    Analytics::SendEvent({"Rewarded Ad Finished", {RewardName(), value}});
}

void RewardAdApplyWindow::OnClose() {
    // A roulette still running hands over its amount now.
    stripes->Clear();
}
