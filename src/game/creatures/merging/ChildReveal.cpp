#include "game/creatures/merging/ChildReveal.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "game/core/tools/Formatting.h"

void AChildRevealSlot::Describe(Fields<AChildRevealSlot>& fields) {
    fields.Required("cardObject", &AChildRevealSlot::cardObject);
    fields.Required("defaultPanel", &AChildRevealSlot::defaultPanel);
    fields.Required("previewPanel", &AChildRevealSlot::previewPanel);
    fields.Required("cumulativeFill", &AChildRevealSlot::cumulativeFill);
    fields.Required("cumulativeText", &AChildRevealSlot::cumulativeText);
    fields.Required("childElementText", &AChildRevealSlot::childElementText);
    fields.Required("leftFill", &AChildRevealSlot::leftFill);
    fields.Required("rightFill", &AChildRevealSlot::rightFill);
}

void AChildRevealSlot::OnCreate() {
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
    cumulativeFill->SetFillAmount(0);
    cumulativeText->SetText("");
    childElementText->SetText(Tools::SpriteTag(childElement));
}

void AChildRevealSlot::SetChildState(float sumValue, float sumTotal, ElementType childElement) {
    SetChildState(childElement);
    cumulativeFill->SetFillAmount(sumTotal > 0 ? sumValue / sumTotal : 0);
    cumulativeText->SetText(fmt::format("{}/{}", sumValue, sumTotal));
}

void AChildRevealSlot::Reveal(OwnedCallback then) {
    callback = std::move(then);
    const auto fill = [](Ref<FilledGraphic> image) {
        return Tweens::Property(image, &FilledGraphic::FillAmount, &FilledGraphic::SetFillAmount, 0.5f, fillSeconds);
    };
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
    std::exchange(callback, {})();
    Clear();
}

void AChildRevealSlot::Clear() {
    cardObject->SetActive(false);
    leftFill->SetFillAmount(0);
    rightFill->SetFillAmount(0);
    callback = {};
    sequence = {};
}
