#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"
#include "game/core/saves/SavedVar.h"

#include <optional>

/// A lucky haul of its own, apart from the VIP level: while it is open, gains may be multiplied as at its level.
class MicroVIPManager : public Component, public Singleton<MicroVIPManager> {
public:
    static constexpr int MinLevel = 1, MaxLevel = 11;

    static void Describe(Fields<MicroVIPManager>& fields);

    /// False without a manager.
    static bool IsVandrelOpen();
    /// Its level while it is open.
    static std::optional<int> OpenVandrelLevel();

    void EnableVandrel() { isVandrelOpened.SetValue(true); }
    void DisableVandrel() { isVandrelOpened.SetValue(false); }
    int VandrelLevel() const { return vandrelLevel.Value(); }
    void SetVandrelLevel(int level);
    /// The health that the hunger perk has gathered from kills, kept apart from the hero's own.
    double PrimordialHungerHPTotal() const { return primordialHungerHPTotal.Value(); }
    void SetPrimordialHungerHPTotal(double total) { primordialHungerHPTotal.SetValue(total); }

private:
    void OnCreate() override;

    SavedBool isVandrelOpened;
    SavedInt vandrelLevel;
    SavedDouble primordialHungerHPTotal;
};
