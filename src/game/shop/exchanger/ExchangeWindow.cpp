/*
 * Runs the exchanger window: three blocks share one pair of payment tabs, one animation toggle and
 * one saved reset moment. A few times a second the update compares that moment with the UTC clock,
 * and once it has passed, every block's price counter goes back to zero and a new moment is
 * stored. The same check feeds the countdown label, shown on the Gold tab only. Wallet changes and
 * resets both lead to the notification check, which asks the blocks whether a ticket spin is
 * affordable.
 */
#include "game/shop/exchanger/ExchangeWindow.h"

#include "engine/base/Text.h"
#include "engine/base/Time.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/economy/inventory/Inventory.h"
#include "game/shop/exchanger/ExchangerBlock.h"
#include "game/ui/widgets/MobileToggle.h"
#include "game/ui/widgets/TabsWidget.h"

namespace {

constexpr int framesPerCheck = 25;
constexpr int ticketsTab = 0, goldTab = 1;

/// The next reset, in ticks written as a text: never more than one period past the clock. Known by name, so that a
/// start that does not open the window still checks it.
const NamedSoundness resetMoment("ExchangeReset", [](const Json&) {
    return Soundness<std::string>(
        [stamp = Stamp(ExchangeWindow::resetPeriod)](const std::string& held,
                                                     const std::string& fallback) -> std::optional<std::string> {
            // Text that is no whole number gives the fallback; a number goes through the stamp,
            // and an empty answer from it is passed on as empty.
            const auto moment = Text::ParseLong(held);
            if (!moment)
                return fallback;
            const auto fitting = stamp.Fitting(*moment, 0);
            return fitting ? std::optional(std::to_string(*fitting)) : std::nullopt;
        },
        false, true);
});

} // namespace

REGISTER_COMPONENT(ExchangeWindow) {
    fields.Base<AWindow>();
    fields.Required("gen1Block", &ExchangeWindow::gen1Block);
    fields.Required("gen2Block", &ExchangeWindow::gen2Block);
    fields.Required("gen3Block", &ExchangeWindow::gen3Block);
    fields.Required("refreshText", &ExchangeWindow::refreshText);
    fields.Required("tabsWidget", &ExchangeWindow::tabsWidget);
    fields.Required("animationsToggle", &ExchangeWindow::animationsToggle);
}

// Hours are not wrapped at a day, while minutes and seconds wrap at 60: 11229 seconds gives 3
// hours, 187 % 60 = 7 minutes and 9 seconds. OnUpdate clamps its value to 0 or more before calling
// this.
std::string ExchangeWindow::CountdownText(std::int64_t seconds) {
    // The text ends on its last word; the blank after it and each part's own blank are the countdown's.
    return TMPLocalizeTextStyle::GetLocalizedString("ExchangerCostUpdates",
                                                    {{"hours", fmt::format("  {:02}", seconds / 3600)},
                                                     {"minutes", fmt::format(" {:02}", seconds / 60 % 60)},
                                                     {"seconds", fmt::format(" {:02}", seconds % 60)}});
}

void ExchangeWindow::OnAwake() {
    Service<ExchangeWindow>::Replace(this);
    AWindow::OnAwake();
    isUpdating = true;
    tabsWidget->TabChanged.Subscribe(this, &ExchangeWindow::ChooseTab);
    animationsToggle->StateChanged.Subscribe(this, [this](bool skip) {
        for (const Ref<ExchangerBlock>& block : Blocks())
            block->SetAnimationSkip(skip);
    });
    refreshTime = SavedString("exchanger_refresh_time", "0", resetMoment());
    // Zero means that no reset was stored yet. NextReset is strictly later than its argument:
    // 13:00 gives 00:00 of the next day, and exactly 12:00 gives that same midnight, not 12:00
    // again.
    if (Text::ParseLong(refreshTime.Value()).value_or(0) == 0)
        refreshTime.SetValue(std::to_string(NextReset(Clock::UtcNow())));
}

void ExchangeWindow::OnStart() {
    Inventory::Instance()->WalletChanged.Subscribe(this, &ExchangeWindow::CheckNotification);
    // StateChanged reports later switches; the state the toggle already holds has to be passed on
    // here.
    for (const Ref<ExchangerBlock>& block : Blocks())
        block->SetAnimationSkip(animationsToggle->State());
    CheckNotification();
}

void ExchangeWindow::OnOpen() {
    tabsWidget->ChooseTab(ticketsTab);
    for (const Ref<ExchangerBlock>& block : Blocks())
        block->OnOpen();
}

void ExchangeWindow::OnClose() {
    for (const Ref<ExchangerBlock>& block : Blocks())
        block->OnClose();
}

// Each block's change of payment first finishes a spin still running in it, so switching tabs cuts
// the animation short but not the reward.
void ExchangeWindow::ChooseTab(int index) {
    const bool isGold = index == goldTab;
    for (const Ref<ExchangerBlock>& block : Blocks())
        if (isGold)
            block->ChangeToGold();
        else
            block->ChangeToTickets();
    refreshText->Object().SetActive(isGold);
}

bool ExchangeWindow::CanSpinForTickets() const {
    const auto blocks = Blocks();
    return std::ranges::any_of(blocks, [](const Ref<ExchangerBlock>& block) { return block->CanBuyForTickets(); });
}

void ExchangeWindow::CheckNotification() {
    if (CanSpinForTickets())
        RequestNotification();
    else
        CancelNotification();
}

void ExchangeWindow::OnUpdate() {
    if (Time::FrameCount() % framesPerCheck != 0)
        return;
    const Ticks now = Clock::UtcNow();
    const Ticks reset = Text::ParseLong(refreshTime.Value()).value_or(0);
    // A reset missed while the game was closed gives a negative span, clamped to 0 and so caught
    // by the first check.
    const std::int64_t seconds = std::max<std::int64_t>(Math::Truncate(Clock::SecondsBetween(now, reset)), 0);
    if (seconds == 0) {
        // Counting from now rather than from the old reset folds several missed periods into one
        // refresh: after three days away the counters are cleared once.
        refreshTime.SetValue(std::to_string(NextReset(now)));
        for (const Ref<ExchangerBlock>& block : Blocks())
            block->RefreshAttempts();
        CheckNotification();
    }
    if (IsVisible())
        refreshText->SetText(CountdownText(seconds));
}
