/*
 * Crystals accrue by the wall clock from two saved values, the count and the stamp of the last
 * accrual. ApplyAccruals turns the time since that stamp into whole periods, on opening and on
 * each update while the window is visible, and RefreshView then shows the result. Collecting pays
 * the crystals out as gems and empties the store. OnAwake has to bind the saved values before the
 * other methods read them.
 */
#include "game/world/mines/StarGateGemWindow.h"

#include "engine/base/Time.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/core/DataManager.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/economy/bag/Bag.h"
#include "game/ui/widgets/SegmentsProgressBar.h"

REGISTER_COMPONENT(StarGateGemWindow) {
    fields.Base<AWindow>();
    fields.Required("timerText", &StarGateGemWindow::timerText);
    fields.Required("storageSegments", &StarGateGemWindow::storageSegments);
    fields.Required("collectButton", &StarGateGemWindow::collectButton);
    fields.Optional("maxStorage", &StarGateGemWindow::maxStorage);
    fields.Optional("periodSeconds", &StarGateGemWindow::periodSeconds);
}

void StarGateGemWindow::OnAwake() {
    Service<StarGateGemWindow>::Replace(this);
    AWindow::OnAwake();
    isUpdating = true;
    collectButton->Clicked.Subscribe(this, &StarGateGemWindow::OnCollect);
    crystalCount = SavedInt("crystal_count", 1, Within(0, maxStorage));
    lastAccrualTicks = SavedLong("crystal_last_ticks", 0, Stamp(0));
    // Zero stands for no stamp yet. Counted from there, the store would fill at once, so the first
    // period starts now.
    if (lastAccrualTicks.Value() == 0)
        lastAccrualTicks.SetValue(Clock::UtcNow());
    storageSegments->RebuildSegments(maxStorage);
}

double StarGateGemWindow::NowSeconds() {
    return static_cast<double>(Clock::UtcNow()) / Clock::second;
}

double StarGateGemWindow::LastSeconds() const {
    return static_cast<double>(lastAccrualTicks.Value()) / Clock::second;
}

void StarGateGemWindow::Open() {
    ApplyAccruals();
    RefreshView();
    AWindow::Open();
}

void StarGateGemWindow::OnUpdate() {
    if (!IsVisible())
        return;
    ApplyAccruals();
    RefreshView();
}

void StarGateGemWindow::ApplyAccruals() {
    if (CrystalCount() >= maxStorage)
        return;
    // With a period of 3600, 9000 seconds make 2 crystals. A clock set back gives 0 and not a
    // negative number.
    const auto made = static_cast<int>(std::floor(std::max(NowSeconds() - LastSeconds(), 0.0) / periodSeconds));
    const int added = std::min(made, maxStorage - CrystalCount());
    if (added <= 0)
        return;
    const Preferences::Batch together;
    crystalCount.Add(added);
    // The stamp moves by the periods paid for, not to the present: of 9000 seconds 7200 are used
    // up, and 1800 still count towards the next crystal.
    lastAccrualTicks.SetValue(static_cast<Ticks>((LastSeconds() + added * periodSeconds) * Clock::second));
}

std::string StarGateGemWindow::TimerText() const {
    if (CrystalCount() >= maxStorage)
        return TMPLocalizeTextStyle::GetLocalizedString("ui.max_level");
    const double left = std::max(0.0, periodSeconds - std::max(NowSeconds() - LastSeconds(), 0.0));
    const auto whole = static_cast<long long>(left);
    // The minutes are not split into hours, so 3600 seconds read "60:00" and 125 read "02:05".
    return fmt::format("{:02}:{:02}", whole % (24 * 3600) / 60, whole % 60);
}

void StarGateGemWindow::RefreshView() {
    storageSegments->SetValue(CrystalCount());
    timerText->SetText(TimerText());
    collectButton->SetInteractable(CrystalCount() > 0);
}

void StarGateGemWindow::OnCollect() {
    if (CrystalCount() <= 0)
        return;
    const Preferences::Batch together;
    Bag::Instance()->AddCurrency(Currency::Gem, CrystalCount() * DataManager::Instance()->GetRewardCoef());
    // The stamp stands still while the store is full. Without a new one, the time spent full would
    // turn into crystals right after collecting.
    if (CrystalCount() >= maxStorage || NowSeconds() - LastSeconds() > periodSeconds)
        lastAccrualTicks.SetValue(Clock::UtcNow());
    crystalCount.SetValue(0);
    RefreshView();
}
