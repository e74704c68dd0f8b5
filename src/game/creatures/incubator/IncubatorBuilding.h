#pragma once

#include "game/world/buildings/AFeatureBuilding.h"

class ModelRenderer;

/// The incubator.
class IncubatorBuilding : public FloorRegisteredBuilding<IncubatorBuilding> {
public:
    static void Describe(Fields<IncubatorBuilding>& fields);
    std::string SaveKey() const override;

private:
    /// The crystal in the forge, there for the look.
    Ref<ModelRenderer> polyhedron;
};
