#pragma once

#include "engine/base/Color.h"
#include "engine/base/OrderedMap.h"
#include "engine/scene/Component.h"

class PlayerZoneTracker;
class Water;

/// The sea of one floor.
struct SeaColors {
    static void Describe(Fields<SeaColors>& fields);

    Color nearColor, farColor, shallowColor, foamColor;
};

/// Tints the sea for the floor the hero stands on, so that a higher floor reads as a world of its own. A floor
/// without colours of its own has the sea's.
class FloorSea : public Component {
public:
    static void Describe(Fields<FloorSea>& fields);

private:
    void OnCreate() override;
    void OnFloor(int floor, float seconds);

    Ref<PlayerZoneTracker> zoneTracker;
    Ref<Water> water;
    OrderedMap<int, SeaColors> floors;
    float blendSeconds = 2.5f;

    SeaColors own;
    int shown = 0;
};
