#pragma once

#include "game/core/saves/SavedVar.h"
#include "game/world/buildings/AFeatureBuilding.h"

/// The goblins' market of one generation. Paid for on its pad, it opens there at once: a player who has just bought
/// the stall should not have to step off and on again to reach it.
class GoblinsMarketBuilding : public FloorRegisteredBuilding<GoblinsMarketBuilding> {
public:
    static void Describe(Fields<GoblinsMarketBuilding>& fields);
    std::string SaveKey() const override;
    ElementGeneration Generation() const { return generation; }

protected:
    void OnFirstFrame() override;
    void OpenWindow() override;

private:
    ElementGeneration generation = ElementGeneration::First;
    /// The mark over the stall that catches the eye.
    Ref<SceneObject> exclamation;
    SavedBool wasOpenedWithElementy, wasOpenedWithRing;
};
