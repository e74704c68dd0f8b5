#pragma once

#include "engine/physics/Collider.h"

#include <string>
#include <vector>

/// Which layers a query looks at; by default all.
struct LayerMask {
    static LayerMask Only(std::vector<std::string> layers) { return {std::move(layers), false}; }
    static LayerMask Except(std::vector<std::string> layers) { return {std::move(layers), true}; }

    bool Contains(const std::string& layer) const;

    std::vector<std::string> layers;
    bool isInverted = true;
};

struct RayHit {
    Ref<Collider> collider;
    Vec3 point{};
    float distance = 0;
};

/// Queries on the solid colliders that are switched on. They pass through triggers.
namespace Physics {

std::optional<RayHit> Raycast(const Ray& ray, float maxDistance = std::numeric_limits<float>::max(),
                              const LayerMask& mask = {});
std::vector<Ref<Collider>> OverlapBox(Vec3 center, Vec3 halfSize, Quat rotation, const LayerMask& mask = {});

/// For Collider.
void Add(Collider& collider);
void Remove(Collider& collider);

} // namespace Physics
