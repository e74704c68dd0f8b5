#pragma once

#include "engine/base/OrderedMap.h"
#include "game/types/Currencies.h"
#include "game/types/Elements.h"
#include "game/types/Items.h"
#include "game/types/Pets.h"
#include "game/types/Shop.h"
#include "game/types/Stats.h"

#include <set>
#include <vector>

/// The elements: how they combine, and which currencies belong to each.
/// The tables are built before `main`, in no fixed order with other files' constants: read them from functions only.
namespace KorvathBalance {

using ElementPair = std::pair<ElementType, ElementType>;

extern const std::vector<ElementType> baseElementTypeList;
extern const std::vector<ElementType> baseElementTypeListShopOrder;
extern const std::vector<ElementType> gen2ElementTypeList;
extern const std::vector<ElementType> gen3ElementTypeList;
extern const std::vector<ElementType> allElementTypeList;
extern const std::vector<ElementType> ThirdPrestigeElementTypeList;
/// The rarities that hero mode hands out.
extern const std::vector<ItemRarity> inGameRarities;

/// What two base elements make. Each pair is listed in one order only; CombineElements tries both.
extern const OrderedMap<ElementPair, ElementType> pairsMap;
extern const OrderedMap<ElementType, ElementPair> pairsInvertedMap;
extern const std::vector<ElementType> fireSecondGenPairs, windSecondGenPairs, lightningSecondGenPairs,
    earthSecondGenPairs, waterSecondGenPairs;

/// These hold the fifteen elements, and not Error or None.
extern const OrderedMap<ElementType, KorvCurrencies> elementsCoins, elementsEssences, elementsEmblems,
    elementsDoubloons;
extern const OrderedMap<ElementType, PetPerk> PetPerks;

/// The balances that survive a prestige.
extern const std::set<KorvCurrencies> persistentCurrencies;
extern const std::set<KorvCurrencies> baseEssencesList;
/// The essences of the combined elements.
extern const std::set<KorvCurrencies> essencesList;
extern const std::vector<KorvCurrencies> obstacleCurrenciesList;
extern const OrderedMap<RewardedResource, KorvCurrencies> RewardedResourceConvertTable;

extern const std::vector<StatType> FirstFloorStatTypeList, RoadMapStats, PlayerAttackStats;
/// Empty for now; their readers cope with that.
extern const std::vector<StatType> MetaStatTypeListGen1, PetsAttackStats, SecondFloorStatTypeList,
    ThirdFloorStatTypeList;
/// The breed-chance stat of each second- and third-generation element, and those stats in that order.
extern const OrderedMap<ElementType, StatType> breedStats;
extern const std::vector<StatType> BreedChancesStatTypes;
/// Empty: every base element may breed with every other.
extern const OrderedMap<ElementType, StatType> BreedingStats, Breeding2Stats;
/// The stats of a pet in the order they are shown, each with the essence that raises it.
extern const OrderedMap<StatType, KorvCurrencies> PetStatsUpgradeCurrencies;

inline constexpr float counterDamageReduction = 1;
inline constexpr float farmingTimeShare = 0.33f;
/// The growth per level of the incubator's prices and the altar's experience.
inline constexpr double magicNumber = 2.357947691;

bool IsBaseElement(ElementType elementType);
bool IsSecondGenElement(ElementType elementType);
/// Nothing unless they are two different base elements.
std::optional<ElementType> CombineElements(ElementType first, ElementType second);
/// The base elements with which this one makes a second-generation element.
const std::vector<ElementType>& SecondGenPairs(ElementType elementType);
ElementType GetNextGenChild(ElementType elementType);
/// Counts from 0.
int GetGenNumberByElementType(ElementType elementType);

/// The universal coin of the element's generation.
KorvCurrencies GetUniversal(ElementType elementType);
KorvCurrencies GetUniversalDoubloon(ElementType elementType);

/// The base element that leads the element's family.
ElementType GetPetTypeByElement(ElementType elementType);
/// The essence of that base element.
KorvCurrencies GetEssenceTypeByElement(ElementType elementType);

} // namespace KorvathBalance
