/*
 * Turns an animation set as written in data into a Graph, where names have become indices and
 * pointers. The compiler first merges the set with those it includes, then collects the moved
 * parts, then builds the states and last the transitions, because each step looks up what earlier
 * ones made. GetGraph does this once and keeps the result, whose clip and track pointers lead into
 * the sets themselves.
 */
#include "engine/animation/AnimationSet.h"

#include "engine/data/Fields.h"

#include <algorithm>

class AnimationSet::Compiler {
public:
    Graph Compile(const AnimationSet& set) {
        Gather(set);
        // Parts come before states: MakeLayer lays its tracks out in the order of `graph.parts`,
        // and a part added later would have no slot in them.
        for (const auto& [name, clip] : clips)
            AddParts(*clip);
        for (const auto& [name, state] : states)
            AddState(name, state);
        for (const Transition* transition : transitions)
            AddEdge(*transition);
        if (graph.states.empty())
            throw AssetError("an animation set needs a clip");
        graph.start = start.empty() ? 0 : graph.StateIndex(start);
        return std::move(graph);
    }

private:
    void Gather(const AnimationSet& set) {
        // Included sets go first, so this one's parameters, clips, states and start replace
        // theirs. Transitions only add up, with the included ones in front, where they win if
        // several hold.
        for (const auto& included : set.include)
            Gather(*included);
        for (const auto& [name, value] : set.parameters)
            graph.parameters.Set(name, value);
        for (const auto& [name, clip] : set.clips) {
            clips.Set(name, &clip);
            // A clip is also a state of its own name. A state that is already there keeps its
            // settings, so replacing just the clip `run` leaves an included state `run` at its own
            // speed.
            if (!states.Contains(name))
                states.Set(name, {.clip = name});
        }
        for (const auto& [name, state] : set.states)
            states.Set(name, state);
        for (const Transition& transition : set.transitions)
            transitions.push_back(&transition);
        if (!set.start.empty())
            start = set.start;
    }

    void AddParts(const Clip& clip) {
        for (const auto& [path, track] : clip.tracks) {
            // Both arms of the choice are references, so the channels are added to the stored
            // part. If one clip uses channel bits 1 and another 2, the part ends with 3.
            auto part = std::ranges::find(graph.parts, path, &Graph::Part::path);
            (part == graph.parts.end() ? graph.parts.emplace_back(Graph::Part{path}) : *part).channels |=
                track.Channels();
        }
    }

    void AddState(const std::string& name, const State& state) {
        Graph::Node node{name, {}, state.speed, Parameter(state.speedParameter, 1), Parameter(state.blendParameter, 0)};
        // A state gets at least one layer, which BlendOf relies on. With neither a blend nor a
        // clip it plays the clip of its own name.
        if (state.blend.empty())
            node.layers.push_back(MakeLayer(0, state.clip.empty() ? name : state.clip, state.overlay));
        for (const auto& [threshold, clip] : state.blend)
            node.layers.push_back(MakeLayer(threshold, clip, state.overlay));
        // BlendOf walks the layers upwards and needs rising thresholds.
        std::ranges::stable_sort(node.layers, {}, &Graph::Layer::threshold);
        graph.states.push_back(std::move(node));
    }

    const Clip& ClipNamed(const std::string& name) const {
        if (!clips.Contains(name))
            throw AssetError(fmt::format("there is no clip '{}'", name));
        return *clips.At(name);
    }

    Graph::Layer MakeLayer(float threshold, const std::string& clipName, const std::string& overlay) const {
        Graph::Layer layer{.threshold = threshold, .clip = &ClipNamed(clipName)};
        for (const Graph::Part& part : graph.parts) {
            // An overlay track replaces the clip's whole track for that part. It still follows the
            // time and looping of the layer's clip, and the overlay's own events are not raised
            // through this layer.
            const Track* over = overlay.empty() ? nullptr : ClipNamed(overlay).tracks.Find(part.path);
            layer.tracks.push_back(over ? over : layer.clip->tracks.Find(part.path));
        }
        return layer;
    }

