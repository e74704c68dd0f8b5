#include "support/RoadBot.h"

#include "app/script/Hand.h"
#include "engine/animation/Tween.h"
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/base/Text.h"
#include "engine/base/Time.h"
#include "engine/data/Assets.h"
#include "engine/navigation/Navigation.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Inspection.h"
#include "game/balance/age/LiveMines.h"
#include "game/balance/estimates/DPSCalculator.h"
#include "game/balance/estimates/DamageEstimate.h"
#include "game/balance/hero/ElementTables.h"
#include "game/balance/hero/LiveBalance.h"
#include "game/balance/hero/RewardBalance.h"
#include "game/core/DataManager.h"
#include "game/core/locations/LocationsHandler.h"
#include "game/core/saves/SavedVar.h"
#include "game/core/targets/TaskTarget.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/bag/InventoryItemView.h"
#include "game/economy/bag/Item.h"
#include "game/economy/bag/ItemSlot.h"
#include "game/economy/equipment/ItemSmallCard.h"
#include "game/economy/equipment/ItemsListUI.h"
#include "game/economy/inventory/AEquipmentItem.h"
#include "game/economy/inventory/ElementieItem.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/inventory/ItemsHolder.h"
#include "game/economy/loot/BuyableItem.h"
#include "game/economy/loot/CoinTransfer.h"
#include "game/economy/loot/DropManager.h"
#include "game/hero/camera/CameraStateController.h"
#include "game/hero/combat/RegenArea.h"
#include "game/hero/controllers/APlayerController.h"
#include "game/hero/controllers/BoatPlayer.h"
#include "game/hero/controllers/PCM.h"
#include "game/hero/controllers/Player.h"
#include "game/hero/enemies/Enemy.h"
#include "game/hero/goblins/GreedyGoblin.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/hero/stats/AStats.h"
#include "game/hero/stats/HeroStats.h"
#include "game/hero/stats/Stat.h"
#include "game/hero/team/ElementieHolder.h"
#include "game/progression/ages/AgeTaskPanel.h"
#include "game/progression/ages/QuestWindow.h"
#include "game/progression/elemental/ElementalUpgrade.h"
#include "game/progression/elemental/ElementalUpgradeRewardWindow.h"
#include "game/progression/prestige/PrestigePortal.h"
#include "game/progression/quests/MainVelkarQuestGiver.h"
#include "game/progression/quests/VelkarQuestGiver.h"
#include "game/progression/research/LearnResearchTaskObjective.h"
#include "game/progression/research/Research.h"
#include "game/progression/research/ResearchCenterWindow.h"
#include "game/progression/research/ResearchesConfig.h"
#include "game/progression/tasks/TasksManager.h"
#include "game/progression/tasks/objectives/KillSpawnTaskObjective.h"
#include "game/progression/tasks/objectives/ProgressionObjectives.h"
#include "game/shop/market/GoblinsMarketBuilding.h"
#include "game/shop/market/GoblinsMarketWindow.h"
#include "game/simulators/economy/Simulator.h"
#include "game/ui/windows/AWindow.h"
#include "game/ui/windows/WindowsController.h"
#include "game/world/bridges/Bridge.h"
#include "game/world/buildings/ABuilding.h"
#include "game/world/buildings/PotionsBuilding.h"
#include "game/world/controlpanels/ControlPanelBuilding.h"
#include "game/world/controlpanels/ControlPanelTask.h"
#include "game/world/controlpanels/PetsFusionMachineBuilding.h"
#include "game/world/farms/Farm.h"
#include "game/world/goblins/GoblinSpawner.h"
#include "game/world/islands/Island.h"
#include "game/world/islands/IslandsConfig.h"
#include "game/world/islands/LocationMap.h"
#include "game/world/islands/PlayerZoneTracker.h"
#include "game/world/mines/AgeMapBuildings.h"
#include "game/world/mines/BuildWindow.h"
#include "game/world/mines/HeroMine.h"
#include "game/world/mines/MineWindow.h"
#include "game/world/placement/BuilderPad.h"
#include "game/world/placement/PlacementManager.h"
#include "game/world/ports/PortBuilding.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <limits>
#include <set>

namespace {

/// What pops up on the road and the button that sends it away, most urgent first.
constexpr const char* dismissButtons[] = {
    "DialogueWindow/Screen",
    "AgeWindow/Continue",
    "RewardWindow/Collect",
    "AscensionWindow/Ascend",
};

/// Where a blow lands from; the hero closes in by itself once an enemy is within its reach.
constexpr float fightingDistance = 1.6f;
constexpr double shoppingInterval = 20;
/// How the simulator's hero weighs an item's next level against a stat's: the worn weapon's at half, the others' at
/// half again.
constexpr double weaponLevelWeight = 0.5;
/// How often a player who looks in the bag also sees to his arms: the caches that fill it stand again hours apart.
constexpr double armsInterval = 60;
constexpr double itemLevelWeight = 1.5;
/// Above the bottom of any screen, and below every window: a landscape one is only 1500 units high.
constexpr float dimmerMargin = 60;
/// Grinding picks enemies within this many metres that fall in this many of the hero's blows.
constexpr float grindingReach = 30;
constexpr double weakEnemyHits = 12;
/// About the hero's walking pace, in metres a second, against which a fight's walk is weighed.
constexpr double walkingPace = 4;
/// Only obstacles that fall in a few blows are broken for their pay: a long fight with one earns less than the weak
/// enemies about it.
constexpr double obstacleHits = 3;
/// An obstacle standing this near is broken on the way to the task, as a player taps what stands by the road.
constexpr float passingReach = 12;
/// Saving for a price, the bot buys a stat level with what the bag holds beyond it, and one level a visit that costs
/// at most this share of it: a player does not hold back a few coins from the hero for a far goal.
constexpr double cheapShare = 0.02;
/// How long grinding leaves alone the enemies of a spawner that the hero could not walk to.
constexpr double unreachableRest = 300;
/// How often a hero whose wallet a spot has emptied comes back to pay what it has earned since.
constexpr double padVisitInterval = 20;
/// How often a player empties a mine: before the fishing hut's storage, four to ten minutes of its income, is full,
/// and on the round of the rich obstacles, which stand again every five.
constexpr double mineInterval = 180;
/// On the later ages' road a mine holds twenty minutes and more of its income, and a walk to the hub's mines is a
/// minute of fights: a player comes for one that the bag cannot grow once it has filled this share of its storage.
constexpr double mineFullShare = 0.7;
/// How long after he first sees a mine that brings nothing a player on the later ages' road first looks at it.
constexpr double idleMineLook = 20 * 60;
/// How long a round of the mines lasts, from the first emptied.
constexpr double mineRound = 60;
/// Within this of the hero mode's coin mine a player passes it, and comes back to it at most this often.
constexpr float coinMinePassing = 25;
constexpr double coinMineInterval = 60;
/// How often a player goes back to the research altar for the levels that his bag has come to pay, and from how far
/// he comes half as often: from an island beyond the hub's, whose walk there and back is a minute of fights.
constexpr double researchInterval = 180;
constexpr float altarNearby = 30;
/// At the hub's mines for a round, he goes on to the altar for what the bag now pays, and from the altar on to the
/// mines that have filled half as long: one walk from afar serves both.
constexpr double researchOnARound = 20;
/// How far from a spot's pad a player steps off it, onto open ground.
constexpr float padStep = 3;
/// The location that carries the age mode on from the Bronze Age, which a player enters through the portal. There a
/// foe of a later minute stands beside the road from his first age on: one that has killed him is left until he has
/// grown, and the sea is sailed for its Wood.
constexpr int laterAgesPrestige = 3;
bool IsOnTheLaterAgesRoad() {
    return DataManager::Instance()->Age() > Age::IronAge || LocationsHandler::SavedPrestige() >= laterAgesPrestige;
}
/// The round goes back only for the age mode's obstacles after the first road, which stand again after minutes and
/// pay for the walk; every other one is broken where it stands by the way. From the age of the arrival there on; the
/// first road's own Bronze Age is the newcomer's.
Age RoundFromAge() {
    return LocationsHandler::SavedPrestige() >= laterAgesPrestige ? Age::BronzeAge : Age::IronAge;
}
constexpr double roundLeastRespawn = 240;
/// How often it looks over the loaded islands for obstacles, and how soon it looks again at one too strong yet.
constexpr double learningInterval = 2;
constexpr double strongObstacleRest = 60;
/// Within this of a spawner that killed the hero, its units reach him: its zone, their aggro and a ranged reach.
constexpr float dangerReach = 12;
/// How far from a boss that he does not beat with ease a player keeps his fights: his reach and aggro, and a stroll.
constexpr float bossRoom = 10;
/// How far from such a boss the way to a group keeps: his reach and aggro, and a step of his towards the hero.
constexpr float bossWayRoom = 7.5f;
/// How often a spawner may kill the hero before it is a danger, and how much mightier he comes back to it then.
constexpr int dangerDeaths = 2;
constexpr double dangerMight = 1.25;
/// How far from an emblem boss among the groups that felled him, not yet his task's, a player keeps his fights from
/// that first fall on: its aggro, a stroll of its own, and the hero's step back.
constexpr float altarRoom = 8.5f;
/// The quickest respawn of a group worth walking to for its fights, and the share of the hero's health its hit may
/// take, after his defence.
constexpr double farmLongestRespawn = 60;
constexpr double farmHitShare = 0.125;
/// How weak beside that group a foe near the hero may be and still be fought for his pay.
constexpr double worthFarmShare = 3;
/// After the Iron Age a player reads a task foe's bar before he walks up: one whose hit takes this share of his
/// health, or that stands this many of his blows, waits until he has grown.
constexpr double tooStrongHitShare = 0.25;
constexpr double tooStrongBlows = 40;
/// The share of his health that a blow of the Bronze Age's lord takes of the simulator's hero of its minute, 62 %, and
/// a little more.
constexpr double lordHitShare = 2.0 / 3;
/// The blows in which he takes such a lord, once the lord has felled him: the simulator's hero of its minute takes the
/// Bronze Age's in ten.
constexpr double lordBlows = 10;
/// Below this share of his health the hero of those ages rests between fights, until he has this share back.
constexpr double restFrom = 0.4;
constexpr double restUntil = 0.8;
/// A spring this near heals him whole in seconds: he walks there to rest, and stays until he is whole.
constexpr float springReach = 25;
constexpr float springStep = 0.5f;
constexpr double restUntilAtASpring = 0.98;
/// How far from every group of the hero mode's second floor, and every live unit, a resting hero stands: beyond
/// their aggro from the edge of their ground, so that none comes at him while he heals; and how far he walks for it.
constexpr float calmRoom = 7;
constexpr float farthestCalmWalk = 40;
/// The squire's offer on the display, and how many minutes of the cleared obstacles' income it pays.
constexpr const char* squireOffer = "Squire/Offer";
/// How much stronger, as attack times health, the hero of the later ages grows before he tries again a foe that felled
/// him twice.
constexpr double strongerAfterAFall = 1.25;
constexpr double squirePayMinutes = 2;
/// After the Iron Age the sea's raiders pay Wood, which the simulator's boat farms from the Iron Age to the
/// Discoveries: a player goes out to them now and then, for about so long from setting sail.
constexpr double seaTripInterval = 240;
constexpr double seaTripLength = 60;
/// How far from the trip's group the boat goes for the others while it stands again: the next group out.
constexpr float seaRoundReach = 20;

/// The boat heals only when it sinks and comes back whole to the port, where the hero stands on foot: a task's foe is
/// taken on when its units together would take at most this share of what the boat has left, and a trip's, which
/// goes on after a sinking, of the whole boat.
constexpr double boatGroupShare = 0.5;

/// The boat's damage a blow and the health it has left.
double BoatAttack() {
    const AStats& boat = HeroStats::Boat();
    return boat[StatType::Attack].GetValueByCurrentLevel() * boat[StatType::GunsAmount].GetValueByCurrentLevel();
}
double BoatHealthLeft() {
    const Ref<BoatPlayer> boat = BoatPlayer::Instance();
    return boat ? boat->CurrentHealth() : HeroStats::Boat()[StatType::Health].GetValueByCurrentLevel();
}
double WholeBoat() {
    return HeroStats::Boat()[StatType::Health].GetValueByCurrentLevel();
}
/// Whether the boat sinks a group of `units` of that health and hit with that much health: the units come at it
/// together, and each hits until its turn to sink.
bool BoatBeats(double health, double hit, int units, double boatHealth) {
    const double blows = health / std::max(BoatAttack(), 1.0);
    return blows <= weakEnemyHits && hit * blows * units * (units + 1) / 2 <= boatGroupShare * boatHealth;
}
bool CanAffordBoat(StatType type) {
    const Ref<Stat> stat = HeroStats::Boat().TryGetValue(type);
    return stat && (stat->MaxLevel() == 0 || stat->Level() < stat->MaxLevel()) && Bag::Instance()
           && Bag::Instance()->CanWaste(stat->GetPriceByNextLevel());
}

bool IsSlotEmpty(ItemType type) {
    return std::ranges::any_of(Bag::Instance()->GetAllItemSlots(), [&](const Ref<ItemSlot>& slot) {
        return slot->Type() == type && !slot->EquippedItem();
    });
}

bool IsShown(std::string_view path) {
    for (const Inspection::Shown& shown : Inspection::Find(path))
        if (shown.IsInView())
            return true;
    return false;
}

/// A path that names the one object, as "ItemSmallCard#3", while it is shown: the cards of a list share a name, and
/// a path of names alone taps the first of them.
std::optional<std::string> PathOf(const SceneObject& object) {
    const std::vector<Inspection::Shown> named = Inspection::Find(object.Name());
    for (std::size_t k = 0; k < named.size(); ++k)
        if (&named[k].rect->Object() == &object)
            return fmt::format("{}#{}", object.Name(), k + 1);
    return std::nullopt;
}

/// The frontmost open window's name, as it is drawn: another may open over the one the bot works in.
std::string FrontWindow() {
    const Ref<WindowsController> windows = WindowsController::Instance();
    const std::vector<Ref<AWindow>> open = windows ? windows->OpenWindowsFrontFirst() : std::vector<Ref<AWindow>>();
    return open.empty() ? std::string() : open.front()->Object().Name();
}

bool IsOpen(std::string_view name) {
    const Ref<WindowsController> windows = WindowsController::Instance();
    return windows && std::ranges::any_of(windows->Windows(), [&](const Ref<AWindow>& window) {
               return window && window->IsVisible() && window->Object().Name() == name;
           });
}

std::string CurrentTaskText() {
    const auto texts = Inspection::VisibleTexts("TaskPanel/Description");
    return texts.empty() ? std::string() : texts.back();
}

APlayerController* Hero() {
    const Ref<PCM> controllers = PCM::Instance();
    return controllers && controllers->Current() ? &*controllers->Current() : nullptr;
}

using RTSBuildingSystem::PlacementManager;

/// The task that the quests window's age price finishes.
bool IsAgeTask(const ATaskObjective& task) {
    const Ref<TaskTarget> target = task.UITarget();
    return target && target == TaskTarget::GetUITarget(TaskTargetType::QuestsUI);
}

/// Whether the task is one of the plot's, the building of a mine of the age map or an age's price: the bag is kept
/// for those.
bool IsSettlementTask(const ATaskObjective& task) {
    if (IsAgeTask(task))
        return true;
    const Ref<TaskTarget> target = task.WorldTarget();
    if (!target)
        return false;
    const Ref<BuilderPad> pad = BuilderPad::Instance();
    return (pad && &target->Object() == &pad->Object()) || target->Object().Get<AAgeMapBuilding>();
}

Ref<RTSBuildingSystem::Building> Placed(BuildingType type) {
    for (const auto& building : PlacementManager::Instance()->PlacedBuildings())
        if (building && building->Type() == type)
            return building;
    return nullptr;
}

/// Whether the task is of that kind, by its class's name: most kinds are the game's own.
bool IsKind(const ATaskObjective& task, std::string_view kind) {
    return TypeName(typeid(task)).ends_with(kind);
}

/// A step of a window rests after so many tries that changed nothing, for so many seconds, while the hero fights.
constexpr int fruitlessTriesAllowed = 4;
constexpr double tendingRest = 60;
/// The longest a window of the bot's own stays open between two of its steps.
constexpr double tendingSteps = 5;

/// Between two looks at the hero's gear and team, and the most levels bought for one piece at a look.
constexpr double strengtheningInterval = 30;
constexpr int levelsAtOnce = 25;

/// The glove that the game rates hardest-hitting, when the hero does not wear it.
std::shared_ptr<GloveItem> BetterGlove() {
    const Ref<ItemsHolder> holder = ItemsHolder::Instance();
    const Ref<DPSCalculator> calculator = DPSCalculator::Instance();
    if (!holder || !calculator)
        return nullptr;
    const std::shared_ptr<GloveItem> best = calculator->GetGloveWithBestAttackBonus();
    return best && holder->ActiveItem(KorvathItemType::Glove) != best ? best : nullptr;
}

/// Whether the bag pays a level at that price and still holds what the next spot that the tasks build asks.
bool CanPayBeyond(const RoadBot::Asked& asked, KorvCurrencies currency, double price) {
    return Inventory::Instance()->CanWaste(currency, price + asked(currency));
}

/// The worn piece whose next level its own coins pay for, if any.
std::shared_ptr<AEquipmentItem> LevellableGear(const RoadBot::Asked& asked) {
    const Ref<ItemsHolder> holder = ItemsHolder::Instance();
    if (!holder)
        return nullptr;
    for (const KorvathItemType type : {KorvathItemType::Glove, KorvathItemType::Ring})
        if (const auto worn = holder->ActiveItem(type);
            worn && !worn->IsMaxLevel() && worn->IsCanBeBoughtForMain()
            && CanPayBeyond(asked, worn->GetPriceCurrency(), worn->GetPriceByNextLevel()))
            return worn;
    return nullptr;
}

/// A glove that a built market sells for one tab's own doubloons, rarer than any the hero owns.
struct MarketGlove {
    Ref<GoblinsMarketBuilding> market;
    int tab = 0;
    ItemRarity rarity = ItemRarity::Common;
};

std::optional<MarketGlove> AffordableMarketGlove() {
    std::optional<ItemRarity> owned;
    for (const auto& [id, item] : Inventory::Instance()->EquipmentItemList())
        if (item->korvathItemType == KorvathItemType::Glove && (!owned || item->rarity > *owned))
            owned = item->rarity;
    std::optional<MarketGlove> best;
    for (const Ref<GoblinsMarketBuilding>& market : Scenes::FindAll<GoblinsMarketBuilding>()) {
        const std::vector<ElementType>* elements = GoblinsMarketWindow::Elements(market->Generation());
        if (!market->IsBuilt() || !elements)
            continue;
        for (std::size_t k = 0; k < elements->size(); ++k) {
            const ElementType element = (*elements)[k];
            if (!GoblinsMarketWindow::IsTabAvailable(element))
                continue;
            const double doubloons = Inventory::Instance()->GetCurrency(KorvathBalance::elementsDoubloons.At(element));
            for (const ItemRarity rarity : KorvathBalance::inGameRarities)
                if ((!owned || rarity > *owned) && (!best || rarity > best->rarity)
                    && KorvathBalance::GetGoblinMarketItemLotPrice(KorvathItemType::Glove, rarity, element)
                           <= doubloons)
                    best = MarketGlove{market, static_cast<int>(k) + 1, rarity};
        }
    }
    return best;
}

bool IsLevellable(const ElementieItem& elementie, const RoadBot::Asked& asked) {
    return !elementie.IsMaxLevel()
           && CanPayBeyond(asked, elementie.GetPriceCurrency(), elementie.GetPriceByNextLevel());
}

/// The team's slot, counted from 0, whose elementie Gold can raise, as its card's badge says; -1 for none.
int LevellableTeamSlot(const RoadBot::Asked& asked) {
    const Ref<ElementieHolder> team = ElementieHolder::Instance();
    if (!team)
        return -1;
    const auto slots = team->Slots();
    for (int i = 0; i < std::min<int>(std::ssize(slots), team->GetActiveSlotAmountAvailable()); ++i)
        if (slots[i]->IsUsed() && slots[i]->Item() && IsLevellable(*slots[i]->Item(), asked))
            return i;
    return -1;
}

/// A fight that strength decides: a boss that the task names, or any foe that has beaten the hero.
bool IsHardFight(const ATaskObjective& task, int deaths) {
    if (deaths > 0)
        return true;
    const auto* kill = dynamic_cast<const KillSpawnTaskObjective*>(&task);
    if (!kill)
        return false;
    return std::ranges::any_of(kill->EnemySpawners(), [](const Link<EnemySpawner>& link) {
        const Ref<EnemySpawner> spawner = link.Get();
        return spawner && (spawner->IsBoss() || spawner->isEmblemBoss);
    });
}

/// Whether the hero walks the hero mode's second floor.
bool IsOnSecondFloor() {
    const Ref<PlayerZoneTracker> zones = Scenes::FindFirst<PlayerZoneTracker>();
    return zones && zones->CurrentFloor() >= 1;
}

/// The hero mode's strength beside the stats: the hero's damage a second with the worn glove, which from Rare on
/// multiplies the attack, the glove, and the team's levels and damage a second.
std::string HeroModeStrength() {
    const Ref<ItemsHolder> holder = ItemsHolder::Instance();
    const auto glove = holder ? holder->ActiveItem(KorvathItemType::Glove) : nullptr;
    const auto value = [](StatType type) { return HeroStats::OnFoot()[type].GetValueByCurrentLevel(); };
    const double attack = value(StatType::Attack);
    const double blow = DamageEstimate::GetDPS({.attack = holder ? holder->WithWornGlove(attack) : attack,
                                                .critChance = value(StatType::CritChance),
                                                .critDamage = value(StatType::CritDamage)});
    std::string team;
    double teamDamage = 0;
    if (const Ref<ElementieHolder> elementies = ElementieHolder::Instance())
        for (const Ref<ElementieSlot>& slot : elementies->Slots())
            if (slot->IsUsed() && slot->Item()) {
                team += fmt::format(" {} {}", EnumName(slot->Item()->elementType), slot->Item()->Level());
                teamDamage += slot->Item()->DPS();
            }
    return fmt::format(
        "{:.0f} damage a second, glove {}, team{} ({:.0f} a second), {} items, {} elementies", blow,
        glove ? fmt::format("{} {} {}", EnumName(glove->rarity), EnumName(glove->elementType), glove->Level())
              : std::string("none"),
        team.empty() ? std::string(" none") : team, teamDamage, Inventory::Instance()->EquipmentItemList().size(),
        Inventory::Instance()->ElementieItemList().size());
}

/// The element whose coins the current elemental upgrade lacks, once its islands' enemies drop them.
std::optional<ElementType> LackedCoinElement() {
    const auto* upgrade =
        dynamic_cast<const MakeElementalUpgradeTaskObjective*>(TasksManager::Instance()->GetCurrentTask().Get());
    const auto found =
        upgrade && ElementalUpgrades::Instance() ? ElementalUpgrades::Instance()->Find(upgrade->UpgradeId()) : nullptr;
    if (!found || found->IsMaxLevel() || !DropManager::Instance()
        || !DropManager::Instance()->IsElementalCoinDropOpen(found->Element())
        || Inventory::Instance()->GetCurrency(KorvathBalance::GetElementCoin(found->Element()))
               >= found->NextLevelPrice())
        return std::nullopt;
    return found->Element();
}

bool IsOn(const MappedIsland& island, Vec3 point) {
    const Vec2 off = (Vec2(point.x, point.z) - island.middle) / glm::max(island.radii, Vec2(1));
    return glm::dot(off, off) <= 1;
}

/// How far from an emblem chain a player who comes for coins stands: beyond its boss's aggro, as the boss of a later
/// minute stands there.
constexpr float chainRoom = 6;

/// Where on an island a player who comes for its coins steps first: the nearest ground well within its shore that
/// keeps its chain's room, or its middle if none does.
Vec3 CoinGround(const MappedIsland& island, Vec3 here) {
    Vec3 best(island.middle.x, 0, island.middle.y);
    float nearest = std::numeric_limits<float>::max();
    for (float x = -island.radii.x; x <= island.radii.x; x += 1)
        for (float z = -island.radii.y; z <= island.radii.y; z += 1) {
            if (std::pow(x / island.radii.x, 2.0f) + std::pow(z / island.radii.y, 2.0f) > 0.8f * 0.8f)
                continue;
            const Vec3 at(island.middle.x + x, 0, island.middle.y + z);
            const bool isClear = std::ranges::none_of(island.emblems, [&](const auto& chain) {
                return glm::length(Math::Flatten(chain.second.first - at)) < chainRoom;
            });
            if (const float distance = glm::length(Math::Flatten(at - here)); isClear && distance < nearest) {
                nearest = distance;
                best = at;
            }
        }
    return best;
}

/// Whether the bag pays the stat's next level and still holds `kept` afterwards.
bool CanAfford(StatType type, const Price& kept = {}) {
    const Ref<Stat> stat = HeroStats::OnFoot().TryGetValue(type);
    return stat && (stat->MaxLevel() == 0 || stat->Level() < stat->MaxLevel()) && Bag::Instance()
           && Bag::Instance()->CanWaste(stat->GetPriceByNextLevel() + kept);
}

/// Whether the stat's next level costs so little beside a price saved for that a player buys it on the way.
bool IsCheapBeside(StatType type, const Price& saved) {
    const Price next = HeroStats::OnFoot()[type].GetPriceByNextLevel();
    return CanAfford(type) && !next.IsEmpty() && std::ranges::all_of(next.Currencies(), [&](Currency currency) {
               return saved.Contains(currency) && next[currency] <= cheapShare * saved[currency];
           });
}

/// What the next levels of Attack, Health and Regeneration, or only of the last two, ask for beside their Food, of
/// those whose Food the bag holds and whose rest it lacks; empty if none. Attack's Copper comes slowly, so it must not
/// hide the Stone of the others.
Price MaterialsLacked(bool onlyHealth = false) {
    Price lacked;
    for (const StatType type : {StatType::Attack, StatType::Health, StatType::HealthRegeneration}) {
        if (onlyHealth && type == StatType::Attack)
            continue;
        const Price next = HeroStats::OnFoot()[type].GetPriceByNextLevel();
        if (CanAfford(type) || !next.Contains(Currency::Food)
            || !Bag::Instance()->CanWaste(Currency::Food, next[Currency::Food]))
            continue;
        for (const auto& [currency, amount] : next)
            if (currency != Currency::Food)
                lacked = lacked + Price(currency, amount, true);
    }
    return lacked;
}

/// The nearest enemy within reach of a point that passes a test.
template <typename Test>
Ref<Enemy> NearestEnemy(const Vec3& here, float reach, const Test& passes) {
    Ref<Enemy> nearest;
    for (const Ref<Enemy>& enemy : Scenes::FindAll<Enemy>()) {
        const float distance = glm::length(Math::Flatten(enemy->Object().Position() - here));
        if (distance < reach && passes(*enemy)) {
            reach = distance;
            nearest = enemy;
        }
    }
    return nearest;
}

} // namespace

