#pragma once

#include "engine/base/OwnedCallback.h"
#include "engine/scene/Singleton.h"
#include "game/ui/windows/AWindow.h"

#include <vector>

class Button;
class Label;
class Rect;
class TextBulletsPanel;

/// Lists what finishing a control panel brings: as a preview, or as a step of the finish. Only its button closes it.
class ControlPanelRewardWindow : public AWindow, public Singleton<ControlPanelRewardWindow> {
public:
    static void Describe(Fields<ControlPanelRewardWindow>& fields);

    /// The button runs `onClick` once at most.
    void SetData(const std::vector<std::string>& rewardsDescriptions, std::string caption, OwnedCallback onClick);

    /// Closing it would break off the finish.
    bool IsSparedByHideAll() const override { return callback.call != nullptr; }

private:
    void OnAwake() override;
    void OnClick();

    Ref<Rect> windowLayoutRoot;
    Ref<TextBulletsPanel> bulletsPanel;
    Ref<Label> buttonText;
    Ref<Button> button;
    OwnedCallback callback;
};
