/*
 * Holds the constant tables that tie each element to its family, currencies, perk and parents, and
 * the small lookups that read them. One row per element feeds the per-element maps, while the pair
 * map is derived from its inverse, so each fact is entered once there. The hand-written generation
 * lists decide which generation a lookup sees. Tables built from other tables rely on the
 * top-to-bottom initialisation within a source file, so a source must stay above what is derived
 * from it.
 */
#include "game/balance/hero/ElementTables.h"

#include "game/core/tools/Tools.h"

#include <algorithm>

namespace KorvathBalance {
namespace {

using enum ElementType;
using enum KorvCurrencies;

// The generation lookups do arithmetic with this on the enum's numeric values, so it must match
// the way ElementType is numbered.
constexpr int elementsPerGeneration = 5;

// One element with everything that belongs to it. A new field becomes a map of its own through
// Column.
struct ElementRow {
    ElementType element, family;
    KorvCurrencies coin, essence, emblem, doubloon;
    PetPerk perk;
};

// clang-format off
constexpr ElementRow elementRows[] = {
    {Fire,      Fire,      FireCoin,      FireEssence,      FireEmblem,      FireDoubloon,      PetPerk::FirePerk},
    {Wind,      Wind,      WindCoin,      WindEssence,      WindEmblem,      WindDoubloon,      PetPerk::WindPerk},
    {Lightning, Lightning, LightningCoin, LightningEssence, LightningEmblem, LightningDoubloon, PetPerk::LightningPerk},
    {Earth,     Earth,     EarthCoin,     EarthEssence,     EarthEmblem,     EarthDoubloon,     PetPerk::EarthPerk},
    {Water,     Water,     WaterCoin,     WaterEssence,     WaterEmblem,     WaterDoubloon,     PetPerk::WaterPerk},
    {Scorch,    Fire,      ScorchCoin,    ScorchEssence,    ScorchEmblem,    ScorchDoubloon,    PetPerk::ScorchPerk},
    {Magnet,    Wind,      MagnetCoin,    MagnetEssence,    MagnetEmblem,    MagnetDoubloon,    PetPerk::MagnetPerk},
    {Explosion, Lightning, ExplosionCoin, ExplosionEssence, ExplosionEmblem, ExplosionDoubloon, PetPerk::ExplosionPerk},
    {Wood,      Earth,     WoodCoin,      WoodEssence,      WoodEmblem,      WoodDoubloon,      PetPerk::WoodPerk},
    {Boil,      Water,     BoilCoin,      BoilEssence,      BoilEmblem,      BoilDoubloon,      PetPerk::BoilPerk},
    {Blaze,     Fire,      BlazeCoin,     BlazeEssence,     BlazeEmblem,     BlazeDoubloon,     PetPerk::BlazePerk},
    {Crystal,   Wind,      CrystalCoin,   CrystalEssence,   CrystalEmblem,   CrystalDoubloon,   PetPerk::CrystalPerk},
    {Storm,     Lightning, StormCoin,     StormEssence,     StormEmblem,     StormDoubloon,     PetPerk::StormPerk},
    {Lava,      Earth,     LavaCoin,      LavaEssence,      LavaEmblem,      LavaDoubloon,      PetPerk::LavaPerk},
    {Ice,       Water,     IceCoin,       IceEssence,       IceEmblem,       IceDoubloon,       PetPerk::IcePerk},
};
// clang-format on

template <class Value>
OrderedMap<ElementType, Value> Column(Value ElementRow::* column) {
    // The member pointer picks which field to copy, so the maps made here share the same keys: an
    // element added to the rows appears in each of them.
    OrderedMap<ElementType, Value> values;
    for (const ElementRow& row : elementRows)
        values.Set(row.element, row.*column);
    return values;
}

// Maps an element to the base element that leads its family, for example Lava to Earth. Base
// elements lead themselves.
const OrderedMap<ElementType, ElementType> families = Column(&ElementRow::family);

} // namespace

// IsBaseElement searches this list, so membership here also steers the universal currencies and
// the next-generation child.
const std::vector<ElementType> baseElementTypeList{Fire, Wind, Lightning, Earth, Water};
const std::vector<ElementType> baseElementTypeListShopOrder{Water, Fire, Wind, Lightning, Earth};
// The order differs from that of the rows above, so positions in this list must not be matched
// with positions in the base list. IsSecondGenElement depends on membership only.
const std::vector<ElementType> gen2ElementTypeList{Wood, Boil, Scorch, Magnet, Explosion};
const std::vector<ElementType> gen3ElementTypeList{Lava, Storm, Blaze, Crystal, Ice};
const std::vector<ElementType> allElementTypeList{Fire, Water,     Earth, Lightning, Wind,  Scorch,  Wood, Magnet,
                                                  Boil, Explosion, Lava,  Storm,     Blaze, Crystal, Ice};
const std::vector<ElementType> ThirdPrestigeElementTypeList{Water, Lightning};
const std::vector<ItemRarity> inGameRarities{ItemRarity::Common, ItemRarity::Uncommon, ItemRarity::Rare,
                                             ItemRarity::Epic, ItemRarity::Legendary};

// clang-format off
const OrderedMap<ElementType, ElementPair> pairsInvertedMap{
    {Lava,      {Fire,      Earth}},
    {Scorch,    {Fire,      Wind}},
    {Boil,      {Fire,      Water}},
    {Blaze,     {Fire,      Lightning}},
    {Wood,      {Water,     Earth}},
    {Ice,       {Water,     Wind}},
    {Storm,     {Water,     Lightning}},
    {Crystal,   {Wind,      Earth}},
    {Magnet,    {Wind,      Lightning}},
    {Explosion, {Lightning, Earth}},
};
// clang-format on
const OrderedMap<ElementPair, ElementType> pairsMap = Tools::SwapKeysAndValues(pairsInvertedMap);

// These five lists repeat, from each parent's side, the second-generation pairs of
// pairsInvertedMap: Fire with Water makes Boil, and Fire with Wind makes Scorch. Each pair
// therefore stands in two lists, and a changed recipe has to be changed in both as well as in the
// map.
const std::vector<ElementType> fireSecondGenPairs{Water, Wind};
const std::vector<ElementType> windSecondGenPairs{Fire, Lightning};
const std::vector<ElementType> lightningSecondGenPairs{Earth, Wind};
const std::vector<ElementType> earthSecondGenPairs{Water, Lightning};
const std::vector<ElementType> waterSecondGenPairs{Fire, Earth};

// These maps are filled from the constexpr rows, which need no construction at run time and so are
// ready whatever the order.
const OrderedMap<ElementType, KorvCurrencies> elementsCoins = Column(&ElementRow::coin);
const OrderedMap<ElementType, KorvCurrencies> elementsEssences = Column(&ElementRow::essence);
const OrderedMap<ElementType, KorvCurrencies> elementsEmblems = Column(&ElementRow::emblem);
const OrderedMap<ElementType, KorvCurrencies> elementsDoubloons = Column(&ElementRow::doubloon);
const OrderedMap<ElementType, PetPerk> PetPerks = Column(&ElementRow::perk);

// clang-format off
const std::set<KorvCurrencies> persistentCurrencies{
    UniversalGen1, FireCoin, WaterCoin, LightningCoin, EarthCoin, WindCoin,
    UniversalGen2, ScorchCoin, MagnetCoin, ExplosionCoin, BoilCoin, WoodCoin,
    UniversalGen3, LavaCoin, StormCoin, CrystalCoin, IceCoin, BlazeCoin,
    UniversalEssence, FireEssence, WaterEssence, LightningEssence, WindEssence, EarthEssence,
    RollTicket1Gen, RollTicket2Gen, RollTicket3Gen, IncubatorBoost, BreederBoost, Gem, PetsCoin,
};
// clang-format on
const std::set<KorvCurrencies> baseEssencesList{FireEssence, WaterEssence, WindEssence, EarthEssence, LightningEssence};
// Covers the second and third generations together; the base essences are kept in the set above.
const std::set<KorvCurrencies> essencesList{LavaEssence, StormEssence,    BlazeEssence, CrystalEssence,
                                            IceEssence,  ScorchEssence,   WoodEssence,  MagnetEssence,
                                            BoilEssence, ExplosionEssence};
// One universal coin for each generation, in generation order.
const std::vector<KorvCurrencies> obstacleCurrenciesList{UniversalGen1, UniversalGen2, UniversalGen3};
// Doubloons stop at the second generation here, in line with GetUniversalDoubloon.
const OrderedMap<RewardedResource, KorvCurrencies> RewardedResourceConvertTable{
    {RewardedResource::Gem, Gem},
    {RewardedResource::Gen1Coin, UniversalGen1},
    {RewardedResource::Gen2Coin, UniversalGen2},
    {RewardedResource::Gen3Coin, UniversalGen3},
    {RewardedResource::Gen1Doubloon, UniversalGen1Doubloon},
    {RewardedResource::Gen2Doubloon, UniversalGen2Doubloon},
};

const std::vector<StatType> FirstFloorStatTypeList{StatType::Attack,     StatType::CritChance,
                                                   StatType::CritDamage, StatType::HealthRegeneration,
                                                   StatType::MoveSpeed,  StatType::Health};
const std::vector<StatType> RoadMapStats{StatType::BonusPowerCoef, StatType::GoldIncome};
const std::vector<StatType> PlayerAttackStats{StatType::Attack, StatType::CritChance, StatType::CritDamage};
const std::vector<StatType> MetaStatTypeListGen1, PetsAttackStats, SecondFloorStatTypeList, ThirdFloorStatTypeList;
// No element has a breed chance yet: a pair always makes its element, and the breeder's altar has no slots.
const OrderedMap<ElementType, StatType> breedStats{};
// The lambda runs once, during initialisation, and reads breedStats, which must therefore be
// defined above it. Deriving the list keeps its order and contents in step with the map; with an
// empty map the loop does nothing.
const std::vector<StatType> BreedChancesStatTypes = [] {
    std::vector<StatType> types;
    for (const auto& [element, type] : breedStats)
        types.push_back(type);
    return types;
}();
const OrderedMap<ElementType, StatType> BreedingStats{}, Breeding2Stats{};
const OrderedMap<StatType, KorvCurrencies> PetStatsUpgradeCurrencies{
    {StatType::Attack, FireEssence},
    {StatType::Health, EarthEssence},
    {StatType::HealthRegeneration, WaterEssence},
    {StatType::GoldIncome, LightningEssence},
};

bool IsBaseElement(ElementType elementType) {
    return std::ranges::count(baseElementTypeList, elementType) > 0;
}

bool IsSecondGenElement(ElementType elementType) {
    return std::ranges::count(gen2ElementTypeList, elementType) > 0;
}

std::optional<ElementType> CombineElements(ElementType first, ElementType second) {
    // The table holds one order of each pair. Earth with Fire misses on the first try and finds
    // Lava on the second, as Fire with Earth. Two equal elements, or a parent that is itself a
    // combination, match neither way.
    for (const ElementPair& parents : {ElementPair(first, second), ElementPair(second, first)})
        if (const ElementType* child = pairsMap.Find(parents))
            return *child;
    return std::nullopt;
}

const std::vector<ElementType>& SecondGenPairs(ElementType elementType) {
    // The function returns a reference, so the empty answer needs an object that outlives the
    // call.
    static const std::vector<ElementType> none;
    switch (elementType) {
    case Fire: return fireSecondGenPairs;
    case Wind: return windSecondGenPairs;
    case Lightning: return lightningSecondGenPairs;
    case Earth: return earthSecondGenPairs;
    case Water: return waterSecondGenPairs;
    default: return none;
    }
}

ElementType GetNextGenChild(ElementType elementType) {
    // Relies on the enum placing each second-generation child five values after its base element.
    // Anything that is not a base element gets Scorch, including the later generations.
    return IsBaseElement(elementType) ? ElementType(static_cast<int>(elementType) + elementsPerGeneration) : Scorch;
}

int GetGenNumberByElementType(ElementType elementType) {
    // Integer division groups the values in fives: 0 to 4 give 0, 5 to 9 give 1 and 10 to 14 give
    // 2. None is answered first, so its own numeric value does not matter.
    return elementType == None ? 0 : static_cast<int>(elementType) / elementsPerGeneration;
}

KorvCurrencies GetUniversal(ElementType elementType) {
    if (IsBaseElement(elementType))
        return UniversalGen1;
    // Whatever is in neither list counts as third generation, None included.
    return IsSecondGenElement(elementType) ? UniversalGen2 : UniversalGen3;
}

KorvCurrencies GetUniversalDoubloon(ElementType elementType) {
    // Third-generation elements share the second generation's doubloon.
    return IsBaseElement(elementType) ? UniversalGen1Doubloon : UniversalGen2Doubloon;
}

ElementType GetPetTypeByElement(ElementType elementType) {
    // A value without a row, such as None, is treated as part of the Fire family.
    return families.GetOr(elementType, Fire);
}

KorvCurrencies GetEssenceTypeByElement(ElementType elementType) {
    // Going through the family means that Lava gives EarthEssence, not LavaEssence. The lookup
    // finds its key because the family is a base element, and each of those has a row.
    return elementsEssences.At(GetPetTypeByElement(elementType));
}

} // namespace KorvathBalance
