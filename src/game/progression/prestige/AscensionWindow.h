#pragma once

#include "engine/scene/Singleton.h"
#include "game/ui/windows/AWindow.h"

class Button;
class Label;
class PrestigePortal;
class TextBulletsPanel;

/// Tells the hero in a portal what a prestige gives, keeps and takes, and lets it go through.
class AscensionWindow : public AWindow, public Singleton<AscensionWindow> {
public:
    static void Describe(Fields<AscensionWindow>& fields);

    void SetData(Ref<PrestigePortal> portal) { instigator = portal; }

private:
    void OnAwake() override;
    void OnOpen() override;
    void OnClick();

    Ref<TextBulletsPanel> getSectionBullets, saveSectionBullets, loseSectionBullets;
    Ref<Label> buttonText;
    Ref<Button> ascendButton;
    Ref<PrestigePortal> instigator;
};
