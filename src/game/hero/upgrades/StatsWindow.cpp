/*
 * Lists the stats that the hero on foot really has, and opens a second window with the exact value
 * of one of them. Each opening of the list walks the hero's table again and refills its lines,
 * creating new ones only when there are too few. A tap on a line passes its stat to
 * SingleStatWindow, which fills itself in before it opens.
 */
#include "game/hero/upgrades/StatsWindow.h"

#include "engine/base/Log.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/tools/Formatting.h"
#include "game/hero/stats/HeroStats.h"

REGISTER_COMPONENT(StatView) {
    fields.Required("statName", &StatView::statName);
    fields.Required("icon", &StatView::icon);
    fields.Required("value", &StatView::value);
    fields.Required("openStatButton", &StatView::openStatButton);
}

void StatView::OnCreate() {
    // The stat is read at the tap, not at the subscription, so a line that has been reused opens
    // the stat it shows now. Initialize must have run before the first tap.
    openStatButton->Clicked.Subscribe(this, [this] { OpenStat(*stat); });
}

void StatView::Initialize(Ref<Stat> newStat) {
    stat = newStat;
    statName->SetText(TMPLocalizeTextStyle::GetLocalizedString(EnumName(stat->Type())));
    // As the upgrade card reads it, so that no two windows disagree.
    value->SetText(stat->ShownText());

    // A stat without data still gets its line with name and value; only the icon is hidden.
    // Setting the active state both ways matters because the line may have shown another stat
    // before.
    const StatData* data = HeroStats::OnFoot().Data().Find(stat->Type());
    icon->Object().SetActive(data != nullptr);
    if (data)
        icon->SetSprite(data->icon);
    else
        Log::Warning("[StatView] No data found for stat type: {}. Add it to PlayerStats.statsData in Inspector.",
                     stat->Type());
}

void StatView::OpenStat(const Stat& shown) {
    SingleStatWindow::Instance()->SetupAnOpen(shown);
}

namespace {

/// A perk not yet bought, or armour before its first level, is not the hero's yet, and its 0 would read as a fault.
/// A perk's duration and cooldown have a value of their own from the start, and go with its share.
bool HeroHas(const Stat& stat) {
    using enum StatType;
    const auto valueOf = [](StatType type) { return HeroStats::OnFoot()[type].GetValueByCurrentLevel(); };
    switch (stat.Type()) {
    // With a BerserkHpThreshold of 0 the duration stays hidden, although its own value is already
    // above 0.
    case BerserkDuration: return valueOf(BerserkHpThreshold) != 0;
    case RebirthCooldown: return valueOf(RebirthHpPercent) != 0;
    default: return valueOf(stat.Type()) != 0;
    }
}

} // namespace

REGISTER_COMPONENT(StatsWindow) {
    fields.Base<AWindow>();
    fields.Required("content", &StatsWindow::content);
    fields.Required("go", &StatsWindow::go);
}

void StatsWindow::OnAwake() {
    Service<StatsWindow>::Set(this);
    AWindow::OnAwake();
}

void StatsWindow::OnOpen() {
    // Counts the lines filled so far, and so is also the index of the next free one.
    std::size_t line = 0;
    for (const auto& [type, stat] : HeroStats::OnFoot()) {
        if (!stat->ShowInWindow() || !HeroHas(*stat))
            continue;
        if (line == statViews.size())
            statViews.push_back(go.Instantiate({.parent = content}));
        statViews[line]->Object().SetActive(true);
        statViews[line++]->Initialize(stat.get());
    }
    // Lines left over from a longer list are hidden, not destroyed. If five were shown before and
    // three are needed now, the last two go dark and wait for a later opening.
    for (; line < statViews.size(); ++line)
        statViews[line]->Object().SetActive(false);
}

REGISTER_COMPONENT(SingleStatWindow) {
    fields.Base<AWindow>();
    fields.Required("windowName", &SingleStatWindow::windowName);
    fields.Required("statImage", &SingleStatWindow::statImage);
    fields.Required("value", &SingleStatWindow::value);
}

void SingleStatWindow::OnAwake() {
    Service<SingleStatWindow>::Set(this);
    AWindow::OnAwake();
}

void SingleStatWindow::SetupAnOpen(const Stat& stat) {
    windowName->SetText(EnumName(stat.Type()));
    // Needs a data row for the stat, since At throws without one.
    statImage->SetSprite(HeroStats::OnFoot().Data().At(stat.Type()).icon);
    value->SetText(Text::Format("VALUE: <color=#35FB2B>{0}</color>", stat.GetValueByCurrentLevel()));
    Open();
}
