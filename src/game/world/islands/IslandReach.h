#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"
#include "game/types/Ids.h"

#include <array>
#include <optional>

class AwayLand;
class Island;
class Scene;
class TeleportBuilding;
struct SceneOperation;

/// Keeps only the islands that the hero can reach soon or the camera shows: those near it, the goal of a journey, and
/// those about the sea that the picture takes in, so that a tall screen never sees one arrive. An island that its
/// location loads apart is a scene of its own, loaded in the background a scene a frame as the hero comes near, and
/// unloaded once it is out of reach, when it exists only as its save and the location's map; the navigation then has
/// its zone and its open bridges as flat land, so that ways still lead across it. An island of the
/// location's own scene instead sleeps out of reach, so it costs no frame. A spawner that wakes or loads works out what
/// it owes, as after a start.
class IslandReach : public Component, public Singleton<IslandReach> {
public:
    static void Describe(Fields<IslandReach>& fields);

    /// False also for an island that it does not know.
    bool IsAwake(const Island& island) const;
    /// Whether the island is loaded now; true for one of the location's own scene.
    bool IsLoaded(const IslandID& island) const;
    /// Loads the island at once if it is away, as a journey there needs its pipe.
    void Bring(const IslandID& island);

private:
    /// An island of the location's own scene.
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
    /// An island that loads apart.
    struct Visitor {
        IslandID id;
        std::string scene;
        Vec3 middle{0}, radii{0};
        bool isWanted = false;
        /// The load or unload on its way, which the next waits for.
        std::shared_ptr<SceneOperation> pending;
        /// What the navigation keeps of it while it is away.
        Ref<AwayLand> land;
    };

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;

    float DistanceFrom(Vec3 middle, Vec3 radii, Vec3 hero) const;
    /// What the main camera shows of the sea level, as a box; none before it has been placed.
    void LookAround();
    void Refresh(bool isAtOnce);
    /// Finds again which visitors may come within reach while the hero, the goal and the picture stay in their cells.
    void FindNear(Vec3 hero);
    void Stream(Visitor& visitor, Vec3 hero);
    /// Lays the land of an island that is away, and of its open bridges, for the ways that lead across it.
    void MakeAwayLand(Visitor& visitor);
    void OnJourney(const Ref<TeleportBuilding>& from);
    /// Keeps in the save which keys the island's scene has, so that a prestige resets them while it is away.
    static void ListKeys(const Visitor& visitor);
    /// Lets go of what the island's scene left behind once it has unloaded: its file as read and the registrations of
    /// its keys, which stay in the save.
    static void LetGo(const std::string& scene);

    /// From the hero to the edge of an island's zone.
    float reach = 30;
    /// How much further it goes before the island sleeps or unloads again, so that a walk along the edge leaves it be.
    float margin = 10;
    /// How far beyond the edge of the picture an island comes first, so that it has loaded by the time it is shown.
    float sightMargin = 5;
    int partsPerFrame = 2;
    std::vector<Sleeper> islands;
    std::vector<Visitor> visitors;
    /// The visitors that may load or unload before the hero, the goal or the picture leaves its cell, by index; the
    /// others are far away, and cost a frame nothing.
    std::vector<std::size_t> near;
    /// The cells of the hero, the goal, the middle of the picture and its size, for which `near` was found.
    std::optional<std::array<glm::ivec2, 4>> nearCells;
    std::optional<Vec3> goal;
    /// The island that the camera has been sent to show, which stays loaded until it is back.
    std::string focused;
    /// The middle and half the size of what the camera shows, at sea level.
    std::optional<std::pair<Vec3, Vec3>> sight;
};
