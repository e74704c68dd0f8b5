/*
 * Steps one fill down towards another by elapsed time, and raises it at once when the other is
 * higher.
 */
#include "game/ui/widgets/DrainingFill.h"

#include "engine/ui/Graphics.h"

#include <algorithm>

namespace {

/// Bar lengths a second.
constexpr float drainSpeed = 0.25f;

} // namespace

void DrainingFill::Follow(FilledGraphic& trail, const FilledGraphic& fill, float seconds) {
    trail.SetFillAmount(std::max(trail.FillAmount() - drainSpeed * seconds, fill.FillAmount()));
}
