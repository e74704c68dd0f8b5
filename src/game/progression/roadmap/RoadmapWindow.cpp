/*
 * Runs a map of element buttons that can be panned and zoomed, where the player picks an element,
 * reads about it and collects its one-time reward. A tap goes from the button to the window, which
 * highlights it, fills the info panel, scrolls the map so that the panel does not cover the
 * button, and draws lines to the two elements it is paired from. Collecting goes from the panel to
 * the button's Gather, which saves the flag and the rewards and opens the reward window. That
 * window's callback raises Gathered, on which the panel and the window's badge update. The saved
 * flag and the inventory's unlocked elements are the shared state from which they all work out
 * what to show.
 */
#include "game/progression/roadmap/RoadmapWindow.h"

#include "engine/animation/Tween.h"
#include "engine/platform/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/Rect.h"
#include "engine/ui/controls/Button.h"
#include "game/balance/hero/BossBalance.h"
#include "game/balance/hero/ElementTables.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/rewards/IReward.h"
#include "game/economy/rewards/RewardInfos.h"
#include "game/economy/rewards/RewardWindow.h"
#include "game/hero/bosses/EmblemBossManager.h"
#include "game/hero/bosses/NotEnoughEmblemWindow.h"
#include "game/hero/stats/HeroStats.h"
#include "game/progression/elemental/ElementalUpgradeWindows.h"
#include "game/progression/tasks/TasksManager.h"
#include "game/progression/tasks/objectives/ProgressionObjectives.h"
#include "game/ui/UIData.h"
#include "game/ui/widgets/NotificationTag.h"
#include "game/ui/widgets/TextBulletsPanel.h"

#include <cmath>

namespace {

// Expects t from 0 to 1 and eases at both ends: 0.25 gives about 0.16, and 0.5 gives 0.5.
float Smoothstep(float t) {
    return t * t * (3 - 2 * t);
}

// Dereferences the instance, so the inventory must exist before any button here is created.
Inventory& Purse() {
    return *Inventory::Instance();
}

} // namespace

REGISTER_COMPONENT(ScrollAndZoomArea) {
    fields.Required("targetTransform", &ScrollAndZoomArea::targetTransform);
    fields.Optional("minZoom", &ScrollAndZoomArea::minZoom);
    fields.Optional("maxZoom", &ScrollAndZoomArea::maxZoom);
    fields.Optional("zoomSpeed", &ScrollAndZoomArea::zoomSpeed);
    fields.Optional("wheelZoomStep", &ScrollAndZoomArea::wheelZoomStep);
    fields.Optional("offset", &ScrollAndZoomArea::offset);
}

// Takes the scale and size as laid out in the scene; later zooms multiply this base scale, not the
// current one, so they do not pile up.
void ScrollAndZoomArea::OnCreate() {
    baseScale = targetTransform->Object().LocalScale();
    const Vec2 size = targetTransform->Size();
    baseSize = size / minZoom;
    basePossibleShift = size * minZoom;
    possibleShift = basePossibleShift;
}

void ScrollAndZoomArea::OnFrame() {
    // Two fingers pinch; one drags through the drag handler, like the mouse.
    const auto& touches = Input::Touches();
    if (touches.size() != 2) {
        // Lifting or adding a finger ends the pinch, and the next one measures its distance
        // afresh.
        isZooming = false;
        return;
    }
    const float distance = glm::distance(touches[0].position, touches[1].position);
    // The first frame of a pinch just records the distance. Comparing it with an older pinch's
    // distance would make the zoom jump.
    if (!isZooming) {
        isZooming = true;
        zoomLastDistance = distance;
        return;
    }
    SetZoom(currentZoom + (distance - zoomLastDistance) * zoomSpeed);
    zoomLastDistance = distance;
}

// The window takes this as a tap on the empty map and drops the choice.
void ScrollAndZoomArea::OnPointerClick(const PointerEvent&) {
    Clicked.Raise();
}

void ScrollAndZoomArea::OnDrag(const PointerEvent& event) {
    // During a pinch the fingers' own movement must not pan the map as well.
    if (isZooming)
        return;
    targetTransform->SetOffset(targetTransform->Offset() + event.delta);
    CheckBounds();
}

bool ScrollAndZoomArea::OnWheel(float notches) {
    SetZoom(currentZoom + notches * wheelZoomStep);
    return true;
}

