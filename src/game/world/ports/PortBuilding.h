#pragma once

#include "game/types/Ages.h"
#include "game/world/buildings/ABuilding.h"

#include <map>

/// A building spot where the hero takes to the boat. There is at most one for each age.
class PortBuilding : public ABuilding {
public:
    /// False when the location has no port of that age.
    static Ref<PortBuilding> Find(Age age) {
        const auto found = instances->find(age);
        return found == instances->end() ? nullptr : found->second;
    }

protected:
    static inline Global<std::map<Age, Ref<PortBuilding>>> instances;
};
