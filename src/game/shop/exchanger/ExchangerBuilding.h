#pragma once

#include "game/world/buildings/AFeatureBuilding.h"

/// The exchanger's spot: once built, its window is open while the hero stands on the pad.
class ExchangerBuilding : public AFeatureBuilding {
public:
    static void Describe(Fields<ExchangerBuilding>& fields);
    std::string SaveKey() const override { return "exchanger"; }
};
