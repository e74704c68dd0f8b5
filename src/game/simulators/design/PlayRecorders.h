#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/data/Assets.h"
#include "engine/scene/Component.h"
#include "game/core/saves/SavedVar.h"
#include "game/types/Stats.h"

class Label;

// Two recorders of real play, for the designers to hold the simulators against.

/// What play reached at each minute since the recorder started.
class SavesPreset : public Owner {
public:
    static void Describe(Fields<SavesPreset>& fields);

    /// The recorder writes 0.
    OrderedMap<int, int> incubationAmountData;
    OrderedMap<int, OrderedMap<StatType, int>> playerStatsData;
    /// The last finished task; both tables hold the same id.
    OrderedMap<int, std::string> mainTasksData;
    OrderedMap<int, std::string> sideTasksData;
};

/// Writes the hero's stat levels and the last finished task into `savesPreset` in the first second of every minute of
/// play, and saves the asset when the game quits. Put it into a scene only to record a play.
class SavesHolder : public Component {
public:
    static void Describe(Fields<SavesHolder>& fields);

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

    void Record(int minute);

    Asset<SavesPreset> savesPreset;
    /// Whether a minute already recorded, also by an earlier play, is replaced.
    bool rewriteAllowed = false;
    float sec = 0;
    bool hasRecorded = false;
};

/// Counts the minutes played over every run in a saved number, and shows the time as minutes and seconds.
class RealPlayerDataRecorder : public Component {
public:
    static void Describe(Fields<RealPlayerDataRecorder>& fields);

    /// "62:05" for 3725 seconds: the minutes never wrap.
    static std::string TimerText(int seconds);

    int TotalMinutesPlayed() const { return totalMinutesPlayed.Value(); }
    void SetTotalMinutesPlayed(int minutes) { totalMinutesPlayed.SetValue(minutes); }

private:
    void OnCreate() override;
    void OnFrame() override;

    void ShowTimer(int seconds) const;

    Ref<Label> timerText;
    std::string totalMinutesPlayedString = "TotalMinutesPlayed";
    float totalSecondsPlayed = 0;
    SavedInt totalMinutesPlayed;
};
