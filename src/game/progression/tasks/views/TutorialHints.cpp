#include "engine/base/Log.h"
#include "engine/scene/Register.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect.h"
#include "engine/ui/controls/Joystick.h"
#include "game/hero/controllers/Player.h"
#include "game/progression/tasks/TasksManager.h"
#include "game/ui/windows/WindowOpenButton.h"

#include <optional>

/// Shows a hint from the collection of one task to that of another, once in a location.
class TutorialHardNotifOnDuringTaskN : public Component {
public:
    static void Describe(Fields<TutorialHardNotifOnDuringTaskN>& fields);

    void PrintSavableValue() const { Log::Info("{}: {}", alreadyPlayed.Key(), alreadyPlayed.Value()); }

private:
    void OnCreate() override { alreadyPlayed = SavedBool("CringeNotifPlayed", false); }

    void OnFirstFrame() override {
        const Ref<TasksManager> manager = TasksManager::Instance();
        if (alreadyPlayed.Value() || !manager)
            return;
        const Ref<ATaskObjective> first = manager->FindTask(taskId), last = manager->FindTask(endAtTaskId);
        if (!first || !last)
            return;
        // If the last task was collected out of turn, nothing would hide the hint again.
        first->Collected.Subscribe(this, [this] {
            notifCanvasGroup->SetAlpha(alreadyPlayed.Value() ? 0 : 1);
            Log::Info("[TutorialHints] the hint of task {} shows until task {}", taskId, endAtTaskId);
        });
        last->Collected.Subscribe(this, [this] {
            notifCanvasGroup->SetAlpha(0);
            alreadyPlayed.SetValue(true);
        });
    }

    Ref<CanvasGroup> notifCanvasGroup;
    std::string taskId, endAtTaskId;
    SavedBool alreadyPlayed;
};

REGISTER_COMPONENT(TutorialHardNotifOnDuringTaskN) {
    fields.Required("notifCanvasGroup", &TutorialHardNotifOnDuringTaskN::notifCanvasGroup);
    fields.Required("taskId", &TutorialHardNotifOnDuringTaskN::taskId);
    fields.Required("endAtTaskId", &TutorialHardNotifOnDuringTaskN::endAtTaskId);
    fields.Action("PrintSavableValue", &TutorialHardNotifOnDuringTaskN::PrintSavableValue);
}

/// Asks the player to move the hero, and goes for good when that first happens.
class MoveTutorial : public Component {
public:
    static void Describe(Fields<MoveTutorial>& fields);

private:
    static constexpr float leastSquaredPush = 1e-10f;

    void OnFirstFrame() override {
        isMoved = SavedBool("tutorismoved", false).Persistent();
        if (isMoved.Value())
            Object().Destroy();
        group = Object().Get<CanvasGroup>();
        const Rect& hint = Rect::Of(Object());
        uprightSize = hint.Size();
        uprightOffset = hint.Offset();
        uprightTextHeight = text->Height();
    }

    void OnFrame() override {
        Arrange();
        // A menu button's lock text comes up over it, and the arrow hint where it stands, so it steps aside meanwhile.
        if (group)
            group->SetAlpha(WindowOpenButton::IsAnyLockTextShown() || (yieldsTo && yieldsTo->Alpha() > 0) ? 0 : 1);
        const Vec2 push = Player::Instance()->Joystick()->Direction();
        if (glm::dot(push, push) < leastSquaredPush)
            return;
        isMoved.SetValue(true);
        Object().Destroy();
    }

    /// On a screen on its side the ring stands beside the words: above them it would reach the hero's feet.
    void Arrange() {
        const bool isWide = Screen::Bounds().Width() > Screen::Bounds().Height();
        if (isArrangedWide == isWide)
            return;
        isArrangedWide = isWide;
        Rect& hint = Rect::Of(Object());
        hint.SetSize(isWide ? wideSize : uprightSize);
        hint.SetOffset(isWide ? wideOffset : uprightOffset);
        ring->SetAnchor(isWide ? Anchor::Left : Anchor::Top);
        text->SetAnchor(isWide ? Anchor::Right : Anchor::Bottom);
        text->SetSize(isWide ? Vec2(wideSize.x - ring->Width() - wideGap, uprightTextHeight)
                             : Vec2(uprightSize.x, uprightTextHeight));
    }

    Ref<Rect> ring, text;
    Ref<CanvasGroup> yieldsTo;
    Vec2 wideSize{0}, wideOffset{0};
    float wideGap = 0;
    Vec2 uprightSize{0}, uprightOffset{0};
    float uprightTextHeight = 0;
    std::optional<bool> isArrangedWide;
    SavedBool isMoved;
    Ref<CanvasGroup> group;
};

REGISTER_COMPONENT(MoveTutorial) {
    fields.Required("ring", &MoveTutorial::ring);
    fields.Required("text", &MoveTutorial::text);
    fields.Optional("yieldsTo", &MoveTutorial::yieldsTo);
    fields.Required("wideSize", &MoveTutorial::wideSize, Within(0.f, 4000.f));
    fields.Optional("wideOffset", &MoveTutorial::wideOffset, Within(-2000.f, 2000.f));
    fields.Optional("wideGap", &MoveTutorial::wideGap, Within(0.f, 400.f));
}