std::vector<std::string> RoadBot::Figures::Walls() const {
    std::vector<std::string> walls;
    for (const Task& task : tasks)
        if (task.startMinute < 60 && task.minutes > longestTaskMinutes)
            walls.push_back(fmt::format("task {} took {:.1f} minutes", task.name, task.minutes));
    for (const auto& [boss, deaths] : bossDeaths)
        if (deaths > deathsByABoss)
            walls.push_back(fmt::format("{} killed the hero {} times", boss, deaths));
    return walls;
}

std::string RoadBot::Strength() {
    const std::string stats = fmt::format("attack {:.0f}, health {:.0f}, regeneration {:.1f}",
                                          HeroStats::OnFoot()[StatType::Attack].GetValueByCurrentLevel(),
                                          HeroStats::OnFoot()[StatType::Health].GetValueByCurrentLevel(),
                                          HeroStats::OnFoot()[StatType::HealthRegeneration].GetValueByCurrentLevel());
    return IsShown("HeroInventoryButton") ? stats + ", " + HeroModeStrength() : stats;
}

Async<> RoadBot::Play(std::function<bool()> isDone, double minutes) {
    const double deadline = Time::Now() + minutes * 60;
    while (!isDone()) {
        if (Time::Now() > deadline)
            throw std::runtime_error(fmt::format("Not done after {} minutes of play", minutes));
        if (Time::Now() > lastHeartbeat + 60) {
            lastHeartbeat = Time::Now();
            const APlayerController* hero = Hero();
            const Ref<ATaskObjective> task = TasksManager::Instance()->GetCurrentTask();
            Note(fmt::format(
                "still playing: the hero {}, at {}, {}, Gold {:.0f}, Food {:.0f}; task {} at {:.0f}/{:.0f}",
                hero ? EnumName(hero->State()) : std::string("absent"),
                hero ? Text::PositionKey(hero->Object().Position()) : std::string(), Strength(),
                Inventory::Instance()->GetCurrency(KorvCurrencies::Gold), Bag::Instance()->GetCurrency(Currency::Food),
                task ? task->ID() : "none", task ? task->Progress() : 0.0, task ? task->Destination() : 0.0));
            if (!roundObstacles.empty()) {
                std::vector<std::string> waits;
                for (const auto& [path, obstacle] : roundObstacles)
                    waits.push_back(fmt::format("{} in {:.0f} s", path, obstacle.due - Time::Now()));
                Note(fmt::format("the round: {}", fmt::join(waits, ", ")));
            }
        }
        WatchDeaths();
        WatchWindows();
        try {
            if (!co_await Dismiss())
                co_await Act();
        } catch (const std::exception& failure) {
            // A player who walks into a wall turns round and tries again.
            Note(fmt::format("gave up: {}", failure.what()));
        }
        co_await NextFrame();
    }
}

Async<bool> RoadBot::Dismiss() {
    for (const char* button : dismissButtons) {
        if (IsShown(button)) {
            if (std::string_view(button) == "RewardWindow/Collect") {
                ++figures.rewardWindows;
                figures.itemWindows += IsShown("RewardWindow/Card/Item");
            }
            Note(fmt::format("tap {}", button));
            co_await Hand::Tap(button);
            co_await WaitSeconds(0.5, TimeKind::Real);
            co_return true;
        }
    }
    co_return false;
}

Async<> RoadBot::CloseFront() {
    const std::vector<Ref<AWindow>> open = WindowsController::Instance()->OpenWindowsFrontFirst();
    if (open.empty())
        co_return;
    const std::string name = open.front()->Object().Name(), close = name + "/Close";
    Note(fmt::format("close {}", name));
    // One that the window before it covered fades back in, and takes taps again meanwhile.
    const Ref<SceneObject> button = open.front()->Object().Find("Room/Frame/Close");
    if (IsShown(close) || (button && button->IsActive()))
        co_await Hand::Tap(close);
    else // a window without a close button, such as an offer, goes with a tap on the dimmer below it
        co_await Hand::TapAt(Vec2(0, Screen::Bounds().min.y + dimmerMargin));
    co_await WaitSeconds(0.5, TimeKind::Real);
}

Async<> RoadBot::CloseWindow(std::string name) {
    // A window that pops up over the one in hand, such as a pipe's list as the hero drifts onto its pad, hides its
    // close button.
    constexpr int mostInFront = 5;
    for (int closed = 0; closed <= mostInFront && IsOpen(name); ++closed) {
        if (FrontWindow() == name) {
            co_await Hand::Tap(name + "/Close");
            co_return;
        }
        co_await CloseFront();
    }
    if (IsOpen(name))
        throw std::runtime_error(fmt::format("{} stays open behind {}", name, FrontWindow()));
}

Async<> RoadBot::Act() {
    APlayerController* hero = Hero();
    const Ref<TasksManager> tasks = TasksManager::Instance();
    if (!hero || !tasks || hero->State() >= PlayerState::Death) {
        if (++idleTurns % 30 == 0)
            Note(fmt::format("waiting: {}", hero ? EnumName(hero->State()) : std::string("no hero")));
        co_await WaitSeconds(1);
        co_return;
    }
    if (const Ref<Enemy> foe = Player::Instance() ? Player::Instance()->NearestEnemy() : nullptr) {
        const Ref<EnemySpawner> spawner = foe->Spawner();
        if (spawner != lastFoe && spawner && (spawner->IsBoss() || spawner->isEmblemBoss))
            Note(fmt::format("the hero takes on {} at {}, {:.1f} m from its spawner", spawner->Object().Path(),
                             Text::PositionKey(hero->Object().Position()),
                             glm::length(Math::Flatten(spawner->Object().Position() - hero->Object().Position()))));
        lastFoe = spawner;
    }
    FollowTask();
    NoteSpots();
    const Ref<ATaskObjective> task = tasks->GetCurrentTask();
    if (!task) {
        if (++idleTurns % 30 == 0)
            Note("waiting for a task");
        co_await WaitSeconds(1);
        co_return;
    }
    // Whatever it saves for, a full mine and the rich obstacles pay towards it.
    if (co_await TakeSquiresPay() || co_await EmptyMine() || co_await TendCoinMine() || co_await SeeTheKeepers()
        || co_await ComeRound() || co_await ResearchAtTheAltar() || co_await Settle() || co_await Sail()
        || co_await Tend())
        co_return;
    if (WindowsController::Instance() && WindowsController::Instance()->IsAnyWindowOpened()) {
        const std::string open = FrontWindow();
        // A pipe that the task asks to travel through and that asks for a task of its own first: its window's button
        // does it, and the pipe's list opens.
        if (open == "TeleportUnlockWindow" && IsKind(*task, "UseTeleportTaskObjective")
            && IsShown("TeleportUnlockWindow/Complete")) {
            Note("complete the pipe's task");
            co_await Hand::Tap("TeleportUnlockWindow/Complete");
            co_await WaitSeconds(0.5, TimeKind::Real);
            co_return;
        }
        // An offer of upgrades to choose one of cannot be closed: a player applies the one it shows chosen.
        if (open == "ElementalUpgradeRewardWindow" && ElementalUpgradeRewardWindow::Instance()->IsSparedByHideAll()
            && IsShown("ElementalUpgradeRewardWindow/Confirm")) {
            Note("apply the upgrade the offer shows chosen");
            co_await Hand::Tap("ElementalUpgradeRewardWindow/Confirm");
            co_await WaitSeconds(0.5, TimeKind::Real);
            co_return;
        }
        co_await CloseFront();
        co_return;
    }
    if (task->IsFinished()) {
        co_await CollectTask();
        co_return;
    }
    if (co_await Pray())
        co_return;
    if (IsShown("InventoryButton/Badge") && Time::Now() - lastWearing > shoppingInterval) {
        co_await WearItems();
        co_return;
    }
    if (!IsSettlementTask(*task) && (co_await ShopAtTheMarket() || co_await Strengthen()))
        co_return;
    // While a window's step waits for what it costs, stat levels would spend the Gold that it saves up; an elemental
    // upgrade waits for its element's coins, which no stat level takes.
    const bool isSavingGold =
        Time::Now() < tendingPause && !dynamic_cast<const MakeElementalUpgradeTaskObjective*>(task.Get());
    const bool isUpgradeTask =
        task->UITarget() && task->UITarget() == TaskTarget::GetUITarget(TaskTargetType::UpgradeUI);
    // On the later ages' road the cheapest level first would spend what the task's own stat waits for.
    const bool isSavingForTheTasksStat = isUpgradeTask && IsOnTheLaterAgesRoad();
    if (!IsSettlementTask(*task) && Time::Now() - lastShopping > shoppingInterval && !isSavingGold
        && !isSavingForTheTasksStat
        && (CanAfford(StatType::Attack) || CanAfford(StatType::Health)
            || (IsOnTheLaterAgesRoad() && CanAfford(StatType::Defence)))) {
        co_await BuyStats(false);
        co_return;
    }
    // Only the stat that the task names: with the other one affordable, it would open the window and buy nothing.
    const std::string text = CurrentTaskText();
    const auto isWanted = [&](StatType type) {
        return text.find(EnumName(type)) != std::string::npos && CanAfford(type);
    };
    if (isUpgradeTask && (isWanted(StatType::Attack) || isWanted(StatType::Health))) {
        co_await BuyStats(true);
        co_return;
    }
    const auto isGoalNearDanger = [&] {
        const std::optional<Vec3> goal =
            task->WorldTarget() ? std::optional(task->WorldTarget()->Object().Position()) : task->WorldTargetPosition();
        return goal && IsNearDanger(*goal, true);
    };
    // A settlement's task buys no stat levels, which would end the deaths' count: it goes on to its building, and
    // saves for it by the way. On the second floor a fall to a group only slows a task of groups or damage, where the
    // levels may wait for Copper: only a boss is waited for.
    // There, a player whose bag pays a level of his health but for a rock's material goes for it once the fight at
    // hand is over, as he sees the price: waiting for the groups to fell him twice first, he met the last islands'
    // packs a fifth weaker.
    const bool isHurtTooOften =
        deathsSinceUpgrade >= 2 && !IsSettlementTask(*task) && (!IsOnSecondFloor() || IsHardFight(*task, 0));
    const bool isHurtForHealth = [&] {
        if (IsSettlementTask(*task) || !IsOnSecondFloor() || Hero()->State() == PlayerState::Attacking)
            return false;
        const Price lacked = MaterialsLacked(true);
        return IsMaterialDueHere(lacked) || MaterialWalk(lacked, task->IslandID()).has_value();
    }();
    if (isUpgradeTask || isHurtTooOften || isHurtForHealth || (!dangers.empty() && isGoalNearDanger())
        || AreTaskFoesTooStrong()) {
        co_await Grind({}, isUpgradeTask || isHurtTooOften || isHurtForHealth, isHurtForHealth);
        co_return;
    }
    if (co_await PayToll() || co_await WorkThePanel() || co_await BreakObstacleOnTheWay())
        co_return;
    // A boss of the second floor is walked up to whole: its hit is a tenth of the health of the hero it was written
    // for, so the fight on the way is finished first, and the health that it and the packs took comes back apart.
    if (const APlayerController& hero = *Hero();
        IsOnSecondFloor() && IsHardFight(*task, 0) && hero.CurrentHealth() < restUntilAtASpring * hero.MaxHealth()) {
        const Ref<Enemy> foe = Player::Instance()->NearestEnemy();
        const Ref<EnemySpawner> foes = foe ? foe->Spawner() : nullptr;
        // One who only walks at another foe may never reach it, across water: he steps back to heal instead.
        const bool isFighting = hero.State() == PlayerState::Attacking;
        if ((isFighting || hero.State() == PlayerState::GoingToEnemy) && foes && IsTaskFoe(*foes)) {
            isRestingForBoss = false;
            co_await GoTo(CurrentTaskText());
            co_return;
        }
        if (!isRestingForBoss)
            Note("rest before the boss until the hero is whole");
        isRestingForBoss = true;
        if (isFighting)
            co_await WaitSeconds(1);
        else
            co_await RestApart();
        co_return;
    }
    isRestingForBoss = false;
    co_await GoTo(CurrentTaskText());
}

Async<> RoadBot::CollectTask() {
    Note(fmt::format("collect '{}'", CurrentTaskText()));
    const double minutes = (Time::Now() - currentTaskStart) / 60;
    figures.tasks.push_back({currentTask, currentTaskStart / 60, minutes});
    Note(fmt::format("task {} took {:.1f} minutes", currentTask, minutes));
    if (!screenshotFolder.empty())
        Renderer::Capture().Save(fmt::format("{}/road-{:02}.png", screenshotFolder, ++screenshots));
    co_await Hand::Tap("TaskPanel");
    co_await WaitSeconds(1, TimeKind::Real);
}

Async<> RoadBot::BuyStats(bool onlyTheTasks, Price saved) {
    lastShopping = Time::Now();
    const std::string text = CurrentTaskText();
    std::set<StatType> cheapBought;
    const auto mayBuy = [&](StatType type) {
        return CanAfford(type, saved)
               || (!saved.IsEmpty() && !cheapBought.contains(type) && IsCheapBeside(type, saved));
    };
    const auto noteBought = [&](StatType type) {
        if (!CanAfford(type, saved))
            cheapBought.insert(type);
    };
    // Read before the window opens, as it hides the hero mode's buttons.
    const bool isHeroMode = IsShown("HeroInventoryButton");
    const bool isLaterAges = IsOnTheLaterAgesRoad();
    co_await Hand::Tap("UpgradeButton");
    co_await WaitSeconds(0.5, TimeKind::Real);
    if (!onlyTheTasks && (isHeroMode || isLaterAges)) {
        // The hero mode's hero also needs the regeneration that its long boss fights drain: the cheapest level
        // first, as the upgrade simulator buys. The later ages' foes hit harder than a hero's health alone bears,
        // and their hero buys Defence as well, as the economy simulator's does.
        std::vector<StatType> sold = {StatType::Attack, StatType::Health, StatType::HealthRegeneration};
        if (isLaterAges)
            sold.push_back(StatType::Defence);
        for (int bought = 0; bought < 30; ++bought) {
            std::optional<StatType> cheapest;
            double lowest = 0;
            for (const StatType type : sold) {
                const Price next = HeroStats::OnFoot()[type].GetPriceByNextLevel();
                const double price = next.Contains(Currency::Food) ? next[Currency::Food] : 0;
                // A card below the fold is still for sale: the tap scrolls to it.
                if (mayBuy(type) && !Inspection::Find(fmt::format("UpgradeWindow/{}Card/Buy", EnumName(type))).empty()
                    && (!cheapest || price < lowest))
                    cheapest = type, lowest = price;
            }
            if (!cheapest)
                break;
            Note(fmt::format("buy {}", EnumName(*cheapest)));
            deathsSinceUpgrade = IsStrongerThanAtTheFall() ? 0 : deathsSinceUpgrade;
            noteBought(*cheapest);
            co_await Hand::Tap(fmt::format("UpgradeWindow/{}Card/Buy", EnumName(*cheapest)));
            co_await WaitSeconds(0.3, TimeKind::Real);
        }
    }
    for (StatType type : {StatType::Attack, StatType::Health}) {
        const std::string name = EnumName(type);
        if (onlyTheTasks && text.find(name) == std::string::npos)
            continue;
        for (int levels = 0; levels < 10 && mayBuy(type); ++levels) {
            Note(fmt::format("buy {}", name));
            deathsSinceUpgrade = IsStrongerThanAtTheFall() ? 0 : deathsSinceUpgrade;
            noteBought(type);
            co_await Hand::Tap(fmt::format("UpgradeWindow/{}Card/Buy", name));
            co_await WaitSeconds(0.3, TimeKind::Real);
        }
    }
    co_await CloseWindow("UpgradeWindow");
    co_await WaitSeconds(0.5, TimeKind::Real);
}

