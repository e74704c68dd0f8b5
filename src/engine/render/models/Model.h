#pragma once

#include "engine/base/Color.h"
#include "engine/base/OrderedMap.h"
#include "engine/data/Node.h"
#include "engine/render/Bounds.h"
#include "engine/render/models/Outline.h"

/// One flat face. Its corners run clockwise as seen from outside.
struct Triangle {
    /// Points outside; zero for a face without area.
    Vec3 Normal() const;
    /// Still faces outside if `matrix` mirrors.
    Triangle Transformed(const Mat4& matrix) const;

    std::array<Vec3, 3> corners{};
    Color color;
    /// From 0, lit by the sun, to 1, as bright from every side.
    float glow = 0;
    /// False for decoration that is neither walked on nor in the way.
    bool isSolid = true;
    bool castsShadow = true;
};

/// Colours by the names that a model gives them.
using ModelColors = OrderedMap<std::string, Color>;

/// The triangles made from a tree of primitives; docs/art.md has the format. Shared, read-only and there headless too.
struct Model {
    /// `source` is the path of a model file or the description itself. Each is built once a run for each set of
    /// `colors` that it knows. Throws AssetError if there is no such file; lesser faults are logged.
    static std::shared_ptr<const Model> Load(const Node& source, const ModelColors& colors = {});

    void Add(const Model& other, const Mat4& matrix);

    std::vector<Triangle> triangles;
    /// Where it meets the sea, clockwise.
    std::vector<Outline> shores;
    Bounds bounds;
    bool hasSeeThroughFaces = false;
};
