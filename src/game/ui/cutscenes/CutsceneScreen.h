#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"

class Button;
class Rect;

/// The curtains at the top and bottom of the screen during a cutscene, and its skip button.
class CutsceneScreen : public Component, public Singleton<CutsceneScreen> {
public:
    static void Describe(Fields<CutsceneScreen>& fields);

    void Show(std::string key, bool isCanSkip);
    void Hide();

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void MoveCurtains(float height);
    void ShowSkip(bool isWanted);

    Ref<Rect> topCurtain, bottomCurtain;
    Ref<Button> skipButton;
    float curtainHeight = 500;
    float preparingTime = 1;

    std::string cutsceneKey;
    bool isShowed = false;
    /// Whether this cutscene may be skipped; the button still hides under a window that asks for a tap.
    bool isSkippable = false;
};