Async<> RoadBot::WearItems() {
    lastWearing = Time::Now();
    Note("look in the bag");
    co_await Hand::Tap("InventoryButton");
    co_await WaitSeconds(0.5, TimeKind::Real);
    // Only into an empty slot: the badge also stands for what can be upgraded, and swapping would trade worn for worse.
    const std::vector<Inspection::Shown> cells = Inspection::Find("InventoryWindow/ItemCell");
    const auto wearable = std::ranges::find_if(cells, [](const Inspection::Shown& cell) {
        const Ref<InventoryItemView> view = cell.rect->Object().Get<InventoryItemView>();
        return view && view->Item() && IsSlotEmpty(view->Item()->Type());
    });
    if (wearable != cells.end()) {
        co_await Hand::Tap(fmt::format("InventoryWindow/ItemCell#{}", wearable - cells.begin() + 1));
        co_await WaitSeconds(0.5, TimeKind::Real);
        if (IsShown("ItemInfoWindow/Equip")) {
            Note("wear an item");
            co_await Hand::Tap("ItemInfoWindow/Equip");
        }
        co_await CloseWindow("ItemInfoWindow");
        co_await WaitSeconds(0.5, TimeKind::Real);
    }
    if (IsOnTheLaterAgesRoad())
        co_await TendArms();
    co_await CloseWindow("InventoryWindow");
    co_await WaitSeconds(0.5, TimeKind::Real);
}

Async<> RoadBot::TendArms() {
    if (Time::Now() - lastArmsTending < armsInterval)
        co_return;
    lastArmsTending = Time::Now();
    Bag& bag = *Bag::Instance();
    // The simulator's hero weighs an item's level against a stat level by the time each takes to save for.
    double cheapestStat = std::numeric_limits<double>::max();
    for (const StatType type : {StatType::Attack, StatType::Health}) {
        const Price next = HeroStats::OnFoot()[type].GetPriceByNextLevel();
        if (next.Contains(Currency::Food))
            cheapestStat = std::min(cheapestStat, next[Currency::Food]);
    }
    for (const Ref<ItemSlot>& slot : bag.GetAllItemSlots()) {
        const std::shared_ptr<Item> worn = slot->EquippedItem();
        if (!worn)
            continue;
        const double weight = worn->Type() == ItemType::Weapon ? weaponLevelWeight : itemLevelWeight;
        const auto isWorthALevel = [&] {
            const Price price = worn->UpgradePrice();
            return worn->CanBeUpgraded() && price.Contains(Currency::Food)
                   && price[Currency::Food] * weight <= cheapestStat;
        };
        if (!worn->CanBeMerged() && !isWorthALevel())
            continue;
        const std::string card = fmt::format("{}Slot/Worn", EnumName(worn->Type()));
        if (!IsShown(card))
            continue;
        co_await Hand::Tap(card);
        co_await WaitSeconds(0.5, TimeKind::Real);
        if (worn->CanBeMerged() && IsShown("ItemInfoWindow/Merging/Merge")) {
            Note(fmt::format("merge the spare {}s of the {}", EnumName(worn->Type()), EnumName(worn->Age())));
            co_await Hand::Tap("ItemInfoWindow/Merging/Merge");
            for (int wait = 0; wait < 4 && !IsShown("MergeItemWindow/MergeAll"); ++wait)
                co_await WaitSeconds(0.5, TimeKind::Real);
            if (IsShown("MergeItemWindow/MergeAll"))
                co_await Hand::Tap("MergeItemWindow/MergeAll");
            co_await WaitSeconds(0.5, TimeKind::Real);
            if (worn->CanBeMerged())
                Note(fmt::format("the {} is not merged: {} spare", EnumName(worn->Type()),
                                 worn->MaxLevelAllMergePrice()));
        }
        for (int bought = 0; bought < 10 && isWorthALevel() && IsShown("ItemInfoWindow/Upgrading/Upgrade"); ++bought) {
            Note(fmt::format("level the worn {} to {}", EnumName(worn->Type()), worn->Level() + 2));
            co_await Hand::Tap("ItemInfoWindow/Upgrading/Upgrade");
            co_await WaitSeconds(0.3, TimeKind::Real);
        }
        co_await CloseWindow("ItemInfoWindow");
        co_await WaitSeconds(0.5, TimeKind::Real);
    }
}

Async<> RoadBot::GoTo(std::string what) {
    const Ref<ATaskObjective> task = TasksManager::Instance()->GetCurrentTask();
    Ref<TaskTarget> target = task->WorldTarget();
    if (!target && !task->IslandID().empty())
        target = Island::Find(IslandID{task->IslandID()});
    // A target on an island that is away is walked toward, as the compass leads, until its island loads.
    std::optional<Vec3> farPlace = target ? std::nullopt : task->WorldTargetPosition();
    if (const auto* islands = IslandsMap::Islands(); !target && !farPlace && islands && !task->IslandID().empty())
        if (const MappedIsland* island = islands->Find(task->IslandID()))
            farPlace = Vec3(island->middle.x, 0, island->middle.y);
    if (farPlace) {
        Note(fmt::format("walk toward '{}', whose island is away", what));
        co_await Hand::SteerTo(*farPlace, fightingDistance);
        co_return;
    }
    if (!target) {
        // Past the tasks' coins, the hero mode's Gold is the goblins': a player chases one that is out, and otherwise
        // fights on an island whose goblin comes back while he is there.
        if (const ATaskObjective& asked = *task; TypeName(typeid(asked)).ends_with("EarnGoldTaskObjective")) {
            for (const Ref<GreedyGoblin>& goblin : Scenes::FindAll<GreedyGoblin>()) {
                Note("chase the goblin for Gold");
                co_await Hand::SteerTo(&goblin->Object(), 0.5f);
                co_return;
            }
            // One not out yet is let out by its guard's fall there, which his fights on its island see to.
            for (const Ref<GoblinSpawner>& spawner : Scenes::FindAll<GoblinSpawner>())
                if (!spawner->IsPlayerOnAvailableIsland()
                    && Time::Now() >= unreachableUntil[spawner->Object().Path()]) {
                    Note(fmt::format("walk to {}'s goblin for Gold", spawner->Object().Parent()->Name()));
                    try {
                        co_await Hand::SteerTo(spawner->Object().Position(), 3);
                    } catch (const std::exception&) {
                        unreachableUntil[spawner->Object().Path()] = Time::Now() + unreachableRest;
                        throw;
                    }
                    co_return;
                }
            // An island out of reach is not loaded, so its goblin is known only as remembered: a player who has
            // not seen one walks the islands his tasks took him to until he comes upon it.
            const auto* islands = IslandsMap::Islands();
            if (Scenes::FindAll<GoblinSpawner>().empty() && islands) {
                const Vec3 here = Hero()->Object().Position();
                std::optional<Vec3> goal;
                std::string place;
                float nearest = std::numeric_limits<float>::max();
                for (const auto& [path, at] : seenGoblins)
                    if (const float distance = glm::length(Math::Flatten(at - here));
                        distance < nearest && Time::Now() >= unreachableUntil[path])
                        nearest = distance, goal = at, place = path;
                if (!goal)
                    for (const Ref<ATaskObjective>& done : TasksManager::Instance()->Tasks()) {
                        const std::string id = done->IsCollected() ? done->IslandID() : std::string();
                        const MappedIsland* island = id.empty() ? nullptr : islands->Find(id);
                        if (!island || searchedForGoblins.contains(id) || IsOn(*island, here))
                            continue;
                        const Vec3 middle(island->middle.x, 0, island->middle.y);
                        if (const float distance = glm::length(Math::Flatten(middle - here)); distance < nearest)
                            nearest = distance, goal = middle, place = "/" + id;
                    }
                if (goal) {
                    const bool isSeen = seenGoblins.contains(place);
                    Note(isSeen ? fmt::format("walk back to {} for Gold", place)
                                : fmt::format("look for a goblin on {}", place.substr(1)));
                    // Once there, its island is in reach: a goblin on it has been seen, and none is looked for again.
                    if (!isSeen)
                        searchedForGoblins.insert(place.substr(1));
                    try {
                        co_await Hand::SteerTo(*goal, 3);
                    } catch (const std::exception&) {
                        unreachableUntil[place] = Time::Now() + unreachableRest;
                        throw;
                    }
                    co_return;
                }
            }
        }
        // Damage dealt, gold earned, or the coins that a window's step waits for: all come from fights.
        if (++idleTurns % 10 == 1)
            Note(fmt::format("nothing to walk to for '{}': fight", what));
        co_await Grind();
        co_return;
    }
    Ref<SceneObject> goal = &target->Object();
    float within = fightingDistance;
    if (const Ref<ABuilding> building = goal->Get<ABuilding>()) {
        if (building->IsBuilt()) {
            co_await Travel();
            co_return;
        }
        // A spot takes the wallet's Gold while the hero stands on its pad: the hero stays while coins leave, and
        // once the wallet is empty it earns more between visits.
        const auto* spot = dynamic_cast<const CoinTransfer*>(building.Get());
        const bool hasGold = Inventory::Instance()->GetCurrency(KorvCurrencies::Gold) >= 1;
        if (spot && !spot->IsPaid() && !hasGold && Time::Now() - lastPadVisit < padVisitInterval) {
            co_await Grind();
            co_return;
        }
        if (const Ref<SceneObject> pad = goal->Find("Pad")) {
            // Its window opens as one steps on the pad, so step off first; a spot being paid is not left.
            const bool isPaying = spot && spot->IsPlayerInTrigger() && hasGold;
            if (!isPaying && glm::length(Math::Flatten(pad->Position() - Hero()->Object().Position())) < 1)
                co_await Hand::SteerTo(pad->Position() + glm::normalize(pad->Position() - goal->Position()) * 2.5f,
                                       0.5f);
            goal = pad;
        }
        within = 0.4f;
        lastPadVisit = Time::Now();
    } else if (goal->Get<Island>()) {
        within = 2;
    } else if (goal->Get<PrestigePortal>()) {
        goal = goal->Find("Mouth");
        within = 0.4f;
    }
    const PlayerState state = Hero()->State();
    if ((state == PlayerState::GoingToEnemy || state == PlayerState::Attacking) && !goal->Get<ABuilding>()
        && !goal->Get<PrestigePortal>()) {
        // The hero fights whatever comes close by itself; a player lets it, and walks on afterwards.
        co_await WaitSeconds(1);
        if (++idleTurns % 20 == 1) {
            const Ref<Enemy> foe = Player::Instance()->NearestEnemy();
            Note(fmt::format("let the hero fight {} {:.0f}/{:.0f} at {:.1f} m", foe ? foe->Object().Path() : "nothing",
                             foe ? foe->CurrentHealth() : 0, foe ? foe->MaxHealth() : 0,
                             foe ? glm::length(foe->Object().Position() - Hero()->Object().Position()) : 0.f));
        }
        co_return;
    }
    // After the Iron Age, a task's foe that is down stands again only after its wait: a player fights meanwhile.
    if (const Ref<EnemySpawner> foes = goal->Get<EnemySpawner>();
        foes && foes->CurrentEnemies().empty() && DataManager::Instance()->Age() > Age::IronAge
        && glm::length(Math::Flatten(goal->Position() - Hero()->Object().Position())) < grindingReach) {
        if (++idleTurns % 10 == 1)
            Note(fmt::format("{} is down: fight meanwhile", goal->Name()));
        co_await Grind();
        co_return;
    }
    Note(fmt::format("walk to {} for '{}'", goal->Name(), what));
    co_await Hand::SteerTo(goal, within);
    co_await WaitSeconds(1.5);
}

Async<> RoadBot::Grind(Price wanted, bool isForAnUpgrade, bool isForHealth) {
    if (!wanted.IsEmpty() && Time::Now() - lastShopping > shoppingInterval
        && (CanAfford(StatType::Attack, wanted) || CanAfford(StatType::Health, wanted)
            || IsCheapBeside(StatType::Attack, wanted) || IsCheapBeside(StatType::Health, wanted))) {
        co_await BuyStats(false, wanted);
        co_return;
    }
    const Vec3 here = Hero()->Object().Position();
    // Coins drop only on their element's islands: a player short of them goes to the nearest he has been on.
    std::string coinIsland;
    if (const std::optional<ElementType> element = wanted.IsEmpty() ? LackedCoinElement() : std::nullopt)
        if (const auto* islands = IslandsMap::Islands()) {
            const Asset<IslandsConfig> config(IslandsConfig::assetPath);
            float nearest = std::numeric_limits<float>::max();
            for (const auto& [id, island] : *islands) {
                const float distance = glm::length(Vec2(here.x, here.z) - island.middle);
                // The element's chain stands where a boss of it fell, so the hero has been there.
                if ((visitedIslands.contains(id) || island.emblems.Contains(*element))
                    && config->HasIsland(IslandID{id}) && config->GetIslandData(IslandID{id}).elementType == *element
                    && distance < nearest && Time::Now() >= unreachableUntil["/" + id]) {
                    nearest = distance;
                    coinIsland = id;
                }
            }
            if (!coinIsland.empty() && !IsOn(islands->At(coinIsland), here)) {
                const Vec3 goal = CoinGround(islands->At(coinIsland), here);
                Note(fmt::format("walk to {} for {} coins", coinIsland, EnumName(*element)));
                try {
                    co_await Hand::SteerTo(goal, 3);
                } catch (const std::exception&) {
                    unreachableUntil["/" + coinIsland] = Time::Now() + unreachableRest;
                    throw;
                }
                co_return;
            }
        }
    const double attack = Blow();
    // On the later ages' road a unit pays a tenth of its health, so a player walks on from foes far weaker than the
    // best group he beats, whose fights pay many times theirs.
    std::string farmName;
    const FarmGroup* farm = IsOnTheLaterAgesRoad() ? BestFarm(&farmName) : nullptr;
    // One asked for damage on the second floor goes for the fight that deals the most for its walk, a strong group
    // near rather than the next foe that falls in a blow, and walks back to the strongest group he beats once
    // nothing is in reach.
    const Ref<ATaskObjective> asked = TasksManager::Instance()->GetCurrentTask();
    const bool isDealingDamage = IsOnSecondFloor() && asked && IsKind(*asked, "MakeDamageTaskObjective");
    double bestRate = 0;
    // There, and among the hero mode's second floor's packs, each fight costs much of the hero's health, and a player
    // lets it come back between them.
    if (DataManager::Instance()->Age() > Age::IronAge || IsOnSecondFloor()) {
        const APlayerController& hero = *Hero();
        const bool isFighting = hero.State() == PlayerState::GoingToEnemy || hero.State() == PlayerState::Attacking;
        if (hero.CurrentHealth() < restFrom * hero.MaxHealth() && !isFighting && !isResting) {
            isResting = true;
            Note("rest until the hero's health is back");
        }
        const std::optional<Vec3> spring = isResting ? NearestSpring() : std::nullopt;
        isResting = isResting && hero.CurrentHealth() < (spring ? restUntilAtASpring : restUntil) * hero.MaxHealth();
        if (isResting && !isFighting) {
            if (spring && glm::length(Math::Flatten(*spring - here)) > springStep * 2) {
                Note("walk to the spring to heal");
                co_await Walk(*spring, springStep);
            } else if (spring) {
                co_await WaitSeconds(2);
            } else {
                co_await RestApart();
            }
            co_return;
        }
        // On the second floor a hurt hero finishes the fight at hand and walks into no other until he has healed: the
        // foe that pays the most for its walk stands at full health, often across the island among a whole pack, and
        // the hero taken there at a tenth of his health fell to Thunderburst Caldera's groups thirty times a stretch.
        if (IsOnSecondFloor() && isFighting && (isResting || hero.CurrentHealth() < restFrom * hero.MaxHealth())) {
            co_await WaitSeconds(1);
            co_return;
        }
    }
    // On the second floor the stats' later levels ask for the Stone and Copper of its rocks and ores, which fall in a
    // blow or two: a player short of them breaks them as they stand again between his fights, but not while a task
    // asks for his damage, which the walks between them would take from it, unless the foes keep felling him: then
    // what his health's levels lack.
    const Price missing = !wanted.IsEmpty() || !IsOnSecondFloor() || LackedCoinElement() ? wanted
                          : isForHealth                                                  ? MaterialsLacked(true)
                          : !isDealingDamage                                             ? MaterialsLacked()
                                                                                         : Price();
    const auto paysWhatIsMissing = [&](const EnemySpawner& spawner) {
        return std::ranges::any_of(missing.Currencies(), [&](Currency currency) {
            return spawner.reward.Contains(currency) && !Bag::Instance()->CanWaste(currency, missing[currency]);
        });
    };
    // In the hero mode the bridges of one number open together, ahead of the tasks: a player fights where they have
    // taken him, the islands of the tasks collected and of the current one, and keeps off an island beyond them, whose
    // groups stand at later minutes.
    const bool keepsToTheTasks = Scenes::Active() && Scenes::Active()->Path() == "scenes/Location2";
    std::set<std::string> ledTo;
    if (keepsToTheTasks) {
        const Ref<ATaskObjective> current = TasksManager::Instance()->GetCurrentTask();
        for (const Ref<ATaskObjective>& task : TasksManager::Instance()->Tasks())
            if (task->IsCollected() || task == current)
                ledTo.insert(task->IslandID());
    }
    // One dealing damage there fights where his last task of groups took him, whose groups the ask was made of, and
    // waits there for them to stand again: the best fight by the crow's flight may stand on the next island, a walk
    // round by the bridges into a whole pack, or beside another chain's boss.
    // One who walked off for his health's material breaks it where it stands first.
    std::string homeIsland = coinIsland;
    if (homeIsland.empty() && isDealingDamage && !isForHealth)
        for (const Ref<ATaskObjective>& task : TasksManager::Instance()->Tasks())
            if (task->IsCollected() && IsKind(*task, "KillSpawnTaskObjective"))
                homeIsland = task->IslandID();
    Ref<Enemy> nearest;
    float shortest = grindingReach;
    bool isPaying = false;
    // While the best group stands again by the hero, the weaker ones of its island are fought rather than waited by,
    // as the simulator's hero fights on through the minute; a walk to another island would miss its return.
    const bool isByTheFarm = farm && glm::length(Math::Flatten(farm->position - here)) < grindingReach;
    const std::string farmIsland = farmName.substr(0, farmName.find('/', 1) + 1);
    // On the coins' island its own enemies first, and any other when none of them is weak enough; on the island of
    // the damage only its own.
    const bool keepsHome = isDealingDamage && !isForHealth && !homeIsland.empty() && coinIsland.empty();
    for (const bool isBetweenReturns : {false, isByTheFarm}) {
        if (nearest)
            break;
        for (const bool onlyThere : {!homeIsland.empty(), keepsHome}) {
            for (const Ref<Enemy>& enemy : Scenes::FindAll<Enemy>()) {
                const float distance = glm::length(Math::Flatten(enemy->Object().Position() - here));
                if (distance >= grindingReach || !MayGrindOn(*enemy) || IsNearDanger(enemy->Object().Position()))
                    continue;
                const Ref<EnemySpawner> spawner = enemy->Spawner();
                if ((onlyThere && spawner->islandID.value != homeIsland)
                    || (farm && !HasWalked(spawner->islandID.value))
                    || (keepsToTheTasks && !HasWalked(spawner->islandID.value)
                        && !ledTo.contains(spawner->islandID.value)))
                    continue;
                // An obstacle that falls in a few blows pays as it stands again, as the simulator counts it: one that
                // pays what a price lacks comes first, any other is broken on the round like a weak enemy.
                const bool isBreakable = IsBreakable(*enemy);
                const bool pays = isBreakable && paysWhatIsMissing(*spawner);
                const bool isWeak = isBreakable
                                    || (!spawner->isObstacle && enemy->MaxHealth() <= weakEnemyHits * attack
                                        && (!farm
                                            || (((isBetweenReturns && spawner->Object().Path().starts_with(farmIsland))
                                                 || spawner->UnitHealth() * worthFarmShare >= farm->health)
                                                && IsSafe(spawner->UnitDamage(), farmHitShare)))
                                        && (!isDealingDamage || IsSafe(spawner->UnitDamage(), farmHitShare)));
                const double rate = enemy->CurrentHealth() / (distance / walkingPace + enemy->CurrentHealth() / attack);
                const bool isBetter = isDealingDamage ? rate > bestRate : distance < shortest;
                if ((pays && (!isPaying || distance < shortest)) || (isWeak && !isPaying && isBetter)) {
                    bestRate = rate;
                    shortest = distance;
                    nearest = enemy;
                    isPaying = pays;
                }
            }
            if (nearest)
                break;
        }
    }
    if (const std::optional<Errand> walk = isForAnUpgrade && !isPaying && wanted.IsEmpty()
                                               ? MaterialWalk(missing, asked ? asked->IslandID() : std::string())
                                               : std::nullopt) {
        const auto obstacle = materialObstacles.find(walk->name);
        if (obstacle == materialObstacles.end()) {
            Note(fmt::format("look on {} for the materials of the next level", walk->name.substr(1)));
            searchedForMaterials.insert(walk->name.substr(1));
        } else {
            Note(fmt::format("walk to {} for the materials of the next level", walk->name));
            materialWalk = walk->name;
        }
        try {
            co_await Hand::SteerTo(walk->goal, walk->within);
        } catch (const std::exception&) {
            materialWalk.clear();
            if (obstacle != materialObstacles.end())
                obstacle->second.restUntil = Time::Now() + unreachableRest;
            throw;
        }
        materialWalk.clear();
        co_return;
    }
    if (!nearest && keepsHome) {
        // A foe that came at him on the way, such as the ogre by a rock he went for, he fights down before he turns
        // back: walking off, he left the rock unbroken and went for it again, forty times in a task.
        if (Hero()->State() == PlayerState::Attacking) {
            co_await WaitSeconds(1);
            co_return;
        }
        if (const MappedIsland* home = IslandsMap::Islands() ? IslandsMap::Islands()->Find(homeIsland) : nullptr;
            home && !IsOn(*home, here)) {
            Note(fmt::format("walk back to {} for its groups", homeIsland));
            co_await Hand::SteerTo(Vec3(home->middle.x, here.y, home->middle.y), 3);
        } else {
            co_await WaitSeconds(3);
        }
        co_return;
    }
    if (!nearest && (!IsOnSecondFloor() || isDealingDamage) && co_await WalkToFarm())
        co_return;
    if (!nearest) {
        Note("nothing weak enough to fight here");
        co_await WaitSeconds(3);
        co_return;
    }
    Note(fmt::format("grind on {}", nearest->Spawner()->Object().Path()));
    co_await Attack(*nearest);
}

