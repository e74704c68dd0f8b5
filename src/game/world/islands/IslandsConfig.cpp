/*
 * Reads the table of islands, their routes and each element's scenery, and answers questions about
 * them. Reading ends with a rule that each island on a route has a row in the table, as the later
 * lookups by id throw without one. The random picks share one helper, and the neighbour and
 * distance queries walk the routes in the order of the data. The static helpers fetch the asset by
 * its path themselves, so their callers need no config at hand.
 */
#include "game/world/islands/IslandsConfig.h"

#include "engine/base/Random.h"
#include "engine/data/Assets.h"
#include "engine/scene/Register.h"
#include "game/world/islands/Island.h"

namespace {

// An empty list throws here, as `at` accepts no index of it, so a caller must have at least one
// choice.
template <class T>
T PickOne(const std::vector<T>& choices) {
    return choices.at(Random::Range(0, static_cast<int>(choices.size())));
}

void ReportUnlisted(const IslandID& id, const Checker& checker) {
    checker.Fault(fmt::format("the island '{}' is missing from the islandsData of {}", id, IslandsConfig::assetPath));
}

} // namespace

REGISTER_COMPONENT(IslandProp) {
    fields.Optional("size", &IslandProp::size);
}

void IslandData::Describe(Fields<IslandData>& fields) {
    fields.Optional("name", &IslandData::name);
    fields.Optional("elementType", &IslandData::elementType);
}

REGISTER_TYPE(IslandsConfig) {
    fields.Optional("startZones", &IslandsConfig::startZones);
    fields.Optional("mainZones", &IslandsConfig::mainZones);
    fields.Optional("propsData", &IslandsConfig::propsData);
    fields.Optional("materialsData", &IslandsConfig::materialsData);
    fields.Optional("roadColorsData", &IslandsConfig::roadColorsData);
    // Every island asks for its row where it stands, so a table without them is named as it is read.
    fields.Required("islandsData", &IslandsConfig::islandsData);
    fields.Optional("islandsRoutesData", &IslandsConfig::islandsRoutesData);
    fields.Rule(&IslandsConfig::Check);
}

void IslandsConfig::Check(const Checker& checker) const {
    for (const Route& route : islandsRoutesData)
        for (const IslandID& id : route)
            if (!HasIsland(id))
                ReportUnlisted(id, checker);
}

void IslandsConfig::CheckIsListed(const IslandID& id, const Checker& checker) {
    // The scene test comes first, so a check made outside a scene does not fetch the asset.
    if (checker.IsInScene() && !Asset<IslandsConfig>(assetPath)->HasIsland(id))
        ReportUnlisted(id, checker);
}

std::string IslandsConfig::NameOf(const IslandID& id) {
    const Asset<IslandsConfig> config(assetPath);
    // The test for a row must precede the read, since GetIslandData throws for an unknown id; such
    // an island goes by its id.
    if (!config->HasIsland(id) || config->GetIslandData(id).name.IsEmpty())
        return id.value;
    return config->GetIslandData(id).name.Localized();
}

Prefab<IslandZone> IslandsConfig::GetRandomStartZone() const {
    return PickOne(startZones);
}

Prefab<IslandZone> IslandsConfig::GetRandomMainZone() const {
    return PickOne(mainZones);
}

Prefab<IslandProp> IslandsConfig::GetRandomProp(ElementType element, IslandPropSize size) const {
    // A copy, so that dropping the props of other sizes leaves the table whole. If none of this
    // size is left, the pick throws.
    std::vector<Prefab<IslandProp>> props = propsData.At(element);
    std::erase_if(props, [size](const Prefab<IslandProp>& prop) { return prop.Original().Size() != size; });
    return PickOne(props);
}

std::set<std::string> IslandsConfig::GetIslandNeighborsData(const IslandID& id) const {
    // For a route A, B, C, asking for B gives A, B and C, and asking for A gives A and B. The set
    // merges a neighbour that several routes share.
    std::set<std::string> neighbors{id.value};
    for (const Route& route : islandsRoutesData) {
        const auto found = std::ranges::find(route, id);
        if (found == route.end())
            continue;
        // The ends of a route have one neighbour, and without these tests the step would read
        // outside the vector.
        if (found + 1 != route.end())
            neighbors.insert(found[1].value);
        if (found != route.begin())
            neighbors.insert(found[-1].value);
    }
    return neighbors;
}

int IslandsConfig::GetIslandsDistance(const IslandID& leftID, const IslandID& rightID) const {
    const ElementType leftElement = GetIslandData(leftID).elementType;
    const ElementType rightElement = GetIslandData(rightID).elementType;
    // Only the left's element is tested, so the order of the arguments matters: a left of None may
    // go on to any right, while the reverse gives -1.
    if (leftElement != ElementType::None && leftElement != rightElement)
        return -1;
    for (const Route& route : islandsRoutesData) {
        const auto left = std::find(route.rbegin(), route.rend(), leftID);
        const auto right = std::find(route.rbegin(), route.rend(), rightID);
        // Both are found from the back, which leaves the gap the same: in A, B, C, D, A is 3 from
        // the end and C is 1, so they are 2 apart. An island is 0 from itself.
        if (left != route.rend() && right != route.rend())
            return static_cast<int>(std::abs(left - right));
    }
    return -1;
}
