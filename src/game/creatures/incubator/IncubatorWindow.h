#pragma once

#include "engine/scene/Singleton.h"
#include "game/ui/windows/AWindowTab.h"
#include "game/ui/windows/WindowOpenButton.h"

class IncubatorAltarTab;
class IncubatorTab;

/// The incubator, with the altar as its second page once the incubator has the level for it.
class IncubatorWindow : public ATabbedWindow, public Singleton<IncubatorWindow> {
public:
    static void Describe(Fields<IncubatorWindow>& fields);

    IncubatorTab& Incubator() const { return *incubatorTab; }
    IncubatorAltarTab& AltarTab() const { return *altarTab; }

private:
    void OnAwake() override;
    void OnOpen() override;
    void OnTabChanged(int index) override;
    void OnIncubatorLevelChanged(int level);

    Ref<IncubatorTab> incubatorTab;
    Ref<IncubatorAltarTab> altarTab;
};

/// The head-up display's button of the incubator.
class IncubatorMenuButton : public WindowOpenButton {
public:
    static void Describe(Fields<IncubatorMenuButton>& fields);
};
