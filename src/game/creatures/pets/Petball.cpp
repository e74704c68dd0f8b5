/*
 * Runs the petball's cycle of arming, spending and recharging, and the dialog that asks for it. A
 * tap on the widget fills PetballWindow with texts and callbacks; its button calls Arm, which
 * costs nothing yet. The next kill reported by EnemySpawner spends the charge and grants the
 * reward, and the last charge spent sets the date from which OnFrame counts down to a full
 * recharge. The window knows nothing of the petball: it works only through the callbacks handed to
 * SetData and asks them again when the wallet changes.
 */
#include "game/creatures/pets/Petball.h"

#include "engine/base/Time.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/balance/hero/PetBalance.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/rewards/RewardWindow.h"
#include "game/economy/rewards/Rewards.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/ui/widgets/SegmentsProgressBar.h"
#include "game/ui/widgets/WasteButton.h"
#include "game/world/controlpanels/PetsFusionMachineBuilding.h"

#include <algorithm>

namespace {

constexpr Ticks rechargeTime = Clock::day;

std::string Localized(std::string_view key, const TextVariables& variables = {}) {
    return TMPLocalizeTextStyle::GetLocalizedString(key, variables);
}

} // namespace

REGISTER_COMPONENT(PetballWidget) {
    fields.Required("widget", &PetballWidget::widget);
    fields.Required("chargesBar", &PetballWidget::chargesBar);
    fields.Required("timerText", &PetballWidget::timerText);
    fields.Required("glowObject", &PetballWidget::glowObject);
    fields.Required("interactButton", &PetballWidget::interactButton);
}

void PetballWidget::OnCreate() {
    Service<PetballWidget>::Replace(this);
    interactButton->Clicked.Subscribe(this, &PetballWidget::OnClick);
    EnemySpawner::SpawnUnitKilled->Subscribe(this, &PetballWidget::OnUnitKilled);
}

void PetballWidget::OnFirstFrame() {
    const int full = KorvathBalance::PetballChargesAmount();
    // Without a saved value the petball starts with all its charges.
    charges = SavedInt("PetballCharges", full, Within(0, full));
    refreshDate = SavedLong("PetballRefreshDate", 0, Stamp(rechargeTime));
    glowObject->SetActive(false);
    chargesBar->RebuildSegments(full);
    ShowCharges();
    // The machine's island may be far away or in an earlier location: the save knows its parts.
    widget->SetActive(PetsFusionMachineBuilding::SavedCompletedPanels() > 1);
    PetsFusionMachineBuilding::PanelCompleted->Subscribe(this, &PetballWidget::OnPanelCompleted);
}

void PetballWidget::OnPanelCompleted(int panels) {
    // Equality is enough here: a save that already has two or more panels is handled in
    // OnFirstFrame, and this event only has to catch the step from one to two.
    if (panels == 2)
        widget->SetActive(true);
}

void PetballWidget::OnFrame() {
    // The saved values exist from the first frame on.
    if (!charges.IsCreated() || charges.Value() > 0)
        return;
    // The date is absolute, so time spent outside the game counts too: if it has passed meanwhile,
    // the first frame with no charges left recharges at once.
    const Ticks left = refreshDate.Value() - Clock::UtcNow();
    if (left <= 0) {
        Recharge();
        return;
    }
    // Whole seconds, rounded down: 3,661 seconds read 01:01:01, and just under a full day reads
    // 23:59:59.
    const Ticks seconds = left / Clock::second;
    timerText->SetText(fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60));
}

void PetballWidget::Recharge() {
    charges.SetValue(KorvathBalance::PetballChargesAmount());
    ShowCharges();
}

void PetballWidget::ShowCharges() {
    const bool isEmpty = charges.Value() == 0;
    timerText->Object().SetActive(isEmpty);
    chargesBar->Object().SetActive(!isEmpty);
    chargesBar->SetValue(charges.Value());
    // Recharge is public and may come while the petball is armed, so the flicker is switched on
    // again after the bar is set.
    if (isActive)
        chargesBar->EnableFlicking();
}

