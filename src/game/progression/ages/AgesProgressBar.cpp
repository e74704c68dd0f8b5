/*
 * Marks the player's progress along a row of age widgets, once at the first frame and again at
 * each change of age. Marks are only added, so the bar counts on ages that rise.
 */
#include "game/progression/ages/AgesProgressBar.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "game/core/DataManager.h"

REGISTER_COMPONENT(AgeWidget) {
    fields.Required("frameImage", &AgeWidget::frameImage);
    fields.Optional("check", &AgeWidget::check);
}

void AgeWidget::SetFrameSprite(const Sprite& sprite) {
    frameImage->SetSprite(sprite);
}

void AgeWidget::SetCheck() {
    // A widget authored without a check shows its progress by the frame alone.
    if (check)
        check->SetActive(true);
}

REGISTER_COMPONENT(AgesProgressBar) {
    fields.Required("ageWidgets", &AgesProgressBar::ageWidgets);
    fields.Required("completedFrameSprite", &AgesProgressBar::completedFrameSprite);
    fields.Required("currentFrameSprite", &AgesProgressBar::currentFrameSprite);
}

void AgesProgressBar::OnFirstFrame() {
    const Ref<DataManager> data = DataManager::Instance();
    data->AgeChanged.Subscribe(this, &AgesProgressBar::OnAgeChanged);
    OnAgeChanged(data->Age());
}

void AgesProgressBar::OnAgeChanged(Age age) {
    if (age < Age::PrimalAge)
        return;
    // A bar shorter than the ages marks what it has.
    const auto current = static_cast<std::size_t>(age);
    // At the age of value 2 on a bar of four, widgets 0 and 1 get the completed frame and a check,
    // widget 2 the current frame, and widget 3 is left alone.
    for (std::size_t i = 0; i < std::min(current, ageWidgets.size()); ++i) {
        ageWidgets[i]->SetFrameSprite(completedFrameSprite);
        ageWidgets[i]->SetCheck();
    }
    // Past the end of a short bar there is no current widget to mark.
    if (current < ageWidgets.size())
        ageWidgets[current]->SetFrameSprite(currentFrameSprite);
}
