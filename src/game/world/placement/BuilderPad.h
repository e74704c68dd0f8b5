#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"

class TriggerArea;

/// The pad at the edge of the plot that opens the building window while the hero stands on it.
class BuilderPad : public Component, public Singleton<BuilderPad> {
public:
    static void Describe(Fields<BuilderPad>& fields);

private:
    void OnCreate() override { Service<BuilderPad>::Replace(this); }
    void OnFirstFrame() override;

    Ref<TriggerArea> area;
};
