/*
 * Repaints the four colours of one water when the hero's floor changes. OnCreate first copies the
 * water's own colours, which serve floors without an entry, and from then on each zone change
 * passes the tracker's floor to OnFloor. That paints at once or blends over time.
 */
#include "game/world/islands/FloorSea.h"

#include "engine/animation/Tween.h"
#include "engine/render/world/Water.h"
#include "engine/scene/Register.h"
#include "game/world/islands/PlayerZoneTracker.h"

void SeaColors::Describe(Fields<SeaColors>& fields) {
    fields.Required("nearColor", &SeaColors::nearColor);
    fields.Required("farColor", &SeaColors::farColor);
    fields.Required("shallowColor", &SeaColors::shallowColor);
    fields.Required("foamColor", &SeaColors::foamColor);
}

REGISTER_COMPONENT(FloorSea) {
    fields.Required("zoneTracker", &FloorSea::zoneTracker);
    fields.Required("water", &FloorSea::water);
    fields.Required("floors", &FloorSea::floors);
    fields.Optional("blendSeconds", &FloorSea::blendSeconds);
}

namespace {

// Linear in each channel: from 0.2 to 0.6, a t of 0.25 gives 0.3.
SeaColors Mix(const SeaColors& from, const SeaColors& to, float t) {
    const auto mix = [t](Color a, Color b) { return a + (b - a) * t; };
    return {mix(from.nearColor, to.nearColor), mix(from.farColor, to.farColor), mix(from.shallowColor, to.shallowColor),
            mix(from.foamColor, to.foamColor)};
}

void Paint(Water& water, const SeaColors& colors) {
    water.nearColor = colors.nearColor;
    water.farColor = colors.farColor;
    water.shallowColor = colors.shallowColor;
    water.foamColor = colors.foamColor;
}

} // namespace

void FloorSea::OnCreate() {
    // Must come before the first OnFloor, which may already write another floor's colours into the
    // water.
    own = {water->nearColor, water->farColor, water->shallowColor, water->foamColor};
    // A run that starts on a higher floor opens on its sea, without a blend.
    OnFloor(zoneTracker->CurrentFloor(), 0);
    zoneTracker->ZoneChanged.Subscribe(
        this, [this](const std::string&) { OnFloor(zoneTracker->CurrentFloor(), blendSeconds); });
}

void FloorSea::OnFloor(int floor, float seconds) {
    // Zones of the same floor must not restart the blend. A call with 0 seconds still goes on, as
    // the first one has to paint even when its floor equals the initial `shown`.
    if (floor == shown && seconds > 0)
        return;
    shown = floor;
    const SeaColors* wanted = floors.Find(floor);
    const SeaColors to = wanted ? *wanted : own;
    Tweens::Kill(this);
    if (seconds <= 0) {
        Paint(*water, to);
        return;
    }
    // Starting from what the water shows now, a blend cut short by the next one goes on without a
    // jump.
    const SeaColors from{water->nearColor, water->farColor, water->shallowColor, water->foamColor};
    Tweens::Progress(this, seconds, [this, from, to](float t) { Paint(*water, Mix(from, to, t)); });
}
