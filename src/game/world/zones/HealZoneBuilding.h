#pragma once

#include "game/world/buildings/AFeatureBuilding.h"

class Graphic;

/// A zone whose pad only takes payment; building it switches its panel off.
class HealZoneBuilding : public FloorRegisteredBuilding<HealZoneBuilding> {
public:
    HealZoneBuilding() {
        isRegistered = false;
        activateWindowAfterBuild = false;
    }
    static void Describe(Fields<HealZoneBuilding>& fields);
    std::string SaveKey() const override;

protected:
    void Build() override;

private:
    Ref<Graphic> panel;
};
