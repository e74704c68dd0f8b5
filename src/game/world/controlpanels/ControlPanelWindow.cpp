/*
 * Shows one control panel at a time: its task cards, its progress and the one button that fits its
 * stage. SetData binds a panel and fills everything, after which wallet changes, the panel's
 * Repaired event and a regular frame check refresh only the button. A card that collects its
 * reward makes the window fill itself anew, which unlocks the next card. The window works out
 * prices, takes the payment and only then tells the panel to move on; the panel itself checks no
 * money.
 */
#include "game/world/controlpanels/ControlPanelWindow.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/coins/ConvertCoinsWindow.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/rewards/RewardWidget.h"
#include "game/hero/camera/CameraStateController.h"
#include "game/ui/widgets/ProgressBar.h"
#include "game/ui/widgets/Rows.h"
#include "game/ui/widgets/WasteButton.h"
#include "game/ui/windows/ShortfallOffers.h"
#include "game/world/controlpanels/ControlPanelBuilding.h"
#include "game/world/controlpanels/ControlPanelRewardWindow.h"
#include "game/world/controlpanels/ControlPanelTask.h"

namespace {

constexpr float enemyVisitSeconds = 2;
constexpr KorvCurrencies essence = KorvCurrencies::UniversalEssence;
// The rate for skipping a repair: one gem for a full minute left.
constexpr std::int64_t secondsPerGem = 60;

double Held(KorvCurrencies currency) {
    return Inventory::Instance()->GetCurrency(currency);
}

/// A panel's repair price, set against the wallet as it is now.
struct RepairBill {
    // Splits the price into what the wallet covers and what is missing. A price of 100 with 70 in
    // the wallet gives held 70 and shortfall 30; with 250 it gives 100 and 0. Members are
    // initialized in the order they are declared, and each builds on those before it, so that
    // order must stay.
    explicit RepairBill(const ControlPanelBuilding& panel)
        : currency(panel.RepairKorvathPrice().elements.at(0).currency),
          price(panel.RepairKorvathPrice().elements.at(0).value),
          held(std::min(Held(currency), price)),
          shortfall(price - held) {}

    // Essence stands in one for one for what is missing, but not where the price is in essence
    // itself, as that balance is already counted in held.
    bool CanTopUp() const { return currency != essence && shortfall <= Held(essence); }

    KorvCurrencies currency;
    double price, held, shortfall;
};

// Part minutes are dropped and the price never falls below one gem: 7200 seconds cost 120, 7199
// cost 119, and 45 or a time already below 0 cost 1.
double SkipPrice(const ControlPanelBuilding& panel) {
    return static_cast<double>(std::max<std::int64_t>(panel.RepairingTimeRemaining() / secondsPerGem, 1));
}

} // namespace

REGISTER_COMPONENT(ControlPanelTaskCard) {
    fields.Required("lockPanel", &ControlPanelTaskCard::lockPanel);
    fields.Required("rewardWidget", &ControlPanelTaskCard::rewardWidget);
    fields.Required("descriptionText", &ControlPanelTaskCard::descriptionText);
    fields.Required("buttonText", &ControlPanelTaskCard::buttonText);
    fields.Required("collectButton", &ControlPanelTaskCard::collectButton);
}

void ControlPanelTaskCard::OnCreate() {
    collectButton->Clicked.Subscribe(this, &ControlPanelTaskCard::OnButtonClick);
}

// The button stays until the reward is collected, and the lock covers what is neither collected
// nor current. Only a completed task offers to collect; otherwise the button leads to the enemy.
void ControlPanelTaskCard::SetData(Ref<ControlPanelTask> shown, bool isCurrent) {
    task = shown;
    descriptionText->SetText(task->Description());
    buttonText->SetText(
        TMPLocalizeTextStyle::GetLocalizedString(task->IsCompleted() ? "ControlPanelCollect" : "ControlPanelShow"));
    collectButton->Object().SetActive(!task->IsCollected());
    lockPanel->SetActive(!task->IsCollected() && !isCurrent);
    if (task->IsCollected())
        rewardWidget->SetCompleted();
    else
        rewardWidget->SetReward(&task->Reward());
}

// Collects the reward of a completed task. Otherwise it begins the task if need be, sends the
// camera to its target and closes the window to clear the view.
void ControlPanelTaskCard::OnButtonClick() {
    if (task->IsCompleted()) {
        task->CollectReward();
        SetData(task, false);
        // Raised last, since the window answers by filling its cards anew, this one included. It
        // is the card's own event; the panel listens to the task's.
        Collected.Raise();
        return;
    }
    // Begun before Target is asked, which prefers an enemy to the bare spawner. A task already
    // running is only shown again.
    if (!task->IsStarted())
        task->Begin();
    CameraStateController::Instance()->FocusOnIgnoring(task->Target(), {}, enemyVisitSeconds, true, true,
                                                       task->TargetIslandId());
    ControlPanelWindow::Instance()->Close();
}

