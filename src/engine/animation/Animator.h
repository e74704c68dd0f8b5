#pragma once

#include "engine/animation/AnimationSet.h"
#include "engine/base/Time.h"
#include "engine/scene/SceneObject.h"

/// Plays the states of an AnimationSet on the parts below its object. Tracks for parts it lacks are passed over, so
/// one set serves many bodies.
///
/// Time, transitions and clip events move on every frame, but a pose is worked out only when something reads a part's
/// transform (the renderer, or whatever hangs on a bone), so a crowd that nobody draws costs little. Parts whose
/// activity a clip switches are shown at once, since that runs their hooks.
class Animator : public Component, public PendingPose {
public:
    static void Describe(Fields<Animator>& fields);

    /// Each throws for an unknown state. Play starts it afresh, even if it is the current one.
    void Play(std::string_view state, float normalizedTime = 0);
    void PlayUnlessCurrent(std::string_view state);
    /// Fades over that share of the current clip's length. Does nothing if `state` is already playing or fading in.
    void CrossFade(std::string_view state, float normalizedDuration);
    bool HasState(std::string_view state) const;

    /// A parameter that the set does not use is just stored.
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name);
    void SetInteger(const std::string& name, int value) { SetFloat(name, static_cast<float>(value)); }
    void SetBool(const std::string& name, bool value) { SetFloat(name, value ? 1 : 0); }
    void SetTrigger(const std::string& name) { SetFloat(name, 1); }
    void ResetTrigger(const std::string& name) { SetFloat(name, 0); }

    /// During a fade "current" is still the state that is being left, and "next" the one that fades in.
    const std::string& CurrentState();
    /// Counts on past 1, by one for every length of the clip.
    double NormalizedTime();
    const Clip& CurrentClip();
    /// Null unless a fade is running.
    const Clip* NextClip();

    /// Back to the start state and the initial parameters.
    void Rebind();
    /// Takes any transition that is due, moves on and owes the parts the new pose. The engine calls it every frame.
    void Advance(float seconds);
    /// Shows the pose of the last Advance on the parts that wait for it.
    void Settle() override;
    TimeKind Clock() const { return clock; }

    /// Raised for every event that playback passes, in order, however far one frame moves.
    Event<std::string> ClipEvent;

private:
    using Graph = AnimationSet::Graph;

    struct Playback {
        int state = -1;
        double time = 0;
        /// An event at the very start has yet to be raised.
        bool isFresh = true;
    };
    struct Part {
        std::size_t index;
        Ref<SceneObject> object;
        RestPose rest;
        /// A clip switches it on or off.
        bool isShownAtOnce;
    };
    /// The two layers of a state that its blend parameter lies between.
    struct Blend {
        const Graph::Layer& Strongest() const { return share < 0.5f ? *low : *high; }
        Pose At(std::size_t part, double time) const;

        const Graph::Layer* low;
        const Graph::Layer* high;
        float share;
    };
    /// What the last Advance left to be shown.
    struct Shown {
        Blend current;
        double currentTime;
        std::optional<Blend> next;
        double nextTime;
        float fadeShare;
    };

    void OnCreate() override;
    void OnDestroy() override { Settle(); }

    const Graph& Bound();
    float Parameter(int index, float fallback) const;
    Blend BlendOf(const Playback& playback) const;
    void FadeTo(int state, float seconds);
    void TakeTransition();
    void Move(Playback& playback, float seconds, std::vector<const std::string*>& events) const;
    void ShowPose(const Part& part) const;

    Asset<AnimationSet> set;
    TimeKind clock = TimeKind::Game;

    const Graph* graph = nullptr;
    std::vector<Part> parts;
    OrderedMap<std::string, float> parameters;
    Playback current, next;
    float fadeElapsed = 0, fadeSeconds = 0;
    std::optional<Shown> shown;
    /// The parts that wait for it have been told so.
    bool isPoseOwed = false;
};