// Pinch and wheel both come through here, so the limits, the scale and the room to pan change
// together. With minZoom 0.5, zoom 0.75 allows half of the shift and zoom 1 all of it.
void ScrollAndZoomArea::SetZoom(float zoom) {
    currentZoom = Math::Clamp(zoom, minZoom, maxZoom);
    targetTransform->Object().SetLocalScale(baseScale * currentZoom);
    // No room to pan at the smallest size, all of it from twice that.
    possibleShift = basePossibleShift * Smoothstep(Math::Clamp01((currentZoom - minZoom) / minZoom));
    // Zooming out shrinks the room to pan, so an offset that was within it may have to be pulled
    // back.
    CheckBounds();
}

// The room is the same on both sides of the centre: with a possible shift of 300, an offset of 420
// becomes 300 and one of -420 becomes -300.
void ScrollAndZoomArea::CheckBounds() {
    const Vec2 shift = targetTransform->Offset();
    targetTransform->SetOffset(Vec2(Math::Clamp(shift.x, -possibleShift.x, possibleShift.x),
                                    Math::Clamp(shift.y, -possibleShift.y, possibleShift.y)));
}

// Jumps back at once, unlike the variant below, which glides.
void ScrollAndZoomArea::ResetTransformations() {
    // A scroll still running from an earlier choice would otherwise go on moving the map after the
    // reset.
    Tweens::Kill(&targetTransform->Object());
    isZooming = false;
    zoomLastDistance = 0;
    currentZoom = 1;
    possibleShift = basePossibleShift;
    targetTransform->SetOffset(Vec2(0));
    targetTransform->Object().SetLocalScale(baseScale);
}

// The zoom state changes at once while the scale and offset glide there. The sideways offset
// returns to 0; the vertical one is chosen so that the button can be seen above the panel.
void ScrollAndZoomArea::ResetTransformationsWithOffset(float seconds, const Rect& shown, const Rect& cover) {
    // This is enough to restart a pinch, since the next frame with two fingers then records its
    // distance anew.
    isZooming = false;
    currentZoom = 1;
    possibleShift = basePossibleShift;
    Tweens::Kill(&targetTransform->Object());
    Tweens::Scale(targetTransform->Object(), baseScale, seconds);
    Tweens::Property(targetTransform, &Rect::Offset, &Rect::SetOffset, Vec2(0, OffsetShowing(shown, cover)), seconds);
}

// Gives the vertical offset nearest to the preferred one that keeps the button between the panel's
// top and the area's top. Take an area 1000 high, a panel covering 400, scale 1, and a button 100
// high at -300. Half of the button with its rim is 90, so the offset may run from 290 to 710. A
// preferred offset of 0 becomes 290, which puts the button's lower rim at -100, just at the
// panel's top.
float ScrollAndZoomArea::OffsetShowing(const Rect& shown, const Rect& cover) const {
    const Rect& area = Rect::Of(Object());
    const Box2 onScreen = area.ScreenBounds();
    // Divides below, so an area with no height on screen falls back to the preferred offset.
    const float screenHeight = onScreen.max.y - onScreen.min.y;
    if (screenHeight <= 0)
        return offset;
    // In the map's own units, whatever the window's scale while it opens.
    const float covered = std::max(cover.ScreenBounds().max.y - onScreen.min.y, 0.f) * area.Height() / screenHeight;
    // The highlight and the badge reach a little past the button.
    constexpr float rim = 40;
    // The base scale, not the current one, because the map is gliding back to zoom 1 while this is
    // worked out.
    const float scale = baseScale.y;
    const float halfShown = (shown.Height() / 2 + rim) * scale;
    const float shownY = shown.Offset().y * scale;
    // Heights are counted from the middle of the area, so its top is at half its height.
    const float highest = area.Height() / 2 - halfShown - shownY;
    const float lowest = covered - area.Height() / 2 + halfShown - shownY;
    // If the button cannot fit between the two limits, the upper one wins and its top stays in
    // view.
    return std::min(std::max(offset, lowest), highest);
}

REGISTER_COMPONENT(ConnectorLine) {
    fields.Required("rectTransform", &ConnectorLine::rectTransform);
}

// Both points must be in the space of the line's own offset. The line starts at the origin, and
// its height is stretched to reach the destination.
void ConnectorLine::SetPoints(Vec2 origin, Vec2 destination) {
    const Vec2 direction = destination - origin;
    const float length = glm::length(direction);
    rectTransform->SetOffset(origin);
    rectTransform->SetHeight(length);
    // The line hangs down from its pivot at the top.
    const float angle = length > 0 ? glm::degrees(std::atan2(direction.x, -direction.y)) : 0;
    rectTransform->Object().SetLocalRotation(Math::AngleAxis(angle, Vec3(0, 0, 1)));
}

