#pragma once

#include "engine/base/Async.h"
#include "engine/scene/Component.h"
#include "game/core/saves/SavedVar.h"

/// Schedules two reminders whenever the player leaves, and takes them back on return.
/// It asks for the permission once a location has loaded, in every run until it is given.
class NotificationsManager : public Component {
public:
    static void Describe(Fields<NotificationsManager>& fields);

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnAppFocus(bool hasFocus) override;
    void OnLocationLoaded();
    Async<> RequestPermission();

    SavedBool isPermitted;
};
