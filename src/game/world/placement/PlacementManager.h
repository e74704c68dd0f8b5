#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Singleton.h"
#include "game/balance/age/BuildingBalance.h"
#include "game/core/saves/SavedVar.h"
#include "game/world/placement/Building.h"

class CameraMovement;
class ParticleEffect;
class PlacementView;

namespace RTSBuildingSystem {

class BuildingCard;

/// The plot on which the player places buildings: the ghost that follows the pointer over the ground, the optional
/// grid, the overlap test, the payment and the numbered records from which the buildings come back at every start.
class PlacementManager : public Component, public Singleton<PlacementManager> {
public:
    static constexpr const char* BuildingsSaveKey = "placedbuilding";

    static void Describe(Fields<PlacementManager>& fields);

    /// Whether a ghost is out.
    static bool IsPlacing();

    /// The finished houses and farms, which set the price of the next ones.
    Balance::Buildings::BuiltCounts BuiltCounts() const;
    Price PlacePrice(BuildingType type) const { return Balance::Buildings::PlacePrice(type, BuiltCounts()); }
    float PlaceTime(BuildingType type) const { return Balance::Buildings::PlaceTime(type, BuiltCounts()); }
    const std::vector<Ref<Building>>& PlacedBuildings() const { return placed; }
    Ref<Building> Ghost() const { return currentBuilding; }
    bool IsGrid() const { return grid; }

    /// Starts placing the building of `card`.
    void Choose(Ref<BuildingCard> card);
    /// Takes the ghost away without placing anything.
    void Cancel();
    /// Places a copy of the ghost at `raw`, if the bag can still pay.
    void PlaceBuilding(Vec3 raw);
    Vec3 GetNearestGridPoint(Vec3 raw) const;
    /// Whether the ghost stands free; tints it to say so.
    bool CheckIntersect();

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;

    void RestoreBuildings();
    void SelectBuilding();
    void ClearGhost();
    void EnterView();
    void LeaveView();
    bool IsFree(const Building& building) const;
    const Prefab<Building>* TemplateOf(BuildingType type) const;

    Ref<ParticleEffect> buyEffect, placeEffect;
    std::vector<std::string> buildingMask{"Ground"};
    bool grid = true;
    float size = 4;
    float rot = 0;
    /// The view from above that the placement takes.
    Ref<CameraMovement> cameraMovement;

    Ref<BuildingCard> currentCard;
    Ref<Building> currentBuilding;
    std::vector<SavedString> buildingsData;
    std::vector<Ref<Building>> placed;
};

} // namespace RTSBuildingSystem