REGISTER_COMPONENT(ElementRoadmapButton) {
    fields.Base<TaskTarget>();
    fields.Required("elementType", &ElementRoadmapButton::elementType);
    fields.Optional("reward", &ElementRoadmapButton::reward);
    fields.Required("notificationTag", &ElementRoadmapButton::notificationTag);
    fields.Required("iconImage", &ElementRoadmapButton::iconImage);
    fields.Required("buttonIconImage", &ElementRoadmapButton::buttonIconImage);
    fields.Required("unlockedState", &ElementRoadmapButton::unlockedState);
    fields.Required("lockedState", &ElementRoadmapButton::lockedState);
    fields.Required("highlightedObject", &ElementRoadmapButton::highlightedObject);
    fields.Required("button", &ElementRoadmapButton::button);
}

// Needs no button, so it can be asked for any element.
bool ElementRoadmapButton::IsGathered(ElementType element) {
    // Read without opening the flag, so that asking leaves no key behind.
    return SavedBool::Peek(std::string(AwardedSaveKey) + EnumName(element));
}

void ElementRoadmapButton::OnCreate() {
    TaskTarget::OnCreate();
    // The key must be built as in IsGathered. A changed prefix or element name would no longer
    // find the flags already saved, and the reward could be collected again.
    isRewardGathered = SavedBool(std::string(AwardedSaveKey) + std::string(EnumName(elementType))).Persistent();
    button->Clicked.Subscribe(this, [this] { Clicked.Raise(this); });
    Purse().ElementUnlocked.Subscribe(this, &ElementRoadmapButton::OnElementUnlocked);
    Purse().WalletChanged.Subscribe(this, &ElementRoadmapButton::OnWalletChanged);
}

void ElementRoadmapButton::OnFirstFrame() {
    const UIData& ui = *UIData::Get();
    iconImage->SetSprite(ui.GetElementWhitePicture(elementType));
    buttonIconImage->SetSprite(ui.GetElementButtonPicture(elementType));
    highlightedObject->SetActive(false);
    ShowState();
}

bool ElementRoadmapButton::IsUnlocked() const {
    return Purse().UnlockedElements().contains(elementType);
}

// An offset within the map, so it does not change when the map is panned or zoomed.
Vec2 ElementRoadmapButton::MapPosition() const {
    return Rect::Of(Object()).Offset();
}

// The badge shows between unlocking and collecting: a locked element has nothing to collect, and a
// collected one nothing left.
void ElementRoadmapButton::ShowState() {
    unlockedState->SetActive(IsUnlocked());
    lockedState->SetActive(!IsUnlocked());
    if (IsUnlocked() && !IsRewardGathered())
        notificationTag->ShowMain();
    else
        notificationTag->Hide();
}

// Every button hears of every unlock and picks out its own element. Notified then makes the window
// check its own badge.
void ElementRoadmapButton::OnElementUnlocked(ElementType element) {
    if (element != elementType || IsRewardGathered())
        return;
    ShowState();
    Notified.Raise();
}

// Can take the badge away but not bring it back; that is left to ShowState.
void ElementRoadmapButton::OnWalletChanged() {
    if (!IsUnlocked() || IsRewardGathered())
        notificationTag->Hide();
}

// The saved flag guards against a second award, so a repeated tap does nothing.
void ElementRoadmapButton::Gather() {
    if (IsRewardGathered() || !IsUnlocked())
        return;
    // Declared outside the batch because the reward window needs it after the batch has closed.
    std::shared_ptr<ElementieItem> elementie;
    {
        // The flag, the extra reward and the elementie reach the disk together, so a kill gives all or nothing.
        Preferences::Batch batch;
        // Set before any window opens, so whoever asks from here on finds the reward collected,
        // even while it is still being shown.
        isRewardGathered.SetValue(true);
        if (reward)
            reward->Get();
        elementie = Purse().CreateElementy(elementType, PolyhedronTier::A, Gender::Eternal);
    }
    notificationTag->Hide();
    if (reward)
        RewardWindow::Instance()->SetRewardInfo(reward->GetInfo());
    // Gathered waits for the reward window's callback, so the panel does not switch to its
    // collected state at the moment of the tap.
    RewardWindow::Instance()->SetRewardInfo(std::make_shared<ElementieRewardInfo>(*elementie),
                                            {this, [this] {
                                                 Gathered.Raise(this);
                                                 RewardGathered->Raise(elementType);
                                             }});
    RewardWindow::Instance()->Open();
}

