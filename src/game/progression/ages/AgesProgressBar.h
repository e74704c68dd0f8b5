#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/paint/Sprite.h"
#include "game/types/Ages.h"

class Image;

/// One age on the bar of ages.
class AgeWidget : public Component {
public:
    static void Describe(Fields<AgeWidget>& fields);

    void SetFrameSprite(const Sprite& sprite);
    void SetCheck();

private:
    Ref<Image> frameImage;
    Ref<SceneObject> check;
};

/// The ages in a row: those passed carry a check, the current one its own frame, and later ones stay as authored.
class AgesProgressBar : public Component {
public:
    static void Describe(Fields<AgesProgressBar>& fields);

    void OnAgeChanged(Age age);

private:
    void OnFirstFrame() override;

    /// Index i stands for the age of value i.
    std::vector<Ref<AgeWidget>> ageWidgets;
    Sprite completedFrameSprite, currentFrameSprite;
};
