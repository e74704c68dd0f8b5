#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Singleton.h"
#include "game/types/Shop.h"
#include "game/ui/windows/AWindow.h"
#include "game/ui/windows/WindowOpenButton.h"

#include <map>

class Button;
class CanvasGroup;
class Image;
class Label;
class Rect;
class Slider;
class TMPLocalizeTextStyle;
class VipChestPanel;
struct VipBenefitItem;

/// A row of the VIP window's list: what a level brings, marked if it is new or better there.
class VipBenefitItemView : public Component {
public:
    static void Describe(Fields<VipBenefitItemView>& fields);

    /// Fades in and rises into place after `delay` unless the entry has been shown before, which it then is.
    void Bind(VipBenefitItem& entry, float delay);

    bool IsSweeping() const { return maskSequence.IsActive(); }

private:
    void OnEnable() override;
    void OnDisable() override;
    void Sweep();

    Ref<Image> iconImage;
    Ref<Label> titleTMP, descriptionTMP;
    Ref<CanvasGroup> canvasGroup;
    Ref<Rect> rootTransform;
    /// The shine that crosses a new benefit, from just beyond its left edge to beyond its right.
    Ref<Rect> maskTransform;
    Tween maskSequence;
    bool isNew = false;
};

/// The player's VIP level and experience, the benefits of every level, and the daily chest.
class VipWindow : public AWindow, public Singleton<VipWindow> {
public:
    static void Describe(Fields<VipWindow>& fields);

    int BrowsedLevel() const { return currentLevel; }
    void Browse(int level);

private:
    void OnAwake() override;
    void OnStart() override;
    void OnOpen() override;
    void OnClose() override;
    void OnUpdate() override;

    void SlideIn();
    void SweepHeader();
    void Refresh(bool withBenefits);
    void RebuildBenefits();
    void UpdateBadge();

    Ref<Label> levelTmp, nextLevelTmp, switcherTitleTmp, expTmp;
    /// Over the goal, the player's own level, since before the first level both texts above read "VIP 1".
    Ref<TMPLocalizeTextStyle> goalCaption;
    Ref<Slider> progress;
    Ref<Button> prevLevelBtn, nextLevelBtn;
    Ref<VipChestPanel> chest;
    Ref<SceneObject> benefitsContainer;
    Prefab<VipBenefitItemView> benefitRow;
    /// The frame slides up into place on opening, while two strips sweep over the header again and again.
    Ref<Rect> root, animationRect1, animationRect2;
    float rootMovementDuration = 1.2f;
    Vec2 rootPlace{0};
    Tween headerSequence;

    int currentLevel = 1;
    bool isSubscribed = false;
    /// Kept for the window's life: a row whose entry has risen once is shown in place from then on.
    std::map<int, std::vector<VipBenefitItem>> benefitsByLevel;
    std::vector<Ref<VipBenefitItemView>> rows;
};

/// The badge on a VIP window's button: it lights while that window's chest can be claimed. The perks window's button
/// also says whether the perks are open yet.
class VipButtonNotification : public Component {
public:
    static void Describe(Fields<VipButtonNotification>& fields);

private:
    void OnFrame() override;
    void RefreshBadge();
    void RefreshTitle();

    VipChestType chestType = VipChestType::Regular;
    Ref<AWindow> window;
    Ref<Label> buttonTitleText;
    bool initialized = false;
};
