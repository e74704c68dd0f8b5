#pragma once

#include "engine/scene/Prefab.h"
#include "engine/scene/Singleton.h"
#include "game/ui/windows/AWindow.h"

class AgeTaskPanel;
class ATaskObjective;
class Button;
class Label;
class ProgressBar;
class RewardWidget;

/// A task of the chain as a quest: its reward, its text and how far it has come.
class QuestCard : public Component {
public:
    static void Describe(Fields<QuestCard>& fields);

    void SetData(Ref<ATaskObjective> newTask);
    Ref<ATaskObjective> Task() const { return task; }

private:
    Ref<RewardWidget> rewardWidget;
    Ref<Label> questText;
    Ref<ProgressBar> slider;
    Ref<ATaskObjective> task;
};

/// Claims a finished quest.
class ClaimQuestCard : public Component {
public:
    static void Describe(Fields<ClaimQuestCard>& fields);

    void SetData(Ref<ATaskObjective> newTask);
    void Claim();
    Ref<ATaskObjective> Task() const { return task; }

    /// Carries the task's id once the player has seen the reward.
    Event<std::string> Collected;

private:
    void OnCreate() override;

    Ref<Label> rewardIconText, rewardText;
    Ref<Button> claimButton;
    Ref<ATaskObjective> task;
};

/// The first few uncollected tasks of the chain as quests, a claim below each finished one, and the age's price.
class QuestWindow : public AWindow, public Singleton<QuestWindow> {
public:
    static void Describe(Fields<QuestWindow>& fields);

    void InitializeTasks();
    /// A badge while a quest waits to be claimed or the next age can be paid.
    void CheckNotification();

    const AgeTaskPanel& AgePanel() const { return *agePanel; }
    const std::vector<Ref<QuestCard>>& QuestCards() const { return currentPanels; }
    const std::vector<Ref<ClaimQuestCard>>& ClaimCards() const { return completedPanels; }

private:
    void OnAwake() override;
    void OnStart() override;
    void OnOpen() override { InitializeTasks(); }

    Prefab<QuestCard> questCardPrefab;
    Prefab<ClaimQuestCard> claimCardPrefab;
    Ref<SceneObject> questsContainer;
    Ref<AgeTaskPanel> agePanel;
    int showedTasksCount = 3;

    /// Index i of both serves the i-th listed task. They only grow.
    std::vector<Ref<QuestCard>> currentPanels;
    std::vector<Ref<ClaimQuestCard>> completedPanels;
};