REGISTER_COMPONENT(ControlPanelWindow) {
    fields.Base<AWindow>();
    fields.Required("descriptionText", &ControlPanelWindow::descriptionText);
    fields.Required("petFusionPart", &ControlPanelWindow::petFusionPart);
    fields.Required("rewardInfoText", &ControlPanelWindow::rewardInfoText);
    fields.Required("repairRightText", &ControlPanelWindow::repairRightText);
    fields.Required("skipLeftText", &ControlPanelWindow::skipLeftText);
    fields.Required("skipRightText", &ControlPanelWindow::skipRightText);
    fields.Required("progressBar", &ControlPanelWindow::progressBar);
    fields.Required("rewardPreviewButton", &ControlPanelWindow::rewardPreviewButton);
    fields.Required("finishButton", &ControlPanelWindow::finishButton);
    fields.Required("repairButton", &ControlPanelWindow::repairButton);
    fields.Required("skipButton", &ControlPanelWindow::skipButton);
    fields.Required("tasksScrollRect", &ControlPanelWindow::tasksScrollRect);
    fields.Required("tasksContainer", &ControlPanelWindow::tasksContainer);
    fields.Required("cardTemplate", &ControlPanelWindow::cardTemplate);
}

void ControlPanelWindow::OnAwake() {
    Service<ControlPanelWindow>::Replace(this);
    AWindow::OnAwake();
    isUpdating = true;
    rewardPreviewButton->Clicked.Subscribe(this, &ControlPanelWindow::ShowPreviewReward);
    repairButton->OnClick().Subscribe(this, &ControlPanelWindow::StartRepairing);
    skipButton->OnClick().Subscribe(this, &ControlPanelWindow::SkipRepairing);
    finishButton->Clicked.Subscribe(this, &ControlPanelWindow::Finish);
}

void ControlPanelWindow::OnStart() {
    Inventory::Instance()->WalletChanged.Subscribe(this, [this] {
        // The wallet can change before any panel has been set.
        if (IsVisible() && controlPanel)
            ShowButton();
    });
}

void ControlPanelWindow::OnUpdate() {
    // The panel looks at its timer in the same frames; in between, the time and gem price shown
    // may lag a little.
    if (IsVisible() && controlPanel && Time::FrameCount() % ControlPanelBuilding::framesPerTimerCheck == 0)
        ShowButton();
}

void ControlPanelWindow::OnOpen() {
    tasksScrollRect->SetNormalizedPosition(1);
}

// What it shows

void ControlPanelWindow::SetData(Ref<ControlPanelBuilding> panel) {
    controlPanel = panel;
    // SetData runs at each opening and after each collected card, so without this the handlers
    // would pile up and a panel shown earlier would still refresh the button.
    repaired.Cancel();
    repaired = panel->Repaired.Subscribe(this, &ControlPanelWindow::ShowButton);

    petFusionPart->SetText(Tools::SpriteTag(panel->PartSpriteName()));
    descriptionText->SetText(
        TMPLocalizeTextStyle::GetLocalizedString("ControlPanelDescription", {{"part", panel->PartName()}}));
    rewardInfoText->SetText(
        TMPLocalizeTextStyle::GetLocalizedString("ControlPanelRewardInfo", {{"preview", panel->RewardPreviewText()}}));
    progressBar->SetData(static_cast<double>(CollectedTasks()), static_cast<double>(panel->Tasks().size()));
    ShowButton();
    ShowCards();
}

std::ptrdiff_t ControlPanelWindow::CollectedTasks() const {
    return std::ranges::count_if(controlPanel->Tasks(), &ControlPanelTask::IsCollected);
}

// A panel without tasks passes too, 0 being equal to 0, and can be repaired straight away.
bool ControlPanelWindow::AreTasksCollected() const {
    return CollectedTasks() == std::ssize(controlPanel->Tasks());
}

// True when the price's own currency covers it in full.
bool ControlPanelWindow::IsCanBeBoughtForMain() const {
    return AreTasksCollected() && RepairBill(*controlPanel).shortfall <= 0;
}

// Also true when essence can fill the gap. StartRepairing tells the two cases apart by asking
// IsCanBeBoughtForMain first.
bool ControlPanelWindow::IsCanBeBought() const {
    return IsCanBeBoughtForMain() || (AreTasksCollected() && RepairBill(*controlPanel).CanTopUp());
}

void ControlPanelWindow::ShowCards() {
    const ControlPanelBuilding::TaskList& tasks = controlPanel->Tasks();
    ShowRows(currentCards, tasks.size(), cardTemplate, tasksContainer,
             [this](ControlPanelTaskCard& card) { card.Collected.Subscribe(this, [this] { SetData(controlPanel); }); });
    // The first task not yet collected. With the first of three collected it is 1, so card 2 is
    // locked; with all collected it equals the size and matches no card.
    const auto current = std::ranges::find_if_not(tasks, &ControlPanelTask::IsCollected) - tasks.begin();
    for (std::ptrdiff_t i = 0; i < std::ssize(tasks); ++i)
        currentCards[i]->SetData(tasks[i].get(), i == current);
}

