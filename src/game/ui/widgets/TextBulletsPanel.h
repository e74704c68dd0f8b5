#pragma once

#include "engine/scene/Prefab.h"

#include <vector>

class Label;

/// One line of a TextBulletsPanel.
class TextBullet : public Component {
public:
    static void Describe(Fields<TextBullet>& fields);

    void SetText(std::string value);

private:
    Ref<Label> text;
};

/// A list of short texts, each behind a bullet.
class TextBulletsPanel : public Component {
public:
    static void Describe(Fields<TextBulletsPanel>& fields);

    void SetupBullets(const std::vector<std::string>& texts);

private:
    Prefab<TextBullet> bulletTemplate;
    Ref<SceneObject> container;
    std::vector<Ref<TextBullet>> currentBullets;
};
