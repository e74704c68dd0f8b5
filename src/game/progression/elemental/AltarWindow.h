#pragma once

#include "engine/scene/Singleton.h"
#include "game/types/Elements.h"
#include "game/ui/windows/AWindow.h"
#include "game/world/buildings/AFeatureBuilding.h"

class Button;
class ElementalUpgradeTab;
class Label;
class TabsWidget;

/// The elemental upgrades of one generation, a page for each of its elements. A page stays veiled until the emblem boss
/// that opens it is down, and the veil's button shows where that boss stands.
class AltarWindow : public AWindow, public Singleton<AltarWindow> {
public:
    static void Describe(Fields<AltarWindow>& fields);

    /// The altar that opens it sets this first.
    void SetGeneration(ElementGeneration shown) { generation = shown; }
    ElementGeneration Generation() const { return generation; }
    int CurrentIndex() const { return currentIndex; }
    /// Its elements, in the order of its pages.
    static const std::vector<ElementType>& ElementsOf(ElementGeneration generation);

private:
    void OnAwake() override;
    void OnOpen() override;
    void OnClose() override;
    void OnTabClicked(int index);
    void OnShowClick();

    Ref<ElementalUpgradeTab> upgradeTab;
    Ref<TabsWidget> tabsWidget;
    Ref<SceneObject> notEnoughEmblemsGO;
    Ref<Label> notEnoughEmblemsText;
    Ref<Button> showBossButton;
    ElementGeneration generation = ElementGeneration::First;
    /// Kept between openings, whatever altar opens it next.
    int currentIndex = 0;
};

/// The altar spot, one on a floor: once built, its window is open on the spot's generation while the hero stands on
/// its pad.
class AltarBuilding : public FloorRegisteredBuilding<AltarBuilding> {
public:
    static void Describe(Fields<AltarBuilding>& fields);
    std::string SaveKey() const override;

private:
    void OpenWindow() override;

    ElementGeneration generation = ElementGeneration::First;
};
