/*
 * Opens the saved levels of both stat tables when the component is created and drops their
 * modifiers when it is destroyed.
 */
#include "game/hero/stats/HeroStats.h"

#include "engine/scene/Register.h"

REGISTER_COMPONENT(HeroStats) {
    fields.Required("playerStats", &HeroStats::playerStats);
    fields.Required("boatStats", &HeroStats::boatStats);
}

void HeroStats::OnCreate() {
    Service<HeroStats>::Set(this);
    ForEachStat(&Stat::Initialize);
}

void HeroStats::OnDestroy() {
    ForEachStat(&Stat::Dispose);
}

void HeroStats::ForEachStat(void (Stat::*action)()) const {
    // Both tables are walked as their base class, so one loop serves foot and boat.
    for (const AStats* table : std::initializer_list<const AStats*>{&*playerStats, &*boatStats})
        for (const auto& [type, stat] : *table)
            std::invoke(action, *stat);
}