void PetballWidget::OnClick() {
    PetballWindow& dialog = *PetballWindow::Instance();
    dialog.SetData(
        Localized("PetballTitle"), Localized("PetballDescription"), Localized("PetballDownside"), false, "",
        [this] {
            return Localized("PetballUse", {{"charges", Charges()}, {"total", KorvathBalance::PetballChargesAmount()}});
        },
        [this] { return Charges() > 0 && !isActive; }, {this, [this] { Arm(); }});
    dialog.Open();
}

void PetballWidget::Arm() {
    if (isActive || Charges() <= 0)
        return;
    // The armed state lives only in memory. Leaving the game before a kill drops it but costs no
    // charge, because the charge is taken in OnUnitKilled.
    isActive = true;
    glowObject->SetActive(true);
    chargesBar->EnableFlicking();
}

void PetballWidget::OnUnitKilled(Ref<EnemySpawner>) {
    if (!isActive)
        return;
    // Cleared before the reward is granted, so one arming pays for one kill only. ShowCharges
    // below also relies on it: with the flag still set it would turn the flicker back on.
    isActive = false;
    ElementieReward reward;
    const std::shared_ptr<IRewardInfo> shown = reward.GetResultInfo();
    {
        // The charge and the elementie it brings reach the disk together.
        const Preferences::Batch batch;
        charges.SetValue(charges.Value() - 1);
        // Only the last charge starts the clock. Going from 2 to 1 leaves the date alone; going
        // from 1 to 0 sets it a day ahead.
        if (charges.Value() == 0)
            refreshDate.SetValue(Clock::UtcNow() + rechargeTime);
        reward.Get();
    }
    glowObject->SetActive(false);
    chargesBar->DisableFlicking();
    ShowCharges();
    RewardWindow::ShowWhenFree(shown);
}

REGISTER_COMPONENT(PetballWindow) {
    fields.Base<AWindow>();
    fields.Required("titleText", &PetballWindow::titleText);
    fields.Required("descriptionText", &PetballWindow::descriptionText);
    fields.Required("downSideDescriptionText", &PetballWindow::downSideDescriptionText);
    fields.Required("applyButton", &PetballWindow::applyButton);
    fields.Required("applyButtonText", &PetballWindow::applyButtonText);
    fields.Required("maxRarityPanel", &PetballWindow::maxRarityPanel);
    fields.Required("maxRarityText", &PetballWindow::maxRarityText);
}

void PetballWindow::OnAwake() {
    Service<PetballWindow>::Replace(this);
    AWindow::OnAwake();
    applyButton->OnClick().Subscribe(this, &PetballWindow::OnApply);
    // The answers of the caller's functions may depend on the wallet, so a visible dialog asks
    // them again; a hidden one is refreshed by its next SetData.
    Inventory::Instance()->WalletChanged.Subscribe(this, [this] {
        if (IsVisible())
            Refresh();
    });
}

void PetballWindow::SetData(std::string title, std::string description, std::string downSideDescription,
                            bool isMaxRarityNeeded, std::string maxRarityDescription,
                            std::function<std::string()> newApplyText, std::function<bool()> newIsApplyActive,
                            OwnedCallback newCallback) {
    titleText->SetText(std::move(title));
    descriptionText->SetText(std::move(description));
    downSideDescriptionText->SetText(std::move(downSideDescription));
    maxRarityPanel->SetActive(isMaxRarityNeeded);
    maxRarityText->SetText(std::move(maxRarityDescription));
    applyText = std::move(newApplyText);
    isApplyActive = std::move(newIsApplyActive);
    callback = std::move(newCallback);
    // Runs after the new functions are stored, so that the button shows this question and not the
    // previous one.
    Refresh();
}

void PetballWindow::Refresh() {
    applyButtonText->SetText(applyText ? applyText() : "");
    // A caller that gives no condition gets a button that is always enabled.
    applyButton->SetState(!isApplyActive || isApplyActive());
}

void PetballWindow::OnApply() {
    // A grey button still hears taps.
    if (isApplyActive && !isApplyActive())
        return;
    // A local copy keeps the callback alive while it runs, even if the action calls SetData and
    // replaces the member.
    const OwnedCallback action = callback;
    action();
    Close();
}