std::optional<RoadBot::Errand> RoadBot::MaterialWalk(const Price& missing, const std::string& tasksIsland) const {
    // Held back by a level whose material nothing in reach pays, a player walks to where it stands again, as he does
    // to an element's island for its coins; a material that his task's island or the one he stands on pays, he waits
    // for there, as the way to another may lead past the foes that felled him.
    const auto* map = IslandsMap::Islands();
    if (!map || missing.IsEmpty())
        return std::nullopt;
    const Vec3 here = Hero()->Object().Position();
    // A rock by a foe that felled him is one he keeps off, so it is no source: he looks elsewhere.
    const auto isThere = [&](const MaterialObstacle& obstacle) { return !IsNearDanger(obstacle.position); };
    const auto isAtHand = [&](Currency currency) {
        return std::ranges::any_of(materialObstacles, [&](const auto& entry) {
            const std::string island = IslandsMap::IslandOf(entry.first);
            return entry.second.reward.Contains(currency) && isThere(entry.second) && map->Contains(island)
                   && (island == tasksIsland || IsOn(map->At(island), here));
        });
    };
    std::vector<Currency> afar;
    for (const Currency currency : missing.Currencies())
        if (!Bag::Instance()->CanWaste(currency, missing[currency]) && !isAtHand(currency))
            afar.push_back(currency);
    if (afar.empty())
        return std::nullopt;
    const auto pays = [&](const MaterialObstacle& obstacle) {
        return std::ranges::any_of(afar, [&](Currency currency) { return obstacle.reward.Contains(currency); });
    };
    std::optional<Errand> next;
    float nearestWalk = std::numeric_limits<float>::max();
    for (const auto& [path, obstacle] : materialObstacles) {
        const float distance = glm::length(Math::Flatten(obstacle.position - here));
        // One close by that grinding did not take on is too strong for a few blows yet, or not made yet.
        if (!pays(obstacle) || !isThere(obstacle) || obstacle.due > Time::Now() || obstacle.restUntil > Time::Now()
            || distance <= passingReach)
            continue;
        if (distance < nearestWalk) {
            nearestWalk = distance;
            next = Errand{path, obstacle.position, passingReach / 2};
        }
    }
    if (next || std::ranges::any_of(materialObstacles, [&](const auto& entry) {
            return pays(entry.second) && isThere(entry.second);
        }))
        return next;
    // None seen pays it: he has passed the floor's islands on the way here, and looks on those of the tasks he has
    // done that he has not stood on this time.
    const int floor = IsOnSecondFloor() ? 1 : 0;
    for (const Ref<ATaskObjective>& done : TasksManager::Instance()->Tasks()) {
        const std::string id = done->IsCollected() ? done->IslandID() : std::string();
        const MappedIsland* island = id.empty() ? nullptr : map->Find(id);
        if (!island || island->floor != floor || HasWalked(id) || searchedForMaterials.contains(id))
            continue;
        const Vec3 middle(island->middle.x, here.y, island->middle.y);
        if (const float distance = glm::length(Math::Flatten(middle - here)); distance < nearestWalk) {
            nearestWalk = distance;
            next = Errand{"/" + id, middle, 3};
        }
    }
    return next;
}

bool RoadBot::IsMaterialDueHere(const Price& missing) const {
    const auto* map = IslandsMap::Islands();
    if (!map || missing.IsEmpty())
        return false;
    const Vec3 here = Hero()->Object().Position();
    return std::ranges::any_of(materialObstacles, [&](const auto& entry) {
        const MaterialObstacle& obstacle = entry.second;
        const std::string island = IslandsMap::IslandOf(entry.first);
        return obstacle.due <= Time::Now() && obstacle.restUntil <= Time::Now() && map->Contains(island)
               && IsOn(map->At(island), here) && !IsNearDanger(obstacle.position)
               && std::ranges::any_of(missing.Currencies(), [&](Currency currency) {
                      return obstacle.reward.Contains(currency)
                             && !Bag::Instance()->CanWaste(currency, missing[currency]);
                  });
    });
}

std::optional<Vec3> RoadBot::CalmPlace() const {
    const Vec3 here = Hero()->Object().Position();
    std::vector<Vec3> threats;
    for (const Ref<EnemySpawner>& spawner : Scenes::FindAll<EnemySpawner>())
        if (!spawner->isObstacle && !spawner->isWaterEnemy)
            threats.push_back(spawner->Object().Position());
    for (const Ref<Enemy>& enemy : Scenes::FindAll<Enemy>())
        if (const Ref<EnemySpawner> spawner = enemy->Spawner();
            enemy->IsAlive() && spawner && !spawner->isObstacle && !spawner->isWaterEnemy)
            threats.push_back(enemy->Object().Position());
    const auto isCalm = [&](Vec3 at) {
        return std::ranges::none_of(
            threats, [&](const Vec3& threat) { return glm::length(Math::Flatten(threat - at)) < calmRoom; });
    };
    if (isCalm(here))
        return here;
    const auto* islands = IslandsMap::Islands();
    if (!islands)
        return std::nullopt;
    std::optional<Vec3> calmest;
    float nearest = farthestCalmWalk;
    // Only on ground he has walked, well within its shore.
    for (const auto& [id, island] : *islands) {
        if (!visitedIslands.contains(id))
            continue;
        for (float x = -island.radii.x; x <= island.radii.x; x += 1)
            for (float z = -island.radii.y; z <= island.radii.y; z += 1) {
                if (std::pow(x / island.radii.x, 2.0f) + std::pow(z / island.radii.y, 2.0f) > 0.6f * 0.6f)
                    continue;
                const Vec3 at(island.middle.x + x, here.y, island.middle.y + z);
                if (const float distance = glm::length(Math::Flatten(at - here)); distance < nearest && isCalm(at)) {
                    nearest = distance;
                    calmest = at;
                }
            }
    }
    return calmest;
}

Async<> RoadBot::RestApart() {
    const std::optional<Vec3> calm = IsOnSecondFloor() ? CalmPlace() : std::nullopt;
    const Vec3 here = Hero()->Object().Position();
    if (calm && glm::length(Math::Flatten(*calm - here)) > 1) {
        Note(fmt::format("step back to {} to heal, where nothing reaches", Text::PositionKey(*calm)));
        co_await Hand::SteerTo(*calm, springStep);
        co_return;
    }
    co_await WaitSeconds(2);
}

void RoadBot::NoteSprings() {
    // Another scene has springs of its own.
    const std::string scene = Scenes::Active() ? Scenes::Active()->Path() : std::string();
    if (scene != springsScene) {
        springsScene = scene;
        springs.clear();
    }
    for (const Ref<RegenArea>& spring : Scenes::FindAll<RegenArea>())
        springs[spring->Object().Path()] = spring->Object().Position();
}

std::optional<Vec3> RoadBot::NearestSpring() {
    const Vec3 here = Hero()->Object().Position();
    std::optional<Vec3> nearest;
    float shortest = springReach;
    NoteSprings();
    for (const Ref<RegenArea>& spring : Scenes::FindAll<RegenArea>()) {
        if (const float distance = glm::length(Math::Flatten(spring->Object().Position() - here)); distance < shortest)
            shortest = distance, nearest = spring->Object().Position();
    }
    if (nearest)
        return nearest;
    // None near, as at the hub: the one he knows by the group he goes back to is worth the walk.
    const FarmGroup* farm = BestFarm();
    const Vec3 goal = farm ? farm->position : here;
    shortest = std::numeric_limits<float>::max();
    for (const auto& [path, position] : springs)
        if (const float distance = glm::length(Math::Flatten(position - goal));
            distance < shortest && HasWalked(IslandsMap::IslandOf(path)))
            shortest = distance, nearest = position;
    return nearest;
}

bool RoadBot::MayGrindOn(const Enemy& enemy) {
    // A boss is fought when its task comes, never for the Food, and after the Iron Age so is a drop group, which
    // comes back days later; the sea's enemies are fought from the boat.
    const Ref<EnemySpawner> spawner = enemy.Spawner();
    const bool isDropGroup = spawner && spawner->IsPreset(EnemyStatsPresetType::BossWithDrop)
                             && DataManager::Instance()->Age() > Age::IronAge;
    return enemy.IsTargetable() && spawner && !spawner->IsBoss() && !isDropGroup && !spawner->isEmblemBoss
           && !spawner->IsGuarded() && !spawner->IsLockedByVip() && spawner->isWaterEnemy == PCM::Instance()->IsOnBoat()
           && Time::Now() >= unreachableUntil[spawner->Object().Path()];
}

double RoadBot::Blow() {
    // On the second floor, whose gloves add hundreds, a player counts his blow with the glove.
    const double attack = HeroStats::OnFoot().TryGetValue(StatType::Attack)->GetValueByCurrentLevel();
    const Ref<ItemsHolder> holder = ItemsHolder::Instance();
    return holder && IsOnSecondFloor() ? holder->WithWornGlove(attack) : attack;
}

bool RoadBot::IsBreakable(const Enemy& obstacle) {
    // On the first road a chest of gear is opened where a task leads, so that what it finds stays an event. On the
    // later ages' road no task leads to the caches that the simulator's hero draws his arms from: a player opens them
    // as he passes.
    const Ref<EnemySpawner> spawner = obstacle.Spawner();
    return spawner && spawner->isObstacle && (!spawner->isItemDrop || IsOnTheLaterAgesRoad())
           && obstacle.MaxHealth() <= obstacleHits * Blow();
}

Async<> RoadBot::Attack(const Enemy& enemy) {
    // To where it stands now: the hero closes in by itself, and a chase after a roaming unit might never end. One
    // that cannot be walked to, across water or a shut bridge, is left alone for a while.
    const std::string spawner = enemy.Spawner()->Object().Path();
    try {
        co_await Hand::SteerTo(enemy.Object().Position(), fightingDistance);
    } catch (const std::exception&) {
        unreachableUntil[spawner] = Time::Now() + unreachableRest;
        throw;
    }
    co_await WaitSeconds(1.5);
}

Async<bool> RoadBot::BreakObstacleOnTheWay() {
    const Ref<ATaskObjective> task = TasksManager::Instance()->GetCurrentTask();
    const Ref<TaskTarget> target = task->WorldTarget();
    const PlayerState state = Hero()->State();
    // A spot's pad or a portal is walked onto for what it opens, and the hero's own fight goes first.
    if ((target && (target->Object().Get<ABuilding>() || target->Object().Get<PrestigePortal>()))
        || state == PlayerState::GoingToEnemy || state == PlayerState::Attacking)
        co_return false;
    const Ref<Enemy> nearest = NearestEnemy(Hero()->Object().Position(), passingReach, [&](const Enemy& enemy) {
        return IsBreakable(enemy) && MayGrindOn(enemy) && !IsNearDanger(enemy.Object().Position());
    });
    if (!nearest)
        co_return false;
    Note(fmt::format("break {} on the way", nearest->Spawner()->Object().Path()));
    co_await Attack(*nearest);
    co_return true;
}

Async<bool> RoadBot::Sail() {
    const Ref<ATaskObjective> task = TasksManager::Instance()->GetCurrentTask();
    const Ref<TaskTarget> target = task->WorldTarget();
    // The task points at the spawner's first unit while it has one.
    const Ref<Enemy> unit = target ? target->Object().Get<Enemy>() : nullptr;
    const Ref<EnemySpawner> spawner = unit ? unit->Spawner() : target ? target->Object().Get<EnemySpawner>() : nullptr;
    const bool isSeaTask = spawner && spawner->isWaterEnemy;
    const bool isOnBoat = PCM::Instance()->IsOnBoat();
    // The sea's Wood is worth a trip from the Iron Age to the Discoveries; the Industrial Age pays its Wood ashore.
    const Age age = DataManager::Instance()->Age();
    if (!isSeaTask && !isOnBoat && Time::Now() >= nextSeaTrip && IsOnTheLaterAgesRoad() && age < Age::IndustrialAge
        && !WindowsController::Instance()->IsAnyWindowOpened()) {
        LearnObstacles();
        seaGoal = StrongestSeaGroup();
        nextSeaTrip = Time::Now() + (seaGoal.empty() ? seaTripInterval / 4 : seaTripLength + seaTripInterval);
        // Due until it sets sail, which the mines, the altar or a task may put off a while.
        seaTripEnd = seaGoal.empty() ? -1e9 : Time::Now() + seaTripInterval;
        isTripAfloat = false;
        if (!seaGoal.empty())
            Note(fmt::format(
                "go out to sea for {}: a unit of {:.0f} health hits for {:.0f}; the boat {:.0f} a blow, {:.0f} "
                "health left, Wood {:.0f}",
                seaGoal, seaFarms[seaGoal].health, seaFarms[seaGoal].hit, BoatAttack(), BoatHealthLeft(),
                Bag::Instance()->GetCurrency(Currency::Wood)));
    }
    const bool isSeaTrip = !isSeaTask && Time::Now() < seaTripEnd;
    const bool wantsSea = isSeaTask || isSeaTrip;
    // A trip lasts so long from setting sail, whatever kept the hero ashore before.
    if (isSeaTrip && isOnBoat && !isTripAfloat) {
        isTripAfloat = true;
        seaTripEnd = Time::Now() + seaTripLength;
        nextSeaTrip = seaTripEnd + seaTripInterval;
    }
    if (wantsSea && isOnBoat && !WindowsController::Instance()->IsAnyWindowOpened()) {
        // A boat too weak for the task's foe is levelled while the bag pays, as the simulator's is.
        if (isSeaTask && unit
            && !BoatBeats(unit->MaxHealth(), spawner->UnitDamage(), spawner->UnitAmount(), BoatHealthLeft())
            && Time::Now() - lastShopping > shoppingInterval
            && (CanAffordBoat(StatType::Attack) || CanAffordBoat(StatType::Health))) {
            co_await BuyBoatStats();
            co_return true;
        }
        co_return isSeaTrip&& co_await FightAtSea();
    }
    if (wantsSea == isOnBoat || (isOnBoat && WindowsController::Instance()->IsAnyWindowOpened()))
        co_return false;
    Ref<PortBuilding> port;
    const Vec3 here = Hero()->Object().Position();
    for (const auto& [age, candidate] : PortBuilding::Instances())
        if (candidate && candidate->IsBuilt()
            && (!port
                || glm::distance(candidate->Object().Position(), here)
                       < glm::distance(port->Object().Position(), here)))
            port = candidate;
    if (!port)
        co_return false;
    if (wantsSea && IsShown("PortWindow/Go")) {
        Note("set sail");
        co_await Hand::Tap("PortWindow/Go");
        co_await WaitSeconds(1);
        co_return true;
    }
    if (WindowsController::Instance()->IsAnyWindowOpened())
        co_return false;
    if (!wantsSea) {
        Note("sail back to the port");
        co_await Hand::SteerTo(port->Object().Find("Landing"), 1);
        co_await WaitSeconds(1);
        co_return true;
    }
    const Ref<SceneObject> pad = port->Object().Find("Pad");
    // Its window opens as one steps on the pad, so step off first.
    if (glm::length(Math::Flatten(pad->Position() - here)) < 1)
        co_await Hand::SteerTo(port->Object().Find("Beach"), 0.5f);
    Note("walk to the port");
    co_await Hand::SteerTo(pad, 0.4f);
    co_await WaitSeconds(1.5, TimeKind::Real);
    co_return true;
}

std::string RoadBot::StrongestSeaGroup() const {
    std::string best;
    double most = 0;
    for (const auto& [path, group] : seaFarms) {
        const auto rest = unreachableUntil.find(path);
        if (BoatBeats(group.health, group.hit, group.units, WholeBoat()) && group.health > most
            && (rest == unreachableUntil.end() || Time::Now() >= rest->second)) {
            most = group.health;
            best = path;
        }
    }
    return best;
}

Async<bool> RoadBot::FightAtSea() {
    const PlayerState state = Hero()->State();
    if (state == PlayerState::GoingToEnemy || state == PlayerState::Attacking) {
        co_await WaitSeconds(1);
        co_return true;
    }
    const auto group = seaFarms.find(seaGoal);
    if (group == seaFarms.end()) {
        seaTripEnd = -1e9;
        co_return false;
    }
    const Vec3 here = Hero()->Object().Position();
    const auto isSunk = [&](const Enemy& enemy) {
        return MayGrindOn(enemy) && BoatBeats(enemy.CurrentHealth(), enemy.Spawner()->UnitDamage(), 1, WholeBoat());
    };
    const Ref<Enemy> nearest = NearestEnemy(here, passingReach, isSunk);
    if (nearest) {
        Note(fmt::format("sink {}", nearest->Object().Path()));
        co_await Attack(*nearest);
        co_return true;
    }
    // While the trip's group stands again, the boat sails round the groups beside it that it sinks whole with what
    // it has left, as a player does who waits for none.
    const Ref<Enemy> beside = NearestEnemy(group->second.position, seaRoundReach, [&](const Enemy& enemy) {
        const Ref<EnemySpawner> spawner = enemy.Spawner();
        return MayGrindOn(enemy)
               && BoatBeats(spawner->UnitHealth(), spawner->UnitDamage(), spawner->UnitAmount(), BoatHealthLeft());
    });
    if (beside) {
        Note(fmt::format("sink {} while {} stands again", beside->Object().Path(), seaGoal));
        co_await Attack(*beside);
        co_return true;
    }
    // Between its units' returns the boat waits by the group, unless they take minutes to come back.
    if (glm::length(Math::Flatten(group->second.position - here)) > fightingDistance * 2) {
        Note(fmt::format("sail to {}", seaGoal));
        co_await Hand::SteerTo(group->second.position, fightingDistance);
    } else if (group->second.respawn >= farmLongestRespawn) {
        Note(fmt::format("{} is down for minutes: the trip is over", seaGoal));
        seaTripEnd = -1e9;
        co_return false;
    } else {
        co_await WaitSeconds(1);
    }
    co_return true;
}

Async<> RoadBot::BuyBoatStats() {
    lastShopping = Time::Now();
    co_await Hand::Tap("BoatUpgradeButton");
    co_await WaitSeconds(0.5, TimeKind::Real);
    for (int levels = 0; levels < 20; ++levels) {
        std::optional<StatType> cheapest;
        double lowest = 0;
        for (const StatType type : {StatType::Attack, StatType::Health}) {
            const Price next = HeroStats::Boat()[type].GetPriceByNextLevel();
            const double price = next.Contains(Currency::Food) ? next[Currency::Food] : 0;
            if (CanAffordBoat(type) && (!cheapest || price < lowest))
                cheapest = type, lowest = price;
        }
        if (!cheapest)
            break;
        Note(fmt::format("buy the boat's {}", EnumName(*cheapest)));
        co_await Hand::Tap(fmt::format("UpgradeBoatWindow/{}Card/Buy", EnumName(*cheapest)));
        co_await WaitSeconds(0.3, TimeKind::Real);
    }
    co_await CloseWindow("UpgradeBoatWindow");
    co_await WaitSeconds(0.5, TimeKind::Real);
}

