/*
 * Plays the states of a compiled animation set on the parts of a scene object. The frame system
 * calls Advance on active animators: it takes at most one transition, moves `current` and, in a
 * fade, `next`, and keeps the outcome in `shown`. Parts that a clip switches on or off get their
 * pose there and then; the others are only told that one is owed, and Settle works it out later.
 * Clip events are raised at the end.
 */
#include "engine/animation/Animator.h"

#include "engine/base/Global.h"
#include "engine/base/Log.h"
#include "engine/scene/Register.h"

#include <algorithm>

namespace {

/// Bounds the work of a frame at an absurd speed.
constexpr double mostLoopsPerFrame = 1000;

Global<std::vector<Ref<Animator>>> animators;

void StepAnimators() {
    // The list is indexed and its size read afresh, because a clip event handler may create an
    // animator and so add to it. Dead entries go only after the loop.
    for (std::size_t i = 0; i < animators->size(); ++i)
        if (Animator* animator = (*animators)[i].Get(); animator && animator->IsActiveAndEnabled())
            Log::Guard([animator] { animator->Advance(Time::Delta(animator->Clock())); });
    std::erase_if(*animators, [](const Ref<Animator>& animator) { return !animator; });
}
REGISTER_SYSTEM(Phase::Animation, StepAnimators);

void CollectEvents(const Clip& clip, double from, double to, bool includesFrom,
                   std::vector<const std::string*>& found) {
    // From 0.9 to 2.1 a looping clip with events at 0 and 0.5 yields those at 1, 1.5 and 2. `from`
    // itself is left out, as the last frame already covered it, unless playback has just begun.
    const double firstLoop = clip.loop ? std::floor(from) : 0;
    const double lastLoop = clip.loop ? std::floor(to) : 0;
    for (double loop = firstLoop; loop <= lastLoop; ++loop)
        for (const auto& [share, name] : clip.events)
            if (const double time = loop + share; time <= to && (time > from || (includesFrom && time == from)))
                found.push_back(&name);
}

} // namespace

REGISTER_COMPONENT(Animator) {
    fields.Required("set", &Animator::set);
    fields.Optional("clock", &Animator::clock);
    fields.Rule([](const Animator& animator, const Checker&) { animator.set->GetGraph(); });
}

void Animator::OnCreate() {
    Bound();
    animators->emplace_back(this);
}

// On first use rather than at creation, because an animator may be told to play before it has ever been active.
const Animator::Graph& Animator::Bound() {
    if (!graph) {
        // Set before Rebind, which calls Bound itself and would otherwise recurse without end.
        graph = &set->GetGraph();
        for (std::size_t i = 0; i < graph->parts.size(); ++i) {
            const std::string& path = graph->parts[i].path;
            if (const Ref<SceneObject> object = path == "." ? Ref(&Object()) : Object().Find(path))
                parts.push_back({i, object, RestPose(*object), (graph->parts[i].channels & RestPose::Activity) != 0});
        }
        Rebind();
    }
    return *graph;
}

void Animator::Rebind() {
    parameters = Bound().parameters;
    current = {.state = graph->start};
    next = {};
}

void Animator::Play(std::string_view state, float normalizedTime) {
    const int index = Bound().StateIndex(state);
    current = {.state = index, .time = normalizedTime};
    next = {};
}

void Animator::PlayUnlessCurrent(std::string_view state) {
    if (CurrentState() != state || next.state >= 0)
        Play(state);
}

void Animator::CrossFade(std::string_view state, float normalizedDuration) {
    const int index = Bound().StateIndex(state);
    if (index != (next.state >= 0 ? next : current).state)
        FadeTo(index, normalizedDuration * CurrentClip().length);
}

void Animator::FadeTo(int state, float seconds) {
    // Only two states are ever mixed, so a fade that is cut short jumps to its target before the
    // new one starts.
    if (next.state >= 0)
        current = next;
    next = {.state = state};
    fadeElapsed = 0;
    fadeSeconds = seconds;
}

bool Animator::HasState(std::string_view state) const {
    return set->GetGraph().FindState(state) >= 0;
}

void Animator::SetFloat(const std::string& name, float value) {
    // Binding later would reset the parameters and lose this value.
    Bound();
    parameters.Set(name, value);
}

float Animator::GetFloat(const std::string& name) {
    Bound();
    return parameters.GetOr(name, 0);
}

float Animator::Parameter(int index, float fallback) const {
    return index < 0 ? fallback : parameters.begin()[index].second;
}

const std::string& Animator::CurrentState() {
    const Graph& bound = Bound();
    return bound.states[current.state].name;
}

double Animator::NormalizedTime() {
    Bound();
    return current.time;
}

const Clip& Animator::CurrentClip() {
    Bound();
    return *BlendOf(current).Strongest().clip;
}

const Clip* Animator::NextClip() {
    return next.state >= 0 ? BlendOf(next).Strongest().clip : nullptr;
}

