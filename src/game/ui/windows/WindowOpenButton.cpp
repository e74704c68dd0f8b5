/*
 * Holds a menu button locked until its conditions are met, then lets it open its window and show
 * that window's badges. OnCreate reads the saved state and settles which conditions apply, and
 * OnFirstFrame starts them and draws the lock. From then on each completed condition runs
 * OnUnlockCompleted, which unlocks once none is missing. Badge requests that come before that are
 * kept as flags and shown on unlocking.
 */
#include "game/ui/windows/WindowOpenButton.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/core/localization/LocalizationDataTable.h"
#include "game/ui/widgets/ButtonFeedback.h"
#include "game/ui/widgets/NotificationTag.h"
#include "game/ui/windows/AWindow.h"

namespace {

constexpr Color lockedColor{0.6f, 0.6f, 0.6f};

} // namespace

REGISTER_COMPONENT(WindowOpenButton) {
    fields.Base<TaskTarget>();
    fields.Required("targetWindow", &WindowOpenButton::targetWindow);
    fields.Optional("unlockConditions", &WindowOpenButton::unlockConditions);
    fields.Required("notificationTag", &WindowOpenButton::notificationTag);
    fields.Required("mainImage", &WindowOpenButton::mainImage);
    fields.Required("lockObject", &WindowOpenButton::lockObject);
    fields.Required("lockInfoPanel", &WindowOpenButton::lockInfoPanel);
    fields.Required("lockInfoText", &WindowOpenButton::lockInfoText);
    fields.Optional("lockTextSeconds", &WindowOpenButton::lockTextSeconds);
    // Two buttons of one name would share their saved lock and taught state.
    fields.Rule([](const WindowOpenButton& self, const Checker& checker) {
        checker.Unique("menu button name", self.Object().Name());
    });
}

void WindowOpenButton::OnCreate() {
    TaskTarget::OnCreate();

    button = Object().Require<Button>();
    button->Clicked.Subscribe(this, &WindowOpenButton::OnClick);
    const Ref<HoldButton> holdButton = Object().Require<HoldButton>();
    holdButton->Held.Subscribe(this, &WindowOpenButton::OnHold);
    holdButton->Released.Subscribe(this, &WindowOpenButton::OnRelease);
    targetWindow->NotificationRequested.Subscribe(this, &WindowOpenButton::ShowMainTag);
    targetWindow->ReminderRequested.Subscribe(this, &WindowOpenButton::ShowReminderTag);
    targetWindow->NotificationCanceled.Subscribe(this, &WindowOpenButton::HideTag);

    wasTaught = SavedBool(ButtonTaughtSaveKey + Object().Name()).Persistent();
    if (std::shared_ptr<AUnlockCondition> taught = TaughtBy && !wasTaught.Value() ? TaughtBy(*this) : nullptr)
        unlockConditions.push_back(std::move(taught));
    // Has to follow the adding of the taught condition, since the default is whether the list is
    // empty: with no conditions the button starts unlocked, with just the taught one it starts
    // locked.
    isUnlocked = SavedBool(ButtonUnlockedSaveKey + Object().Name(), unlockConditions.empty());
}

void WindowOpenButton::RefreshShown() {
    if (isUnlocked.Value()) {
        // Activates the object only if this button had hidden it, so an unlocked button that
        // something else switched off stays off.
        if (std::exchange(isHiddenWhileLocked, false))
            Object().SetActive(true);
        return;
    }
    const Ref<AUnlockCondition> missing = Unlocks::FirstIncomplete(unlockConditions);
    isHiddenWhileLocked = missing && !missing->IsInSight();
    Object().SetActive(!isHiddenWhileLocked);
}

