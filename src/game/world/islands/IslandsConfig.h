#pragma once

#include "engine/base/Color.h"
#include "engine/base/OrderedMap.h"
#include "engine/scene/Prefab.h"
#include "game/core/localization/LocalizationDataTable.h"
#include "game/types/Ids.h"

#include <set>

class Checker;
class IslandZone;

NAMED_ENUM(IslandPropSize, Small, Medium, Big);

/// Marks a piece of scenery that islands can be dressed with.
class IslandProp : public Component {
public:
    static void Describe(Fields<IslandProp>& fields);

    IslandPropSize Size() const { return size; }

private:
    IslandPropSize size = IslandPropSize::Small;
};

/// What the player is told of an island.
struct IslandData {
    static void Describe(Fields<IslandData>& fields);

    /// It is no text key: its translations stand beside it.
    TranslatedText name;
    ElementType elementType = ElementType::None;
};

/// The name and element of every island of every location, the routes that chain them, and each element's look.
/// A lookup that finds nothing throws.
class IslandsConfig : public Owner {
public:
    /// The named colours that an island's models take.
    using Material = OrderedMap<std::string, Color>;
    using Route = std::vector<IslandID>;

    static constexpr const char* assetPath = "data/IslandsConfig";

    static void Describe(Fields<IslandsConfig>& fields);
    /// For the rules of whatever names an island.
    static void CheckIsListed(const IslandID& id, const Checker& checker);
    /// What the player calls the island: its name, or the id of one that has none.
    static std::string NameOf(const IslandID& id);

    bool HasIsland(const IslandID& id) const { return islandsData.Contains(id.value); }
    const OrderedMap<std::string, IslandData>& Islands() const { return islandsData; }
    const IslandData& GetIslandData(const IslandID& id) const { return islandsData.At(id.value); }

    const std::vector<Prefab<IslandZone>>& GetStartZones() const { return startZones; }
    const std::vector<Prefab<IslandZone>>& GetMainZones() const { return mainZones; }
    Prefab<IslandZone> GetRandomStartZone() const;
    Prefab<IslandZone> GetRandomMainZone() const;
    Prefab<IslandProp> GetRandomProp(ElementType element, IslandPropSize size) const;
    const Material& GetMaterial(ElementType element) const { return materialsData.At(element); }
    Color GetRoadColor(ElementType element) const { return roadColorsData.At(element); }

    const Route& GetFirstRoute(ElementType) const { return islandsRoutesData.at(0); }
    /// The island itself, and those next to it on any route.
    std::set<std::string> GetIslandNeighborsData(const IslandID& id) const;
    /// Steps along the first route that has both. -1 without one, or if the left has an element that the right lacks.
    int GetIslandsDistance(const IslandID& leftID, const IslandID& rightID) const;

private:
    void Check(const Checker& checker) const;

    std::vector<Prefab<IslandZone>> startZones, mainZones;
    OrderedMap<ElementType, std::vector<Prefab<IslandProp>>> propsData;
    OrderedMap<ElementType, Material> materialsData;
    OrderedMap<ElementType, Color> roadColorsData;
    OrderedMap<std::string, IslandData> islandsData;
    std::vector<Route> islandsRoutesData;
};