// The old pulse is stopped and the scale set back to 1 first, so choosing the same button again
// does not start from a half-shrunk size. The new pulse has no end of its own and runs until
// DisableHighlight kills it.
void ElementRoadmapButton::EnableHighlight() {
    highlightedObject->SetActive(true);
    Tweens::Kill(&*highlightedObject);
    highlightedObject->SetLocalScale(Vec3(1));
    Tweens::Scale(*highlightedObject, 0.96f, 1).SetEase(Ease::InOutSine).SetLoops(-1, LoopKind::Yoyo);
}

void ElementRoadmapButton::DisableHighlight() {
    Tweens::Kill(&*highlightedObject);
    highlightedObject->SetLocalScale(Vec3(1));
    highlightedObject->SetActive(false);
}

REGISTER_COMPONENT(RoadmapInfoPanel) {
    fields.Base<TaskTarget>();
    fields.Required("nameText", &RoadmapInfoPanel::nameText);
    fields.Required("leftIconText", &RoadmapInfoPanel::leftIconText);
    fields.Required("rightIconText", &RoadmapInfoPanel::rightIconText);
    fields.Required("bulletsPanel", &RoadmapInfoPanel::bulletsPanel);
    fields.Required("collectButton", &RoadmapInfoPanel::collectButton);
    fields.Required("upgradeButton", &RoadmapInfoPanel::upgradeButton);
    fields.Required("collectedNotification", &RoadmapInfoPanel::collectedNotification);
    fields.Required("collectedPanel", &RoadmapInfoPanel::collectedPanel);
    fields.Required("check", &RoadmapInfoPanel::check);
}

void RoadmapInfoPanel::OnCreate() {
    TaskTarget::OnCreate();
    collectButton->Clicked.Subscribe(this, &RoadmapInfoPanel::OnCollectClick);
    upgradeButton->Clicked.Subscribe(this, &RoadmapInfoPanel::OnUpgradeClick);
}

// Expects a button, not null. Leaving the former one first keeps its Gathered from reaching this
// panel, and keeps a button chosen twice from being subscribed twice.
void RoadmapInfoPanel::SetData(Ref<ElementRoadmapButton> shown) {
    if (roadmapButton)
        roadmapButton->Gathered.Unsubscribe(this);
    roadmapButton = shown;
    roadmapButton->Gathered.Subscribe(this, &RoadmapInfoPanel::OnButtonGathered);
    const ElementType element = roadmapButton->Element();
    nameText->SetText(TMPLocalizeTextStyle::GetLocalizedString(fmt::format("RoadmapElement{}", EnumName(element))));
    leftIconText->SetText(Tools::SpriteTag(element));
    rightIconText->SetText(Tools::SpriteTag(element));
    const bool isGathered = roadmapButton->IsRewardGathered();
    collectButton->Object().SetActive(!isGathered);
    collectedPanel->SetActive(isGathered);
    // A locked element still shows its collect button, but it cannot be pressed.
    collectButton->SetInteractable(roadmapButton->IsUnlocked());
    // The eternal elementie is part of every button's reward; a second bullet appears just for a
    // button with an extra one.
    std::vector<std::string> bullets{TMPLocalizeTextStyle::GetLocalizedString("RoadmapEternalElementie")};
    if (roadmapButton->Reward())
        bullets.push_back(roadmapButton->Reward()->Description());
    bulletsPanel->SetupBullets(bullets);
    if (!isGathered && roadmapButton->IsUnlocked())
        collectedNotification->ShowMain();
    else
        collectedNotification->Hide();
}

// Hides the badge at once but leaves the collect button to OnButtonGathered, which follows the
// reward window's callback.
void RoadmapInfoPanel::OnCollectClick() {
    if (roadmapButton)
        roadmapButton->Gather();
    collectedNotification->Hide();
}