void WindowOpenButton::OnFirstFrame() {
    if (!isUnlocked.Value()) {
        // The conditions are initialized before anyone listens, so one that is met already is
        // noticed only by the direct call of OnUnlockCompleted below.
        Unlocks::Initialize(unlockConditions, Object().Name());
        for (const auto& condition : unlockConditions) {
            condition->Completed.Subscribe(this, &WindowOpenButton::OnUnlockCompleted);
            condition->DescriptionUpdated.Subscribe(this, &WindowOpenButton::RefreshLockText);
        }
        LocalizationDataTable::LanguageChanged->Subscribe(this, &WindowOpenButton::RefreshLockText);
        OnUnlockCompleted();
    }
    ShowLock();
    RefreshShown();
    // A button that was open from the start, or by its save, counts as taught too.
    if (isUnlocked.Value())
        wasTaught.SetValue(true);
}

void WindowOpenButton::OnDestroy() {
    TaskTarget::OnDestroy();
    Unlocks::Dispose(unlockConditions);
}

void WindowOpenButton::OnClick() {
    if (isUnlocked.Value())
        targetWindow->Open();
}

bool WindowOpenButton::IsAnyLockTextShown() {
    // The list is shared by all buttons, so entries whose object is gone are dropped before the
    // others are asked.
    std::erase_if(*lockTexts, [](const Ref<SceneObject>& text) { return !text; });
    return std::ranges::any_of(*lockTexts, [](const Ref<SceneObject>& text) { return text->IsActive(); });
}

void WindowOpenButton::OnHold() {
    // A timer left from an earlier release would otherwise hide the panel in the middle of this
    // hold.
    lockTextTimer.Kill();
    if (isUnlocked.Value())
        return;
    lockInfoPanel->SetActive(true);
    if (std::ranges::find(*lockTexts, lockInfoPanel) == lockTexts->end())
        lockTexts->push_back(lockInfoPanel);
}

void WindowOpenButton::OnRelease() {
    // A tap is a short hold: the text stays until it can have been read.
    lockTextTimer.Kill();
    // Each release starts the wait anew: with the default of 2.5 seconds, a release at second 1
    // hides the text at 3.5, unless another hold comes first.
    if (lockInfoPanel->IsActiveSelf())
        lockTextTimer =
            Tweens::Delay(this, lockTextSeconds, TimeKind::Real, [this] { lockInfoPanel->SetActive(false); });
}

void WindowOpenButton::ShowMainTag() {
    if (isUnlocked.Value())
        notificationTag->ShowMain();
    else
        isNotifierRequested = true;
}

void WindowOpenButton::ShowReminderTag() {
    if (isUnlocked.Value())
        notificationTag->ShowReminder();
    else
        isReminderRequested = true;
}

void WindowOpenButton::HideTag() {
    notificationTag->Hide();
}

void WindowOpenButton::OnUnlockCompleted() {
    RefreshLockText();
    // Runs for every completed condition, so it stops here until the last one is met.
    if (Unlocks::FirstIncomplete(unlockConditions))
        return;
    isUnlocked.SetValue(true);
    wasTaught.SetValue(true);
    ShowLock();
    RefreshShown();
    Unlocked->Raise(this);
    // The lock flag is set by now, so these calls show the tag instead of storing the request
    // again. If both kinds waited, the main badge wins.
    if (std::exchange(isNotifierRequested, false))
        ShowMainTag();
    else if (std::exchange(isReminderRequested, false))
        ShowReminderTag();
}

void WindowOpenButton::RefreshLockText() {
    if (const Ref<AUnlockCondition> missing = Unlocks::FirstIncomplete(unlockConditions))
        lockInfoText->SetText(missing->Description());
    // A new description may come with a condition that is now in sight, so whether the locked
    // button shows is decided again.
    if (!isUnlocked.Value())
        RefreshShown();
}

void WindowOpenButton::ShowLock() {
    const bool isLocked = !isUnlocked.Value();
    lockInfoPanel->SetActive(false);
    lockObject->SetActive(isLocked);
    mainImage->SetColor(isLocked ? lockedColor : Color());
    button->SetInteractable(!isLocked);
}

REGISTER_COMPONENT(InventoryMenuButton) {
    fields.Base<WindowOpenButton>();
}
