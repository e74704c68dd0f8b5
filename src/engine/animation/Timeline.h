#pragma once

#include "engine/animation/Track.h"
#include "engine/base/Time.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Component.h"

#include <memory>

/// Something with fields of its own that a timeline does at a moment. Kinds register with REGISTER_TYPE.
class TimelineSignal : public Owner {
public:
    virtual void Send() = 0;
};

/// Plays an authored stretch of time: tracks that move objects, and cues that call things. Times are seconds.
class Timeline : public Component {
public:
    static void Describe(Fields<Timeline>& fields);

    /// Goes on from the current time.
    void Play() { isPlaying = true; }
    /// Holds where it is, without raising Stopped.
    void Pause() { isPlaying = false; }
    bool IsPlaying() const { return isPlaying; }

    float Duration() const { return duration; }
    float CurrentTime() const { return time; }
    /// Shows at the next step of playback, which also runs the cues that a jump forward passed, so that a skipped
    /// scene ends as a watched one does.
    void Seek(float seconds);
    /// Shows the current time and runs the cues that are due, without waiting for playback.
    void Evaluate();

    /// Playback reached the end.
    Event<> Stopped;

private:
    struct ObjectTrack : Track {
        static void Describe(Fields<ObjectTrack>& fields);

        Ref<SceneObject> object;
        std::optional<RestPose> rest;
    };
    struct Cue {
        static void Describe(Fields<Cue>& fields);

        float at = 0;
        Actions actions;
        std::unique_ptr<TimelineSignal> signal;
        bool hasRun = false;
    };

    void OnLateFrame() override;

    float duration = 0;
    TimeKind clock = TimeKind::Real;
    std::vector<ObjectTrack> tracks;
    std::vector<Cue> cues;

    float time = 0;
    bool isPlaying = false;
};
