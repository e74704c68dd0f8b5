#pragma once

#include "engine/scene/Component.h"
#include "game/types/Currencies.h"

class Image;
class Label;

/// A quest gem on its way from a repaired quest giver to the main one.
class BoltParticle : public Component {
public:
    static void Describe(Fields<BoltParticle>& fields);

    void SetData(Currency newCurrency);
    bool IsActive() const { return isActive; }

private:
    void OnFirstFrame() override;
    void OnLateFrame() override;
    void Arrive();

    Ref<Label> iconText;
    Ref<Image> glowImage;
    float speed = 15;
    bool isActive = false;
    Currency currency = Currency::VelkarGem1;
};