void RoadmapInfoPanel::OnButtonGathered(Ref<ElementRoadmapButton>) {
    collectButton->Object().SetActive(false);
    collectedPanel->SetActive(true);
    // The check fades in and slides into place.
    Tweens::Complete(&check->Object());
    const Ref<Image> shown = check;
    const Ref<Rect> place = &Rect::Of(check->Object());
    // Read after the former slide is completed. Taken in mid-slide, it would leave the check to
    // the right of its place.
    const Vec2 rest = place->Offset();
    // At t 0.3 the check is half opaque and 35 from its place; at 0.6 it is fully opaque with 20
    // still to go.
    Tweens::Progress(&check->Object(), 0.5f, [shown, place, rest](float t) {
        shown->SetColor(Color{}.WithAlpha(Math::Clamp01(t / 0.6f)));
        place->SetOffset(rest + Vec2(50 * (1 - t), 0));
    });
}

// The element decides which boss must be defeated first. Without a boss manager the boss counts as
// undefeated.
void RoadmapInfoPanel::OnUpgradeClick() {
    if (!roadmapButton)
        return;
    const EmblemBossID boss = KorvathBalance::GetNewAltarPageCondition(roadmapButton->Element());
    const Ref<EmblemBossManager> bosses = EmblemBossManager::Instance();
    if (bosses && bosses->IsBossDefeated(boss)) {
        // The callback lets the pointers go if the upgrade has finished the current task.
        ElementalUpgradeWindow::Instance()->SetData(roadmapButton->Element(), roadmapButton->IsRewardGathered(),
                                                    {this, [this] { CheckNotification(); }});
        ElementalUpgradeWindow::Instance()->Open();
    } else {
        NotEnoughEmblemWindow::Instance()->SetData(boss);
        NotEnoughEmblemWindow::Instance()->Open();
    }
}

// Concerns the task pointers, not the badge. They are hidden just when the current task is to make
// an elemental upgrade and it is finished; any other task leaves them alone.
void RoadmapInfoPanel::CheckNotification() {
    // Past the last task there is none, and nothing to point at.
    const Ref<TasksManager> tasks = TasksManager::Instance();
    const Ref<ATaskObjective> task = tasks ? tasks->GetCurrentTask() : nullptr;
    if (task && dynamic_cast<const MakeElementalUpgradeTaskObjective*>(&*task) && task->IsFinished()) {
        if (roadmapButton)
            roadmapButton->HidePointer();
        HidePointer();
    }
}

REGISTER_COMPONENT(RoadmapWindow) {
    fields.Base<AWindow>();
    fields.Required("powerText", &RoadmapWindow::powerText);
    fields.Required("collectedText", &RoadmapWindow::collectedText);
    fields.Required("elementsButtons", &RoadmapWindow::elementsButtons);
    fields.Required("scrollAndZoom", &RoadmapWindow::scrollAndZoom);
    fields.Required("infoPanel", &RoadmapWindow::infoPanel);
    fields.Required("connectorLine1", &RoadmapWindow::connectorLine1);
    fields.Required("connectorLine2", &RoadmapWindow::connectorLine2);
}

// Connects the buttons and the map to the window once; the handlers then serve every later
// opening.
void RoadmapWindow::OnAwake() {
    Service<RoadmapWindow>::Replace(this);
    AWindow::OnAwake();
    for (const Ref<ElementRoadmapButton>& button : elementsButtons) {
        button->Clicked.Subscribe(this, &RoadmapWindow::OnElementButtonClicked);
        button->Gathered.Subscribe(this, [this](const Ref<ElementRoadmapButton>&) { CheckNotification(); });
        button->Notified.Subscribe(this, &RoadmapWindow::CheckNotification);
    }
    // Must start hidden, since the first choice of an element tells by this that the panel has yet
    // to drop in.
    infoPanel->Object().SetActive(false);
    scrollAndZoom->Clicked.Subscribe(this, &RoadmapWindow::OnBackgroundClicked);
}

// Covers the elements unlocked before the buttons were subscribed to, for which no Notified will
// come.
void RoadmapWindow::OnStart() {
    CheckNotification();
}

// Each opening starts from the unzoomed map with nothing chosen, and works out the power and the
// count anew.
void RoadmapWindow::OnOpen() {
    ResetState();
    const double power = HeroStats::OnFoot()[StatType::BonusPowerCoef].GetValueByCurrentLevel();
    powerText->SetText(
        TMPLocalizeTextStyle::GetLocalizedString("RoadmapPower", {{"power", Tools::FormatNumber(power)}}));
    const auto gathered = std::ranges::count_if(elementsButtons, &ElementRoadmapButton::IsRewardGathered);
    collectedText->SetText(TMPLocalizeTextStyle::GetLocalizedString(
        "RoadmapCollectedCount",
        {{"count", std::to_string(gathered)}, {"total", std::to_string(elementsButtons.size())}}));
    for (const Ref<ElementRoadmapButton>& button : elementsButtons)
        button->HidePointer();
    infoPanel->HidePointer();
}

