#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

class Island;
class TeleportBuilding;

/// Keeps awake only the islands that the hero can reach soon: those near it, and the goal of a journey. Out of reach,
/// all that stands on an island sleeps, so it costs no frame; its land stays in view, the navigation keeps it all, and
/// everything on it is created with the location for whatever reads it from afar. A spawner that wakes works out what
/// it owes, as after a start.
class IslandReach : public Component {
public:
    static void Describe(Fields<IslandReach>& fields);

    /// False also for an island that it does not know.
    bool IsAwake(const Island& island) const;

private:
    struct Sleeper {
        Ref<Island> island;
        /// Islands stay where they are, so their zones are read once.
        Vec3 middle{0}, radii{0};
        /// What stands on it.
        std::vector<Ref<SceneObject>> parts;
        bool isAwake = true;
        /// Parts wake a few a frame, in order, so that no frame makes a whole island's units.
        std::size_t wokenParts = 0;
    };

    void OnFirstFrame() override;
    void OnFrame() override;

    void Refresh(bool isAtOnce);
    void OnJourney(const Ref<TeleportBuilding>& from);

    /// From the hero to the edge of an island's zone.
    float reach = 30;
    /// How much further it goes before the island sleeps again, so that a walk along the edge leaves it be.
    float margin = 10;
    int partsPerFrame = 2;
    std::vector<Sleeper> islands;
    Ref<SceneObject> goal;
};
