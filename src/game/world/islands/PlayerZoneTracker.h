#pragma once

#include "engine/base/Global.h"
#include "engine/data/Assets.h"
#include "engine/scene/Component.h"
#include "game/core/saves/SavedVar.h"

class Collider;
class Island;
class IslandsConfig;

/// On the hero: remembers the island that it is on and announces each arrival on another. Where zones overlap, the one
/// that it entered first holds until it has left it.
class PlayerZoneTracker : public Component {
public:
    static constexpr const char* ZoneSaveKey = "PlayerCurrentZone";
    static constexpr const char* CurrentFloorSaveKey = "PlayerCurrentFloor";
    static constexpr const char* MaxFloorSaveKey = "PlayerMaxFloor";
    static constexpr const char* CurrentPrestigeMaxFloorSaveKey = "CurrentPrestigePlayerMaxFloor";

    /// Both carry the island's id. ZoneChanged also announces the saved island at the start.
    Event<std::string> ZoneChanged;
    static inline Global<Event<std::string>> ZoneVisited;

    static void Describe(Fields<PlayerZoneTracker>& fields);

    /// Empty until the hero has reached an island.
    std::string ZoneID() const { return zoneID.IsCreated() ? zoneID.Value() : "Base1"; }
    ElementType ZoneElementType() const { return zoneElementType; }
    int CurrentFloor() const { return currentFloor.Value(); }
    /// Over all prestiges.
    int MaxFloor() const { return maxFloor.Value(); }
    int CurrentPrestigeMaxFloor() const { return currentPrestigeMaxFloor.Value(); }

    /// For developers: logs where the hero is.
    void Test() const;

private:
    void OnCreate() override;
    void OnFirstFrame() override;

    void OnStayed(Ref<Collider> other);
    void OnExited(Ref<Collider> other);
    void Arrive(const Island& island);
    void AnnounceZone();

    Asset<IslandsConfig> islandsConfig;

    ElementType zoneElementType = ElementType::None;
    bool isWithinZone = false;
    SavedString zoneID;
    SavedInt currentFloor, maxFloor, currentPrestigeMaxFloor;
};
