/*
 * Declares the list of the hero's stats, the line it is made of, and the window for a single stat.
 * StatsWindow owns the choice of stats and hands each one to a StatView, which leads on to
 * SingleStatWindow through the static OpenStat.
 */
#pragma once

#include "engine/scene/Prefab.h"
#include "engine/scene/Singleton.h"
#include "game/ui/windows/AWindow.h"

class Button;
class Image;
class Label;
class Stat;

/// One line of the stats window.
class StatView : public Component {
public:
    static void Describe(Fields<StatView>& fields);

    void Initialize(Ref<Stat> newStat);
    static void OpenStat(const Stat& shown);

private:
    void OnCreate() override;

    Ref<Label> statName, value;
    Ref<Image> icon;
    Ref<Button> openStatButton;
    // Set by Initialize, and replaced when the window gives this line another stat.
    Ref<Stat> stat;
};

/// Lists the stats of the hero on foot.
class StatsWindow : public AWindow, public Singleton<StatsWindow> {
public:
    static void Describe(Fields<StatsWindow>& fields);

private:
    void OnAwake() override;
    void OnOpen() override;

    Ref<SceneObject> content;
    Prefab<StatView> go;
    // Grows to the longest list shown so far; lines beyond the current list stay here inactive for
    // reuse.
    std::vector<Ref<StatView>> statViews;
};

/// Shows the exact value of one stat.
class SingleStatWindow : public AWindow, public Singleton<SingleStatWindow> {
public:
    static void Describe(Fields<SingleStatWindow>& fields);

    void SetupAnOpen(const Stat& stat);

private:
    void OnAwake() override;

    Ref<Label> windowName, value;
    Ref<Image> statImage;
};
