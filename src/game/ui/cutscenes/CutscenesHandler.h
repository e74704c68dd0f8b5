#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"

class Timeline;

/// One cutscene: a timeline, and what the camera looks at meanwhile.
class CutscenePlayer : public Component {
public:
    static void Describe(Fields<CutscenePlayer>& fields);

    void Initialize(std::string newKey) { key = std::move(newKey); }
    const std::string& Key() const { return key; }

    void Play();
    /// Jumps to the end, running the cues on the way. The end is reported later in the frame, unless it is stopped.
    void Skip();
    void Stop();

    /// From Play until Stop, so also after the timeline has ended.
    bool IsPlaying() const { return isPlaying; }
    bool IsAutoStop() const { return isAutoStop; }
    Ref<SceneObject> FocusTarget() const { return focusTarget; }
    void SetFocusTarget(Ref<SceneObject> target) { focusTarget = target; }

    Event<Ref<CutscenePlayer>> EndEvent;

private:
    void OnCreate() override;

    Ref<Timeline> director;
    Ref<SceneObject> focusTarget;
    bool isAutoStop = false;
    bool isStopTime = true;

    std::string key;
    bool isPlaying = false;
};

/// Plays a location's cutscenes, one at a time, behind curtains and with the head-up display hidden.
/// One without `isAutoStop` keeps the screen after its end, until the next Play or StopCurrent.
class CutscenesHandler : public Component, public Singleton<CutscenesHandler> {
public:
    /// What a dialogue names in place of a key when it wants no cutscene.
    static constexpr const char* noCutscene = "None";

    static void Describe(Fields<CutscenesHandler>& fields);

    /// Takes over from the current one, which jumps to its end. Throws for an unknown key.
    void Play(const std::string& key, bool isCanSkip);
    void SkipCurrent();
    void StopCurrent();

    /// Carries the key.
    Event<std::string> CutsceneEnded;

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnEnd(Ref<CutscenePlayer> player);

    OrderedMap<std::string, Ref<CutscenePlayer>> cutscenePlayers;
    Ref<CutscenePlayer> currentCutscene;
};