Animator::Blend Animator::BlendOf(const Playback& playback) const {
    const Graph::Node& state = graph->states[playback.state];
    const float value = Parameter(state.blendParameter, 0);
    const Graph::Layer* low = state.layers.data();
    // With thresholds 0, 2 and 5 and a value of 3, `low` stops at 2, `high` is 5 and the share is
    // 1/3. From 5 up both are the last layer.
    while (low != &state.layers.back() && low[1].threshold <= value)
        ++low;
    const Graph::Layer* high = low == &state.layers.back() ? low : low + 1;
    return {low, high, Math::InverseLerp(low->threshold, high->threshold, value)};
}

Pose Animator::Blend::At(std::size_t part, double time) const {
    const auto sample = [&](const Graph::Layer& layer) {
        const Track* track = layer.tracks[part];
        return track ? track->At(static_cast<float>(layer.clip->loop ? time - std::floor(time) : time)) : Pose();
    };
    return share > 0 ? Pose::Mix(sample(*low), sample(*high), share) : sample(*low);
}

void Animator::Advance(float seconds) {
    Bound();
    TakeTransition();
    std::vector<const std::string*> events;
    Move(current, seconds, events);
    if (next.state >= 0) {
        Move(next, seconds, events);
        // A fade of 0 seconds ends here in the same call, so `fadeSeconds` is above zero where it
        // divides below.
        if ((fadeElapsed += seconds) >= fadeSeconds)
            current = std::exchange(next, {});
    }
    // A copy, because Play or CrossFade may change the playbacks before Settle shows this pose.
    shown = Shown{.current = BlendOf(current),
                  .currentTime = current.time,
                  .next = next.state >= 0 ? std::optional(BlendOf(next)) : std::nullopt,
                  .nextTime = next.time,
                  .fadeShare = next.state >= 0 ? fadeElapsed / fadeSeconds : 0};
    for (const Part& part : parts)
        if (part.isShownAtOnce && part.object)
            ShowPose(part);
    // Parts are told once until Settle clears the flag; further calls of Advance only replace
    // `shown`, so ten unread frames cost one pose.
    if (!std::exchange(isPoseOwed, true))
        for (const Part& part : parts)
            if (!part.isShownAtOnce && part.object)
                part.object->DeferPose(this);
    // Last, because a handler may play another state.
    for (const std::string* name : events)
        Log::Guard([&] { ClipEvent.Raise(*name); }, *name);
}

void Animator::TakeTransition() {
    // A running fade is judged by the state that fades in, so a transition may interrupt it.
    const Playback& latest = next.state >= 0 ? next : current;
    const auto holds = [this](const auto& condition) { return Parameter(condition.first, 0) == condition.second; };
    for (const Graph::Edge& edge : graph->edges) {
        // Without a trigger the target must be another state, or conditions that go on holding
        // would restart it on every frame.
        const bool isAskedFor = edge.trigger >= 0 ? Parameter(edge.trigger, 0) != 0 : edge.to != latest.state;
        if (isAskedFor && latest.time >= edge.after && std::ranges::all_of(edge.when, holds)
            && (edge.from.empty() || std::ranges::count(edge.from, latest.state) > 0)) {
            if (edge.trigger >= 0)
                parameters.begin()[edge.trigger].second = 0;
            return FadeTo(edge.to, edge.fadeSeconds);
        }
    }
}

void Animator::Move(Playback& playback, float seconds, std::vector<const std::string*>& events) const {
    const Graph::Node& state = graph->states[playback.state];
    const Blend blend = BlendOf(playback);
    // Both clips share one normalised time, so they run at a mixed length: 1 s and 2 s at a share
    // of 0.25 give 1.25 s, and a frame of 0.1 s at speed 1 moves on by 0.08.
    const double length = glm::mix(blend.low->clip->length, blend.high->clip->length, blend.share);
    const double step = seconds * state.speed * Parameter(state.speedParameter, 1) / length;
    const double from = playback.time;
    // A zero or negative speed holds the time still; it does not run backwards.
    playback.time += step > 0 ? std::min(step, mostLoopsPerFrame) : 0;

    const bool isFresh = std::exchange(playback.isFresh, false);
    CollectEvents(*blend.low->clip, from, playback.time, isFresh, events);
    if (blend.share > 0)
        CollectEvents(*blend.high->clip, from, playback.time, isFresh, events);
}

void Animator::Settle() {
    // A pose is owed only after Advance has filled `shown`, which ShowPose reads.
    if (!std::exchange(isPoseOwed, false))
        return;
    // A part that another animator has claimed since is left to it, as its pose came later.
    for (const Part& part : parts)
        if (part.object && part.object->TakePendingPose(*this))
            ShowPose(part);
}

void Animator::ShowPose(const Part& part) const {
    Pose pose = shown->current.At(part.index, shown->currentTime);
    // At 0.05 s into a fade of 0.2 s, a quarter of the incoming pose is mixed in.
    if (shown->next)
        pose = Pose::Mix(pose, shown->next->At(part.index, shown->nextTime), shown->fadeShare);
    part.rest.Show(pose, graph->parts[part.index].channels, *part.object);
}
