#include "engine/base/Log.h"
#include "engine/scene/Register.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/controls/Joystick.h"
#include "game/hero/controllers/Player.h"
#include "game/progression/tasks/TasksManager.h"
#include "game/ui/windows/WindowOpenButton.h"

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
    }

    void OnFrame() override {
        // A menu button's lock text comes up over it, so it steps aside meanwhile.
        if (group)
            group->SetAlpha(WindowOpenButton::IsAnyLockTextShown() ? 0 : 1);
        const Vec2 push = Player::Instance()->Joystick()->Direction();
        if (glm::dot(push, push) < leastSquaredPush)
            return;
        isMoved.SetValue(true);
        Object().Destroy();
    }

    SavedBool isMoved;
    Ref<CanvasGroup> group;
};

REGISTER_COMPONENT(MoveTutorial) {}
