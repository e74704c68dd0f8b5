/*
 * Fills a window with pairs of cards, one that describes a task and one that claims it, and keeps
 * the window's badge up to date. InitializeTasks takes the uncollected tasks from TasksManager and
 * deals them out to the pairs, on start, on opening, after a claim and when the age panel reports
 * completion. A click on a claim goes to the task's CollectReward; the task's Collected event then
 * comes back through the claim card to the window, which deals again. CheckNotification runs apart
 * from this, on currency changes and on the tasks' own events.
 */
#include "game/progression/ages/QuestWindow.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/rewards/RewardWidget.h"
#include "game/economy/rewards/Rewards.h"
#include "game/progression/ages/AgeTaskPanel.h"
#include "game/progression/tasks/TasksManager.h"
#include "game/progression/tasks/views/TaskDisplay.h"
#include "game/ui/widgets/ProgressBar.h"

namespace {

/// The quests show the first entry of a currency reward; the chain's other rewards show as the task panel shows them.
const Price* CurrencyPrice(const ATaskObjective& task) {
    // Another kind of reward gives null, and so does a currency reward with an empty price, so
    // callers may read the first entry without a check of their own. The pointer leads into the
    // task's reward and is meant for use at once, not for keeping.
    const auto* reward = dynamic_cast<const CurrencyReward*>(&task.Reward());
    return reward && !reward->Price().IsEmpty() ? &reward->Price() : nullptr;
}

} // namespace

REGISTER_COMPONENT(QuestCard) {
    fields.Required("rewardWidget", &QuestCard::rewardWidget);
    fields.Required("questText", &QuestCard::questText);
    fields.Required("slider", &QuestCard::slider);
}

void QuestCard::SetData(Ref<ATaskObjective> newTask) {
    task = newTask;
    if (const Price* price = CurrencyPrice(*task)) {
        const auto& [currency, amount] = *price->begin();
        rewardWidget->SetCurrencies(currency, amount);
    } else {
        TaskDisplay::ShowReward(*rewardWidget, *task);
    }
    questText->SetText(task->GetDescription());
    TaskDisplay::ShowProgress(*slider, *task, false);
}

REGISTER_COMPONENT(ClaimQuestCard) {
    fields.Required("rewardIconText", &ClaimQuestCard::rewardIconText);
    fields.Required("rewardText", &ClaimQuestCard::rewardText);
    fields.Required("claimButton", &ClaimQuestCard::claimButton);
}

void ClaimQuestCard::OnCreate() {
    claimButton->Clicked.Subscribe(this, &ClaimQuestCard::Claim);
}

void ClaimQuestCard::SetData(Ref<ATaskObjective> newTask) {
    // Cards are reused as the list moves on. The old subscription has to go before the pointer
    // changes, or a task no longer shown here would still raise this card's event.
    if (task)
        task->Collected.Unsubscribe(this);
    task = newTask;
    if (const Price* price = CurrencyPrice(*task)) {
        const auto& [currency, amount] = *price->begin();
        rewardIconText->SetText(Tools::SpriteTag(currency));
        rewardText->SetText(Tools::FormatNumber(amount));
    } else {
        // The icon is emptied because the card may still hold the sprite of an earlier task's
        // currency.
        rewardIconText->SetText("");
        rewardText->SetText(task->Reward().Description());
    }
    task->Collected.Subscribe(this, [this] { Collected.Raise(task->ID()); });
}

// Changes no card itself: the list moves on only when the task raises Collected.
void ClaimQuestCard::Claim() {
    if (task && task->IsFinished())
        task->CollectReward();
}

REGISTER_COMPONENT(QuestWindow) {
    fields.Base<AWindow>();
    fields.Required("questCardPrefab", &QuestWindow::questCardPrefab);
    fields.Required("claimCardPrefab", &QuestWindow::claimCardPrefab);
    fields.Required("questsContainer", &QuestWindow::questsContainer);
    fields.Required("agePanel", &QuestWindow::agePanel);
    fields.Optional("showedTasksCount", &QuestWindow::showedTasksCount);
}

void QuestWindow::OnAwake() {
    Service<QuestWindow>::Replace(this);
    AWindow::OnAwake();
}

void QuestWindow::OnStart() {
    // The currency is ignored, since a change in any of them may decide whether the age can be
    // paid.
    Bag::Instance()->CurrencyChanged.Subscribe(this, [this](Currency) { CheckNotification(); });
    agePanel->Completed.Subscribe(this, &QuestWindow::InitializeTasks);
    if (const Ref<TasksManager> tasks = TasksManager::Instance())
        for (const Ref<ATaskObjective>& task : tasks->Tasks()) {
            // Each task is followed, not just the listed ones, because the badge is judged over
            // the whole chain.
            task->Finished.Subscribe(this, &QuestWindow::CheckNotification);
            task->Collected.Subscribe(this, &QuestWindow::CheckNotification);
        }
    InitializeTasks();
    CheckNotification();
}

void QuestWindow::InitializeTasks() {
    const Ref<TasksManager> tasks = TasksManager::Instance();
    const TasksManager::TaskList listed = tasks ? tasks->FirstUncollected(showedTasksCount) : TasksManager::TaskList();
    // Both cards of a pair are made together, so the two vectors keep one length and the loop
    // below can use one index for both. The claim's event is subscribed here, once for each card,
    // and not at each refill.
    while (currentPanels.size() < listed.size()) {
        currentPanels.push_back(questCardPrefab.Instantiate({.parent = questsContainer}));
        const Ref<ClaimQuestCard> claim = claimCardPrefab.Instantiate({.parent = questsContainer});
        claim->Collected.Subscribe(this, [this](const std::string&) { InitializeTasks(); });
        completedPanels.push_back(claim);
    }
    // With three pairs and two tasks left, index 2 is not listed, so both of its cards are hidden
    // and keep their old task until they are needed again.
    for (std::size_t i = 0; i < currentPanels.size(); ++i) {
        const bool isListed = i < listed.size();
        currentPanels[i]->Object().SetActive(isListed);
        if (isListed)
            currentPanels[i]->SetData(listed[i]);
        // The isListed test comes first so that listed[i] is never read past the end.
        const bool isClaimable = isListed && listed[i]->IsFinished();
        completedPanels[i]->Object().SetActive(isClaimable);
        if (isClaimable)
            completedPanels[i]->SetData(listed[i]);
    }
}

void QuestWindow::CheckNotification() {
    const Ref<TasksManager> tasks = TasksManager::Instance();
    const bool waits = tasks && std::ranges::any_of(tasks->Tasks(), [](const Ref<ATaskObjective>& task) {
                           return task->IsFinished() && !task->IsCollected();
                       });
    // Either reason is enough for the badge; it goes only when no finished task waits and the age
    // cannot be paid.
    if (waits || agePanel->CanEvolve())
        RequestNotification();
    else
        CancelNotification();
}
