/*
 * Carries a task from counted progress to a paid reward, saving its stage so that a restart can
 * resume. UpdateProgress finishes it, CollectReward marks it collected and starts the finish
 * actions, and once none is left unfinished Collect raises the age if needed and grants the
 * reward. The pending value goes from Nothing through Reward, Choice and Announcement back to
 * Nothing, and PostInitialize reads it to pick the point to resume from. Initialize has to come
 * first, since it ties the saved fields to the task's id.
 */
#include "game/progression/tasks/ATaskObjective.h"

#include "engine/animation/Tween.h"
#include "engine/data/Fields.h"
#include "engine/platform/Preferences.h"
#include "game/core/DataManager.h"
#include "game/core/analytics/Analytics.h"
#include "game/core/analytics/PlaytimeCounter.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/targets/TaskTarget.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/rewards/RewardWindow.h"
#include "game/progression/ages/AgeWindow.h"
#include "game/progression/tasks/AFinishAction.h"
#include "game/ui/windows/WindowsController.h"

namespace {

constexpr float hideWindowsDelay = 0.5f;

// The key depends on the action's place in the list: task "dig" and index 2 give "dig2".
// Reordering the actions makes them read each other's saved flags.
std::string FinishActionKey(const std::string& taskId, std::size_t index) {
    return taskId + std::to_string(index);
}

} // namespace

void ATaskObjective::Describe(Fields<ATaskObjective>& fields) {
    fields.Optional("destination", &ATaskObjective::destination);
    fields.Optional("customDescription", &ATaskObjective::customDescription);
    fields.Optional("isAutoCollect", &ATaskObjective::isAutoCollect);
    fields.Optional("isHideWindowsOnFinish", &ATaskObjective::isHideWindowsOnFinish);
    fields.Required("reward", &ATaskObjective::reward);
    fields.Optional("isQuintaraTask", &ATaskObjective::isQuintaraTask);
    fields.Optional("finishActions", &ATaskObjective::finishActions);
    fields.Optional("formerId", &ATaskObjective::formerId);
    fields.Optional("olderId", &ATaskObjective::olderId);
    fields.Optional("doneFromAge", &ATaskObjective::doneFromAge);
}

void ATaskObjective::Initialize(const std::string& newId, int newOrder, const std::string& newPrefix) {
    id = newId;
    progress = SavedDouble(ProgressSaveKey + id, 0, Within(0, mostOfACurrency));
    isCollected = SavedInt(CollectedSaveKey + id, 0, Within(0, 1));
    pending = SavedInt(PendingSaveKey + id, 0, Within(0, static_cast<int>(Pending::Choice)));
    prefix = newPrefix;
    order = newOrder;
    // Derived from the saved progress at each load, not saved itself, and set without raising
    // Finished.
    isFinished = Progress() >= destination;
    for (std::size_t i = 0; i < finishActions.size(); ++i) {
        if (!finishActions[i])
            continue;
        finishActions[i]->Initialize(FinishActionKey(id, i));
        finishActions[i]->Completed.Subscribe(this, &ATaskObjective::CollectIfReady);
    }
    LocalizationDataTable::LanguageChanged->Subscribe(this, [this] { DescriptionUpdated.Raise(); });
}

std::vector<std::string> ATaskObjective::SaveKeys(const std::string& taskId) const {
    std::vector<std::string> keys{ProgressSaveKey + taskId, CollectedSaveKey + taskId, PendingSaveKey + taskId};
    // Empty slots get a key too, which keeps each index equal to the one that Initialize used.
    for (std::size_t i = 0; i < finishActions.size(); ++i)
        keys.push_back(FinishActionKey(taskId, i));
    return keys;
}

void ATaskObjective::PostInitialize() {
    // Progress that the hero cannot have yet came from a fault, as a price counted for an age he has not bought: it
    // goes, so that the task sends him to earn it.
    if (!IsCollected() && Progress() > 0 && !MayHaveProgress()) {
        progress.SetValue(0);
        isFinished = false;
    }
    // A hero who comes in a later age has what it teaches behind him: it counts done, and pays nothing. One he
    // finished before the age came still waits for its claim.
    if (const Ref<DataManager> data = DataManager::Instance();
        doneFromAge && !IsCollected() && Progress() < destination && data && data->Age() >= *doneFromAge) {
        const Preferences::Batch together;
        progress.SetValue(std::max<double>(Progress(), destination));
        // The pending value stays at Nothing, so no later start finds a reward to give here.
        isCollected.SetValue(1);
        isFinished = true;
        return;
    }
    if (!IsCollected() || IsPending(Pending::Nothing))
        return;
    // Only actions that had not finished run again. The pending test leaves out a task already
    // past this stage, such as one completed through Finish, which never runs them.
    for (const auto& action : finishActions)
        if (action && !action->IsFinished() && IsRewardPending())
            action->Invoke();
    // Not at once: those who follow this task subscribe in their own first frames.
    Tweens::Delay(this, 0, TimeKind::Real, [this] {
        // An announcement means the reward was given, so only the event is left. A choice means
        // the age was already raised, so GiveReward is called directly: going through Collect
        // would raise it a second time. Otherwise the actions may all have finished before the
        // quit, and no Completed would come to trigger the collection.
        if (IsPending(Pending::Announcement))
            Announce();
        else if (IsPending(Pending::Choice))
            GiveReward();
        else
            CollectIfReady();
    });
}

