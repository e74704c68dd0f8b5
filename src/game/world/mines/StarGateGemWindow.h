#pragma once

#include "engine/scene/Singleton.h"
#include "game/core/saves/SavedVar.h"
#include "game/ui/windows/AWindow.h"

class Button;
class Label;
class SegmentsProgressBar;

/// The gem generator: a crystal for each period of real time, up to a store, also while the game is closed. A prestige
/// starts it again with one crystal.
class StarGateGemWindow : public AWindow, public Singleton<StarGateGemWindow> {
public:
    static void Describe(Fields<StarGateGemWindow>& fields);

    void Open();
    int CrystalCount() const { return crystalCount.Value(); }
    /// What the timer reads: "MM:SS" to the next crystal, or "MAX".
    std::string TimerText() const;

    void ApplyAccruals();
    void OnCollect();

private:
    void OnAwake() override;
    void OnUpdate() override;
    void RefreshView();
    static double NowSeconds();
    double LastSeconds() const;

    Ref<Label> timerText;
    Ref<SegmentsProgressBar> storageSegments;
    Ref<Button> collectButton;
    int maxStorage = 24;
    double periodSeconds = 3600;
    SavedInt crystalCount;
    SavedLong lastAccrualTicks;
};
