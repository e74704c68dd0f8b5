#pragma once

class SceneObject;

/// A label in the world that pops up as the hero comes close and shrinks away as it leaves.
namespace FloatingLabel {

/// From the size it has now.
void Grow(SceneObject& label, float fullScale = 1);
/// Switches it off at the end.
void Shrink(SceneObject& label);
/// These two act at once.
void Show(SceneObject& label);
void Hide(SceneObject& label);

} // namespace FloatingLabel
