#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Prefab.h"

class Graphic;

/// One segment of a SegmentsProgressBar: lit or not, and perhaps flickering.
class PBSegment : public Component {
public:
    static void Describe(Fields<PBSegment>& fields);

    bool State() const { return state; }
    /// Ends the flicker.
    void SetState(bool isLit);
    void EnableFlicking();
    void DisableFlicking();

private:
    void OnCreate() override { SetState(state); }

    Ref<SceneObject> activeState, disabledState;
    Ref<Graphic> activeStateImage;
    Color flickingColor;

    /// Taken when the flicker begins: a segment in a closed window is set before it is created.
    std::optional<Color> defaultColor;
    Tween flickingTween;
    bool state = false;
};

/// A bar of separate segments, of which the first few are lit.
class SegmentsProgressBar : public Component {
public:
    static void Describe(Fields<SegmentsProgressBar>& fields);

    /// Adds unlit segments or removes the last ones; the others stay as they are.
    void RebuildSegments(int segmentsAmount);
    /// Ends the flicker.
    void SetValue(int value);
    /// The last lit segment flickers, or the first if none is lit.
    void EnableFlicking();
    void DisableFlicking();

private:
    void OnCreate() override;
    Ref<PBSegment> MarkedSegment() const;

    Ref<SceneObject> container;
    Prefab<PBSegment> segmentTemplate;
    int defaultSegmentAmount = 20;
    std::vector<Ref<PBSegment>> currentSegments;
};
