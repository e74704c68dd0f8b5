#pragma once

#include "engine/data/Assets.h"
#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"
#include "game/hero/stats/AStats.h"

/// Keeps the two stat tables alive for one location: it opens their saved levels, and drops their modifiers when the
/// location goes. It is created first, so that wallets and research can add modifiers before the hero exists, and so
/// that a prestige resets the boat's levels even if the boat never sailed.
class HeroStats : public Component, public Singleton<HeroStats> {
public:
    static void Describe(Fields<HeroStats>& fields);

    /// Shared by the hero on foot and the mount. Both throw outside a location.
    static const PlayerStats& OnFoot() { return *Instance()->playerStats; }
    static const BoatStats& Boat() { return *Instance()->boatStats; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void ForEachStat(void (Stat::*action)()) const;

    Asset<PlayerStats> playerStats;
    Asset<BoatStats> boatStats;
};
