#pragma once

#include "game/world/buildings/AFeatureBuilding.h"

/// The breeder.
class BreederBuilding : public FloorRegisteredBuilding<BreederBuilding> {
public:
    static void Describe(Fields<BreederBuilding>& fields);
    std::string SaveKey() const override;

private:
    /// The two parents' crystals and their child's between them, a picture of breeding that stands as it was made.
    Ref<SceneObject> polyhedronChild, polyhedronFParent, polyhedronMParent;
};
