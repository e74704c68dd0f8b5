/*
 * Two recorders run on the frame clock here. SavesHolder adds up frame time, writes a snapshot
 * into the preset under each minute's number, and turns the whole preset into a YAML file when it
 * is destroyed. RealPlayerDataRecorder resumes from a saved count of whole minutes, shows the
 * running time and raises the count as minutes complete. The two share no state.
 */
#include "game/simulators/design/PlayRecorders.h"

#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/base/Time.h"
#include "engine/data/Fields.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "game/hero/stats/HeroStats.h"
#include "game/progression/tasks/ATaskObjective.h"
#include "game/progression/tasks/TasksManager.h"

#include <fmt/format.h>

namespace {

/// The id of the last finished task of the chain; empty when none is.
std::string LastFinishedTask() {
    // The walk doesn't stop at the first unfinished task: with the first and third finished and
    // the second not, the third's id is returned.
    std::string last;
    if (const Ref<TasksManager> manager = TasksManager::Instance())
        for (const Ref<ATaskObjective>& task : manager->Tasks())
            if (task && task->IsFinished())
                last = task->ID();
    return last;
}

template <class Value>
void Put(OrderedMap<int, Value>& table, int minute, Value value, bool isRewrite) {
    // Without rewriting, the first value stored for a minute stays, even one that was already in
    // the asset when play began.
    if (!table.Contains(minute) || isRewrite)
        table.Set(minute, std::move(value));
}

} // namespace

// OnDestroy writes the file through this same list, so a field of the preset that isn't named here
// would not be saved.
REGISTER_TYPE(SavesPreset) {
    fields.Optional("incubationAmountData", &SavesPreset::incubationAmountData);
    fields.Optional("playerStatsData", &SavesPreset::playerStatsData);
    fields.Optional("mainTasksData", &SavesPreset::mainTasksData);
    fields.Optional("sideTasksData", &SavesPreset::sideTasksData);
}

REGISTER_COMPONENT(SavesHolder) {
    fields.Required("savesPreset", &SavesHolder::savesPreset);
    fields.Optional("rewriteAllowed", &SavesHolder::rewriteAllowed);
}

void SavesHolder::OnCreate() {
    sec = 0;
}

void SavesHolder::OnFrame() {
    sec += Time::Delta();
    const int second = Math::Truncate(sec);
    // This holds on each frame of the minute's first second, not just once: from 120.0 up to 121.0
    // the second is 120 and Record gets minute 2. With rewriting the last of those frames wins,
    // without it the first.
    if (second % 60 == 0)
        Record(second / 60);
}

void SavesHolder::Record(int minute) {
    // The recorder fills the designers' asset during play, which the game otherwise never changes.
    SavesPreset& preset = const_cast<SavesPreset&>(*savesPreset);
    OrderedMap<StatType, int> levels;
    for (const auto& [type, stat] : HeroStats::OnFoot())
        levels.Set(type, stat->Level());
    const std::string task = LastFinishedTask();
    Put(preset.incubationAmountData, minute, 0, rewriteAllowed);
    Put(preset.playerStatsData, minute, std::move(levels), rewriteAllowed);
    Put(preset.mainTasksData, minute, task, rewriteAllowed);
    Put(preset.sideTasksData, minute, task, rewriteAllowed);
    hasRecorded = true;
}

void SavesHolder::OnDestroy() {
    // A holder destroyed before its first record leaves the file as it was.
    if (!hasRecorded)
        return;
    const std::string file = savesPreset.Path() + ".yaml";
    Log::Guard(
        [&] {
            const Node fields = Node::Map(TypeInfo::Of(*savesPreset).fields().Write(&*savesPreset));
            Assets::Write(file, fmt::format("type: SavesPreset\n{}", fields.ToText()));
            Log::Info("The play's minutes are in {}", file);
        },
        "saving the recorded play");
}

REGISTER_COMPONENT(RealPlayerDataRecorder) {
    fields.Optional("timerText", &RealPlayerDataRecorder::timerText);
}

std::string RealPlayerDataRecorder::TimerText(int seconds) {
    return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

void RealPlayerDataRecorder::OnCreate() {
    totalMinutesPlayed = SavedInt(totalMinutesPlayedString, 0, Within(0, mostOfACount));
    // Only whole minutes survive a run: after 125 seconds the saved count is 2, and the next run
    // starts at 120.
    totalSecondsPlayed = static_cast<float>(TotalMinutesPlayed()) * 60;
    ShowTimer(Math::Truncate(totalSecondsPlayed));
}

void RealPlayerDataRecorder::OnFrame() {
    totalSecondsPlayed += Time::Delta();
    const int seconds = Math::Truncate(totalSecondsPlayed);
    if (Time::FrameCount() % 15 == 0)
        ShowTimer(seconds);
    // The saved number is set only when a minute completes: at 119 seconds 119 / 60 is still 1, at
    // 120 it becomes 2.
    if (TotalMinutesPlayed() < seconds / 60)
        SetTotalMinutesPlayed(seconds / 60);
}

void RealPlayerDataRecorder::ShowTimer(int seconds) const {
    if (timerText)
        timerText->SetText(TimerText(seconds));
}
