#pragma once

#include "engine/render/Bounds.h"
#include "engine/scene/Component.h"

#include <optional>

/// Tells whether a camera sees the models on and below its object. It starts unseen, and works headless.
///
/// The models are measured once, as they stand in the first frame; an object without any counts as a 1 m box.
class RendererVisibility : public Component {
public:
    static void Describe(Fields<RendererVisibility>& fields);

    bool IsVisible() const { return isVisible; }
    /// Holds until the object next enters or leaves the picture.
    void TrySetVisibilityState(bool state);

    /// Raised on a change only; being disabled or destroyed is leaving the picture.
    Event<bool> VisibilityChanged;

    /// For the engine.
    static void TestAll();

private:
    void OnEnable() override;
    void OnDisable() override;

    Bounds WorldBounds();
    void Report(bool isSeen);

    std::optional<Bounds> localBounds;
    bool isVisible = false;
    bool wasSeen = false;
    bool isListed = false;
};
