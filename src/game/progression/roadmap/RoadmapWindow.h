#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Singleton.h"
#include "engine/ui/Pointer.h"
#include "game/core/saves/SavedVar.h"
#include "game/core/targets/TaskTarget.h"
#include "game/types/Elements.h"
#include "game/ui/windows/AWindow.h"
#include "game/ui/windows/WindowOpenButton.h"

#include <memory>

class Button;
class IReward;
class Image;
class Label;
class NotificationTag;
class Rect;
class TextBulletsPanel;

/// The map of the elements under the roadmap: one finger pans it, two pinch it, and the mouse wheel zooms it.
class ScrollAndZoomArea : public Component, public PointerHandler, public DragHandler {
public:
    static void Describe(Fields<ScrollAndZoomArea>& fields);

    float Zoom() const { return currentZoom; }
    Vec2 PossibleShift() const { return possibleShift; }
    /// Back to the middle at the usual size, at once.
    void ResetTransformations();
    /// The same over `seconds`, raised to leave room for the info panel, but never so far that `shown` goes under the
    /// map's top edge, nor so little that it stays under `cover`.
    void ResetTransformationsWithOffset(float seconds, const Rect& shown, const Rect& cover);

    /// A tap on the map's background.
    Event<> Clicked;

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnPointerClick(const PointerEvent&) override;
    void OnDrag(const PointerEvent& event) override;
    bool OnWheel(float notches) override;
    void SetZoom(float zoom);
    void CheckBounds();
    float OffsetShowing(const Rect& shown, const Rect& cover) const;

    Ref<Rect> targetTransform;
    float minZoom = 0.5f;
    float maxZoom = 2;
    float zoomSpeed = 0.003f;
    /// Per notch of the wheel.
    float wheelZoomStep = 0.1f;
    float offset = 135;

    float currentZoom = 1;
    float zoomLastDistance = 0;
    bool isZooming = false;
    Vec2 possibleShift{0}, basePossibleShift{0}, baseSize{0};
    Vec3 baseScale{1};
};

/// A straight line between two points of the map.
class ConnectorLine : public Component {
public:
    static void Describe(Fields<ConnectorLine>& fields);

    void SetPoints(Vec2 origin, Vec2 destination);

private:
    Ref<Rect> rectTransform;
};

/// The button of one element on the map. Its reward is one Eternal elementie, and an extra one if authored, given
/// once: its flag outlives a prestige.
class ElementRoadmapButton : public TaskTarget {
public:
    static constexpr const char* AwardedSaveKey = "roadmap_iselementrewardgathered";
    /// Carries the element whose reward the player has confirmed.
    static inline Global<Event<ElementType>> RewardGathered;

    static void Describe(Fields<ElementRoadmapButton>& fields);

    /// Whether the reward of that element was ever taken.
    static bool IsGathered(ElementType element);

    ElementType Element() const { return elementType; }
    bool IsUnlocked() const;
    bool IsRewardGathered() const { return isRewardGathered.Value(); }
    const std::shared_ptr<IReward>& Reward() const { return reward; }
    Vec2 MapPosition() const;

    void Gather();
    void EnableHighlight();
    void DisableHighlight();

    Event<Ref<ElementRoadmapButton>> Clicked, Gathered;
    Event<> Notified;

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void ShowState();
    void OnElementUnlocked(ElementType element);
    void OnWalletChanged();

    ElementType elementType = ElementType::None;
    std::shared_ptr<IReward> reward;
    Ref<NotificationTag> notificationTag;
    Ref<Image> iconImage, buttonIconImage;
    Ref<SceneObject> unlockedState, lockedState, highlightedObject;
    Ref<Button> button;
    SavedBool isRewardGathered;
};

/// What collecting the chosen element gives, with the buttons that collect it and open its upgrades.
class RoadmapInfoPanel : public TaskTarget {
public:
    static void Describe(Fields<RoadmapInfoPanel>& fields);

    void SetData(Ref<ElementRoadmapButton> shown);
    const Ref<ElementRoadmapButton>& Shown() const { return roadmapButton; }
    void CheckNotification();

private:
    void OnCreate() override;
    void OnCollectClick();
    void OnButtonGathered(Ref<ElementRoadmapButton> gathered);
    void OnUpgradeClick();

    Ref<Label> nameText, leftIconText, rightIconText;
    Ref<TextBulletsPanel> bulletsPanel;
    Ref<Button> collectButton, upgradeButton;
    Ref<NotificationTag> collectedNotification;
    Ref<SceneObject> collectedPanel;
    Ref<Image> check;
    Ref<ElementRoadmapButton> roadmapButton;
};

/// The elements the hero has met and the reward for each.
class RoadmapWindow : public AWindow, public Singleton<RoadmapWindow> {
public:
    static void Describe(Fields<RoadmapWindow>& fields);

    const Ref<ElementRoadmapButton>& Chosen() const { return chosenElementButton; }

private:
    void OnAwake() override;
    void OnStart() override;
    void OnOpen() override;
    void OnClose() override;
    void ResetState();
    void CheckNotification();
    void OnElementButtonClicked(Ref<ElementRoadmapButton> clicked);
    void OnBackgroundClicked();
    Ref<ElementRoadmapButton> FirstOf(ElementType element) const;

    Ref<Label> powerText, collectedText;
    std::vector<Ref<ElementRoadmapButton>> elementsButtons;
    Ref<ScrollAndZoomArea> scrollAndZoom;
    Ref<RoadmapInfoPanel> infoPanel;
    Ref<ConnectorLine> connectorLine1, connectorLine2;
    Ref<ElementRoadmapButton> chosenElementButton;
};

/// The head-up display's button of the roadmap.
class RoadmapMenuButton : public WindowOpenButton {
public:
    static void Describe(Fields<RoadmapMenuButton>& fields);
};
