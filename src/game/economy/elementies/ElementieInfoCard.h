#pragma once

#include "engine/scene/Component.h"

class Image;
class Label;
class Sprite;

/// A plain card of an elementie, which its owner fills part by part.
class ElementieInfoCard : public Component {
public:
    static void Describe(Fields<ElementieInfoCard>& fields);

    void SetCardSprite(const Sprite& sprite);
    void SetElement(std::string text);
    void SetTier(std::string text);
    void SetGender(std::string text);
    void SetDamage(std::string text);
    void SetGenderSubstrateState(bool isShown);

private:
    Ref<Image> petCardImage;
    Ref<Label> petElement, petTier, petGender, petDamage;
    Ref<SceneObject> petGenderSubstrate;
};