Async<> RoadBot::Travel() {
    const Ref<ATaskObjective> task = TasksManager::Instance()->GetCurrentTask();
    const Ref<SceneObject> pad = task->WorldTarget()->Object().Find("Pad");
    Note("walk to the pipe");
    if (!IsShown("TeleportWindow/Go")
        && glm::length(Math::Flatten(pad->Position() - Hero()->Object().Position())) < 1) {
        // Its window opens as one steps on the pad, so step off first, away from the pipe: a pipe turned about
        // stands south of its pad.
        const Vec3 away = Math::Flatten(pad->Position() - task->WorldTarget()->Object().Position());
        co_await Hand::SteerTo(pad->Position() + glm::normalize(away) * 2.5f, 0.5f);
    }
    co_await Hand::SteerTo(pad, 0.4f);
    co_await WaitSeconds(1.5, TimeKind::Real);
    // The window opens on the floor it showed last; the pipes to ride to stand on the hero's own.
    const Ref<PlayerZoneTracker> zones = Scenes::FindFirst<PlayerZoneTracker>();
    const std::string floorTab = fmt::format("TeleportWindow/Floor{}", (zones ? zones->CurrentFloor() : 0) + 1);
    if (IsShown(floorTab)) {
        Note(fmt::format("tap {}", floorTab));
        co_await Hand::Tap(floorTab);
        co_await WaitSeconds(0.5, TimeKind::Real);
    }
    Note("travel");
    co_await Hand::Tap("TeleportWindow/Go");
    co_await WaitSeconds(4);
}

RoadBot::~RoadBot() {
    *isAlive = false;
    std::ranges::for_each(windowOpenings, &Subscription::Cancel);
    onFootDeaths.Cancel();
    boatDeaths.Cancel();
    onFootHits.Cancel();
    boatHits.Cancel();
    roundKills.Cancel();
}

void RoadBot::LearnObstacles() {
    if (Time::Now() - lastLearning < learningInterval)
        return;
    lastLearning = Time::Now();
    NoteSprings();
    if (const auto* islands = IslandsMap::Islands()) {
        const Vec3 here = Hero()->Object().Position();
        for (const auto& [id, island] : *islands) {
            const Vec2 off = (Vec2(here.x, here.z) - island.middle) / glm::max(island.radii, Vec2(1));
            if (glm::dot(off, off) <= 1)
                visitedIslands.insert(id);
        }
    }
    if (!isWatchingRound) {
        isWatchingRound = true;
        roundKills = EnemySpawner::SpawnUnitKilled->Subscribe(Lifetime::OfRun(), [this](Ref<EnemySpawner> spawner) {
            // Its island may be away by the next look, so the kill itself sets when it stands again.
            if (const auto found = roundObstacles.find(spawner->Object().Path()); found != roundObstacles.end()) {
                found->second.due = Time::Now() + found->second.respawn;
                found->second.isCleared = true;
            }
            if (const auto found = materialObstacles.find(spawner->Object().Path()); found != materialObstacles.end())
                found->second.due = Time::Now() + found->second.respawn;
        });
    }
    for (const Ref<EnemySpawner>& spawner : Scenes::FindAll<EnemySpawner>()) {
        const std::string path = spawner->Object().Path();
        // On the later ages' road the groups of the arrival's minutes too, which the hero who came through the portal
        // fights for his first levels.
        if (!spawner->isObstacle && !spawner->IsBoss() && !spawner->isEmblemBoss && !spawner->isWaterEnemy
            && !spawner->doNotRespawn && !spawner->isItemDrop
            && (spawner->age >= RoundFromAge() || IsOnTheLaterAgesRoad() || IsOnSecondFloor())
            && spawner->RespawnDelay() < farmLongestRespawn && spawner->IsUnlocked()
            && HasWalked(path.substr(1, path.find('/', 1) - 1)))
            farms[path] = {.position = spawner->Object().Position(),
                           .health = spawner->UnitHealth(),
                           .hit = spawner->UnitDamage(),
                           .isOfTheArrival = spawner->age < RoundFromAge() && !IsOnSecondFloor()};
        // In the Iron Age the sea holds only the sharks, who stand again slowly: a player still goes out to them for
        // their Wood, which the simulator's boat farms from then on.
        if (spawner->isWaterEnemy && !spawner->IsBoss() && !spawner->doNotRespawn && spawner->IsUnlocked()
            && ((spawner->age >= Age::IronAge && spawner->RespawnDelay() < farmLongestRespawn)
                || (IsOnTheLaterAgesRoad() && DataManager::Instance()->Age() == Age::IronAge)))
            seaFarms[path] = {.position = spawner->Object().Position(),
                              .health = spawner->UnitHealth(),
                              .hit = spawner->UnitDamage(),
                              .units = spawner->UnitAmount(),
                              .respawn = spawner->RespawnDelay()};
        strengths[path] = {spawner->UnitHealth(), spawner->UnitDamage(), spawner->IsBoss() || spawner->isEmblemBoss};
        if (const std::string island = path.substr(1, path.find('/', 1) - 1);
            IsOnSecondFloor() && spawner->isObstacle && !spawner->isItemDrop && !spawner->doNotRespawn
            && spawner->IsUnlocked() && HasWalked(island) && !spawner->reward.IsEmpty()) {
            MaterialObstacle& obstacle = materialObstacles[path];
            obstacle.position = spawner->Object().Position();
            obstacle.reward = spawner->reward;
            obstacle.respawn = spawner->RespawnDelay();
            obstacle.due = spawner->EnemyCurrentCount() > 0
                               ? Time::Now()
                               : Time::Now() + std::max(0.0, obstacle.respawn - spawner->PassedTimeFromKill());
        }
        // On the later ages' road a player opens each cache of arms on the islands he has stood on, however far off
        // the groups' way, and again once it stands again, as on the next day.
        if (spawner->isObstacle && spawner->isItemDrop && !spawner->doNotRespawn && spawner->IsUnlocked()
            && IsOnTheLaterAgesRoad() && spawner->age >= RoundFromAge()
            && visitedIslands.contains(path.substr(1, path.find('/', 1) - 1))) {
            RoundObstacle& cache = roundObstacles[path];
            cache.position = spawner->Object().Position();
            cache.respawn = spawner->RespawnDelay();
            cache.isArms = true;
            cache.due = spawner->EnemyCurrentCount() > 0
                            ? Time::Now()
                            : Time::Now() + std::max(0.0, cache.respawn - spawner->PassedTimeFromKill());
            continue;
        }
        if (!spawner->isObstacle || spawner->isItemDrop || spawner->doNotRespawn || !spawner->IsUnlocked()
            || !Simulator::CountsAsIncome(*spawner))
            continue;
        if (const std::string cleared = "waskilledimportantspawner" + Text::PositionKey(spawner->Object().Position());
            SavedVar::Exist(cleared) && SavedBool(cleared).Persistent().Value()) {
            squiredRespawns.emplace(path, spawner->RespawnDelay());
            // The squire breaks it from now on: it never stands again to be come round to.
            if (DataManager::Instance()->HasSquirePerk()) {
                roundObstacles.erase(path);
                continue;
            }
        }
        // Only on an island that the hero has stood on: a later age's stands in sight across a shut bridge. The squire
        // pays for an earlier age's too, but the round leaves those to be broken by the way.
        if (spawner->RespawnDelay() < roundLeastRespawn || spawner->age < RoundFromAge()
            || !visitedIslands.contains(path.substr(1, path.find('/', 1) - 1)))
            continue;
        // The spawner that stands here knows best when its obstacle is back; its unit may not be made yet while the
        // hero is away, but it is counted.
        const double respawn = spawner->RespawnDelay();
        RoundObstacle& obstacle = roundObstacles[path];
        obstacle.position = spawner->Object().Position();
        obstacle.respawn = respawn;
        obstacle.due = spawner->EnemyCurrentCount() > 0
                           ? Time::Now()
                           : Time::Now() + std::max(0.0, respawn - spawner->PassedTimeFromKill());
    }
}

Async<bool> RoadBot::TakeSquiresPay() {
    if (!IsShown(squireOffer) || WindowsController::Instance()->IsAnyWindowOpened())
        co_return false;
    for (const auto& [path, obstacle] : roundObstacles)
        if (obstacle.isCleared && !obstacle.isArms)
            squiredRespawns.emplace(path, obstacle.respawn);
    double kills = 0;
    for (const auto& [path, respawn] : squiredRespawns)
        kills += squirePayMinutes * 60 / respawn;
    figures.squireKills += kills;
    Note(fmt::format("take the squire's pay, {:.1f} kills of the rich obstacles", kills));
    co_await Hand::Tap(squireOffer);
    co_await WaitSeconds(0.5, TimeKind::Real);
    co_return true;
}

Async<bool> RoadBot::SeeTheKeepers() {
    const bool isKeepersWindow = IsShown("VelkarWindow") || IsShown("MainVelkarWindow");
    if (PCM::Instance()->IsOnBoat() || (WindowsController::Instance()->IsAnyWindowOpened() && !isKeepersWindow))
        co_return false;
    const Ref<ATaskObjective> task = TasksManager::Instance()->GetCurrentTask();
    const Ref<TaskTarget> target = task->IsFinished() ? nullptr : task->WorldTarget();
    // The task points at the spawner's first unit while it has one.
    const Ref<Enemy> unit = target ? target->Object().Get<Enemy>() : nullptr;
    const Ref<EnemySpawner> foes = unit ? unit->Spawner() : target ? target->Object().Get<EnemySpawner>() : nullptr;
    const auto asksFor = [](const EnemySpawner& spawner, const Ref<VelkarQuestGiver>& keeper) {
        return std::ranges::any_of(spawner.questReward,
                                   [&](const auto& element) { return element.linkedQuest == keeper; });
    };
    for (const Ref<VelkarQuestGiver>& keeper : Scenes::FindAll<VelkarQuestGiver>()) {
        if (keeper->IsCompleted())
            continue;
        if (keeper->IsQuestStarted() && keeper->IsCanBeCompleted()) {
            if (co_await VisitPad(keeper->Object(), "VelkarWindow")) {
                Note(fmt::format("repair {}", keeper->Object().Path()));
                co_await Hand::Tap("VelkarWindow/Complete");
                co_await WaitSeconds(0.5, TimeKind::Real);
            }
            co_return true;
        }
        if (foes && asksFor(*foes, keeper) && !keeper->IsQuestStarted()) {
            Note(fmt::format("stand at {}, whose quest counts the task's foes", keeper->Object().Path()));
            co_await VisitPad(keeper->Object(), "VelkarWindow");
            co_return true;
        }
        // Foes felled before the quest began brought nothing, so a started quest is hunted for past its task.
        if (!keeper->IsQuestStarted() || isKeepersWindow)
            continue;
        for (const Ref<Enemy>& enemy : Scenes::FindAll<Enemy>())
            if (const Ref<EnemySpawner> spawner = enemy->Spawner();
                spawner && asksFor(*spawner, keeper) && MayGrindOn(*enemy)) {
                Note(fmt::format("hunt {} for {}", spawner->Object().Path(), keeper->Object().Path()));
                co_await Attack(*enemy);
                co_return true;
            }
        // Close by, the next of them is waited for.
        const Vec3 here = Hero()->Object().Position();
        for (const Ref<EnemySpawner>& spawner : Scenes::FindAll<EnemySpawner>())
            if (asksFor(*spawner, keeper)
                && glm::length(Math::Flatten(spawner->Object().Position() - here)) < grindingReach) {
                if (++idleTurns % 10 == 1)
                    Note(fmt::format("wait for {} for {}", spawner->Object().Path(), keeper->Object().Path()));
                co_await WaitSeconds(2);
                co_return true;
            }
    }
    const Ref<MainVelkarQuestGiver> great = MainVelkarQuestGiver::Instance();
    if (!great || great->IsCompleted() || !great->IsCanBeCompleted())
        co_return false;
    if (co_await VisitPad(great->Object(), "MainVelkarWindow")) {
        Note(fmt::format("repair {}", great->Object().Path()));
        co_await Hand::Tap("MainVelkarWindow/Complete");
        co_await WaitSeconds(0.5, TimeKind::Real);
    }
    co_return true;
}

Async<bool> RoadBot::ComeRound() {
    LearnObstacles();
    const PlayerState state = Hero()->State();
    if (PCM::Instance()->IsOnBoat() || WindowsController::Instance()->IsAnyWindowOpened()
        || TasksManager::Instance()->GetCurrentTask()->IsFinished() || state == PlayerState::GoingToEnemy
        || state == PlayerState::Attacking)
        co_return false;
    const Vec3 here = Hero()->Object().Position();
    std::string next;
    float shortest = std::numeric_limits<float>::max();
    for (const auto& [path, obstacle] : roundObstacles) {
        const float distance = glm::length(Math::Flatten(obstacle.position - here));
        if (obstacle.due <= Time::Now() && obstacle.restUntil <= Time::Now() && distance < shortest
            && !IsNearDanger(obstacle.position)) {
            shortest = distance;
            next = path;
        }
    }
    if (next.empty())
        co_return false;
    RoundObstacle& obstacle = roundObstacles.at(next);
    const Ref<SceneObject> object = Scenes::FindObject(next);
    const Ref<EnemySpawner> spawner = object ? object->Get<EnemySpawner>() : nullptr;
    if (spawner)
        for (const Ref<Enemy>& unit : spawner->CurrentEnemies())
            if (unit && IsBreakable(*unit) && MayGrindOn(*unit)) {
                Note(fmt::format("come round to {}", next));
                roundWalk = next;
                try {
                    co_await Attack(*unit);
                } catch (const std::exception&) {
                    roundWalk.clear();
                    obstacle.restUntil = Time::Now() + unreachableRest;
                    throw;
                }
                roundWalk.clear();
                co_return true;
            }
    // Its island away, or its unit not made while the hero is far: the walk there brings both.
    if (shortest > passingReach) {
        Note(fmt::format("walk round to {}", next));
        roundWalk = next;
        try {
            co_await Walk(obstacle.position, passingReach);
        } catch (const std::exception&) {
            roundWalk.clear();
            obstacle.restUntil = Time::Now() + unreachableRest;
            throw;
        }
        roundWalk.clear();
        co_return true;
    }
    // Too strong for a few blows yet: looked at again later.
    obstacle.restUntil = Time::Now() + strongObstacleRest;
    co_return false;
}

double RoadBot::Might() {
    return HeroStats::OnFoot()[StatType::Attack].GetValueByCurrentLevel()
           * HeroStats::OnFoot()[StatType::Health].GetValueByCurrentLevel();
}

bool RoadBot::IsNearDanger(Vec3 place, bool isTask) const {
    const double might = Might();
    if (std::ranges::any_of(dangers, [&](const auto& entry) {
            const Danger& danger = entry.second;
            const float reach = danger.deaths >= dangerDeaths ? dangerReach : danger.isAltarAmongGroups ? altarRoom : 0;
            return (!isTask || !danger.isOnlyForFights) && might < dangerMight * danger.might
                   && glm::length(Math::Flatten(danger.position - place)) < reach;
        }))
        return true;
    // On the later ages' road a player keeps his fights out of reach of a boss or a drop group that he does not beat
    // with ease, which his own reach would draw him into: Copper Vale's warlord came at the hero on its golems.
    if (!IsOnTheLaterAgesRoad())
        return false;
    const double attack = HeroStats::OnFoot()[StatType::Attack].GetValueByCurrentLevel();
    return std::ranges::any_of(Scenes::FindAll<EnemySpawner>(), [&](const Ref<EnemySpawner>& spawner) {
        // One that is down stands again beside the fight: the warlord came at the hero on the brutes so.
        return (spawner->IsBoss() || spawner->IsPreset(EnemyStatsPresetType::BossWithDrop))
               && (!spawner->CurrentEnemies().empty() || spawner->RespawnDelay() <= farmLongestRespawn)
               && (spawner->UnitHealth() > weakEnemyHits * attack || !IsSafe(spawner->UnitDamage(), farmHitShare))
               && glm::length(Math::Flatten(spawner->Object().Position() - place)) < bossRoom;
    });
}

bool RoadBot::IsWayNearABoss(Vec3 goal) const {
    // On the later ages' road the way to a group may pass a boss beside it, who comes at a hero walking within his
    // reach: the warlord came at him so, seven metres from his spawner, on the way to the brutes.
    if (!IsOnTheLaterAgesRoad() || !Hero())
        return false;
    const Vec3 from = Math::Flatten(Hero()->Object().Position());
    const Vec3 way = Math::Flatten(goal) - from;
    const float length = glm::length(way);
    const double attack = HeroStats::OnFoot()[StatType::Attack].GetValueByCurrentLevel();
    return length > 0 && std::ranges::any_of(Scenes::FindAll<EnemySpawner>(), [&](const Ref<EnemySpawner>& spawner) {
               if (!spawner->IsBoss()
                   || (spawner->CurrentEnemies().empty() && spawner->RespawnDelay() > farmLongestRespawn)
                   || (spawner->UnitHealth() <= weakEnemyHits * attack && IsSafe(spawner->UnitDamage(), farmHitShare)))
                   return false;
               const Vec3 boss = Math::Flatten(spawner->Object().Position());
               const float along = std::clamp(glm::dot(boss - from, way) / (length * length), 0.f, 1.f);
               return glm::length(from + way * along - boss) < bossWayRoom;
           });
}

const RoadBot::FarmGroup* RoadBot::BestFarm(std::string* name) {
    LearnObstacles();
    const double attack = Blow();
    const FarmGroup* best = nullptr;
    // Once the arrival's age is over, its groups pay too little beside the age's own.
    const bool isArrival = DataManager::Instance()->Age() <= RoundFromAge();
    for (const auto& [path, farm] : farms) {
        const auto rest = unreachableUntil.find(path);
        if ((isArrival || !farm.isOfTheArrival) && farm.health <= weakEnemyHits * attack
            && IsSafe(farm.hit, farmHitShare) && !IsNearDanger(farm.position) && !IsWayNearABoss(farm.position)
            && (rest == unreachableUntil.end() || Time::Now() >= rest->second)
            && (!best || farm.health > best->health)) {
            best = &farm;
            if (name)
                *name = path;
        }
    }
    return best;
}

Async<bool> RoadBot::WalkToFarm() {
    std::string name;
    const FarmGroup* best = BestFarm(&name);
    if (!best || glm::length(Math::Flatten(best->position - Hero()->Object().Position())) < grindingReach / 2)
        co_return false;
    Note(fmt::format("walk to {} to fight", name));
    co_await Walk(best->position, passingReach / 2);
    co_return true;
}

void RoadBot::WatchDeaths() {
    // A fall during a walk is over before the walk's step returns, so the hero's state never shows it.
    const auto watch = [this](Ref<PlayerController> form, Ref<PlayerController>& watched, Subscription& deaths,
                              Subscription& hits) {
        if (!form || form == watched)
            return;
        deaths.Cancel();
        hits.Cancel();
        watched = form;
        // The fall is charged to whoever dealt the hit that emptied the health, not to the foe the hero was facing:
        // a boss that chases him from behind while he fights a group is the boss's fall.
        hits = form->DamageTaken.Subscribe(form, [this, form](Ref<IAttackTarget> attacker, double) {
            if (form->IsAlive())
                felledBy = nullptr;
            else if (const Ref<Enemy> foe = attacker.As<Enemy>(); foe && !felledBy)
                felledBy = foe->Spawner();
        });
        deaths = form->Killed.Subscribe(form, [this, form] {
            const Ref<Enemy> faced = form->NearestEnemy();
            const Ref<EnemySpawner> killer = felledBy ? felledBy : faced ? faced->Spawner() : lastFoe;
            felledBy = nullptr;
            if (form == BoatPlayer::Instance())
                NoteSinking(killer);
            else
                NoteDeath(killer);
        });
    };
    watch(Player::Instance(), watchedOnFoot, onFootDeaths, onFootHits);
    watch(BoatPlayer::Instance(), watchedBoat, boatDeaths, boatHits);
}

void RoadBot::WatchWindows() {
    const Ref<WindowsController> windows = WindowsController::Instance();
    if (screenshotFolder.empty() || !windows || windows == watchedWindows)
        return;
    watchedWindows = windows;
    std::ranges::for_each(windowOpenings, &Subscription::Cancel);
    windowOpenings.clear();
    for (const Ref<AWindow>& window : windows->Windows())
        windowOpenings.push_back(window->Opened.Subscribe(window, [this, window, alive = isAlive] {
            Tweens::Delay(window, 1, TimeKind::Real, [this, window, alive] {
                const std::string name =
                    fmt::format("{}-{}", LocationsHandler::SavedPrestige(), window->Object().Name());
                if (*alive && window->IsVisible() && windowsTaken.insert(name).second)
                    Renderer::Capture().Save(fmt::format("{}/window-{}.png", screenshotFolder, name));
            });
        }));
}