void ATaskObjective::UpdateProgress(double value) {
    progress.Add(value);
    Progressed.Raise();
    // With a destination of 10, going from 8 to 13 finishes the task once; later additions raise
    // Progressed and stop here.
    if (isFinished || Progress() < destination)
        return;
    isFinished = true;
    Finished.Raise();
    if (isHideWindowsOnFinish)
        Tweens::Delay(this, hideWindowsDelay, TimeKind::Real, [] { WindowsController::Instance()->HideAllWindows(); });
    if (isAutoCollect)
        CollectReward();
}

void ATaskObjective::CollectReward() {
    if (IsCollected())
        return;
    isCollected.SetValue(1);
    SetPending(Pending::Reward);
    bool isWaiting = false;
    // The actions are started together, each with its own delay, not one after another. Each
    // completion calls CollectIfReady; with no action at all, nothing would, hence the direct
    // Collect below.
    for (const auto& action : finishActions) {
        if (action) {
            action->Invoke();
            isWaiting = true;
        }
    }
    if (!isWaiting)
        Collect();
}

void ATaskObjective::Finish() {
    isCollected.SetValue(1);
    isFinished = true;
    Finished.Raise();
    Collect();
}

void ATaskObjective::CollectIfReady() {
    const auto isDone = [](const auto& action) { return !action || action->IsFinished(); };
    // Collect moves the pending value off Reward, so a further Completed cannot pay again.
    if (IsRewardPending() && std::ranges::all_of(finishActions, isDone))
        Collect();
}

void ATaskObjective::Collect() {
    // The age, the reward and the mark that both were given reach the disk together. A reward that the player
    // chooses is given with the choice: until then the mark says that it waits for one, and a start offers it again.
    const Preferences::Batch batch;
    SetPending(Pending::Choice);
    if (isQuintaraTask) {
        DataManager& data = *DataManager::Instance();
        data.SetAge(static_cast<Age>(static_cast<int>(data.Age()) + 1));
    }
    GiveReward();
}

void ATaskObjective::GiveReward() {
    // A roll is known only before the grant, and a choice only after it.
    auto rolled = std::make_shared<std::shared_ptr<IRewardInfo>>(reward->GetResultInfo());
    // If the callback runs inside Get, it takes the rolled info. If it runs later, after a choice,
    // the line below has already cleared the shared pointer, so OnRewardGiven receives null and
    // asks the reward for its result then.
    reward->Get({this, [this, rolled] { OnRewardGiven(std::exchange(*rolled, nullptr)); }});
    *rolled = nullptr;
}

void ATaskObjective::OnRewardGiven(std::shared_ptr<IRewardInfo> info) {
    // From here on a restart only repeats the announcement, not the grant.
    SetPending(Pending::Announcement);
    if (!info)
        info = reward->GetResultInfo();
    if (isAutoCollect)
        Announce();
    else
        ShowReward(std::move(info));
    // Does not wait for the reward window, so it may run before Collected is raised.
    OnComplete();
    const AnalyticsData details{{"Playtime", std::to_string(PlaytimeCounter::Playtime())}};
    Analytics::SendEvent({"Tasks", AnalyticsData{{id, details}}}, AnalyticsProvider::AppMetrica);
}

void ATaskObjective::ShowReward(std::shared_ptr<IRewardInfo> info) {
    RewardWindow::Instance()->SetRewardInfo(std::move(info), {this, [this] { Announce(); }}, this);
    const auto open = [] { RewardWindow::Instance()->Open(); };
    // The new age is presented first, and its window's callback opens the reward window; Collect
    // has already raised the age, so the current one is the new one.
    if (isQuintaraTask)
        AgeWindow::Instance()->Open(DataManager::Instance()->Age(), {this, open});
    else
        open();
}

void ATaskObjective::Announce() {
    // Cleared before the event, so listeners find nothing owed any more.
    SetPending(Pending::Nothing);
    Collected.Raise();
}

std::optional<Vec3> ATaskObjective::WorldTargetPosition() const {
    if (const Ref<TaskTarget> target = WorldTarget())
        return target->Object().Position();
    return std::nullopt;
}

std::string ATaskObjective::GetDescription() const {
    const std::string key = customDescription.key.empty() ? DefaultLocKey() : customDescription.key;
    const std::string text = key.empty() ? "" : TMPLocalizeTextStyle::GetLocalizedString(key);
    try {
        return BuildDescription(text);
    } catch (const std::exception&) {
        // A text whose markers cannot be filled in is shown as it stands, so that one bad
        // translation does not throw into the display.
        return text;
    }
}

// The markers are replaced in the fallback as well.
std::string ATaskObjective::Fill(const std::string& text, const std::string& fallback, const TextVariables& markers) {
    return StringUtils::Replace(text.empty() ? fallback : text, markers);
}

std::string ATaskObjective::Amount() const {
    return Tools::FormatNumber(destination);
}
