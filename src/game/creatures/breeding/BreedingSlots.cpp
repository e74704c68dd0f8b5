#include "game/creatures/breeding/BreedingSlots.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/core/tools/Formatting.h"
#include "game/ui/elementies/ElementieCards.h"

namespace {

constexpr float punchScale = 0.15f;
constexpr float punchSeconds = 0.25f;
constexpr int punchVibrato = 3;
constexpr float pauseSeconds = 0.3f;

} // namespace

REGISTER_COMPONENT(BreedingParentSlot) {
    fields.Required("card", &BreedingParentSlot::card);
    fields.Required("emptyPanel", &BreedingParentSlot::emptyPanel);
    fields.Required("interactButton", &BreedingParentSlot::interactButton);
    fields.Optional("isMale", &BreedingParentSlot::isMale);
}

void BreedingParentSlot::OnCreate() {
    if (!isBusy)
        Clear();
    const auto interact = [this] { InteractedEvent.Raise(this); };
    interactButton->Clicked.Subscribe(this, interact);
    card->ClickedEvent.Subscribe(this, [interact](int) { interact(); });
}

void BreedingParentSlot::SetData(std::shared_ptr<ElementieItem> elementie) {
    pet = std::move(elementie);
    card->SetData(pet);
    card->Object().SetActive(true);
    emptyPanel->SetActive(false);
    isBusy = true;
    Unlock();
}

void BreedingParentSlot::Clear() {
    pet = nullptr;
    card->Object().SetActive(false);
    emptyPanel->SetActive(true);
    isBusy = false;
    interactButton->SetInteractable(false);
}

void BreedingParentSlot::Lock() {
    interactButton->SetInteractable(false);
}

void BreedingParentSlot::Unlock() {
    interactButton->SetInteractable(true);
}

REGISTER_COMPONENT(BreedingChildSlot) {
    fields.Required("card", &BreedingChildSlot::card);
    fields.Required("defaultPanel", &BreedingChildSlot::defaultPanel);
    fields.Required("previewPanel", &BreedingChildSlot::previewPanel);
    fields.Required("childElementText", &BreedingChildSlot::childElementText);
}

void BreedingChildSlot::OnCreate() {
    SetDefaultState();
    Clear();
}

void BreedingChildSlot::SetDefaultState() {
    defaultPanel->SetActive(true);
    previewPanel->SetActive(false);
}

void BreedingChildSlot::SetChildState(ElementType childElement) {
    defaultPanel->SetActive(false);
    previewPanel->SetActive(true);
    childElementText->SetText(Tools::SpriteTag(childElement));
}

void BreedingChildSlot::SetPetData(std::shared_ptr<ElementieItem> child, OwnedCallback onRevealed, bool) {
    card->SetData(std::move(child));
    callback = std::move(onRevealed);
    sequence.Kill();
    SceneObject& face = card->Object();
    face.SetActive(true);
    previewPanel->SetActive(false);
    defaultPanel->SetActive(false);
    face.SetLocalScale(Vec3(1));
    sequence = Sequence(this);
    sequence.Append(Tweens::PunchScale(face, Vec3(punchScale), punchSeconds, punchVibrato))
        .AppendInterval(pauseSeconds)
        .AppendCallback([this] { std::exchange(callback, {})(); });
    sequence.Unscaled();
}

void BreedingChildSlot::ForceComplete() {
    sequence.Kill();
    // Taken out before it runs, so that closing the window after the reveal runs nothing again.
    std::exchange(callback, {})();
    Clear();
}

void BreedingChildSlot::Clear() {
    card->Object().SetActive(false);
    callback = {};
    sequence = {};
}