void RoadBot::NoteDeath(Ref<EnemySpawner> spawner) {
    ++figures.deaths;
    // On the later ages' road a foe that is not the task's is kept away from as a danger, and the task is gone on with:
    // a level there may be a quarter of an hour's Copper away.
    if (!IsOnTheLaterAgesRoad() || !spawner || IsTaskFoe(*spawner)) {
        ++deathsSinceUpgrade;
        strengthAtTheFall = HeroStrength();
    }
    // An obstacle among foes too strong for the hero is left alone for a while, as one across water is.
    if (const auto walk = roundObstacles.find(roundWalk); walk != roundObstacles.end())
        walk->second.restUntil = Time::Now() + unreachableRest;
    if (const auto walk = materialObstacles.find(materialWalk); walk != materialObstacles.end())
        walk->second.restUntil = Time::Now() + unreachableRest;
    // A player steps away from a foe that beat him: from the Iron Age on any group, and in the hero mode an emblem boss
    // that is not yet his task's, whose altar may stand beside the groups he fights for coins. The road's tasks by an
    // altar are its chain's and its upgrades': only his fights keep off it.
    const bool isAltar = spawner && spawner->isEmblemBoss && !IsTaskFoe(*spawner);
    // So does he from an island's boss of the second floor that is not his task's: Blastcrater Fields' ogre stands
    // 5.7 m from its rock, and the walks there for Stone and the fights on the way drew it in three times a run.
    const bool isIslandBoss =
        spawner && spawner->IsBoss() && !spawner->isEmblemBoss && !IsTaskFoe(*spawner) && IsOnSecondFloor();
    if (spawner && (spawner->age >= RoundFromAge() || isAltar || isIslandBoss)) {
        Danger& danger = dangers[spawner->Object().Path()];
        danger.isOnlyForFights = isAltar;
        // The hero mode's first floor keeps no room round its chains, which stand among the groups that its tasks
        // send him to, and a boss that fells him a third time holds him there: after one fall he fights out of its
        // reach. The second floor's groups stand that far off their chains already, but not off its islands' bosses.
        danger.isAltarAmongGroups =
            (isAltar && Scenes::Active() && Scenes::Active()->Path() == "scenes/Location2" && !IsOnSecondFloor())
            || isIslandBoss;
        danger.position = spawner->Object().Position();
        danger.might = Might();
        ++danger.deaths;
    }
    seaTripEnd = -1e9;
    if (spawner && (spawner->IsBoss() || spawner->isEmblemBoss)) {
        ++figures.bossDeaths[spawner->Object().Path()];
        fellingBosses.insert(spawner->Object().Path());
    }
    Note(fmt::format("died by {}, {} times since the last upgrade", spawner ? spawner->Object().Path() : "nothing",
                     deathsSinceUpgrade));
    // On the later ages' road a group of a later minute than the hero's is left until he has grown, rather than tried
    // again after each level, and is not ground on meanwhile.
    if (spawner && IsOnTheLaterAgesRoad())
        unreachableUntil[spawner->Object().Path()] = Time::Now() + unreachableRest;
}

void RoadBot::NoteSinking(Ref<EnemySpawner> spawner) {
    // The hero stands on foot at the port, unhurt, and the boat is whole again: a trip goes on from there.
    ++figures.sinkings;
    if (spawner && (spawner->IsBoss() || spawner->isEmblemBoss))
        ++figures.bossDeaths[spawner->Object().Path()];
    Note(fmt::format("the boat sank by {}, Wood {:.0f}", spawner ? spawner->Object().Path() : "nothing",
                     Bag::Instance()->GetCurrency(Currency::Wood)));
}

Ref<EnemySpawner> RoadBot::TaskFoes() {
    const Ref<ATaskObjective> task = TasksManager::Instance()->GetCurrentTask();
    const Ref<TaskTarget> target = task && !task->IsFinished() ? task->WorldTarget() : nullptr;
    // The task points at the spawner's first unit while it has one.
    const Ref<Enemy> unit = target ? target->Object().Get<Enemy>() : nullptr;
    return unit ? unit->Spawner() : target ? target->Object().Get<EnemySpawner>() : nullptr;
}

bool RoadBot::IsTaskFoe(const EnemySpawner& spawner) {
    return TaskFoes().Get() == &spawner;
}

bool RoadBot::IsSafe(double hit, double share) {
    const AStats& stats = HeroStats::OnFoot();
    const double taken = std::max(hit - stats[StatType::Defence].GetValueByCurrentLevel(), hit / 4);
    return taken <= share * stats[StatType::Health].GetValueByCurrentLevel();
}

bool RoadBot::AreTaskFoesTooStrong() {
    const Ref<ATaskObjective> task = TasksManager::Instance()->GetCurrentTask();
    const auto* kill = dynamic_cast<const KillSpawnTaskObjective*>(task.Get());
    if (!IsOnTheLaterAgesRoad() || !kill || task->IsFinished())
        return false;
    // The Bronze and Iron Ages' lords stand on their last minutes, where the simulator's hero beats them: each is
    // tried, and once he has killed the hero, left until a blow of his takes less than the share of the hero's health
    // that it takes of the simulator's hero of his minute. The age's groups stand ninety minutes and more past its
    // first, and are read first.
    const bool isIronAge = DataManager::Instance()->Age() <= Age::IronAge;
    LearnObstacles();
    // Its island may be away: what the hero saw of them on the way tells as well.
    const double attack = HeroStats::OnFoot()[StatType::Attack].GetValueByCurrentLevel();
    return std::ranges::any_of(kill->EnemySpawners(), [&](const Link<EnemySpawner>& link) {
        const std::string path = link.Path().starts_with('/') ? link.Path() : "/" + link.Path();
        const auto seen = strengths.find(path);
        if (seen == strengths.end())
            return false;
        // A blow he bears is not a fight he wins: the lord waits as well on the hero's blows.
        if (isIronAge && seen->second.isBoss)
            return fellingBosses.contains(path)
                   && (!IsSafe(seen->second.hit, lordHitShare) || seen->second.health > lordBlows * attack);
        // The Bronze Age's brutes are written, as its lord is, for a hero who takes them in some ten blows at half
        // his health a blow: read by the groups' bar, they waited on a chance fight for an hour past their minute.
        if (DataManager::Instance()->Age() == Age::BronzeAge)
            return !IsSafe(seen->second.hit, lordHitShare) || seen->second.health > lordBlows * attack;
        return !IsSafe(seen->second.hit, tooStrongHitShare) || seen->second.health > tooStrongBlows * attack;
    });
}

double RoadBot::HeroStrength() {
    const AStats& stats = HeroStats::OnFoot();
    return stats.TryGetValue(StatType::Attack)->GetValueByCurrentLevel()
           * stats.TryGetValue(StatType::Health)->GetValueByCurrentLevel();
}

void RoadBot::CountGearAsUpgrade() {
    // On the second floor the stats' levels from the 71st ask for Copper, which only the islands' ores pay, a level in
    // a quarter of an hour: a level of the gear or the team makes the hero stronger there too, or he would grind for
    // that long after two deaths.
    if (IsOnSecondFloor())
        deathsSinceUpgrade = 0;
}

void RoadBot::NoteSpots() {
    if (Time::Now() - lastSpotsLook < spotsLookInterval)
        return;
    lastSpotsLook = Time::Now();
    for (const Ref<ABuilding>& spot : Scenes::FindAll<ABuilding>())
        seenSpots[spot->Object().Path()] = {spot->Object().Position(), spot->PriceCurrency(), spot->Remainder()};
    for (const Ref<GoblinSpawner>& spawner : Scenes::FindAll<GoblinSpawner>())
        seenGoblins[spawner->Object().Path()] = spawner->Object().Position();
}

RoadBot::Asked RoadBot::NextSpotAsks() const {
    return [this](KorvCurrencies currency) {
        const Ref<TasksManager> tasks = TasksManager::Instance();
        if (!tasks)
            return 0.0;
        // The next building that the chain asks for, as far as a player has seen its price: its island may be away.
        for (const Ref<ATaskObjective>& task : tasks->FirstUncollected(static_cast<int>(tasks->Tasks().size()))) {
            if (!IsKind(*task, "BuildBuildingTaskObjective"))
                continue;
            const Ref<TaskTarget> target = task->WorldTarget();
            if (const Ref<ABuilding> spot = target ? target->Object().Get<ABuilding>() : nullptr)
                return spot->PriceCurrency() == currency ? spot->Remainder() : 0.0;
            const std::optional<Vec3> place = task->WorldTargetPosition();
            for (const auto& [path, seen] : seenSpots)
                if (place && glm::length(seen.position - *place) < 0.5f)
                    return seen.currency == currency ? seen.remainder : 0.0;
            return 0.0;
        }
        return 0.0;
    };
}

bool RoadBot::IsStrongerThanAtTheFall() const {
    return !IsOnTheLaterAgesRoad() || HeroStrength() >= strengthAtTheFall * strongerAfterAFall;
}

void RoadBot::FollowTask() {
    const Ref<ATaskObjective> task = TasksManager::Instance()->GetCurrentTask();
    const std::string name = task ? fmt::format("{}/{}", LocationsHandler::SavedPrestige(), task->ID()) : std::string();
    if (name != currentTask) {
        currentTask = name;
        currentTaskStart = Time::Now();
        buildingPrice.reset();
    }
}

Async<bool> RoadBot::Settle() {
    const Ref<ATaskObjective> task = TasksManager::Instance()->GetCurrentTask();
    // A building that the bag cannot pay yet is earned for, rather than visited again and again.
    const Ref<ABuilding> building =
        task->WorldTarget() ? task->WorldTarget()->Object().Get<ABuilding>() : Ref<ABuilding>();
    if (!task->IsFinished() && building && IsShown("BuildWindow/Buy") && BuildWindow::Instance()->Building() == building
        && BuildWindow::Instance()->AskedPrice() != BuildWindow::GoPrice()
        && !Bag::Instance()->CanWaste(BuildWindow::Instance()->AskedPrice()))
        buildingPrice = BuildWindow::Instance()->AskedPrice();
    if (!task->IsFinished() && building && !building->IsBuilt() && buildingPrice
        && !Bag::Instance()->CanWaste(*buildingPrice) && !WindowsController::Instance()->IsAnyWindowOpened()) {
        if (++idleTurns % 10 == 1)
            Note(fmt::format("save for the building: {}", buildingPrice->ToString()));
        co_await Grind(*buildingPrice);
        co_return true;
    }
    // A window that opened over it, such as the request for a rating after a fight, is closed first.
    if (!task->IsFinished() && IsShown("BuildWindow/Buy") && FrontWindow() == "BuildWindow" && task->WorldTarget()
        && (BuildWindow::Instance()->AskedPrice() == BuildWindow::GoPrice()
            || Bag::Instance()->CanWaste(BuildWindow::Instance()->AskedPrice()))
        && BuildWindow::Instance()->Building() == Ref<ABuilding>(task->WorldTarget()->Object().Get<ABuilding>())) {
        Note("buy the building");
        co_await Hand::Tap("BuildWindow/Buy");
        co_await WaitSeconds(1);
        co_return true;
    }
    if (!task->IsFinished() && IsAgeTask(*task))
        co_return co_await PayAge();
    if (const auto* lesson = dynamic_cast<const LearnResearchTaskObjective*>(task.Get()); lesson && !task->IsFinished())
        co_return co_await Learn(*lesson);
    const Ref<BuilderPad> pad = BuilderPad::Instance();
    if (task->IsFinished() || !pad || !task->WorldTarget() || &task->WorldTarget()->Object() != &pad->Object())
        co_return false;
    if (!Placed(BuildingType::PeopleHouse01) || !Placed(BuildingType::FoodFarm01))
        co_await PlaceOnPlot();
    else
        co_await RunDeal();
    co_return true;
}

Async<bool> RoadBot::Pray() {
    const std::string text = CurrentTaskText();
    if (text.find("[ReligionMenuIcon]") == std::string::npos || !IsShown("ReligionButton"))
        co_return false;
    // Until the bag holds a blessing's price, the bot earns it.
    for (const StatType type : {StatType::CritChance, StatType::CritDamage})
        if (text.find(fmt::format("[{}]", Tools::AddSpace(EnumName(type)))) != std::string::npos && !CanAfford(type)) {
            if (WindowsController::Instance()->IsAnyWindowOpened())
                co_return false;
            if (++idleTurns % 10 == 1)
                Note(fmt::format("save for the blessing of {}", EnumName(type)));
            co_await Grind(HeroStats::OnFoot().TryGetValue(type)->GetPriceByNextLevel());
            co_return true;
        }
    Note("make an offering");
    co_await Hand::Tap("ReligionButton");
    co_await WaitSeconds(0.5, TimeKind::Real);
    for (const StatType type : {StatType::CritChance, StatType::CritDamage}) {
        const std::string buy = fmt::format("ReligionPerksWindow/{}Card/Buy", EnumName(type));
        if (text.find(fmt::format("[{}]", Tools::AddSpace(EnumName(type)))) != std::string::npos && IsShown(buy)) {
            co_await Hand::Tap(buy);
            co_await WaitSeconds(0.3, TimeKind::Real);
        }
    }
    co_await CloseWindow("ReligionPerksWindow");
    co_await WaitSeconds(0.5, TimeKind::Real);
    co_return true;
}

Async<bool> RoadBot::Learn(const LearnResearchTaskObjective& lesson) {
    // A research that the bag cannot pay yet is earned for, and one under way is waited for, fighting.
    const auto* found = DataManager::Instance()->researchesConfig->researches.Find(lesson.ResearchId());
    if (const Research* research = found ? found->get() : nullptr;
        research && (research->IsResearching() || !Bag::Instance()->CanWaste(research->NextLevelPrice()))) {
        if (WindowsController::Instance()->IsAnyWindowOpened())
            co_return false;
        if (++idleTurns % 10 == 1)
            Note(research->IsResearching() ? fmt::format("wait for {}", lesson.ResearchId().value)
                                           : fmt::format("save for {}: {}", lesson.ResearchId().value,
                                                         research->NextLevelPrice().ToString()));
        co_await Grind(research->IsResearching() ? Price() : research->NextLevelPrice());
        co_return true;
    }
    if (ResearchCenterWindow::Instance()->IsVisible() && FrontWindow() == "ResearchCenterWindow") {
        const std::string button = fmt::format("{}Card/Buy", lesson.ResearchId().value);
        Note(fmt::format("learn {}", lesson.ResearchId().value));
        co_await Hand::Tap(button);
        co_await WaitSeconds(0.5, TimeKind::Real);
        co_return true;
    }
    if (WindowsController::Instance()->IsAnyWindowOpened() || !lesson.WorldTarget())
        co_return false;
    // The centre opens as one steps on the altar's pad, so step off first.
    const Ref<SceneObject> pad = lesson.WorldTarget()->Object().Find("Pad");
    if (glm::length(Math::Flatten(pad->Position() - Hero()->Object().Position())) < 1.5f)
        co_await StepOffThePad(lesson.WorldTarget()->Object());
    Note("walk to the research altar");
    co_await Hand::SteerTo(pad, 0.4f);
    co_await WaitSeconds(1, TimeKind::Real);
    co_return true;
}

Async<bool> RoadBot::PayAge() {
    const Ref<QuestWindow> quests = QuestWindow::Instance();
    const bool isAnyOpen = WindowsController::Instance()->IsAnyWindowOpened();
    // Until the bag holds the price the bot grinds, once it has closed what is open.
    if (!quests->AgePanel().CanEvolve()) {
        if (isAnyOpen)
            co_return false;
        if (++idleTurns % 10 == 1) {
            const Price price = quests->AgePanel().CurrentPrice();
            Price held;
            for (const Currency currency : price.Currencies())
                held.Set(currency, Bag::Instance()->GetCurrency(currency));
            Note(fmt::format("save for the age: {} of {}", held.ToString(), price.ToString()));
        }
        co_await Grind(quests->AgePanel().CurrentPrice());
        co_return true;
    }
    if (quests->IsVisible()) {
        Note("pay for the next age");
        co_await Hand::Tap("QuestWindow/Age/Priced/Give");
    } else if (!isAnyOpen) {
        Note("open the quests");
        co_await Hand::Tap("QuestsButton");
    } else {
        co_return false;
    }
    co_await WaitSeconds(0.5, TimeKind::Real);
    co_return true;
}

Async<> RoadBot::PlaceOnPlot() {
    const bool isHouse = !Placed(BuildingType::PeopleHouse01);
    if (PlacementManager::IsPlacing()) {
        // The plot's grid points, from its middle outwards, until one takes the building.
        const Vec3 middle = PlacementManager::Instance()->Object().Position();
        for (const Vec3 offset : {Vec3(-4, 0, 0), Vec3(4, 0, 0), Vec3(-4, 0, -4), Vec3(4, 0, -4), Vec3(0, 0, 4)}) {
            const std::optional<Vec2> point = Screen::FromWorld(middle + offset);
            if (!point)
                continue;
            Note("tap the plot");
            co_await Hand::TapAt(*point);
            co_await WaitSeconds(0.5, TimeKind::Real);
            if (!PlacementManager::IsPlacing())
                co_return;
        }
        co_await Hand::Tap("PlacementView/Cancel");
        co_return;
    }
    if (IsShown("BuildingWindow/Farms")) {
        const Price price =
            PlacementManager::Instance()->PlacePrice(isHouse ? BuildingType::PeopleHouse01 : BuildingType::FoodFarm01);
        if (!Bag::Instance()->CanWaste(price)) {
            co_await CloseWindow("BuildingWindow");
            co_await Grind();
            co_return;
        }
        Note(isHouse ? "choose a house" : "choose a farm");
        co_await Hand::Tap(isHouse ? "BuildingWindow/Houses" : "BuildingWindow/Farms");
        co_await WaitSeconds(0.3, TimeKind::Real);
        co_await Hand::Tap(isHouse ? "PeopleHouse01Card/Build" : "FoodFarm01Card/Build");
        co_await WaitSeconds(1.5, TimeKind::Real);
        co_return;
    }
    if (WindowsController::Instance()->IsAnyWindowOpened()) {
        co_await CloseFront();
        co_return;
    }
    Note("walk to the builder");
    const Ref<SceneObject> pad = &BuilderPad::Instance()->Object();
    if (glm::length(Math::Flatten(pad->Position() - Hero()->Object().Position())) < 1)
        co_await Hand::SteerTo(pad->Position() + Vec3(0, 0, 3), 0.5f);
    co_await Hand::SteerTo(pad, 0.4f);
    co_await WaitSeconds(1, TimeKind::Real);
}

Async<> RoadBot::RunDeal() {
    const Ref<RTSBuildingSystem::Building> field = Placed(BuildingType::FoodFarm01);
    const Ref<Farm> farm = field->BehaviourAs<Farm>();
    if (IsShown("DealsWindow/Deal1/Start")) {
        Note("start a deal");
        co_await Hand::Tap("DealsWindow/Deal1/Start");
        co_return;
    }
    if (WindowsController::Instance()->IsAnyWindowOpened()) {
        co_await CloseFront();
        co_return;
    }
    // A player knows when the deal he started ends, though its field sleeps out of sight meanwhile.
    if (field->Object().IsActive() && farm->IsMakingDeal())
        dealEnd = Time::Now() + farm->Timer();
    // On the later ages' road a deal runs for minutes, which a player spends fighting.
    if (field->IsBuilt() && farm->IsMakingDeal() && IsOnTheLaterAgesRoad() && Time::Now() < dealEnd) {
        if (++idleTurns % 10 == 1)
            Note("the deal runs: fight meanwhile");
        co_await Grind();
        co_return;
    }
    if (!field->IsBuilt() || (farm->IsMakingDeal() && field->Object().IsActive())) {
        if (++idleTurns % 10 == 1)
            Note("wait for the farm");
        co_await WaitSeconds(2);
        co_return;
    }
    const Vec3 near = field->Object().Position() + Vec3(0, 0, 5);
    if (glm::length(Math::Flatten(near - Hero()->Object().Position())) > 2)
        co_await Hand::SteerTo(near, 1);
    if (const std::optional<Vec2> point = Screen::FromWorld(field->Object().Position() + Vec3(0, 1, 0))) {
        Note(farm->IsDealCompleted() ? "collect the deal" : "tap the farm");
        co_await Hand::TapAt(*point);
    }
    co_await WaitSeconds(1, TimeKind::Real);
}

