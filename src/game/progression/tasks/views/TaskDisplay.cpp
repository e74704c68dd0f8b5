/*
 * Fills a progress bar or a reward widget from a task's present values and keeps no state, so
 * callers call again when the task changes.
 */
#include "game/progression/tasks/views/TaskDisplay.h"

#include "game/economy/rewards/RewardWidget.h"
#include "game/progression/prestige/FinishPrestigeTaskObjective.h"
#include "game/ui/widgets/ProgressBar.h"

void TaskDisplay::ShowProgress(ProgressBar& bar, const ATaskObjective& task, bool isSmooth) {
    const double destination = task.Destination();
    // With a destination of 5, a progress of 7 shows as 5.
    bar.SetData(std::min(task.Progress(), destination), destination, isSmooth);
}

void TaskDisplay::ShowReward(RewardWidget& widget, const ATaskObjective& task) {
    if (dynamic_cast<const FinishPrestigeTaskObjective*>(&task))
        widget.SetCompleted();
    else
        widget.SetReward(&task.Reward());
}
