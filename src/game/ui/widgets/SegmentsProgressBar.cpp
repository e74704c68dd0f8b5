/*
 * Keeps a row of segments, lights the first few and lets one of them flicker. The bar stores
 * neither its value nor the flickering segment: both are read back from the lit states of the
 * segments. Since setting a state ends a flicker, EnableFlicking has to come after SetValue.
 */
#include "game/ui/widgets/SegmentsProgressBar.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"

namespace {

constexpr float flickerSeconds = 1;

} // namespace

REGISTER_COMPONENT(PBSegment) {
    fields.Required("activeState", &PBSegment::activeState);
    fields.Required("disabledState", &PBSegment::disabledState);
    fields.Required("activeStateImage", &PBSegment::activeStateImage);
    fields.Optional("flickingColor", &PBSegment::flickingColor);
}

void PBSegment::SetState(bool isLit) {
    state = isLit;
    activeState->SetActive(isLit);
    disabledState->SetActive(!isLit);
    DisableFlicking();
}

void PBSegment::EnableFlicking() {
    // Puts the resting colour back first. Read in the middle of a flicker, the image would give a
    // blend, which would then be kept as the default.
    DisableFlicking();
    defaultColor = activeStateImage->GetColor();
    flickingTween =
        Tweens::Property(activeStateImage, &Graphic::GetColor, &Graphic::SetColor, flickingColor, flickerSeconds)
            .SetEase(Ease::InOutSine)
            .SetLoops(Tween::forever, LoopKind::Yoyo)
            .Unscaled();
}

void PBSegment::DisableFlicking() {
    flickingTween.Kill();
    // Empty until the first flicker, and until then the image still has its own colour.
    if (defaultColor)
        activeStateImage->SetColor(*defaultColor);
}

REGISTER_COMPONENT(SegmentsProgressBar) {
    fields.Required("container", &SegmentsProgressBar::container);
    fields.Required("segmentTemplate", &SegmentsProgressBar::segmentTemplate);
    fields.Optional("defaultSegmentAmount", &SegmentsProgressBar::defaultSegmentAmount);
}

void SegmentsProgressBar::OnCreate() {
    // Segments made by an earlier RebuildSegments are kept, not brought to the default amount.
    if (currentSegments.empty())
        RebuildSegments(defaultSegmentAmount);
}

void SegmentsProgressBar::RebuildSegments(int segmentsAmount) {
    while (std::ssize(currentSegments) < segmentsAmount)
        currentSegments.push_back(segmentTemplate.Instantiate({.parent = container}));
    // A negative amount counts as 0; without that the loop would go on to pop from an empty
    // vector.
    while (std::ssize(currentSegments) > std::max(segmentsAmount, 0)) {
        // Destruction comes after this frame has been drawn.
        currentSegments.back()->Object().SetActive(false);
        currentSegments.back()->Object().Destroy();
        currentSegments.pop_back();
    }
}

void SegmentsProgressBar::SetValue(int value) {
    // A value of 0 or less lights none, and one above the number of segments lights them all.
    for (int i = 0; i < std::ssize(currentSegments); ++i)
        currentSegments[i]->SetState(i < value);
}

void SegmentsProgressBar::EnableFlicking() {
    if (const Ref<PBSegment> segment = MarkedSegment())
        segment->EnableFlicking();
}

void SegmentsProgressBar::DisableFlicking() {
    // Finds the same segment as EnableFlicking did as long as the lit states are unchanged, and a
    // change of them ends the flicker anyway.
    if (const Ref<PBSegment> segment = MarkedSegment())
        segment->DisableFlicking();
}

Ref<PBSegment> SegmentsProgressBar::MarkedSegment() const {
    if (currentSegments.empty())
        return nullptr;
    // The search for the first unlit segment starts at the second, so there is always one before
    // the result. With two of five lit it stops at index 2 and gives index 1; with none lit it
    // stops at 1 and gives 0; with all lit it reaches the end and gives the last.
    return *std::prev(std::ranges::find(currentSegments.begin() + 1, currentSegments.end(), false, &PBSegment::State));
}