Async<bool> RoadBot::Tend() {
    const Ref<ATaskObjective> task = TasksManager::Instance()->GetCurrentTask();
    // A window that the bot did not open for the task, such as one that a pad opened, is closed first.
    if (task->IsFinished() || Time::Now() < tendingPause
        || (WindowsController::Instance()->IsAnyWindowOpened() && Time::Now() - lastTending > tendingSteps))
        co_return false;
    lastTending = Time::Now();
    const ATaskObjective& objective = *task;
    const auto* upgrade = dynamic_cast<const MakeElementalUpgradeTaskObjective*>(&objective);
    const bool isRoadmap = dynamic_cast<const CollectRoadmapRewardTaskObjective*>(&objective);
    const bool isHatch = IsKind(objective, "FinishIncubationsTaskObjective"),
               isBreed = IsKind(objective, "FinishBreedingsTaskObjective"),
               isTeam = IsKind(objective, "EquipElementTypeTaskObjective"),
               isGear = IsKind(objective, "EquipElementalItemTaskObjective"),
               isBrew = IsKind(objective, "SpendEssencesTaskObjective"),
               isSpin = IsKind(objective, "UseExchangerTaskObjective");
    if (!upgrade && !isRoadmap && !isHatch && !isBreed && !isTeam && !isGear && !isBrew && !isSpin)
        co_return false;
    // A step that changed nothing a few times running waits for the coins or the creature it lacks.
    if (task->Progress() != tendingProgress) {
        tendingProgress = task->Progress();
        fruitlessTries = 0;
    } else if (++fruitlessTries > fruitlessTriesAllowed) {
        fruitlessTries = 0;
        tendingPause = Time::Now() + tendingRest;
        Note(fmt::format("'{}' brings nothing yet: fight for a while", CurrentTaskText()));
        co_return false;
    }
    if (isHatch)
        co_await Hatch();
    else if (isBreed)
        co_await Breed();
    else if (isTeam)
        co_await EquipElementie();
    else if (isGear)
        co_await EquipGear();
    else if (isBrew)
        co_await Brew();
    else if (isSpin)
        co_await Spin();
    else
        co_await GatherOnTheRoadmap(upgrade);
    co_return true;
}

Async<> RoadBot::OpenByButton(std::string shown, std::string button, std::string note) {
    if (IsShown(shown))
        co_return;
    if (WindowsController::Instance()->IsAnyWindowOpened())
        co_await CloseFront();
    if (!note.empty())
        Note(std::move(note));
    co_await Hand::Tap(button);
    co_await WaitSeconds(0.5, TimeKind::Real);
}

Async<> RoadBot::Hatch() {
    co_await OpenByButton("IncubatorWindow/Hatch", "IncubatorButton", "open the incubator");
    Note("hatch");
    co_await Hand::Tap("IncubatorWindow/Hatch");
    co_await WaitSeconds(1, TimeKind::Real);
}

Async<> RoadBot::Breed() {
    co_await OpenByButton("BreedingWindow", "BreedingButton", "open the breeder");
    // The first one chosen leaves the list, so the first card twice makes a pair.
    for (int parent = 0; parent < 2; ++parent)
        if (IsShown("BreedingWindow/Elementies/ElementieCard")) {
            Note("choose a parent");
            co_await Hand::Tap("BreedingWindow/Elementies/ElementieCard");
            co_await WaitSeconds(0.3, TimeKind::Real);
        }
    if (IsShown("Block1/Buttons/Breed")) {
        Note("breed");
        co_await Hand::Tap("Block1/Buttons/Breed");
        co_await WaitSeconds(1, TimeKind::Real);
    }
}

Async<> RoadBot::EquipElementie() {
    if (IsShown("EquipElementyWindow/Equip")) {
        Note("put an elementie in the team");
        co_await Hand::Tap("EquipElementyWindow/Equip");
        co_await WaitSeconds(0.3, TimeKind::Real);
        co_await CloseFront();
        co_return;
    }
    co_await OpenHeroInventory("ElementiesTab", "ElementieCard");
    co_await Hand::Tap("HeroInventoryWindow/ElementieCard");
    co_await WaitSeconds(0.5, TimeKind::Real);
}

Async<> RoadBot::EquipGear() {
    for (const char* window : {"EquipGloveItemWindow", "EquipRingItemWindow"})
        if (IsShown(fmt::format("{}/Equip", window))) {
            // On a piece already worn the button takes it off, and a player leaves it on.
            if (!IsShown(fmt::format("{}/Head/Card/Worn", window))) {
                Note(fmt::format("wear what {} shows", window));
                co_await Hand::Tap(fmt::format("{}/Equip", window));
                co_await WaitSeconds(0.3, TimeKind::Real);
            }
            co_await CloseWindow(window);
            co_return;
        }
    // A piece for sale is what the task means, on the island its text names or nearby: a player buys it first, by
    // standing on its pad.
    const std::string text = CurrentTaskText();
    const auto isNamed = [&](const std::string& island) {
        return !island.empty() && text.find(IslandsConfig::NameOf(IslandID{island})) != std::string::npos;
    };
    const Vec3 here = Hero()->Object().Position();
    for (const Ref<BuyableItem>& ware : Scenes::FindAll<BuyableItem>()) {
        const Ref<SceneObject> pad = ware->Object().Find("Pad");
        if (ware->IsPaid() || !pad
            || (glm::length(Math::Flatten(pad->Position() - here)) > grindingReach
                && !isNamed(IslandsMap::IslandOf(ware->Object().Path()))))
            continue;
        if (WindowsController::Instance()->IsAnyWindowOpened())
            co_await CloseFront();
        if (Inventory::Instance()->GetCurrency(KorvCurrencies::Gold) < 1
            && Time::Now() - lastPadVisit < padVisitInterval) {
            co_await Grind();
            co_return;
        }
        lastPadVisit = Time::Now();
        Note(fmt::format("buy {}", ware->Object().Path()));
        co_await Hand::SteerTo(pad, 0.4f);
        co_await WaitSeconds(3);
        co_return;
    }
    // The named island is walked toward, as a player who reads the task goes there, until it loads and shows its ware.
    if (const auto* islands = IslandsMap::Islands())
        for (const auto& [id, island] : *islands)
            if (isNamed(id) && !Island::Find(IslandID{id})) {
                if (WindowsController::Instance()->IsAnyWindowOpened())
                    co_await CloseFront();
                Note(fmt::format("walk toward {} for '{}'", id, text));
                co_await Hand::SteerTo(Vec3(island.middle.x, 0, island.middle.y), fightingDistance);
                co_return;
            }
    std::shared_ptr<AEquipmentItem> newest;
    for (const auto& [id, item] : Inventory::Instance()->EquipmentItemList())
        if (!newest || item->itemId > newest->itemId)
            newest = item;
    if (!newest) {
        co_await Grind();
        co_return;
    }
    co_await OpenHeroInventory("ItemsTab", "ItemSmallCard");
    // The newest piece is the one the task has just brought.
    for (const Ref<ItemsListUI>& list : Scenes::FindAll<ItemsListUI>())
        if (const auto card = list->GetCard(newest->itemId);
            const auto path = card ? PathOf(card->Object()) : std::nullopt) {
            Note("look at the newest piece of gear");
            co_await Hand::Tap(*path);
            co_await WaitSeconds(0.5, TimeKind::Real);
            co_return;
        }
}

Async<> RoadBot::OpenHeroInventory(std::string tab, std::string card) {
    co_await OpenByButton("HeroInventoryWindow", "HeroInventoryButton", "");
    if (!IsShown("HeroInventoryWindow/" + card))
        co_await Hand::Tap("HeroInventoryWindow/" + tab);
}

Async<bool> RoadBot::Strengthen() {
    const Ref<ATaskObjective> task = TasksManager::Instance()->GetCurrentTask();
    if (Time::Now() - lastStrengthening < strengtheningInterval || !IsShown("HeroInventoryButton")
        || WindowsController::Instance()->IsAnyWindowOpened())
        co_return false;
    lastStrengthening = Time::Now();
    // A better glove is worn at once; coins and Gold go into levels only before a fight that strength decides, so
    // that they still pay for what the other tasks build. A task of damage is decided by the damage a second, of
    // which the team deals its share: its Gold goes into the team's levels.
    const bool isHard = IsHardFight(*task, deathsSinceUpgrade);
    const bool isGear = BetterGlove() || (isHard && LevellableGear(NextSpotAsks()));
    const bool isTeam = (isHard || IsKind(*task, "MakeDamageTaskObjective")) && LevellableTeamSlot(NextSpotAsks()) >= 0;
    if (!isGear && !isTeam)
        co_return false;
    Note("look at the hero's gear and team");
    co_await Hand::Tap("HeroInventoryButton");
    co_await WaitSeconds(0.5, TimeKind::Real);
    if (isGear)
        co_await WearAndLevelGear();
    if (isTeam)
        co_await LevelTeam();
    co_await CloseWindow("HeroInventoryWindow");
    co_await WaitSeconds(0.5, TimeKind::Real);
    co_return true;
}

Async<bool> RoadBot::VisitPad(const SceneObject& spot, std::string window) {
    if (IsShown(window))
        co_return true;
    const Ref<SceneObject> pad = spot.Find("Pad");
    if (!pad || WindowsController::Instance()->IsAnyWindowOpened())
        co_return false;
    // Its window opens as one steps onto the pad, so one standing there steps off first.
    const Vec3 away = glm::normalize(Math::Flatten(pad->Position() - spot.Position()));
    if (glm::length(Math::Flatten(pad->Position() - Hero()->Object().Position())) < 1.5f)
        co_await Hand::SteerTo(pad->Position() + away * 3.f, 0.5f);
    co_await Hand::SteerTo(pad, 0.4f);
    co_await WaitSeconds(1, TimeKind::Real);
    co_return IsShown(window);
}

Async<bool> RoadBot::WorkThePanel() {
    const Ref<ATaskObjective> task = TasksManager::Instance()->GetCurrentTask();
    const Ref<TaskTarget> target = task->WorldTarget();
    const Ref<ControlPanelBuilding> wanted = target ? target->Object().Get<ControlPanelBuilding>() : nullptr;
    const Ref<PetsFusionMachineBuilding> machine = target ? target->Object().Get<PetsFusionMachineBuilding>() : nullptr;
    if ((!wanted && !machine) || task->IsFinished())
        co_return false;
    // The machine shows its panels one after another: the next one stands once the one before is finished.
    Ref<ControlPanelBuilding> panel;
    for (const Ref<ControlPanelBuilding>& candidate : Scenes::FindAll<ControlPanelBuilding>())
        if (candidate != wanted && candidate->IsBuilt() && !candidate->IsFinished())
            panel = candidate;
    // For the machine itself, a panel that stands unbuilt is paid on its pad, with the Gold of fights between visits.
    if (!panel && machine)
        for (const Ref<ControlPanelBuilding>& next : machine->ControlPanels())
            if (next->Object().IsActive() && !next->IsBuilt()) {
                if (Inventory::Instance()->GetCurrency(KorvCurrencies::Gold) < 1
                    && Time::Now() - lastPadVisit < padVisitInterval) {
                    co_await Grind();
                    co_return true;
                }
                lastPadVisit = Time::Now();
                Note(fmt::format("walk to the pad of {} to build it", next->Object().Path()));
                co_await Hand::SteerTo(next->Object().Find("Pad"), 0.4f);
                co_await WaitSeconds(1.5);
                co_return true;
            }
    if (!panel)
        co_return false;
    // A call of the guard shows it first, and the hero waits for the camera to come back.
    for (int waits = 0; waits < 20 && CameraStateController::Instance()->IsFocused(); ++waits)
        co_await WaitSeconds(0.5, TimeKind::Real);
    const auto& steps = panel->Tasks();
    const auto current = std::ranges::find_if_not(steps, &ControlPanelTask::IsCollected);
    if (current != steps.end()) {
        const ControlPanelTask& step = **current;
        if (step.IsStarted() && !step.IsCompleted()) {
            const PlayerState state = Hero()->State();
            if (state == PlayerState::GoingToEnemy || state == PlayerState::Attacking) {
                co_await WaitSeconds(1);
                co_return true;
            }
            if (const Ref<SceneObject> guard = step.Target()) {
                Note(fmt::format("take on the guard of {}", panel->Object().Path()));
                co_await Hand::SteerTo(guard->Position(), fightingDistance);
            }
            co_await WaitSeconds(1);
            co_return true;
        }
        co_await TapAtThePanel(panel, step.IsCompleted() ? "collect the step on" : "call the guard on",
                               "ControlPanelTaskCard/Act");
        co_return true;
    }
    if (!panel->IsRepairing()) {
        const PriceElement& bill = panel->RepairKorvathPrice().elements.front();
        if (Inventory::Instance()->GetCurrency(bill.PaidCurrency()) < bill.value) {
            co_await Grind();
            co_return true;
        }
        co_await TapAtThePanel(panel, "repair", "ControlPanelWindow/Repair");
        co_return true;
    }
    if (!panel->IsRepaired()) {
        co_await Grind();
        co_return true;
    }
    if (co_await TapAtThePanel(panel, "finish", "ControlPanelWindow/Finish")) {
        if (IsShown("ControlPanelRewardWindow/Apply"))
            co_await Hand::Tap("ControlPanelRewardWindow/Apply");
        co_await WaitSeconds(0.5, TimeKind::Real);
    }
    co_return true;
}

Async<bool> RoadBot::TapAtThePanel(Ref<ControlPanelBuilding> panel, std::string what, std::string button) {
    if (!co_await VisitPad(panel->Object(), "ControlPanelWindow"))
        co_return false;
    Note(fmt::format("{} {}", what, panel->Object().Path()));
    co_await Hand::Tap(button);
    co_await WaitSeconds(0.5, TimeKind::Real);
    co_return true;
}

Async<bool> RoadBot::ShopAtTheMarket() {
    if (Time::Now() - lastMarketVisit < strengtheningInterval || !IsShown("HeroInventoryButton"))
        co_return false;
    const std::optional<MarketGlove> glove = AffordableMarketGlove();
    if (!glove)
        co_return false;
    if (WindowsController::Instance()->IsAnyWindowOpened() && !IsShown("GoblinsMarketWindow"))
        co_return false;
    lastMarketVisit = Time::Now();
    Note(fmt::format("walk to {} for a {} glove", glove->market->Object().Path(), EnumName(glove->rarity)));
    if (!co_await VisitPad(glove->market->Object(), "GoblinsMarketWindow"))
        co_return true;
    Note(fmt::format("buy a {} glove on the market's tab {}", EnumName(glove->rarity), glove->tab));
    co_await Hand::Tap(fmt::format("GoblinsMarketWindow/Tab{}", glove->tab));
    co_await WaitSeconds(0.3, TimeKind::Real);
    co_await Hand::Tap(fmt::format("GoblinsMarketWindow/{}Glove/Buy", EnumName(glove->rarity)));
    co_await WaitSeconds(0.5, TimeKind::Real);
    // The glove is worn at the next look at the gear.
    lastStrengthening = -1e9;
    co_return true;
}

Async<> RoadBot::WearAndLevelGear() {
    if (!IsShown("HeroInventoryWindow/ItemSmallCard"))
        co_await Hand::Tap("HeroInventoryWindow/ItemsTab");
    const auto open = [&](const AEquipmentItem& item) -> Async<bool> {
        for (const Ref<ItemsListUI>& list : Scenes::FindAll<ItemsListUI>())
            if (const auto card = list->GetCard(item.itemId);
                const auto path = card ? PathOf(card->Object()) : std::nullopt) {
                co_await Hand::Tap(*path);
                co_await WaitSeconds(0.5, TimeKind::Real);
                co_return true;
            }
        co_return false;
    };
    const auto window = [](const AEquipmentItem& item) {
        return std::string(item.korvathItemType == KorvathItemType::Ring ? "EquipRingItemWindow"
                                                                         : "EquipGloveItemWindow");
    };
    if (const std::shared_ptr<GloveItem> glove = BetterGlove(); glove && co_await open(*glove)) {
        if (IsShown("EquipGloveItemWindow/Equip") && !IsShown("EquipGloveItemWindow/Head/Card/Worn")) {
            Note(fmt::format("wear a {} {} glove of level {}", EnumName(glove->rarity), EnumName(glove->elementType),
                             glove->Level()));
            co_await Hand::Tap("EquipGloveItemWindow/Equip");
            co_await WaitSeconds(0.3, TimeKind::Real);
        }
        co_await CloseWindow("EquipGloveItemWindow");
        co_await WaitSeconds(0.5, TimeKind::Real);
    }
    if (!IsHardFight(*TasksManager::Instance()->GetCurrentTask(), deathsSinceUpgrade))
        co_return;
    for (std::shared_ptr<AEquipmentItem> piece = LevellableGear(NextSpotAsks()); piece;
         piece = LevellableGear(NextSpotAsks())) {
        if (!co_await open(*piece))
            co_return;
        const std::string name = window(*piece);
        const auto isLevellable = [&] {
            return piece->IsCanBeBoughtForMain() && !piece->IsMaxLevel()
                   && CanPayBeyond(NextSpotAsks(), piece->GetPriceCurrency(), piece->GetPriceByNextLevel());
        };
        for (int bought = 0; bought < levelsAtOnce && isLevellable(); ++bought) {
            Note(fmt::format("level the worn {} to {}", EnumName(piece->korvathItemType), piece->Level() + 1));
            CountGearAsUpgrade();
            co_await Hand::Tap(name + "/Upgrade");
            co_await WaitSeconds(0.3, TimeKind::Real);
        }
        co_await CloseWindow(name);
        co_await WaitSeconds(0.5, TimeKind::Real);
        if (isLevellable())
            co_return; // the taps went nowhere: try again at the next look
    }
}

Async<> RoadBot::LevelTeam() {
    constexpr const char* cards[] = {"First", "Second", "Third"};
    co_await Hand::Tap("HeroInventoryWindow/ElementiesTab");
    co_await WaitSeconds(0.3, TimeKind::Real);
    for (int slot = LevellableTeamSlot(NextSpotAsks()), tries = 0; slot >= 0 && slot < std::ssize(cards) && tries < 3;
         slot = LevellableTeamSlot(NextSpotAsks()), ++tries) {
        const std::string card = fmt::format("HeroInventoryWindow/TeamSlots/{}", cards[slot]);
        if (!IsShown(card + "/Face/Badge"))
            co_return;
        co_await Hand::Tap(card);
        co_await WaitSeconds(0.5, TimeKind::Real);
        const std::shared_ptr<ElementieItem> elementie = ElementieHolder::Instance()->Slots()[slot]->Item();
        for (int bought = 0; bought < levelsAtOnce && elementie && IsLevellable(*elementie, NextSpotAsks()); ++bought) {
            Note(fmt::format("level the {} elementie of the team to {}", EnumName(elementie->elementType),
                             elementie->Level() + 1));
            CountGearAsUpgrade();
            co_await Hand::Tap("EquipElementyWindow/Upgrade");
            co_await WaitSeconds(0.3, TimeKind::Real);
        }
        co_await CloseWindow("EquipElementyWindow");
        co_await WaitSeconds(0.5, TimeKind::Real);
    }
}

Async<> RoadBot::GatherOnTheRoadmap(bool isUpgrade) {
    const Ref<ATaskObjective> task = TasksManager::Instance()->GetCurrentTask();
    const auto* upgrade = dynamic_cast<const MakeElementalUpgradeTaskObjective*>(task.Get());
    if (upgrade
        && IsShown(fmt::format("ElementalUpgradeWindow/Cards/Items/{}Card/Upgrade", upgrade->UpgradeId().value))) {
        Note(fmt::format("buy {}", upgrade->UpgradeId().value));
        co_await Hand::Tap(
            fmt::format("ElementalUpgradeWindow/Cards/Items/{}Card/Upgrade", upgrade->UpgradeId().value));
        co_await WaitSeconds(0.5, TimeKind::Real);
        co_return;
    }
    co_await OpenByButton("RoadmapWindow", "RoadmapButton", "open the roadmap");
    if (isUpgrade) {
        const auto found = ElementalUpgrades::Instance()->Find(upgrade->UpgradeId());
        const std::string element = found ? EnumName(found->Element()) : std::string();
        co_await Hand::Tap("RoadmapWindow/Map/Content/" + element);
        co_await WaitSeconds(0.3, TimeKind::Real);
        // The element's page stays locked until its waiting reward is collected, which its badge asks for.
        if (IsShown("RoadmapWindow/Info/Actions/Collect")) {
            Note(fmt::format("collect the roadmap's {} before its upgrade", element));
            co_await Hand::Tap("RoadmapWindow/Info/Actions/Collect");
            co_await WaitSeconds(0.5, TimeKind::Real);
            co_return;
        }
        co_await Hand::Tap("RoadmapWindow/Info/Actions/Upgrade");
        co_await WaitSeconds(0.5, TimeKind::Real);
        co_return;
    }
    // Whichever element has its reward waiting.
    for (const char* element :
         {"Fire", "Wind", "Lightning", "Earth", "Water", "Wood", "Boil", "Scorch", "Magnet", "Explosion"}) {
        const std::string node = fmt::format("RoadmapWindow/Map/Content/{}", element);
        if (!IsShown(node))
            continue;
        co_await Hand::Tap(node);
        co_await WaitSeconds(0.3, TimeKind::Real);
        if (IsShown("RoadmapWindow/Info/Actions/Collect")) {
            Note(fmt::format("collect the roadmap's {}", element));
            co_await Hand::Tap("RoadmapWindow/Info/Actions/Collect");
            co_await WaitSeconds(0.5, TimeKind::Real);
            co_return;
        }
    }
}

