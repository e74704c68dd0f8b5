#pragma once

#include "game/core/saves/SavedVar.h"
#include "game/world/buildings/AFeatureBuilding.h"

/// The goblins' market of one generation. It opens nothing by itself after the build.
class GoblinsMarketBuilding : public FloorRegisteredBuilding<GoblinsMarketBuilding> {
public:
    GoblinsMarketBuilding() { activateWindowAfterBuild = false; }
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
