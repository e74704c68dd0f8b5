#pragma once

#include "engine/scene/Component.h"

class TriggerArea;

/// A pad that heals the hero step by step while it stands or walks there with nothing to fight.
class RegenArea : public Component {
public:
    static void Describe(Fields<RegenArea>& fields);

private:
    void OnCreate() override;
    void OnFixedStep() override;

    Ref<TriggerArea> area;
    /// Seconds between steps.
    float healStep = 0.66f;
    double lastHealTime = 0;
    bool isHeroInside = false;
};