Async<> RoadBot::Brew() {
    if (IsShown("PotionsWindow/Buy")) {
        Note("brew");
        co_await Hand::Tap("PotionsWindow/Buy");
        co_await WaitSeconds(0.5, TimeKind::Real);
        co_return;
    }
    if (WindowsController::Instance()->IsAnyWindowOpened())
        co_await CloseFront();
    const std::vector<Ref<PotionsBuilding>> cauldrons = PotionsBuilding::AllInstances();
    if (cauldrons.empty() || !cauldrons.front())
        co_return;
    // Its window opens as one steps on the pad, so step off first.
    const Ref<SceneObject> pad = cauldrons.front()->Object().Find("Pad");
    if (glm::length(Math::Flatten(pad->Position() - Hero()->Object().Position())) < 1)
        co_await Hand::SteerTo(pad->Position() + Vec3(0, 0, 3), 0.5f);
    Note("walk to the cauldron");
    co_await Hand::SteerTo(pad, 0.4f);
    co_await WaitSeconds(1, TimeKind::Real);
}

Async<> RoadBot::Spin() {
    co_await OpenByButton("ExchangeWindow", "ExchangerButton", "open the exchanger");
    // The window opens on the tickets' tab, and the first generation's roulette heads its list.
    Note("spin the roulette");
    co_await Hand::Tap("ExchangeWindow/Blocks/Gen1/Spin");
    co_await WaitSeconds(1, TimeKind::Real);
}

namespace {

/// Whether the mine's storage has filled that share of its room, as its window would show it.
bool IsFilled(Currency currency, double share) {
    return Balance::GDStuff::GetSavedMineStorage(currency) >= share * Balance::GDStuff::GetSavedMineCapacity(currency);
}

} // namespace

Async<bool> RoadBot::EmptyMine() {
    if (PCM::Instance()->IsOnBoat() || WindowsController::Instance()->IsAnyWindowOpened()
        || TasksManager::Instance()->GetCurrentTask()->IsFinished())
        co_return false;
    Ref<AAgeMineBuilding> due;
    // Once at the mines for one, a player empties those that have filled half as long on the same round, so that
    // their visits keep together.
    const double interval = Time::Now() < mineRoundUntil ? mineInterval / 2 : mineInterval;
    for (const Ref<AAgeMineBuilding>& mine : Scenes::FindAll<AAgeMineBuilding>()) {
        if (!mine->IsBuilt())
            continue;
        // A mine fills from when it is first seen built: its window opens as it is built, or it was emptied before.
        const Currency currency = mine->MainCurrency();
        double& emptied = mineEmptied.try_emplace(currency, Time::Now()).first->second;
        if (Time::Now() - emptied < interval)
            continue;
        const auto next = mineNextStep.find(currency);
        const bool isSeen = next != mineNextStep.end();
        const bool paysNext =
            isSeen && !next->second.IsEmpty() && Bag::Instance()->CanWaste(next->second + AgePriceKept());
        // One that brings nothing yet is looked at again a while later. On the later ages' road a player comes to
        // give it its first rank once he has played a while beside it: the copper furnace, which the Bronze Age's
        // chain builds in its first minute, brings nothing until then, and the simulator's hero ranks his from its
        // twentieth minute on.
        if (Balance::GDStuff::GetSavedMineIncomePerMinute(currency) <= 0) {
            if (IsOnTheLaterAgesRoad() && !isSeen && Time::Now() - emptied < idleMineLook)
                continue;
            if (!IsOnTheLaterAgesRoad() || (isSeen && !paysNext)) {
                emptied = Time::Now();
                continue;
            }
        } else if (IsOnTheLaterAgesRoad() && isSeen && !paysNext
                   && !IsFilled(currency, Time::Now() < mineRoundUntil ? mineFullShare / 2 : mineFullShare)) {
            continue;
        }
        if (!due || emptied < mineEmptied.at(due->MainCurrency()))
            due = mine;
    }
    if (!due)
        co_return false;
    const Currency currency = due->MainCurrency();
    const double lastEmptied = std::exchange(mineEmptied[currency], Time::Now());
    if (Time::Now() >= mineRoundUntil)
        mineRoundUntil = Time::Now() + mineRound;
    const Ref<SceneObject> pad = due->Object().Find("Pad");
    Note(fmt::format("empty the {} mine", currency));
    // Its window opens as one steps on the pad, so step off first.
    if (glm::length(Math::Flatten(pad->Position() - Hero()->Object().Position())) < 1)
        co_await Hand::SteerTo(pad->Position() + glm::normalize(pad->Position() - due->Object().Position()) * 2.5f,
                               0.5f);
    // On the later ages' road a walk round the ring that stops short, as at the end of a bridge, goes on at once from
    // where it stopped, on a way planned afresh there: waiting the mine's turn, he would walk the whole ring again for
    // it. Once a walk.
    try {
        co_await Walk(pad->Position(), 0.4f);
    } catch (const std::exception&) {
        isWalkingOnToAMine = IsOnTheLaterAgesRoad() && !isWalkingOnToAMine;
        if (isWalkingOnToAMine)
            mineEmptied[currency] = lastEmptied;
        throw;
    }
    isWalkingOnToAMine = false;
    co_await WaitSeconds(1.5, TimeKind::Real);
    if (IsShown("MineWindow/Store/Collect") && MineWindow::Instance()->MainCurrency() == currency
        && MineWindow::Instance()->Storage() >= 1) {
        Note(fmt::format("collect {:.0f} {}", MineWindow::Instance()->Storage(), currency));
        co_await Hand::Tap("MineWindow/Store/Collect");
        co_await WaitSeconds(0.5, TimeKind::Real);
    }
    // The bag is kept for a settlement's task, as for stat levels. On the later ages' road only for an age's price and
    // for a building once its price is known: a deal that runs, or a plot's building, leaves the mine's ranks free.
    const ATaskObjective& task = *TasksManager::Instance()->GetCurrentTask();
    std::optional<Price> kept = Price();
    if (IsAgeTask(task) || (IsSettlementTask(task) && !IsOnTheLaterAgesRoad()))
        kept.reset();
    else if (IsSettlementTask(task) && task.WorldTarget() && task.WorldTarget()->Object().Get<ABuilding>())
        kept = buildingPrice;
    // The simulator's hero ranks the copper furnace from the Bronze Age on; so does a player who arrived there.
    if ((DataManager::Instance()->Age() >= Age::IronAge || IsOnTheLaterAgesRoad())
        && MineWindow::Instance()->IsVisible() && MineWindow::Instance()->MainCurrency() == currency && kept)
        co_await GrowMine(*kept + AgePriceKept());
    // What its window offers next, a rank or its level, for which a player comes back once the bag pays it.
    const Ref<MineWindow> window = MineWindow::Instance();
    const Ref<SceneObject> income = Scenes::FindObject("MineWindow/Growing/Income");
    const Ref<SceneObject> capacity = Scenes::FindObject("MineWindow/Growing/Capacity");
    if (window->IsVisible() && window->MainCurrency() == currency && income && capacity) {
        Price next;
        for (const Ref<MineStatCard>& card : {income->Require<MineStatCard>(), capacity->Require<MineStatCard>()})
            if (!card->IsMaxRank() && (next.IsEmpty() || !Bag::Instance()->CanWaste(next)))
                next = card->UpgradePrice();
        if (next.IsEmpty() && window->IsCanUpgrade())
            next = window->LevelUpgradePrice();
        mineNextStep[currency] = next;
    }
    co_return true;
}

Async<> RoadBot::GrowMine(Price kept) {
    // What it collected flies from a reward window over the cards.
    for (int shown = 0; shown < 5 && co_await Dismiss(); ++shown) {
    }
    if (!MineWindow::Instance()->IsVisible())
        co_return;
    // Both ranks alike, the lower first, as a level needs both at the top; then the level once it is offered.
    for (int bought = 0; bought < 30; ++bought) {
        const Ref<MineStatCard> income = Scenes::FindObject("MineWindow/Growing/Income")->Get<MineStatCard>();
        const Ref<MineStatCard> capacity = Scenes::FindObject("MineWindow/Growing/Capacity")->Get<MineStatCard>();
        if (!income || !capacity)
            co_return;
        const bool isIncome = !income->IsMaxRank() && (capacity->IsMaxRank() || income->Rank() <= capacity->Rank());
        const Ref<MineStatCard> card = isIncome ? income : capacity;
        if (card->IsMaxRank() || !Bag::Instance()->CanWaste(card->UpgradePrice() + kept))
            break;
        const int rank = card->Rank();
        Note(fmt::format("raise the {} mine's {} to {}", MineWindow::Instance()->MainCurrency(),
                         isIncome ? "income" : "capacity", rank + 1));
        co_await Hand::Tap(isIncome ? "MineWindow/Growing/Income/Buy" : "MineWindow/Growing/Capacity/Buy");
        co_await WaitSeconds(0.3, TimeKind::Real);
        if (card->Rank() == rank)
            co_return;
    }
    const Ref<MineWindow> window = MineWindow::Instance();
    if (!window->IsCanUpgrade())
        co_return;
    // A level that the bag cannot pay yet is saved for: the simulator's hero takes it before his research.
    const Price level = window->LevelUpgradePrice();
    if (!Bag::Instance()->CanWaste(level + kept) || !IsShown("MineWindow/Growing/Level/Upgrade")) {
        Note(fmt::format("save for the {} mine's level: {}", window->MainCurrency(), level.ToString()));
        mineLevelSaved = level;
        co_return;
    }
    Note(fmt::format("raise the {} mine to level {}", window->MainCurrency(), window->MineLevel() + 1));
    mineLevelSaved = {};
    co_await Hand::Tap("MineWindow/Growing/Level/Upgrade");
    co_await WaitSeconds(0.5, TimeKind::Real);
}

Async<bool> RoadBot::TendCoinMine() {
    if (PCM::Instance()->IsOnBoat() || WindowsController::Instance()->IsAnyWindowOpened()
        || TasksManager::Instance()->GetCurrentTask()->IsFinished()
        || Time::Now() - lastCoinMineVisit < coinMineInterval)
        co_return false;
    const Ref<HeroMineBuilding> mine = Scenes::FindFirst<HeroMineBuilding>();
    const Ref<HeroMineWindow> window = HeroMineWindow::Instance();
    const Ref<SceneObject> pad = mine ? mine->Object().Find("Pad") : nullptr;
    if (!pad || !mine->IsBuilt() || !window
        || glm::length(Math::Flatten(pad->Position() - Hero()->Object().Position())) > coinMinePassing
        || IsNearDanger(pad->Position()))
        co_return false;
    const auto lower = [&] {
        const bool isIncome = !window->IsMaxRank(MineStat::Income)
                              && (window->IsMaxRank(MineStat::Capacity)
                                  || window->Rank(MineStat::Income) <= window->Rank(MineStat::Capacity));
        return isIncome ? MineStat::Income : MineStat::Capacity;
    };
    const auto isRankPaid = [&] {
        return !window->IsMaxRank(lower())
               && CanPayBeyond(NextSpotAsks(), HeroMineWindow::mined, window->RankPrice(lower()));
    };
    const double income = window->IncomePerMinute();
    const bool isStoreDue = income > 0 && Time::Now() - coinMineEmptied >= window->Capacity() / income * 60 / 2;
    if (!isRankPaid() && !isStoreDue)
        co_return false;
    lastCoinMineVisit = Time::Now();
    Note("walk to the coin mine");
    if (!co_await VisitPad(mine->Object(), "HeroMineWindow"))
        co_return true;
    if (window->Storage() >= 1) {
        Note(fmt::format("collect {:.0f} Gold from the coin mine", std::floor(window->Storage())));
        co_await Hand::Tap("HeroMineWindow/Store/Collect");
        co_await WaitSeconds(0.5, TimeKind::Real);
        for (int shown = 0; shown < 5 && co_await Dismiss(); ++shown) {
        }
    }
    coinMineEmptied = Time::Now();
    // Both ranks alike, as its next level asks for both at the top.
    for (int bought = 0; bought < 20 && window->IsVisible() && isRankPaid(); ++bought) {
        const MineStat stat = lower();
        const int rank = window->Rank(stat);
        Note(fmt::format("raise the coin mine's {} to {}", EnumName(stat), rank + 1));
        co_await Hand::Tap(fmt::format("HeroMineWindow/Growing/{}/Buy", EnumName(stat)));
        co_await WaitSeconds(0.3, TimeKind::Real);
        if (window->Rank(stat) == rank)
            break;
    }
    if (IsOpen("HeroMineWindow")) {
        co_await CloseWindow("HeroMineWindow");
        co_await WaitSeconds(0.5, TimeKind::Real);
    }
    co_await StepOffThePad(mine->Object());
    co_return true;
}

namespace {

/// The first research of the table, of an age already reached, whose next level the bag pays beside what it keeps;
/// none if there is none. The simulator's hero buys in that order whatever he can pay, and so puts his savings into the
/// age's attack first.
Research* NextResearch(const Price& kept) {
    for (const auto& [id, research] : DataManager::Instance()->researchesConfig->researches)
        if (dynamic_cast<const StatModifierResearch*>(&research->Action()) && !research->IsMaxLevel()
            && research->UnlockAge() <= DataManager::Instance()->Age()
            && Bag::Instance()->CanWaste(research->NextLevelPrice() + kept))
            return research.get();
    return nullptr;
}

/// From a far island a player comes back for research half as often; by the altar, whenever it is due.
double ResearchInterval(Vec3 altar) {
    const APlayerController* hero = Hero();
    const bool isFar = hero && glm::length(Math::Flatten(altar - hero->Object().Position())) > altarNearby;
    return isFar ? 2 * researchInterval : researchInterval;
}

} // namespace

Price RoadBot::Kept() const {
    return mineLevelSaved + AgePriceKept();
}

Price RoadBot::AgePriceKept() const {
    // From the age's lord on a player keeps the next age's price from the altar and the mines, or the age waits on
    // the Copper that they took.
    const Ref<ATaskObjective> task = TasksManager::Instance()->GetCurrentTask();
    const auto* kill = task ? dynamic_cast<const KillSpawnTaskObjective*>(task.Get()) : nullptr;
    const bool isLords = kill && std::ranges::any_of(kill->EnemySpawners(), [](const Link<EnemySpawner>& link) {
                             const Ref<EnemySpawner> spawner = link.Get();
                             return spawner && spawner->IsBoss();
                         });
    if (task && (isLords || IsKind(*task, "PayAgeTaskObjective")) && QuestWindow::Instance())
        return QuestWindow::Instance()->AgePanel().CurrentPrice();
    return {};
}

Async<bool> RoadBot::ResearchAtTheAltar() {
    const Ref<ResearchAltarBuilding> altar = ResearchAltarBuilding::Instance();
    const Ref<ATaskObjective> task = TasksManager::Instance()->GetCurrentTask();
    // On the first road the altar's lessons are its tasks'; on the later ages' road from the Bronze Age on, a player
    // buys what his scrolls pay, as the simulator's hero does from the arrival.
    if (!IsOnTheLaterAgesRoad() || !altar || !altar->IsBuilt() || PCM::Instance()->IsOnBoat()
        || WindowsController::Instance()->IsAnyWindowOpened() || task->IsFinished()
        || dynamic_cast<const LearnResearchTaskObjective*>(task.Get()) || IsSettlementTask(*task)
        || Time::Now() - lastResearch
               < (Time::Now() < mineRoundUntil ? researchOnARound : ResearchInterval(altar->Object().Position()))
        || !NextResearch(Kept()))
        co_return false;
    lastResearch = Time::Now();
    const bool isFromAfar = ResearchInterval(altar->Object().Position()) > researchInterval;
    const Ref<SceneObject> pad = altar->Object().Find("Pad");
    Note("walk to the research altar for its levels");
    // The centre opens as one steps on the altar's pad, so step off first.
    if (glm::length(Math::Flatten(pad->Position() - Hero()->Object().Position())) < 1.5f)
        co_await StepOffThePad(altar->Object());
    co_await Walk(pad->Position(), 0.4f);
    co_await WaitSeconds(1, TimeKind::Real);
    if (!ResearchCenterWindow::Instance()->IsVisible())
        co_return true;
    for (int bought = 0; bought < 60; ++bought) {
        const Research* research = NextResearch(Kept());
        if (!research)
            break;
        const int level = research->Level();
        Note(fmt::format("learn {} {}", research->Id().value, level + 1));
        co_await Hand::Tap(fmt::format("{}Card/Buy", research->Id().value));
        co_await WaitSeconds(0.3, TimeKind::Real);
        if (research->Level() == level)
            break;
    }
    co_await CloseWindow("ResearchCenterWindow");
    co_await WaitSeconds(0.5, TimeKind::Real);
    co_await StepOffThePad(altar->Object());
    if (isFromAfar)
        mineRoundUntil = Time::Now() + mineRound;
    co_return true;
}

namespace {

/// Steers there, and keeps what stopped it short.
Async<> SteerNoting(Vec3 place, float within, std::shared_ptr<std::string> failure) {
    try {
        co_await Hand::SteerTo(place, within);
    } catch (const std::exception& error) {
        *failure = error.what();
    }
}

} // namespace

Async<> RoadBot::Walk(Vec3 place, float within) {
    if (!DataManager::Instance()->HasSquirePerk()) {
        co_await Hand::SteerTo(place, within);
        co_return;
    }
    for (;;) {
        const auto failure = std::make_shared<std::string>();
        RoutineHandle steering = StartRoutine(Lifetime::OfRun(), SteerNoting(place, within, failure));
        while (steering.IsRunning() && !(IsShown(squireOffer) && !WindowsController::Instance()->IsAnyWindowOpened()))
            co_await NextFrame();
        if (!steering.IsRunning()) {
            if (!failure->empty())
                throw std::runtime_error(*failure);
            co_return;
        }
        // A player lifts his thumb off the stick for the squire's offer that shows on the way, and walks on.
        steering.Stop();
        co_await Hand::Release();
        co_await TakeSquiresPay();
    }
}

Async<> RoadBot::StepOffThePad(const SceneObject& spot) {
    const Ref<SceneObject> pad = spot.Find("Pad");
    const Vec3 out = Math::Flatten(pad->Position() - spot.Position());
    const float heading = glm::length(out) > 0.1f ? std::atan2(out.z, out.x) : 0;
    std::vector<Vec3> pads;
    for (const Ref<ABuilding>& building : Scenes::FindAll<ABuilding>())
        if (const Ref<SceneObject> other = building->Object().Find("Pad"); other && other != pad)
            pads.push_back(other->Position());
    // Open ground a few steps out, the way it faces first: walkable straight from the pad and off every other pad.
    for (int turn = 0; turn < 8; ++turn) {
        const float angle = heading + glm::pi<float>() / 4 * ((turn + 1) / 2) * (turn % 2 ? 1.f : -1.f);
        const Vec3 at = pad->Position() + Vec3(std::cos(angle), 0, std::sin(angle)) * padStep;
        const std::optional<Vec3> ground = Navigation::NearestPoint(at, 0.25f);
        const NavPath way = ground ? Navigation::FindPath(pad->Position(), *ground) : NavPath();
        if (!ground || !way.isComplete || way.corners.size() > 2
            || std::ranges::any_of(pads, [&](Vec3 other) { return glm::length(Math::Flatten(other - at)) < padStep; }))
            continue;
        Note(fmt::format("step off {}'s pad", spot.Name()));
        co_await Hand::SteerTo(*ground, 0.5f);
        co_return;
    }
}

Async<bool> RoadBot::PayToll() {
    const auto* islands = IslandsMap::Islands();
    if (!islands)
        co_return false;
    // About an island's reach: one standing on its shore still finds the toll that bars its way off it.
    constexpr float nearby = 16;
    for (const auto& [id, island] : *islands) {
        const Ref<SceneObject> toll = Scenes::FindObject(id + "/Toll");
        if (!toll || !toll->IsActive()
            || glm::length(Math::Flatten(toll->Position() - Hero()->Object().Position())) > nearby)
            continue;
        const std::string pay = toll->Path() + "/Sign/Pay";
        if (!IsShown(pay)) {
            // Its sign shows from close by: a player whose way it bars walks up to it.
            if (Time::Now() - lastTollVisit < padVisitInterval)
                continue;
            lastTollVisit = Time::Now();
            Note(fmt::format("walk up to the toll at {}", id));
            co_await Hand::SteerTo(toll->Position(), 2.5f);
            if (!IsShown(pay))
                co_return true;
        }
        Note(fmt::format("pay the toll at {}", id));
        co_await Hand::Tap(pay);
        co_await WaitSeconds(1, TimeKind::Real);
        co_return !toll->IsActive();
    }
    co_return false;
}

void RoadBot::Note(std::string line) {
    Log::Info("[Bot] {:.0f}s {}", Time::Now(), line);
    journal.push_back(fmt::format("{:.0f}s {}", Time::Now(), std::move(line)));
}
