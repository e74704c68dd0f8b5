#pragma once

class FilledGraphic;

/// The paler fill behind a health bar, which drains down to the health at a steady pace, so that a blow shows for a
/// moment before it is gone.
namespace DrainingFill {

/// Lowers `trail` towards `fill` by what `seconds` drain, never below it.
void Follow(FilledGraphic& trail, const FilledGraphic& fill, float seconds);

} // namespace DrainingFill
