#pragma once

#include "engine/base/Enum.h"
#include "engine/render/models/Island.h"

#include <optional>

/// One node of a model's tree as it is written: primitives, another model and more parts, all placed together.
struct ModelPart {
    static void Describe(Fields<ModelPart>& fields);

    NESTED_ENUM(Mirror, None, X, Y, Z);

    /// Copies, each moved, turned and grown once more than the last.
    struct Repeat {
        static void Describe(Fields<Repeat>& fields);
        std::vector<Mat4> Places() const;

        int count = 1;
        Vec3 move{};
        /// A full circle about y if nothing else is given.
        std::optional<Vec3> turn;
        Vec3 grow{1};
    };

    /// Copies strewn over the ground, each turned and sized by chance.
    struct Scatter {
        static void Describe(Fields<Scatter>& fields);
        /// One, unmoved, if no number is given.
        std::vector<Mat4> Places(const Outline& island, std::uint64_t seed) const;

        std::optional<int> count;
        /// More copies for every 100 square metres.
        float density = 0;
        /// A disc to use instead of the island that the part stands on.
        std::optional<float> radius;
        /// The least and the greatest distance from the edge.
        Vec2 inset{0, std::numeric_limits<float>::max()};
        Vec2 size{0.8f, 1.2f};
        float spacing = 0;
        /// Circles to keep out of: x, z and radius.
        std::vector<Vec3> avoid;
    };

    Mat4 Matrix() const;
    /// Of every primitive but the island.
    Shapes::Faces Faces() const;

    std::optional<Vec3> box;
    std::optional<float> ball;
    /// Radius and height.
    std::optional<Vec2> cylinder, cone;
    std::vector<Vec2> lathe;
    Outline extrude;
    std::optional<IslandShape> island;
    Node model;
    std::vector<ModelPart> parts;

    int sides = 8;
    float depth = 0.1f;
    float bevel = 0;
    Vec2 taper{1};
    float rough = 0;
    int seed = 0;

    Node color;
    OrderedMap<std::string, Node> colors;
    float shade = 1;
    float mottle = 0;
    float glow = 0;
    bool isSolid = true;
    bool castsShadow = true;

    Vec3 position{};
    Vec3 rotation{};
    Vec3 scale{1};
    Mirror mirror = Mirror::None;
    Repeat repeat;
    Scatter scatter;
};
