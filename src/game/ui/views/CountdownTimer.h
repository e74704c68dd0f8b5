#pragma once

#include "engine/audio/Audio.h"
#include "engine/base/OwnedCallback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"

class Label;

/// Counts whole seconds of game time down to 0 in large, ticking digits. It is hidden while it does not count.
class CountdownTimer : public Component, public Singleton<CountdownTimer> {
public:
    static void Describe(Fields<CountdownTimer>& fields);

    /// Replaces a countdown that is running, and drops its callback.
    void Setup(int time, OwnedCallback onZero);

private:
    void OnCreate() override;
    void OnFrame() override;
    void ShowNumber();

    Ref<Label> text;

    int lastIntTime = 0;
    float timer = 0;
    bool isActive = false;
    float fontSize = 0;
    Sound tickingSound{"clockticking", Output::Interface};
    OwnedCallback callback;
};
