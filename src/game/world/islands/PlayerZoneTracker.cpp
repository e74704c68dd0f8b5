/*
 * Follows which island's zone the hero's body touches, and keeps the island's id and the floor
 * records in saved values. Contacts come in through OnStayed, which takes the first zone met while
 * isWithinZone is false and hands a new island to Arrive; OnExited lifts that hold.
 */
#include "game/world/islands/PlayerZoneTracker.h"

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Register.h"
#include "game/world/Tags.h"
#include "game/world/islands/Island.h"
#include "game/world/islands/IslandsConfig.h"

namespace {

/// More floors than any island has.
constexpr int mostFloor = 100;

Ref<Island> IslandOf(const Collider& trigger) {
    const Ref<IslandZone> zone = trigger.HasTag(Tags::Island) ? trigger.Object().Get<IslandZone>() : nullptr;
    return zone ? zone->Island() : nullptr;
}

} // namespace

REGISTER_COMPONENT(PlayerZoneTracker) {
    fields.Required("islandsConfig", &PlayerZoneTracker::islandsConfig);
}

void PlayerZoneTracker::OnCreate() {
    zoneID = SavedString(ZoneSaveKey, {}, AnyText());
    currentFloor = SavedInt(CurrentFloorSaveKey, 0, Within(0, mostFloor));
    maxFloor = SavedInt(MaxFloorSaveKey, 0, Within(0, mostFloor)).Persistent();
    currentPrestigeMaxFloor = SavedInt(CurrentPrestigeMaxFloorSaveKey, 0, Within(0, mostFloor));

    const Ref<Collider> body = Object().Require<Collider>();
    body->Stayed.Subscribe(this, &PlayerZoneTracker::OnStayed);
    body->Exited.Subscribe(this, &PlayerZoneTracker::OnExited);
}

// A saved island is announced only through ZoneChanged; ZoneVisited stays for real arrivals. An
// empty id passes silently.
void PlayerZoneTracker::OnFirstFrame() {
    if (islandsConfig->HasIsland(ZoneID()))
        AnnounceZone();
    else if (!ZoneID().empty())
        Log::Warning("The saved island '{}' is unknown and is ignored", ZoneID());
}

void PlayerZoneTracker::OnStayed(Ref<Collider> other) {
    const Ref<Island> island = isWithinZone ? nullptr : IslandOf(*other);
    if (!island)
        return;
    isWithinZone = true;
    if (!island->ID().empty() && island->ID() != ZoneID())
        Arrive(*island);
}

// Leaving an overlapping neighbour changes nothing. With A held and B overlapping it, only the
// exit from A clears the flag, and the next contact with B then arrives there.
void PlayerZoneTracker::OnExited(Ref<Collider> other) {
    if (const Ref<Island> island = IslandOf(*other); island && island->ID() == ZoneID())
        isWithinZone = false;
}

// AnnounceZone reads ZoneID(), so the id is set before it. With a record of 5, arriving on floor 3
// sets the current floor to 3 and leaves the record at 5.
void PlayerZoneTracker::Arrive(const Island& island) {
    currentFloor.SetValue(island.Floor());
    maxFloor.SetValue(std::max(MaxFloor(), island.Floor()));
    currentPrestigeMaxFloor.SetValue(std::max(CurrentPrestigeMaxFloor(), island.Floor()));
    zoneID.SetValue(island.ID());
    AnnounceZone();
    ZoneVisited->Raise(island.ID());
}

void PlayerZoneTracker::AnnounceZone() {
    zoneElementType = islandsConfig->GetIslandData(ZoneID()).elementType;
    ZoneChanged.Raise(ZoneID());
}

void PlayerZoneTracker::Test() const {
    Log::Info("Zone {}, element {}, highest floor {}", ZoneID(), EnumName(zoneElementType), MaxFloor());
}
