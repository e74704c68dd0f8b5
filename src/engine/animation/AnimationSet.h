#pragma once

#include "engine/animation/Track.h"
#include "engine/data/Assets.h"

#include <memory>

class Checker;

/// A stretch of movement. The times of its keys and events are shares of its length, from 0 to 1.
struct Clip {
    static void Describe(Fields<Clip>& fields);

    float length = 1;
    bool loop = false;
    /// By the path of the part that they move.
    OrderedMap<std::string, Track> tracks;
    OrderedMap<float, std::string> events;
};

/// The clips, states and transitions that an Animator plays: a data asset under `assets/animations/`.
class AnimationSet : public Owner {
public:
    /// Plays one clip, or blends the two nearest of several by a parameter.
    struct State {
        static void Describe(Fields<State>& fields);

        std::string clip;
        OrderedMap<float, std::string> blend;
        std::string blendParameter;
        /// A clip whose tracks take the place of those for the same parts, such as arms that carry something.
        std::string overlay;
        float speed = 1;
        std::string speedParameter;
    };

    /// Taken as soon as all that it asks for holds; the first one listed wins.
    struct Transition {
        static void Describe(Fields<Transition>& fields);

        /// Empty means from any state.
        std::vector<std::string> from;
        std::string to;
        /// Parameters with the values they must have.
        OrderedMap<std::string, float> when;
        /// Used up by the transition. Only a transition with a trigger can restart the state it is in.
        std::string trigger;
        /// The normalised time that the state must have reached.
        float after = 0;
        float fadeSeconds = 0.1f;
    };

    /// The set with those it includes worked in and every name turned into an index.
    struct Graph {
        struct Part {
            std::string path;
            unsigned channels = 0;
        };
        struct Layer {
            float threshold;
            const Clip* clip;
            /// By part; null where the clip leaves it at rest.
            std::vector<const Track*> tracks;
        };
        struct Node {
            std::string name;
            std::vector<Layer> layers;
            float speed;
            /// Indices into `parameters`, or -1.
            int speedParameter, blendParameter;
        };
        struct Edge {
            std::vector<int> from;
            int to;
            std::vector<std::pair<int, float>> when;
            int trigger;
            float after, fadeSeconds;
        };

        /// -1 when there is none.
        int FindState(std::string_view name) const;
        /// Throws AssetError when there is none.
        int StateIndex(std::string_view name) const;

        OrderedMap<std::string, float> parameters;
        std::vector<Part> parts;
        std::vector<Node> states;
        std::vector<Edge> edges;
        int start = 0;
    };

    static void Describe(Fields<AnimationSet>& fields);

    /// Throws AssetError if a name leads nowhere.
    const Graph& GetGraph() const;

private:
    class Compiler;

    std::vector<Asset<AnimationSet>> include;
    OrderedMap<std::string, float> parameters;
    OrderedMap<std::string, Clip> clips;
    OrderedMap<std::string, State> states;
    std::vector<Transition> transitions;
    std::string start;

    mutable std::unique_ptr<Graph> graph;
};
