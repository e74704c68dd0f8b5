/*
 * Moves a slot between its default panel, a preview of the expected element and the timed reveal
 * of the child's card. A subclass supplies the card's object and fills the card before it calls
 * Reveal. The callback waits in the slot and is taken out by whichever comes first, the end of the
 * sequence or ForceComplete.
 */
#include "game/creatures/merging/ChildReveal.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "game/core/tools/Formatting.h"

void AChildRevealSlot::Describe(Fields<AChildRevealSlot>& fields) {
    fields.Required("defaultPanel", &AChildRevealSlot::defaultPanel);
    fields.Required("previewPanel", &AChildRevealSlot::previewPanel);
    fields.Required("childElementText", &AChildRevealSlot::childElementText);
    // A slot without fills or a running sum simply shows the card.
    fields.Optional("cumulativeFill", &AChildRevealSlot::cumulativeFill);
    fields.Optional("cumulativeText", &AChildRevealSlot::cumulativeText);
    fields.Optional("leftFill", &AChildRevealSlot::leftFill);
    fields.Optional("rightFill", &AChildRevealSlot::rightFill);
}

void AChildRevealSlot::OnCreate() {
    // Fetched before Clear runs below, which already hides the card through it.
    cardObject = &CardObject();
    SetDefaultState();
    Clear();
}

void AChildRevealSlot::SetDefaultState() {
    defaultPanel->SetActive(true);
    previewPanel->SetActive(false);
}

void AChildRevealSlot::SetChildState(ElementType childElement) {
    defaultPanel->SetActive(false);
    previewPanel->SetActive(true);
    SetSum(0, "");
    childElementText->SetText(Tools::SpriteTag(childElement));
}

void AChildRevealSlot::SetChildState(float sumValue, float sumTotal, ElementType childElement) {
    SetChildState(childElement);
    // A total of 0 gives an empty fill instead of a division by zero; a sum of 3 out of 12 fills
    // 0.25.
    SetSum(sumTotal > 0 ? sumValue / sumTotal : 0, fmt::format("{}/{}", sumValue, sumTotal));
}

void AChildRevealSlot::SetSum(float fill, std::string text) {
    if (cumulativeFill)
        cumulativeFill->SetFillAmount(fill);
    if (cumulativeText)
        cumulativeText->SetText(std::move(text));
}

void AChildRevealSlot::Reveal(OwnedCallback then) {
    callback = std::move(then);
    const auto fill = [this](Ref<FilledGraphic> image) {
        // A missing fill becomes a delay of the same length, so the card appears at the same
        // moment either way.
        if (!image)
            return Tweens::Delay(this, fillSeconds, TimeKind::Real, [] {});
        return Tweens::Property(image, &FilledGraphic::FillAmount, &FilledGraphic::SetFillAmount, 0.5f, fillSeconds);
    };
    // Both fills run together for 0.25 s, the card then bounces for 0.25 s and rests for 0.3 s, so
    // the callback comes about 0.8 s after the start.
    sequence = Sequence(this)
                   .Append(fill(leftFill))
                   .Join(fill(rightFill))
                   .AppendCallback([this] { cardObject->SetActive(true); })
                   .Append(Tweens::PunchScale(*cardObject, Vec3(0.15f), punchSeconds, 3, 1))
                   .AppendInterval(pauseSeconds)
                   .AppendCallback([this] { std::exchange(callback, {})(); })
                   .Unscaled();
}

void AChildRevealSlot::ForceComplete() {
    sequence.Kill();
    // The member is emptied before the call, so the callback may clear or refill the slot while it
    // runs.
    std::exchange(callback, {})();
    Clear();
}

void AChildRevealSlot::Clear() {
    cardObject->SetActive(false);
    for (const Ref<FilledGraphic>& fill : {leftFill, rightFill})
        if (fill)
            fill->SetFillAmount(0);
    callback = {};
    sequence = {};
}
