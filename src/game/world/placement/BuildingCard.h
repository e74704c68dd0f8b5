#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Pointer.h"
#include "game/types/Buildings.h"

class WasteButton;
class Label;

namespace RTSBuildingSystem {

class Building;

/// A building of the catalogue with its price. A press that the bag can pay starts placing it.
class BuildingCard : public Component {
public:
    static void Describe(Fields<BuildingCard>& fields);

    const Prefab<Building>& Template() const { return building; }
    void SetData(const Prefab<Building>& offered);
    void SetPrices(BuildingType buildingType);
    void Select(bool select);
    bool IsSelected() const { return selected; }

    Event<> Clicked;

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnClick();
    bool IsAffordable() const;

    Prefab<Building> building;
    Ref<WasteButton> button;
    Ref<Label> peopleCostText, costText, typeImage, nameText;
    Ref<SceneObject> peopleCost;
    bool selected = false;
};

} // namespace RTSBuildingSystem