// Exactly one of the three buttons is active: finish once repaired, skip while the repair runs,
// repair before it. As IsRepairing outlasts the repair, the first branch also fills the skip
// button when it is hidden.
void ControlPanelWindow::ShowButton() {
    const ControlPanelBuilding& panel = *controlPanel;
    finishButton->Object().SetActive(panel.IsRepaired());
    skipButton->Object().SetActive(!panel.IsRepaired() && panel.IsRepairing());
    repairButton->Object().SetActive(!panel.IsRepaired() && !panel.IsRepairing());
    if (panel.IsRepairing()) {
        const double gems = SkipPrice(panel);
        skipLeftText->SetText(
            TMPLocalizeTextStyle::GetLocalizedString("ControlPanelSkip", {{"gems", Tools::FormatNumber(gems)}}));
        skipRightText->SetText(panel.TimerText());
        skipButton->SetState(Inventory::Instance()->CanWaste(KorvCurrencies::Gem, gems));
    } else {
        repairRightText->SetText(RepairText());
        repairButton->SetState(IsCanBeBought());
        // Stays clickable without enough money once the tasks are collected, so that a click can
        // reach the offers in StartRepairing.
        repairButton->SetInteractable(AreTasksCollected());
    }
}

// Essence is counted in only where it closes the gap. For a price of 100 with 70 in the wallet, 50
// essence shows both icons and a balance of 120, while 20 essence shows one icon and 70.
std::string ControlPanelWindow::RepairText() const {
    if (!AreTasksCollected())
        return TMPLocalizeTextStyle::GetLocalizedString("ui.complete_all_to_start");
    const RepairBill bill(*controlPanel);
    std::string icons = Tools::SpriteTag(bill.currency);
    double balance = Held(bill.currency);
    if (IsCanBeBought() && !IsCanBeBoughtForMain()) {
        icons.insert(0, Tools::SpriteTag(essence));
        balance += Held(essence);
    }
    return icons + Tools::FormatNumber(balance) + '/' + Tools::FormatNumber(bill.price);
}

// Its buttons

void ControlPanelWindow::StartRepairing() {
    const RepairBill bill(*controlPanel);
    // Holds copies of the bill and the panel, because the conversion window may run it later, when
    // this window could be showing another panel. The amounts stay as they were at the click: 70
    // of the currency and 30 essence in the example above.
    const auto pay = [this, bill, panel = controlPanel] {
        Inventory::Instance()->SubCurrency(bill.currency, bill.held);
        if (bill.shortfall > 0)
            Inventory::Instance()->SubCurrency(essence, bill.shortfall);
        panel->StartRepairing();
        // The panel raises no event when a repair starts, so the button is switched here.
        ShowButton();
    };
    if (IsCanBeBoughtForMain()) {
        pay();
    } else if (IsCanBeBought()) {
        ConvertCoinsWindow::Instance()->SetData(bill.shortfall, Held(essence), essence, bill.currency, {this, pay});
        ConvertCoinsWindow::Instance()->Open();
    } else if (bill.currency == KorvCurrencies::Gold) { // the shop sells the hero nothing else
        ShortfallOffers::Instance()->OfferHeroGold(bill.shortfall);
    }
}

void ControlPanelWindow::SkipRepairing() {
    // Worked out anew at the click, as the price on the button can be some frames old.
    const double gems = SkipPrice(*controlPanel);
    if (Inventory::Instance()->CanWaste(KorvCurrencies::Gem, gems)) {
        Inventory::Instance()->SubCurrency(KorvCurrencies::Gem, gems);
        // Raises Repaired, which brings ShowButton to swap skip for finish.
        controlPanel->Repair(true);
    } else {
        // Offers only the missing part: 20 gems for a price of 120 with 100 held.
        ShortfallOffers::Instance()->OfferGems(gems - Held(KorvCurrencies::Gem));
    }
}

void ControlPanelWindow::Finish() {
    controlPanel->Finish();
    Close();
}

// A reward that can present itself does so. The list of descriptions is for panels without a
// reward or with one that has no preview.
void ControlPanelWindow::ShowPreviewReward() {
    if (const IReadOnlyReward* reward = controlPanel->CompleteReward(); reward && reward->TryPreview())
        return;
    // With no callback the window is a mere preview, which a hide-all may close, unlike during a
    // finish.
    ControlPanelRewardWindow::Instance()->SetData(
        controlPanel->RewardsDescriptions(), TMPLocalizeTextStyle::GetLocalizedString("ControlPanelUnderstand"), {});
    ControlPanelRewardWindow::Instance()->Open();
}
