#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

class Animator;
class Label;

/// The robot that comes down from the sky to repair a control panel, under a sign.
class RoboBuilder : public Component {
public:
    static void Describe(Fields<RoboBuilder>& fields);

    void Show();
    void Hide();
    void SetInfo(std::string text);

private:
    void OnCreate() override;
    void FlyTo(Vec3 position, std::function<void()> onArrival);

    Ref<SceneObject> infoPanel;
    Ref<Label> infoText;
    Ref<Animator> animator;
    Vec3 basePosition{0};
};
