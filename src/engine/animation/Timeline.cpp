/*
 * Plays a timeline by advancing its clock late in the frame, posing the tracked objects and then
 * running the cues that are due. Seek only moves the time and rearms cues; Evaluate does the
 * visible work.
 */
#include "engine/animation/Timeline.h"

#include "engine/base/Log.h"
#include "engine/scene/Register.h"

#include <algorithm>

void Timeline::ObjectTrack::Describe(Fields<ObjectTrack>& fields) {
    fields.Base<Track>();
    fields.Required("object", &ObjectTrack::object);
}

void Timeline::Cue::Describe(Fields<Cue>& fields) {
    fields.Required("at", &Cue::at);
    fields.Optional("do", &Cue::actions);
    fields.Optional("signal", &Cue::signal);
}

REGISTER_COMPONENT(Timeline) {
    fields.Required("duration", &Timeline::duration);
    fields.Optional("clock", &Timeline::clock);
    fields.Optional("tracks", &Timeline::tracks);
    fields.Optional("cues", &Timeline::cues);
    fields.Rule([](const Timeline& timeline, const Checker& checker) {
        const auto& cues = timeline.cues;
        if (!std::ranges::is_sorted(cues, {}, &Cue::at) || (!cues.empty() && cues.back().at > timeline.duration))
            checker.Fault("the cues of a timeline must be in order and within its duration");
    });
}

void Timeline::Seek(float seconds) {
    time = Math::Clamp(seconds, 0, duration);
    // Cues at or after the new time may run again: seeking to 4 rearms a cue at 4. A seek to the
    // very end rearms none, so only cues that have not run yet will run there.
    for (Cue& cue : cues)
        if (cue.at >= time && time < duration)
            cue.hasRun = false;
}

void Timeline::Evaluate() {
    for (ObjectTrack& track : tracks) {
        if (!track.object)
            continue;
        // Captured once, before the first pose is written. Capturing again later would take a
        // shown pose for the rest pose and add the offsets twice.
        if (!track.rest)
            track.rest.emplace(*track.object);
        track.rest->Show(track.At(time), track.Channels(), *track.object);
    }
    for (Cue& cue : cues) {
        // Marked before it is called, so a cue that calls Evaluate itself does not run again. The
        // exchange happens only for cues that are due.
        if (cue.at > time || std::exchange(cue.hasRun, true))
            continue;
        Log::Guard([&] {
            cue.actions.Invoke();
            if (cue.signal)
                cue.signal->Send();
        });
    }
}

void Timeline::OnLateFrame() {
    if (!isPlaying)
        return;
    time = std::min(time + Time::Delta(clock), duration);
    Evaluate();
    // Checked afresh, since a cue may have paused the timeline or sought back. The flag is cleared
    // before Stopped is raised, so a listener can call Play again.
    if (isPlaying && time >= duration) {
        isPlaying = false;
        Stopped.Raise();
    }
}
