#include "game/world/islands/IslandReach.h"

#include "engine/scene/Register.h"
#include "engine/scene/Scene.h"
#include "game/hero/controllers/PCM.h"
#include "game/hero/controllers/Player.h"
#include "game/world/islands/Island.h"
#include "game/world/teleports/TeleportBuilding.h"

namespace {

Vec3 HeroPosition() {
    const Ref<PCM> controllers = PCM::Instance();
    if (controllers && controllers->Current())
        return controllers->Current()->Object().Position();
    return Player::Instance()->Object().Position();
}

/// From `point` to the edge of a zone, across the sea.
float DistanceTo(Vec3 middle, Vec3 radii, Vec3 point) {
    const float dx = std::max(std::abs(point.x - middle.x) - radii.x, 0.f);
    const float dz = std::max(std::abs(point.z - middle.z) - radii.z, 0.f);
    return std::hypot(dx, dz);
}

} // namespace

REGISTER_COMPONENT(IslandReach) {
    fields.Optional("reach", &IslandReach::reach);
    fields.Optional("margin", &IslandReach::margin);
    fields.Optional("partsPerFrame", &IslandReach::partsPerFrame);
}

bool IslandReach::IsAwake(const Island& island) const {
    const auto found = std::ranges::find(islands, &island, [](const Sleeper& sleeper) { return sleeper.island.Get(); });
    return found != islands.end() && found->isAwake;
}

void IslandReach::OnFirstFrame() {
    // Every island has been created by now, and none has had a frame.
    for (const Ref<Island>& island : Scenes::FindAll<Island>(Search::IncludeInactive)) {
        Sleeper& sleeper = islands.emplace_back(Sleeper{.island = island,
                                                        .middle = island->Object().Position(),
                                                        .radii = island->IslandZone()->Object().LocalScale()});
        for (int i = 0; i < island->Object().ChildCount(); ++i)
            sleeper.parts.emplace_back(&island->Object().Child(i));
        sleeper.wokenParts = sleeper.parts.size();
    }
    TeleportBuilding::OnUse->Subscribe(this, &IslandReach::OnJourney);
    Refresh(true);
}

void IslandReach::OnFrame() {
    Refresh(false);
}

void IslandReach::OnJourney(const Ref<TeleportBuilding>& from) {
    if (!from->DestinationTeleport())
        return;
    goal = &from->DestinationTeleport()->Object();
    // The goal's pipe must be awake to take the hero in; the rest of its island follows.
    for (const Sleeper& sleeper : islands)
        for (const Ref<SceneObject>& part : sleeper.parts)
            if (part && goal->IsUnder(*part))
                part->SetAsleep(false);
}

void IslandReach::Refresh(bool isAtOnce) {
    const Vec3 hero = HeroPosition();
    // The goal of a journey is kept awake until the hero is there.
    if (goal && std::sqrt(Math::SquaredDistance(Math::Flatten(goal->Position()), Math::Flatten(hero))) < reach)
        goal = nullptr;
    std::erase_if(islands, [](const Sleeper& sleeper) { return !sleeper.island; });
    for (Sleeper& sleeper : islands) {
        float distance = DistanceTo(sleeper.middle, sleeper.radii, hero);
        if (goal)
            distance = std::min(distance, DistanceTo(sleeper.middle, sleeper.radii, goal->Position()));
        const bool isAwake = distance <= reach + (sleeper.isAwake ? margin : 0);
        if (std::exchange(sleeper.isAwake, isAwake) == isAwake || isAwake)
            continue;
        for (const Ref<SceneObject>& part : sleeper.parts)
            if (part)
                part->SetAsleep(true);
        sleeper.wokenParts = 0;
    }
    int budget = partsPerFrame;
    for (Sleeper& sleeper : islands)
        for (; sleeper.isAwake && sleeper.wokenParts < sleeper.parts.size() && (isAtOnce || budget > 0); --budget)
            if (const Ref<SceneObject>& part = sleeper.parts[sleeper.wokenParts++])
                part->SetAsleep(false);
}