// Clears the lines alone; the choice, the panel and the zoom are reset at the next opening.
void RoadmapWindow::OnClose() {
    connectorLine1->Object().SetActive(false);
    connectorLine2->Object().SetActive(false);
}

void RoadmapWindow::ResetState() {
    scrollAndZoom->ResetTransformations();
    for (const Ref<ElementRoadmapButton>& button : elementsButtons)
        button->DisableHighlight();
    chosenElementButton = nullptr;
    infoPanel->Object().SetActive(false);
    connectorLine1->Object().SetActive(false);
    connectorLine2->Object().SetActive(false);
}

// One unlocked and uncollected element is enough to request the badge; it is cancelled when none
// is left.
void RoadmapWindow::CheckNotification() {
    const bool isWaiting = std::ranges::any_of(elementsButtons, [](const Ref<ElementRoadmapButton>& button) {
        return button->IsUnlocked() && !button->IsRewardGathered();
    });
    if (isWaiting)
        RequestNotification();
    else
        CancelNotification();
}

// Null when the map has no button for the element, and the caller then hides that line.
Ref<ElementRoadmapButton> RoadmapWindow::FirstOf(ElementType element) const {
    const auto found = std::ranges::find(elementsButtons, element, &ElementRoadmapButton::Element);
    return found == elementsButtons.end() ? nullptr : *found;
}

// The order matters: the panel is shown and filled, then measured, then the map scrolls, and the
// drop-in starts last.
void RoadmapWindow::OnElementButtonClicked(Ref<ElementRoadmapButton> clicked) {
    if (chosenElementButton)
        chosenElementButton->DisableHighlight();
    chosenElementButton = clicked;
    clicked->EnableHighlight();
    const bool isShowing = !infoPanel->Object().IsActiveSelf();
    if (isShowing) {
        infoPanel->Object().SetActive(true);
        // A drop cut short by closing the panel is finished here, so the panel is measured at its
        // resting place.
        Tweens::Complete(&infoPanel->Object());
    }
    infoPanel->SetData(clicked);
    // Measured with its new content, which sets how much of the map it covers.
    Rect& panel = Rect::Of(infoPanel->Object());
    panel.RebuildLayout();
    // Comes before the drop-in, which lifts the panel by up to 50 and would make it seem to cover
    // more of the map.
    scrollAndZoom->ResetTransformationsWithOffset(0.5f, Rect::Of(clicked->Object()), panel);
    if (isShowing) {
        // It drops into its place from a little above.
        const Ref<Rect> place = &panel;
        const Vec2 rest = panel.Offset();
        // Runs just when the panel was hidden; going from one element to another changes its
        // content in place.
        Tweens::Progress(&infoPanel->Object(), 0.5f,
                         [place, rest](float t) { place->SetOffset(rest + Vec2(0, 50 * (1 - t))); });
    }
    // An element without an entry has no pair, and both lines are then hidden.
    const auto parents = KorvathBalance::pairsInvertedMap.Find(clicked->Element());
    const Ref<ElementRoadmapButton> first = parents ? FirstOf(parents->first) : nullptr;
    const Ref<ElementRoadmapButton> second = parents ? FirstOf(parents->second) : nullptr;
    // Set for each choice, so a line left from the former element disappears when the new one has
    // no use for it.
    connectorLine1->Object().SetActive(first != nullptr);
    connectorLine2->Object().SetActive(second != nullptr);
    if (first)
        connectorLine1->SetPoints(clicked->MapPosition(), first->MapPosition());
    if (second)
        connectorLine2->SetPoints(clicked->MapPosition(), second->MapPosition());
}

// Undoes the choice but, unlike ResetState, leaves the map where the player has moved it.
void RoadmapWindow::OnBackgroundClicked() {
    if (chosenElementButton)
        chosenElementButton->DisableHighlight();
    chosenElementButton = nullptr;
    connectorLine1->Object().SetActive(false);
    connectorLine2->Object().SetActive(false);
    infoPanel->Object().SetActive(false);
}

// Adds no fields of its own to those of the base button.
REGISTER_COMPONENT(RoadmapMenuButton) {
    fields.Base<WindowOpenButton>();
}