    void AddEdge(const Transition& transition) {
        Graph::Edge edge{.to = graph.StateIndex(transition.to),
                         .trigger = Parameter(transition.trigger, 0),
                         .after = transition.after,
                         .fadeSeconds = transition.fadeSeconds};
        for (const std::string& name : transition.from)
            edge.from.push_back(graph.StateIndex(name));
        for (const auto& [name, value] : transition.when)
            edge.when.emplace_back(Parameter(name, 0), value);
        graph.edges.push_back(std::move(edge));
    }

    int Parameter(const std::string& name, float initial) {
        if (name.empty())
            return -1;
        // A declared value wins over `initial`, and so does that of an earlier use. The index
        // stays right only while entries keep their places.
        if (!graph.parameters.Contains(name))
            graph.parameters.Set(name, initial);
        const auto names = graph.parameters.Keys();
        return static_cast<int>(std::ranges::find(names, name) - names.begin());
    }

    Graph graph;
    OrderedMap<std::string, const Clip*> clips;
    OrderedMap<std::string, State> states;
    std::vector<const Transition*> transitions;
    std::string start;
};

void Clip::Describe(Fields<Clip>& fields) {
    fields.Required("length", &Clip::length);
    fields.Optional("loop", &Clip::loop);
    fields.Optional("tracks", &Clip::tracks);
    fields.Optional("events", &Clip::events);
    fields.Rule([](const Clip& clip, const Checker& checker) {
        const auto times = clip.events.Keys();
        // Animator::Move divides by the length.
        if (clip.length <= 0)
            checker.Fault("a clip must have a length");
        // Once the times are known to be sorted, the first and the last bound them all.
        if (!std::ranges::is_sorted(times) || (!times.empty() && (times.front() < 0 || times.back() > 1)))
            checker.Fault("the events of a clip must be in order, between 0 and 1");
    });
}

void AnimationSet::State::Describe(Fields<State>& fields) {
    fields.Optional("clip", &State::clip);
    fields.Optional("blend", &State::blend);
    fields.Optional("blendParameter", &State::blendParameter);
    fields.Optional("overlay", &State::overlay);
    fields.Optional("speed", &State::speed);
    fields.Optional("speedParameter", &State::speedParameter);
}

void AnimationSet::Transition::Describe(Fields<Transition>& fields) {
    fields.Optional("from", &Transition::from);
    fields.Required("to", &Transition::to);
    fields.Optional("when", &Transition::when);
    fields.Optional("trigger", &Transition::trigger);
    fields.Optional("after", &Transition::after);
    fields.Optional("fadeSeconds", &Transition::fadeSeconds);
}

REGISTER_TYPE(AnimationSet) {
    fields.Optional("include", &AnimationSet::include);
    fields.Optional("parameters", &AnimationSet::parameters);
    fields.Optional("clips", &AnimationSet::clips);
    fields.Optional("states", &AnimationSet::states);
    fields.Optional("transitions", &AnimationSet::transitions);
    fields.Optional("start", &AnimationSet::start);
}

// A set that only others include may be incomplete; Animator's rule checks the whole.
REGISTER_ASSET_CHECK("animations", [](const std::string& path) { Asset<AnimationSet>{path}; });

const AnimationSet::Graph& AnimationSet::GetGraph() const {
    // If compiling throws, nothing is kept and the next call tries again. Animators hold on to the
    // returned graph, so it must not be rebuilt under them.
    if (!graph)
        graph = std::make_unique<Graph>(Compiler().Compile(*this));
    return *graph;
}

int AnimationSet::Graph::FindState(std::string_view name) const {
    const auto found = std::ranges::find(states, name, &Node::name);
    return found == states.end() ? -1 : static_cast<int>(found - states.begin());
}

int AnimationSet::Graph::StateIndex(std::string_view name) const {
    if (const int index = FindState(name); index >= 0)
        return index;
    throw AssetError(fmt::format("there is no animation state '{}'", name));
}
