#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"

/// An endless, moving sea at its object's height, with shallows and surf along the shores of the models in it.
class Water : public Component, public Singleton<Water> {
public:
    static void Describe(Fields<Water>& fields);

    /// At the bottom of the picture and at its top.
    Color nearColor{0.18f, 0.6f, 0.85f};
    Color farColor{0.3f, 0.76f, 0.91f};
    Color shallowColor{0.55f, 0.91f, 0.94f};
    Color foamColor;

private:
    void OnEnable() override { Service<Water>::Set(this); }
};
