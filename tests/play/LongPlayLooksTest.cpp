#include "engine/platform/Preferences.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect.h"
#include "engine/ui/controls/Button.h"
#include "game/balance/age/ItemBalance.h"
#include "game/balance/hero/AltarBalance.h"
#include "game/balance/hero/BossBalance.h"
#include "game/balance/hero/ElementTables.h"
#include "game/balance/hero/EquipmentBalance.h"
#include "game/balance/hero/PetBalance.h"
#include "game/core/DataManager.h"
#include "game/core/tools/Formatting.h"
#include "game/creatures/breeding/BreedingBlock.h"
#include "game/creatures/breeding/BreedingWindow.h"
#include "game/creatures/incubator/IncubatorAltarTab.h"
#include "game/creatures/incubator/IncubatorTab.h"
#include "game/creatures/incubator/IncubatorWindow.h"
#include "game/creatures/merging/ItemMerging.h"
#include "game/creatures/merging/Refunds.h"
#include "game/creatures/pets/PetCards.h"
#include "game/creatures/pets/PetsFusion.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/bag/InventoryItemView.h"
#include "game/economy/bag/Item.h"
#include "game/economy/bag/windows/ItemWindows.h"
#include "game/economy/coins/CoinsExchanger.h"
#include "game/economy/elementies/ElementieCards.h"
#include "game/economy/equipment/AEquipmentCard.h"
#include "game/economy/inventory/AEquipmentItem.h"
#include "game/economy/inventory/ElementieItem.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/inventory/ItemsHolder.h"
#include "game/economy/inventory/Pet.h"
#include "game/hero/bosses/EmblemBossManager.h"
#include "game/hero/camera/CameraStateController.h"
#include "game/hero/controllers/APlayerController.h"
#include "game/hero/controllers/PCM.h"
#include "game/hero/controllers/Player.h"
#include "game/hero/enemies/Enemy.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/progression/tasks/ATaskObjective.h"
#include "game/progression/tasks/TasksManager.h"
#include "game/shop/daily/DailyRewardWindow.h"
#include "game/shop/market/GoblinsMarketWindow.h"
#include "game/shop/starter/StarterPacks.h"
#include "game/shop/store/ShopItems.h"
#include "game/simulators/economy/Simulator.h"
#include "game/ui/widgets/TabsWidget.h"
#include "game/ui/widgets/WasteButton.h"
#include "game/ui/windows/AWindow.h"
#include "game/ui/windows/WindowsController.h"
#include "game/world/controlpanels/ControlPanelBuilding.h"
#include "game/world/controlpanels/ControlPanelTask.h"
#include "game/world/controlpanels/PetsFusionMachineBuilding.h"
#include "game/world/farms/Farm.h"
#include "game/world/islands/IslandReach.h"
#include "game/world/islands/LocationMap.h"
#include "game/world/mines/AgeMapBuildings.h"
#include "game/world/mines/HeroMine.h"
#include "game/world/mines/StarGateGemWindow.h"
#include "game/world/teleports/TeleportBuilding.h"
#include "support/GameTest.h"
#include "support/Interface.h"
#include "support/SimulatedHeroStart.h"
#include "support/SimulatedStart.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <set>

namespace {

struct ScreenShape {
    const char* name;
    glm::ivec2 size;

    friend void PrintTo(const ScreenShape& shape, std::ostream* out) { *out << shape.name; }
};

int FirstMinuteOf(Age age) {
    int minute = 0;
    while (Simulator::GetAgeByMin(minute) < static_cast<int>(age))
        ++minute;
    return minute;
}

/// The pets window refuses a choice then.
bool IsHeroFighting() {
    const PlayerState state = Player::Instance()->State();
    return state == PlayerState::GoingToEnemy || state == PlayerState::Attacking;
}

/// A key in place of its text, or a marker that nobody filled in.
bool IsRaw(const std::string& text) {
    static const std::regex key(R"([\w.]*([a-z][A-Z][a-z]|[A-Za-z]{2}[._][A-Za-z]{2})[\w.]*)");
    static const std::regex marker(R"(<\w+>|\{\d)");
    return std::regex_match(text, key) || std::regex_search(text, marker);
}

/// An age as a player who reached it stands there: its location, its islands, and where he stands in its tasks, the
/// first still to do; and the windows that his own steps there open, in the order he takes them. A location's first
/// stop is the age that its player arrives in.
struct AgeStop {
    Age age;
    int prestige;
    std::vector<std::string> islands;
    std::string untilTask;
    std::vector<std::string> met = {};
};

const std::vector<AgeStop> ageStops = {
    {Age::MammalAge, 1, {"Base1", "Fire1", "Water1", "Earth1"}, ""},
    {Age::StoneAge, 1, {"Homestead1"}, "28"},
    // The keepers raise the gem mine, whose gems pay for a pack a day later; the farm's deal counts down meanwhile.
    {Age::IceAge, 1, {"Ice1"}, "40", {"VelkarWindow", "StarGateGemWindow", "TimerWindow", "ShopConfirmationWindow"}},
    {Age::BronzeAge, 3, {"Bronze3"}, "04"},
    {Age::IronAge, 3, {"Base3", "Iron3"}, ""},
    // Hammerfall's foes, of the Iron Age's later minutes, fell the hero of its first: he is pictured there an age on.
    {Age::EarlyMedievalAge, 3, {"Steel3", "Early3"}, ""},
    {Age::MedievalAge, 3, {"Castle3", "Crown3"}, ""},
    {Age::RenaissanceAge, 3, {"Guild3"}, ""},
    {Age::DiscoveriesAge, 3, {"Voyage3"}, ""},
    {Age::IndustrialAge, 3, {"Foundry3"}, ""},
    {Age::WW1Age, 3, {"Trench3"}, ""},
    {Age::WW2Age, 3, {"Front3"}, ""},
};

/// The windows of the age mode that show the age's own goods, prices and lists.
const std::vector<std::string> ageWindows = {"QuestWindow",       "ResearchCenterWindow", "ReligionPerksWindow",
                                             "StarterPackWindow", "BuildingWindow",       "UpgradeWindow",
                                             "InventoryWindow",   "ShopWindow",           "VipPerksWindow"};

/// A window as play meets it: by a step onto the pad at `at`, from the roadmap's element `at`, or by its own caller.
struct Meeting {
    std::string window;
    std::string at;
};

/// The hero mode's minutes: the first floor before and after its rings, and the second floor as its first islands
/// open and as the road reaches its third, whose foes would fell a hero of its first before he is pictured. A stop
/// may stand where a task of its minute comes up, as a window of its own is met; only the stops with islands open
/// every window of the mode.
struct FloorStop {
    int minute;
    std::string comingTask;
    std::vector<std::string> islands;
    /// Opened as play opens them, by a pad, a button of the head-up display or a task's reward.
    std::vector<Meeting> met;
};

const std::vector<FloorStop> floorStops = {
    // The downs' first control panel just built, as the task to restore both comes up.
    {44,
     "35",
     {},
     {{"ControlPanelWindow", "Wind2/PanelFirst/Pad"}, {"ControlPanelRewardWindow", "Wind2/PanelFirst/Pad"}}},
    {46,
     "",
     {"Base2", "Lightning2", "Fire2", "Wind2"},
     {{"PetballWindow", ""},
      {"SettingsWindow", ""},
      {"GoblinsMarketWindow", "Base2/GoblinsMarket/Pad"},
      {"ConvertCoinsWindow", "Base2/GoblinsMarket/Pad"}}},
    // The mine built, and the forge's coins and boosts enough to raise it to the rank of its altar.
    {182,
     "",
     {"Lightning3", "Earth2", "Water3", "Earth3"},
     {{"ElementalUpgradeWindow", "Fire"},
      {"AltarWindow", "Fire2/Altar/Pad"},
      {"GoblinsMarketWindow", "Base2/GoblinsMarket/Pad"},
      {"HeroMineWindow", "Earth2/Mine/Pad"},
      {"IncubatorWindow", "Base2/Forge/Pad"},
      {"EquipGloveItemWindow", ""},
      {"EquipRingItemWindow", ""},
      {"EquipElementyWindow", ""},
      {"CoinsExchangeWindow", "Base2/CoinExchanger/Pad"},
      {"GrowPetWindow", ""},
      {"DisenchantPetWindow", ""},
      {"PetsBreedingWindow", "Wind2/Machine/Pad"},
      {"NotEnoughEmblemWindow", "Water"},
      {"ChancesInfoWindow", "Base2/Breeder/Pad"},
      {"SkipBoostWindow", "Base2/Breeder/Pad"},
      {"AltarConfirmationWindow", "Base2/Forge/Pad"},
      // Last too: he combines two of his gloves there.
      {"CombineItemsWindow", "Earth3/ItemCombiner/Pad"},
      // Last, as its days move the clock on a month: a player who came back daily spends the boosts it brings.
      {"DailyRewardWindow", "Base2/Breeder/Pad"}}},
    // As the task that asks for every one before it comes up, done, with its offer to choose from.
    {270, "72", {}, {{"ElementalUpgradeRewardWindow", ""}}},
    {305,
     "",
     {"Wood1", "Boil1", "Scorch1", "Magnet1", "Explosion1", "Wood2", "Boil2", "Scorch2", "Magnet2", "Explosion2"},
     {{"ElementalUpgradeWindow", "Fire"}, {"GoblinsMarketWindow", "Wood1/GoblinsMarket/Pad"}}},
    // Wood's upgrades open with its third boss.
    {610,
     "",
     {"Wood3", "Boil3", "Scorch3", "Magnet3", "Explosion3"},
     {{"TeleportUnlockWindow", ""},
      {"ElementalUpgradeWindow", "Wood"},
      {"GoblinsMarketWindow", "Wood1/GoblinsMarket/Pad"},
      {"AltarWindow", "Wood1/Altar/Pad"},
      {"TeleportWindow", "Wood1/Pipe/Pad"},
      {"EquipGloveItemWindow", ""},
      {"EquipRingItemWindow", ""},
      {"EquipElementyWindow", ""},
      {"ResetElementyWindow", ""},
      {"DismantleItemWindow", "Wood1/GoblinsMarket/Pad"},
      // Last, as it takes his gloves apart for the merge.
      {"MergeItemsWindow", "Fire2/GloveBench/Pad"}}},
};

/// The altar, the market and the mine show the building they were opened from, so they are met at their pads.
const std::vector<std::string> heroWindows = {"RoadmapWindow",
                                              "PetsWindow",
                                              "ExchangeWindow",
                                              "CoinsExchangerWindow",
                                              "IncubatorWindow",
                                              "BreedingWindow",
                                              "HeroInventoryWindow",
                                              "MergeElementiesWindow",
                                              "CombineElementiesWindow",
                                              "PotionsWindow",
                                              "UpgradeWindow",
                                              "ShopWindow",
                                              "TaskWindow"};

/// Each age and each floor as a player who got there at the simulators' pace meets it, on a screen of each shape: the
/// hero on each of its islands, then each of its windows and their tabs, with no raw text and nothing the audit finds.
/// With KORVATH_SCREENSHOTS naming a folder, as `tools/agescreens` runs it, it keeps a picture of each.
class LongPlayLooksTest : public GameTest, public testing::WithParamInterface<ScreenShape> {
protected:
    // The simulators run before the game starts.
    void SetUp() override {
        if (const char* folder = std::getenv("KORVATH_SCREENSHOTS"))
            screens = folder;
        options.isHeadless = screens.empty();
        options.width = GetParam().size.x;
        options.height = GetParam().size.y;
    }

    void StartAfresh() {
        Quit();
        std::filesystem::remove_all(dataFolder.Path());
        std::filesystem::create_directories(dataFolder.Path());
        options.simulatedUtc = firstLaunch;
        Launch();
    }

    /// The first look at a save once the location has loaded.
    void Arrive(const std::string& place) {
        Relaunch();
        Renderer::SetSkippingFrames(true);
        Run(2);
        CloseAll();
        Look(place + "-Hud");
    }

    void Look(const std::string& name) {
        SCOPED_TRACE(name);
        // A reward on its way to its counter grows from nothing as it sets off and shrinks as it lands, too small to
        // read at either end: a player looks once it has landed.
        for (int step = 0; step < 60 && !Inspection::Find("/FlyingRewards/Flight").empty(); ++step)
            Run(0.05);
        for (const std::string& text : VisibleTexts())
            EXPECT_FALSE(IsRaw(text)) << '"' << text << "\" is no text for a player";
        EXPECT_THAT(AuditInterface(), testing::IsEmpty());
        if (!screens.empty())
            Renderer::Capture().Save(fmt::format("{}/{}_{}.png", screens, name, GetParam().name));
    }

    void CloseAll() {
        const Ref<WindowsController> controller = WindowsController::Instance();
        for (int round = 0; round < 10 && controller->IsAnyWindowOpened(); ++round) {
            controller->HideAllWindows();
            Run(0.6);
        }
    }

    void VisitIslands(const std::string& place, const std::vector<std::string>& islands) {
        for (const std::string& id : islands) {
            const auto* map = IslandsMap::Islands();
            ASSERT_TRUE(map && map->Contains(id)) << id;
            IslandReach::Instance()->Bring(IslandID(id));
            CloseAll();
            const Vec2 middle = map->At(id).middle;
            PCM::Instance()->Current()->PlaceAt(Vec3(middle.x, 0, middle.y));
            Run(3);
            CloseAll();
            // A hero felled there stands again at the base point, and the picture would show that.
            const Vec3 here = PCM::Instance()->Current()->Object().Position();
            const Vec2 off = (Vec2(here.x, here.z) - middle) / map->At(id).radii;
            EXPECT_LE(glm::dot(off, off), 1) << "the hero is off " << id << " when pictured";
            Look(place + "-" + id);
        }
    }

    /// Opens the window as its own button or building would, and each of its tabs by a tap.
    void VisitWindows(const std::string& place, const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            const Ref<AWindow> window = WindowNamed(name);
            ASSERT_TRUE(window) << name;
            CloseAll();
            if (name == "StarterPackWindow") {
                // An age's offer opens as the hero first steps onto a bridge that asks for that age.
                const Age age = DataManager::Instance()->Age();
                if (!StarterPacksController::Instance()->Pack(age))
                    continue;
                if (!StarterPacksController::Instance()->TryStartStarterPackForAge(age))
                    StarterPackWindow::Instance()->Open(age);
            } else {
                window->Open();
            }
            Run(1.5);
            Look(place + "-" + name);
            LookAtTabs(place + "-" + name, *window);
            CloseAll();
        }
    }

    /// The newest copy, of the location that loaded last.
    static Ref<AWindow> WindowNamed(const std::string& name) {
        Ref<AWindow> window;
        for (const Ref<AWindow>& each : WindowsController::Instance()->Windows())
            if (each->Object().Name() == name)
                window = each;
        return window;
    }

    /// Each of the window's tabs that a player may tap, by a tap, pictured as `shot` and the tab's name.
    void LookAtTabs(const std::string& shot, const AWindow& window) {
        for (const Ref<TabsButton>& tab : window.Object().GetAllInChildren<TabsButton>()) {
            const Ref<Control> control = tab->Object().Get<Control>();
            if (Inspection::Find(tab->Object().Path()).empty() || (control && !control->IsUsable()))
                continue;
            // What the game opened by itself meanwhile, such as a reward for a kill, goes first.
            for (const Ref<AWindow>& other : WindowsController::Instance()->Windows())
                if (other.Get() != &window && other->IsVisible())
                    other->Close();
            Run(0.6);
            Tap(tab->Object().Path());
            Run(0.8);
            Look(fmt::format("{}-{}", shot, tab->Object().Name()));
        }
    }

    /// Opens the window as a player meets it, with what it shows then, and fails if that cannot be done by hand.
    void MeetWindow(const std::string& place, const Meeting& meeting) {
        const std::string& name = meeting.window;
        SCOPED_TRACE(name);
        CloseAll();
        if (MeetByPlay(place, meeting))
            return;
        if (meeting.at.ends_with("/Pad")) {
            const std::string island = meeting.at.substr(0, meeting.at.find('/'));
            WalkOnto(island, meeting.at, 0.4f);
            if (name == "CoinsExchangeWindow")
                ExchangeACoin(island, meeting.at);
        } else if (name.ends_with("PetWindow")) {
            // The pet that the window shows, by its own button there.
            const std::string button = name == "GrowPetWindow" ? "Grow" : "Disenchant";
            // A pet is chosen only out of a fight, which the hub's middle keeps him from.
            StandOn("Base2");
            Play("tap PetsButton\nwait-settled PetsWindow/Frame");
            std::string card;
            for (const Ref<PetItemCard>& each : Object("PetsWindow/Pets/List")->GetAllInChildren<PetItemCard>())
                if (card.empty() && each->Object().IsActive() && each->ShownPet()
                    && KorvathBalance::IsGrowAvailable(each->ShownPet()->Rarity()))
                    card = each->Object().Path();
            ASSERT_FALSE(card.empty()) << "the hero holds no pet that grows";
            Tap(card);
            Run(0.5);
            ASSERT_TRUE(IsVisible("PetsWindow/Pets/Head/About/Actions/" + button)) << "no pet to " << button;
            Play("tap PetsWindow/Pets/Head/About/Actions/" + button);
        } else if (name == "ElementalUpgradeWindow") {
            // An element's upgrades open from its place on the roadmap.
            Play(fmt::format(
                "tap RoadmapButton\ntap RoadmapWindow/Map/Content/{}\ntap RoadmapWindow/Info/Actions/Upgrade",
                meeting.at));
        } else if (name.starts_with("Equip")) {
            OpenFromInventory(name);
        } else if (name == "PetballWindow") {
            Play("tap Petball/Widget");
        } else if (name == "ElementalUpgradeRewardWindow") {
            const Ref<ATaskObjective> task = TasksManager::Instance()->GetCurrentTask();
            ASSERT_TRUE(task && task->ID() == "72" && task->IsFinished()) << (task ? task->ID() : "no task");
            Play("tap TaskPanel");
        } else if (name == "TeleportUnlockWindow") {
            // A third island whose pipe still waits for its elementies.
            std::string island;
            for (const std::string& id : {"Wood3", "Boil3", "Scorch3", "Magnet3", "Explosion3"}) {
                IslandReach::Instance()->Bring(IslandID(id));
                if (island.empty() && !Get<TeleportBuilding>(id + "/Pipe")->IsBuilt())
                    island = id;
            }
            ASSERT_FALSE(island.empty()) << "every third island's pipe stands";
            WalkOnto(island, island + "/Pipe/Pad", 0.6f);
        } else {
            FAIL() << "no way to meet " << name;
        }
        Play(fmt::format("wait-settled {}/Frame", name));
        // Named by where it was met, as a window may also be opened by its button at the same stop.
        const std::string shot = fmt::format(
            "{}-{}{}", place, name, meeting.at.empty() ? "" : "-" + meeting.at.substr(0, meeting.at.find('/')));
        Look(shot);
        // An offer to choose from stays through a hide-all: the choice it shows is taken.
        if (name == "ElementalUpgradeRewardWindow") {
            Play("tap ElementalUpgradeRewardWindow/Confirm");
            CloseAll();
            return;
        }
        if (name == "IncubatorWindow") {
            // Its altar opens at the third rank, which a player buys here: the second with coins, the third with the
            // boosts that the road's tasks paid for it.
            const IncubatorTab& forge = IncubatorWindow::Instance()->Incubator();
            ASSERT_EQ(forge.CurrentIncubatorLevel(), 1);
            for (const char* button : {"Buy", "Boost"}) {
                Play(fmt::format("tap IncubatorWindow/Incubator/Upgrade/{}", button));
                Run(1.5);
            }
            ASSERT_EQ(forge.CurrentIncubatorLevel(), 3) << "the forge did not reach its altar's rank";
            Look(shot + "-Rank3");
        }
        if (name == "HeroMineWindow")
            ExpectTheRaisedMine();
        if (name.starts_with("Equip"))
            TakeBack(shot, name);
        // What asks before it spends is cancelled, as a player who only looks would.
        if (name == "CoinsExchangeWindow" || name.ends_with("PetWindow")) {
            Play(fmt::format("tap {}/Close\nwait-hidden {}", name, name));
            CloseAll();
            return;
        }
        LookAtTabs(shot, *WindowNamed(name));
        CloseAll();
    }

    /// The windows that only a player's own steps open: what he buys, levels or grows first, and what a payment or a
    /// sacrifice asks on its way. Each is pictured with what it brings and closed as a player would; where it spends,
    /// declined and confirmed, each leaving the wallet as it should. False for a window that is met otherwise.
    bool MeetByPlay(const std::string& place, const Meeting& meeting) {
        const std::string& at = meeting.at;
        const std::string shot = fmt::format("{}-{}-{}", place, meeting.window, at.substr(0, at.find('/')));
        const std::map<std::string_view, std::function<void()>> steps = {
            {"ControlPanelRewardWindow", [&] { MeetPanelReward(place, at); }},
            {"ResetElementyWindow", [&] { MeetElementieReset(place); }},
            {"DismantleItemWindow", [&] { MeetItemDismantle(place, at); }},
            {"PetsBreedingWindow", [&] { MeetFusion(place, at); }},
            {"ConvertCoinsWindow", [&] { TopUpAtTheMarket(shot, at); }},
            {"NotEnoughEmblemWindow", [&] { AskForMissingEmblems(shot, at); }},
            {"SkipBoostWindow", [&] { BoostABreeding(shot, at); }},
            {"DailyRewardWindow", [&] { BoostWithTheDailyGifts(place, at); }},
            {"AltarConfirmationWindow", [&] { SacrificeAtTheAltar(shot, at); }},
            {"MergeItemsWindow", [&] { MergeItemsOnTheBench(shot, at); }},
            {"SettingsWindow", [&] { AskToRestorePurchases(place); }},
            {"ChancesInfoWindow", [&] { LookAtABreedingsOdds(shot, at); }},
            {"CombineItemsWindow", [&] { CombineItemsOnTheBench(shot, at); }},
        };
        const auto step = steps.find(meeting.window);
        if (step == steps.end())
            return false;
        step->second();
        CloseAll();
        return true;
    }

    /// The mine that a task built stands at its first level's top ranks, which the road bought with the coins its
    /// tasks paid: the window's picture shows the next level offered, and its price.
    static void ExpectTheRaisedMine() {
        const HeroMineWindow& mine = *HeroMineWindow::Instance();
        for (const MineStat stat : {MineStat::Income, MineStat::Capacity})
            EXPECT_TRUE(mine.IsMaxRank(stat)) << EnumName(stat);
        EXPECT_TRUE(mine.CanLevelUp());
        EXPECT_GT(mine.IncomePerMinute(), 0);
    }

    /// A path that picks this one among the shown objects of its name, as cards of a list share theirs.
    static std::string PathOf(const SceneObject& object) {
        const std::vector<Inspection::Shown> shown = Inspection::Find(object.Path());
        for (std::size_t k = 0; k < shown.size(); ++k)
            if (&shown[k].rect->Object() == &object)
                return fmt::format("{}#{}", object.Path(), k + 1);
        return object.Path();
    }

    static double Held(KorvCurrencies currency) { return Inventory::Instance()->GetCurrency(currency); }

    /// Collects what the reward window shows, pictured as `shot`, by its button; with more to come, it shows the next.
    void CollectReward(const std::string& shot, bool isLast = true) {
        Play("wait-settled RewardWindow/Collect");
        Look(shot);
        Play(isLast ? "tap RewardWindow/Collect\nwait-hidden RewardWindow" : "tap RewardWindow/Collect");
        Run(0.6);
    }

    /// The panel's reward, first by the magnifier in its window, which the pad opened: only its button closes it.
    /// Then as the panel's restoration brings it: its guard felled, its task collected, the repair paid and run out,
    /// and the finish, after which the reward window shows the panel's coins and the machine's part.
    void MeetPanelReward(const std::string& place, const std::string& pad) {
        const std::string island = pad.substr(0, pad.find('/')), name = pad.substr(0, pad.rfind('/'));
        // Back onto the pad from beside it, once a fight there is over, as the window closes when he steps off.
        const auto openPanel = [&] {
            if (!IsVisible("ControlPanelWindow")) {
                static_cast<void>(RunUntil([] { return !IsHeroFighting(); }, 30));
                Play(fmt::format("steer {} 0.4", pad));
            }
            Play("wait-settled ControlPanelWindow/Frame");
        };
        WalkOnto(island, pad, 0.4f);
        openPanel();
        Play("tap ControlPanelWindow/Preview\nwait-settled ControlPanelRewardWindow/Frame");
        Look(place + "-ControlPanelRewardWindow-Preview");
        Play("tap ControlPanelRewardWindow/Confirm\nwait-hidden ControlPanelRewardWindow");
        EXPECT_TRUE(IsVisible("ControlPanelWindow")) << "the panel's window closed with its reward's";

        ControlPanelBuilding& panel = *Get<ControlPanelBuilding>(name);
        ASSERT_EQ(panel.Tasks().size(), 1u);
        const std::shared_ptr<ControlPanelTask> task = panel.Tasks()[0];
        // "Show" calls the guard and flies the camera to it; the hero closes in by himself once near.
        Play("tap ControlPanelTaskCard/Act");
        for (int tries = 0; tries < 6 && !task->IsCompleted(); ++tries) {
            ASSERT_TRUE(RunUntil([] { return !CameraStateController::Instance()->IsFocused(); }, 10));
            // Each panel's guard stands beside it under the panel's own name.
            const std::vector<Ref<Enemy>> guards =
                Get<EnemySpawner>(island + "/Guard" + name.substr(name.rfind("Panel") + 5))->CurrentEnemies();
            if (!guards.empty())
                SteerTo(guards.front()->Object().Position(), 1.6f);
            static_cast<void>(RunUntil([&] { return task->IsCompleted(); }, 20));
        }
        ASSERT_TRUE(task->IsCompleted()) << "the panel's guard stands";
        CloseAll();
        openPanel();
        Play("tap ControlPanelTaskCard/Collect");
        CollectReward(place + "-RewardWindow-PanelTask");
        openPanel();
        Play("tap ControlPanelWindow/Repair");
        ASSERT_TRUE(RunUntil([&] { return panel.IsRepaired(); }, 60)) << "the repair did not run out";
        openPanel();
        Play("tap ControlPanelWindow/Finish\nwait-settled ControlPanelRewardWindow/Frame");
        Look(place + "-ControlPanelRewardWindow-Finish");
        const int parts = PetsFusionMachineBuilding::Instance()->CompletedPanels();
        Play("tap ControlPanelRewardWindow/Confirm");
        CollectReward(place + "-RewardWindow-PanelCoins", false);
        CollectReward(place + "-RewardWindow-PanelPart");
        ASSERT_TRUE(RunUntil([&] { return PetsFusionMachineBuilding::Instance()->CompletedPanels() == parts + 1; }, 10))
            << "the machine did not take the panel's part";
        EXPECT_TRUE(panel.IsFinished());
    }

    /// An elementie of a tier that levels, levelled once in its window and reset there: the reset repays that level.
    void MeetElementieReset(const std::string& place) {
        Play("tap HeroInventoryButton\nwait-settled HeroInventoryWindow/Frame\ntap HeroInventoryWindow/ElementiesTab");
        Run(0.8);
        std::string card;
        std::shared_ptr<ElementieItem> elementie;
        for (const Ref<ElementieInventoryItemCard>& each :
             Object("HeroInventoryWindow")->GetAllInChildren<ElementieInventoryItemCard>())
            if (!elementie && each->Object().IsActive() && each->Item() && each->Item()->Level() == 1
                && !each->Item()->IsMaxLevel()
                && Held(each->Item()->GetPriceCurrency()) >= each->Item()->GetPriceByNextLevel()) {
                elementie = each->Item();
                card = PathOf(each->Object());
            }
        ASSERT_TRUE(elementie) << "the hero holds no elementie that he can level";
        const KorvCurrencies currency = elementie->GetPriceCurrency();
        const double price = elementie->GetPriceByNextLevel(), before = Held(currency);
        Tap(card);
        Play("wait-settled EquipElementyWindow/Frame\ntap EquipElementyWindow/Actions/Upgrade");
        ASSERT_EQ(elementie->Level(), 2) << "the upgrade did not level it";
        EXPECT_EQ(Held(currency), before - price);
        Play("tap EquipElementyWindow/Refund\nwait-settled ResetElementyWindow/Frame");
        Look(place + "-ResetElementyWindow");
        EXPECT_THAT(VisibleTexts("ResetElementyWindow/Returns/Amount"),
                    testing::Contains(testing::HasSubstr(Tools::FormatNumber(price))));
        Play("tap ResetElementyWindow/Reset");
        CollectReward(place + "-RewardWindow-Reset");
        EXPECT_EQ(elementie->Level(), 1);
        EXPECT_EQ(Held(currency), before) << "the reset did not repay the level";
        EXPECT_TRUE(IsVisible("EquipElementyWindow")) << "the reset closed the elementie's window";
    }

    /// A glove of the floor's market, bought at its pad and taken apart in the inventory: it comes at level 1, and
    /// its element is a pair's. Its doubloons may be short of the price, which the generation's universal ones top up.
    void MeetItemDismantle(const std::string& place, const std::string& pad) {
        const std::string island = pad.substr(0, pad.find('/'));
        WalkOnto(island, pad, 0.4f);
        Play("wait-settled GoblinsMarketWindow/Frame");
        std::set<int> held;
        for (const auto& [id, item] : Inventory::Instance()->EquipmentItemList())
            held.insert(id);
        Ref<GoblinsMarketLot> glove;
        for (const Ref<GoblinsMarketLot>& lot : GoblinsMarketWindow::Instance()->Lots())
            if (lot->Object().Name() == "CommonGlove")
                glove = lot;
        ASSERT_TRUE(glove);
        // The road pays no doubloons of the second floor's own elements, so the universal ones top up the price.
        const KorvCurrencies own = glove->BuyCurrency(), universal = glove->UniversalCurrency();
        const double price = glove->Price(), ownHeld = Held(own), universalHeld = Held(universal);
        ASSERT_LT(ownHeld, price) << "the tab's own doubloons pay for the glove, and no top-up opens";
        Play("tap GoblinsMarketWindow/CommonGlove/Buy\nwait-settled ConvertCoinsWindow/Frame");
        Look(place + "-ConvertCoinsWindow-" + island);
        Play("tap ConvertCoinsWindow/Use");
        CollectReward(place + "-RewardWindow-" + island);
        EXPECT_EQ(Held(own), 0);
        EXPECT_EQ(Held(universal), universalHeld - (price - ownHeld));
        std::shared_ptr<AEquipmentItem> bought;
        for (const auto& [id, item] : Inventory::Instance()->EquipmentItemList())
            if (!held.contains(id))
                bought = item;
        ASSERT_TRUE(bought) << "the market sold nothing";
        ASSERT_FALSE(KorvathBalance::IsBaseElement(bought->elementType));
        ASSERT_NO_FATAL_FAILURE(OpenGloveWindow(bought));
        TakeBack(place + "-EquipGloveItemWindow-Bought", "EquipGloveItemWindow");
    }

    /// Two Rare pets of the road, grown in the pets window, then fused at the machine, whose pad opens its tab.
    void MeetFusion(const std::string& place, const std::string& pad) {
        // A pet is chosen only out of a fight, which the hub's middle keeps him from.
        StandOn("Base2");
        Play("tap PetsButton\nwait-settled PetsWindow/Frame");
        for (const Ref<PetItemCard>& each : Object("PetsWindow/Pets/List")->GetAllInChildren<PetItemCard>()) {
            const std::shared_ptr<Pet> pet = each->ShownPet();
            if (!each->Object().IsActive() || !pet || pet->WasGrown()
                || !KorvathBalance::IsGrowAvailable(pet->Rarity()))
                continue;
            // A foe that wanders up meanwhile has the choice refused: he fells it and chooses again.
            for (int tries = 0; tries < 5 && Inventory::Instance()->CurrentPet() != pet; ++tries) {
                ASSERT_TRUE(RunUntil([] { return !IsHeroFighting(); }, 30)) << "the hub's foes keep him fighting";
                Tap(PathOf(each->Object()));
                Run(0.5);
            }
            ASSERT_EQ(Inventory::Instance()->CurrentPet(), pet) << "the pet could not be chosen";
            Play("tap PetsWindow/Pets/Head/About/Actions/Grow\nwait-settled GrowPetWindow/Frame\n"
                 "tap GrowPetWindow/Grow\nwait-hidden GrowPetWindow");
            EXPECT_TRUE(pet->WasGrown()) << "the pet did not grow";
        }
        CloseAll();
        WalkOnto(pad.substr(0, pad.find('/')), pad, 0.4f);
        Play("wait-settled PetsWindow/Frame\ntap PetsWindow/Fusion/List/Items/PetItemCard\n"
             "tap PetsWindow/Fusion/List/Items/PetItemCard\ntap PetsWindow/Fusion/Fuse\n"
             "wait-settled PetsBreedingWindow/Frame");
        Look(place + "-PetsBreedingWindow-" + pad.substr(0, pad.find('/')));
        const std::size_t pets = Inventory::Instance()->PetsItemList().size();
        const double coins = Held(KorvCurrencies::PetsCoin);
        const std::shared_ptr<Pet> left = Get<PetBreedParentCard>("PetsWindow/Fusion/Parents/Left")->ChosenPet(),
                                   right = Get<PetBreedParentCard>("PetsWindow/Fusion/Parents/Right")->ChosenPet();
        ASSERT_TRUE(left && right) << "the fusion's parents are not both chosen";
        Play("tap PetsBreedingWindow/Payment/Fuse");
        ASSERT_TRUE(RunUntil([] { return IsVisible("RewardWindow/Collect"); }, 20)) << "the fusion showed no child";
        CollectReward(place + "-RewardWindow-Fusion");
        EXPECT_EQ(Inventory::Instance()->PetsItemList().size(), pets + 1);
        EXPECT_EQ(Held(KorvCurrencies::PetsCoin),
                  coins - KorvathBalance::GetPetBreedPrice(left->Rarity(), right->Rarity()));
    }

    /// In the exchanger's window that the pad opened, the first coin that the hero's coins pay for. While the list
    /// scrolls to a row below the fold, the hub's foes may draw the hero off the pad, which closes the exchanger with
    /// it: he fells them and steps on again, as a player would.
    void ExchangeACoin(const std::string& island, const std::string& pad) {
        for (int step = 0; step < 4 && !IsVisible("CoinsExchangeWindow"); ++step) {
            if (step > 0) {
                Run(6);
                WalkOnto(island, pad, 0.4f);
            }
            Play("wait-settled CoinsExchangerWindow/Frame");
            std::string button;
            for (const Ref<CoinExchangeView>& view :
                 Object("CoinsExchangerWindow")->GetAllInChildren<CoinExchangeView>()) {
                const Ref<SceneObject> exchange = view->Object().Find("Exchange");
                const Ref<Control> control = exchange ? exchange->Get<Control>() : Ref<Control>();
                if (button.empty() && view->Object().IsActive() && control && control->IsUsable())
                    button = exchange->Path();
            }
            ASSERT_FALSE(button.empty()) << "the hero's coins pay for no coin";
            Tap(button);
            Run(0.8);
        }
        ASSERT_TRUE(IsVisible("CoinsExchangeWindow")) << "the exchange did not open from the exchanger";
    }

    /// A glove, a ring or an elementie that the hero holds, by a tap on its card in the inventory.
    void OpenFromInventory(const std::string& name) {
        Play("tap HeroInventoryButton\nwait-settled HeroInventoryWindow/Frame");
        const Ref<SceneObject> inventory = Object("HeroInventoryWindow");
        std::string card;
        if (name == "EquipElementyWindow") {
            Play("tap HeroInventoryWindow/ElementiesTab");
            Run(0.8);
            for (const Ref<ElementieInventoryItemCard>& each :
                 inventory->GetAllInChildren<ElementieInventoryItemCard>())
                if (card.empty() && each->Object().IsActive() && each->Item())
                    card = each->Object().Path();
        } else {
            const KorvathItemType kind = name == "EquipRingItemWindow" ? KorvathItemType::Ring : KorvathItemType::Glove;
            for (const Ref<AEquipmentCard>& each : inventory->GetAllInChildren<AEquipmentCard>())
                if (card.empty() && each->Object().IsActive() && each->Item() && each->Item()->korvathItemType == kind)
                    card = each->Object().Path();
        }
        ASSERT_FALSE(card.empty()) << "the hero holds nothing for " << name;
        Tap(card);
    }

    /// Its take-back as a player meets it, by the refund button: a reset of the levels, or a dismantle at the level
    /// it came with. Pictured, then cancelled, which leaves the equip window open.
    void TakeBack(const std::string& shot, const std::string& equip) {
        Play(fmt::format("tap {}/Refund", equip));
        Run(1);
        std::string shown;
        for (const char* each :
             equip == "EquipElementyWindow"
                 ? std::vector<const char*>{"ResetElementyWindow", "DismantleBaseElementyWindow",
                                            "DismantleElementyWindow"}
                 : std::vector<const char*>{"ResetItemWindow", "DismantleBaseItemWindow", "DismantleItemWindow"})
            if (IsVisible(each))
                shown = each;
        ASSERT_FALSE(shown.empty()) << "the refund opened nothing";
        Play(fmt::format("wait-settled {}/Frame", shown));
        Look(shot + "-" + shown);
        Play(fmt::format("tap {}/Close\nwait-hidden {}", shown, shown));
        EXPECT_TRUE(IsVisible(equip)) << "cancelling the take-back closed the window it came from";
    }

    /// The market's first offer that the tab's own doubloons cannot pay but the universal ones make up:
    /// the top-up is declined, which spends nothing, then taken, which spends what the own doubloons held and the rest
    /// of the universal ones, and brings the goods.
    void TopUpAtTheMarket(const std::string& shot, const std::string& pad) {
        WalkOnto(pad.substr(0, pad.find('/')), pad, 0.4f);
        Play("wait-settled GoblinsMarketWindow/Frame");
        Ref<GoblinsMarketLot> lot;
        for (const Ref<GoblinsMarketLot>& each : Object("GoblinsMarketWindow")->GetAllInChildren<GoblinsMarketLot>()) {
            const Ref<Control> buy = each->Object().Find("Buy")->Get<Control>();
            if (!lot && each->Object().IsActive() && buy->IsUsable() && each->IsCanBeBought()
                && !each->IsCanBeBoughtForMain())
                lot = each;
        }
        ASSERT_TRUE(lot) << "no offer asks for a top-up";
        Inventory& wallet = *Inventory::Instance();
        const KorvCurrencies own = lot->BuyCurrency(), universal = lot->UniversalCurrency();
        const double ownHeld = wallet.GetCurrency(own), universalHeld = wallet.GetCurrency(universal);
        const double shortfall = lot->Price() - ownHeld;
        const std::size_t goods = wallet.EquipmentItemList().size() + wallet.ElementieItemList().size();
        const std::string buy = PathOf(lot->Object()) + "/Buy";
        Play(fmt::format("tap {}\nwait-settled ConvertCoinsWindow/Frame", buy));
        EXPECT_THAT(VisibleTexts("ConvertCoinsWindow"),
                    testing::Contains(fmt::format("[{}]{}", EnumName(universal), Tools::FormatNumber(shortfall))))
            << "the top-up does not offer the shortfall";
        Look(shot);
        Play("tap ConvertCoinsWindow/Close\nwait-hidden ConvertCoinsWindow");
        EXPECT_EQ(wallet.GetCurrency(own), ownHeld) << "a declined top-up spent doubloons";
        EXPECT_EQ(wallet.GetCurrency(universal), universalHeld) << "a declined top-up spent universal doubloons";
        Play(fmt::format("tap {}\nwait-settled ConvertCoinsWindow/Frame\ntap ConvertCoinsWindow/Use", buy));
        EXPECT_EQ(wallet.GetCurrency(own), 0);
        EXPECT_EQ(wallet.GetCurrency(universal), universalHeld - shortfall);
        EXPECT_EQ(wallet.EquipmentItemList().size() + wallet.ElementieItemList().size(), goods + 1);
        CollectReward(shot + "-Bought");
    }

    /// An element's upgrades asked for on the roadmap before the boss that opens them fell: the window counts the
    /// emblems held against the boss that is needed.
    void AskForMissingEmblems(const std::string& shot, const std::string& element) {
        const EmblemBossID boss = KorvathBalance::GetNewAltarPageCondition(*ParseEnum<ElementType>(element));
        const int beaten = EmblemBossManager::Instance()->GetDefeatedEmblemBossAmount(boss.elementType);
        ASSERT_LE(beaten, boss.index) << element << "'s upgrades are open";
        Play(fmt::format("tap RoadmapButton\ntap RoadmapWindow/Map/Content/{}\ntap RoadmapWindow/Info/Actions/Upgrade\n"
                         "wait-settled NotEnoughEmblemWindow/Frame",
                         element));
        EXPECT_THAT(VisibleTexts("NotEnoughEmblemWindow"),
                    testing::Contains(fmt::format("[{}Emblem] {}/{}", element, beaten, boss.index + 1)));
        Look(shot);
        Play("tap NotEnoughEmblemWindow/Close\nwait-hidden NotEnoughEmblemWindow");
        EXPECT_FALSE(IsVisible("ElementalUpgradeWindow"));
    }

    /// The breeder's boosts for a pair that a player picks: a male, then a partner for him. Nothing on the road gives
    /// breeder boosts (the daily gift brings them first on its thirty-second day), so the window counts none, and its
    /// button leads to the shop's shortfall and breeds nothing.
    void BoostABreeding(const std::string& shot, const std::string& pad) {
        PickAPair(pad);
        if (HasFatalFailure())
            return;
        const BreedingBlock& bench = BreedingWindow::Instance()->Breeding().Block(0);
        Inventory& wallet = *Inventory::Instance();
        ASSERT_EQ(wallet.GetCurrency(KorvCurrencies::BreederBoost), 0);
        const std::size_t elementies = wallet.ElementieItemList().size();
        Play("tap BreedingWindow/Breeding/Bench/Block1/Buttons/Boost\nwait-settled SkipBoostWindow/Frame");
        EXPECT_THAT(VisibleTexts("SkipBoostWindow"), testing::Contains("0/0"));
        Look(shot);
        Play("tap SkipBoostWindow/Use\nwait-settled ShopNotEnoughWindow/Frame");
        Look(shot + "-ShopNotEnoughWindow");
        EXPECT_EQ(wallet.GetCurrency(KorvCurrencies::BreederBoost), 0);
        EXPECT_EQ(wallet.ElementieItemList().size(), elementies);
        EXPECT_TRUE(bench.LeftParent() && bench.RightParent()) << "the shortfall took the pair off the bench";
    }

    /// At the breeder's pad, a male and then a partner for him, tapped in the bench's list.
    void PickAPair(const std::string& pad) {
        WalkOnto(pad.substr(0, pad.find('/')), pad, 0.4f);
        Play("wait-settled BreedingWindow/Frame");
        const BreedingBlock& bench = BreedingWindow::Instance()->Breeding().Block(0);
        for (const bool male : {true, false}) {
            std::string card;
            for (const Ref<ElementieInventoryItemCard>& each :
                 Object("BreedingWindow/Breeding/Elementies")->GetAllInChildren<ElementieInventoryItemCard>()) {
                const bool fits = each->Item() && (each->Item()->gender == Gender::Male) == male;
                if (card.empty() && fits && each->CardState() == ElementieInventoryItemCard::State::Default
                    && each->Object().IsActive())
                    card = PathOf(each->Object());
            }
            ASSERT_FALSE(card.empty()) << "no " << (male ? "male" : "partner") << " to breed";
            Tap(card);
            Run(0.5);
        }
        ASSERT_TRUE(bench.LeftParent() && bench.RightParent()) << "the bench holds no pair";
    }

    /// A player who comes back each day claims the daily gift by its button, one currency a day in turn, until on the
    /// thirty-second day it brings breeder boosts. At the breeder he picks a pair and spends a share of them, chosen
    /// by the slider: each boost breeds one child at once, and the rest stay in the wallet.
    void BoostWithTheDailyGifts(const std::string& place, const std::string& pad) {
        ASSERT_EQ(Held(KorvCurrencies::BreederBoost), 0);
        // The hub's middle keeps him out of fights while he looks at his gifts.
        StandOn(pad.substr(0, pad.find('/')));
        for (int day = 0; day < DailyRewardWindow::CurrenciesInTurn; ++day) {
            SCOPED_TRACE(fmt::format("day {}", day + 1));
            if (day > 0) {
                Relaunch(Clock::day);
                Renderer::SetSkippingFrames(true);
                Run(2);
                CloseAll();
            }
            Play("wait-visible DailyRewardButton/Badge\ntap DailyRewardButton\nwait-settled DailyRewardWindow/Frame");
            const DailyRewardWindow& gift = *DailyRewardWindow::Instance();
            const KorvCurrencies currency = gift.OfferedCurrency();
            const int amount = gift.OfferedAmount();
            ASSERT_EQ(currency, static_cast<KorvCurrencies>(day));
            const double before = Held(currency);
            const bool isBoosts = currency == KorvCurrencies::BreederBoost;
            if (isBoosts)
                Look(place + "-DailyRewardWindow-BreederBoost");
            Play("tap DailyRewardWindow/Claim\nwait-settled RewardWindow/Collect");
            EXPECT_EQ(Held(currency), before + amount) << EnumName(currency);
            if (isBoosts)
                Look(place + "-RewardWindow-BreederBoost");
            Play("tap RewardWindow/Collect\nwait-hidden RewardWindow");
            EXPECT_EQ(Held(currency), before + amount)
                << "the gift's reward window paid " << EnumName(currency) << " again";
            EXPECT_FALSE(Get<Button>("DailyRewardWindow/Claim")->IsInteractable()) << "a second claim is open that day";
            CloseAll();
        }
        const double held = Held(KorvCurrencies::BreederBoost);
        ASSERT_GE(held, 2) << "the daily gift brought no breeder boosts";

        PickAPair(pad);
        if (HasFatalFailure())
            return;
        const BreedingBlock& bench = BreedingWindow::Instance()->Breeding().Block(0);
        const std::size_t elementies = Inventory::Instance()->ElementieItemList().size();
        const int bred = bench.TotalBreedingAmount();
        Play("tap BreedingWindow/Breeding/Bench/Block1/Buttons/Boost\nwait-settled SkipBoostWindow/Frame");
        const std::string shot = place + "-SkipBoostWindow-Held";
        const auto counter = [held](double chosen) {
            return fmt::format("{}/{}", Tools::FormatNumber(chosen), Tools::FormatNumber(held));
        };
        // It opens at half of what he holds, a half rounded to even.
        EXPECT_THAT(VisibleTexts("SkipBoostWindow"), testing::Contains(counter(std::nearbyint(held / 2))));
        Look(shot);
        // The finger takes the handle to a share of the track, as far as the slider lets it go.
        const Box2 track = Object("SkipBoostWindow/Amount/Track")->Require<Rect>()->ScreenBounds();
        const auto slide = [this, &track](float share) {
            const Box2 handle = Object("SkipBoostWindow/Amount/Track/Handle")->Require<Rect>()->ScreenBounds();
            const float x = std::clamp(track.min.x + share * (track.max.x - track.min.x), Screen::Bounds().min.x + 1,
                                       Screen::Bounds().max.x - 1);
            Drag("SkipBoostWindow/Amount/Track/Handle", Vec2(x - (handle.min.x + handle.max.x) / 2, 0));
            Run(0.3);
        };
        const Button& use = Get<WasteButton>("SkipBoostWindow/Use")->GetButton();
        slide(1.2f);
        EXPECT_THAT(VisibleTexts("SkipBoostWindow"), testing::Contains(counter(held)));
        Look(shot + "-All");
        slide(-0.2f);
        EXPECT_THAT(VisibleTexts("SkipBoostWindow"), testing::Contains(counter(0)));
        EXPECT_FALSE(use.IsInteractable()) << "with none chosen, the use button still spends";
        Look(shot + "-None");
        // Some spent and some kept: a third of them, one at least.
        const double chosen = std::max(1.0, std::floor(held / 3));
        slide(static_cast<float>(chosen / held));
        EXPECT_THAT(VisibleTexts("SkipBoostWindow"), testing::Contains(counter(chosen)));
        EXPECT_TRUE(use.IsInteractable());
        Look(shot + "-Share");
        Play("tap SkipBoostWindow/Use\nwait-hidden SkipBoostWindow");
        EXPECT_EQ(Held(KorvCurrencies::BreederBoost), held - chosen);
        EXPECT_EQ(Inventory::Instance()->ElementieItemList().size(), elementies + static_cast<std::size_t>(chosen));
        EXPECT_EQ(bench.TotalBreedingAmount(), bred + static_cast<int>(chosen));
        EXPECT_FALSE(bench.LeftParent() || bench.RightParent()) << "the pair stayed on the bench";
        CollectReward(place + "-RewardWindow-BoostedBreeding");
        EXPECT_EQ(Held(KorvCurrencies::BreederBoost), held - chosen);
        EXPECT_EQ(Inventory::Instance()->ElementieItemList().size(), elementies + static_cast<std::size_t>(chosen))
            << "collecting the children bred more";
        Look(place + "-BreedingWindow-Boosted");
    }

    /// The forge's altar, at the rank that the forge was raised to at this stop: an elementie sent, its sacrifice
    /// declined, which keeps it waiting on the altar, then confirmed, which takes it for its experience.
    void SacrificeAtTheAltar(const std::string& shot, const std::string& pad) {
        WalkOnto(pad.substr(0, pad.find('/')), pad, 0.4f);
        Play("wait-settled IncubatorWindow/Frame");
        ASSERT_GE(IncubatorWindow::Instance()->Incubator().CurrentIncubatorLevel(), 3) << "the altar is still locked";
        Play("tap IncubatorWindow/Tabs/AltarPage");
        Run(0.8);
        const IncubatorAltarTab& altar = IncubatorWindow::Instance()->AltarTab();
        const auto experience = [&altar] {
            double gathered = altar.CurrentExperience();
            for (int level = 1; level < altar.CurrentLevel(); ++level)
                gathered += KorvathBalance::GetExpToLevelUpAltar(level);
            return gathered;
        };
        std::shared_ptr<ElementieItem> offered;
        std::string card;
        for (const Ref<ElementieInventoryItemCard>& each :
             Object("IncubatorWindow/Altar/Offered")->GetAllInChildren<ElementieInventoryItemCard>())
            if (card.empty() && each->Item() && each->Object().IsActive()) {
                card = PathOf(each->Object());
                offered = each->Item();
            }
        ASSERT_FALSE(card.empty()) << "the altar offers no elementie";
        const double before = experience();
        const auto& elementies = Inventory::Instance()->ElementieItemList();
        const auto isSent = [&offered] {
            for (const Ref<ElementieInventoryItemCard>& each :
                 Object("IncubatorWindow/Altar/Sent")->GetAllInChildren<ElementieInventoryItemCard>())
                if (each->Object().IsActive() && each->Item() == offered)
                    return true;
            return false;
        };
        Tap(card);
        Run(0.5);
        ASSERT_TRUE(isSent()) << "the tapped elementie did not go onto the altar";
        Play("tap IncubatorWindow/Altar/Sacrifice/Send\nwait-settled AltarConfirmationWindow/Frame");
        Look(shot);
        Play("tap AltarConfirmationWindow/Buttons/Cancel\nwait-hidden AltarConfirmationWindow");
        EXPECT_TRUE(elementies.contains(offered->petId)) << "a declined sacrifice took the elementie";
        EXPECT_TRUE(isSent()) << "a declined sacrifice took the elementie off the altar";
        EXPECT_EQ(experience(), before);
        Play("tap IncubatorWindow/Altar/Sacrifice/Send\nwait-settled AltarConfirmationWindow/Frame\n"
             "tap AltarConfirmationWindow/Buttons/Apply\nwait-hidden AltarConfirmationWindow");
        EXPECT_FALSE(elementies.contains(offered->petId)) << "the sacrifice left the elementie";
        EXPECT_EQ(experience(), before + KorvathBalance::GetAltarExpByTier(offered->tier));
        Run(1.5);
        Look(shot + "-Sacrificed");
    }

    /// The items of the workbench window's list as they are shown, by their ids.
    static std::map<int, Ref<ItemSmallCard>> ShownItemCards(const std::string& list) {
        std::map<int, Ref<ItemSmallCard>> cards;
        for (const Ref<ItemSmallCard>& each : Object(list)->GetAllInChildren<ItemSmallCard>())
            if (each->Object().IsActive() && each->Item() && !Inspection::Find(each->Object().Path()).empty())
                cards[each->Item()->itemId] = each;
        return cards;
    }

    static std::string Described(const std::vector<std::shared_ptr<AEquipmentItem>>& items) {
        std::string text;
        for (const auto& item : items)
            text += fmt::format("{} {} {} {}; ", EnumName(item->korvathItemType), EnumName(item->elementType),
                                EnumName(item->rarity), item->Level());
        return text;
    }

    static std::vector<std::shared_ptr<AEquipmentItem>> HeldItems() {
        std::vector<std::shared_ptr<AEquipmentItem>> items;
        for (const auto& [id, item] : Inventory::Instance()->EquipmentItemList())
            items.push_back(item);
        return items;
    }

    /// What a parent's levels above the first cost, which the bench pays back.
    static double LevelCosts(const AEquipmentItem& item) {
        double cost = 0;
        for (int level = 2; level <= item.Level(); ++level)
            cost += KorvathBalance::GetEquipmentItemCost(item.korvathItemType, item.rarity, level, item.elementType);
        return cost;
    }

    /// Taps each parent's card in the list, each left open to the tap by the bench's filter.
    void TapParents(const std::string& window, const std::vector<std::shared_ptr<AEquipmentItem>>& parents) {
        for (const auto& parent : parents) {
            const auto cards = ShownItemCards(window + "/List");
            const auto card = cards.find(parent->itemId);
            ASSERT_NE(card, cards.end()) << "the list does not show a parent";
            ASSERT_EQ(card->second->CardState(), AEquipmentCard::State::Default) << "the bench refuses a parent";
            Tap(PathOf(card->second->Object()));
            Run(0.5);
        }
    }

    /// The one item that was not among `held`.
    static std::shared_ptr<AEquipmentItem> NewItem(const std::vector<std::shared_ptr<AEquipmentItem>>& held) {
        std::shared_ptr<AEquipmentItem> made;
        for (const auto& [id, item] : Inventory::Instance()->EquipmentItemList())
            if (std::ranges::find(held, item) == held.end())
                made = item;
        return made;
    }

    /// The child in the reward window, then each parent's levels paid back, an entry to each sum above nothing, paid
    /// as the child is made; after them the parents are gone, and collecting has granted nothing a second time.
    void CollectTheChild(const std::string& shot, const std::vector<std::shared_ptr<AEquipmentItem>>& parents,
                         const std::vector<Refunds::Amount>& refunds, const std::map<KorvCurrencies, double>& before) {
        std::map<KorvCurrencies, double> owed = before;
        for (const Refunds::Amount& refund : refunds)
            owed[refund.currency] += refund.value;
        const auto paid = [&owed](const char* when) {
            for (const auto& [currency, amount] : owed)
                EXPECT_EQ(Held(currency), amount) << EnumName(currency) << " " << when;
        };
        ASSERT_TRUE(RunUntil([] { return IsVisible("RewardWindow/Collect"); }, 10)) << "the bench showed no child";
        paid("as the child is made");
        CollectReward(shot + "-Child", refunds.empty());
        for (std::size_t k = 0; k < refunds.size(); ++k)
            CollectReward(fmt::format("{}-Refund{}", shot, k + 1), k + 1 == refunds.size());
        paid("once all is collected");
        EXPECT_FALSE(IsVisible("RewardWindow")) << "the reward window has more than the child and its refunds";
        for (const auto& parent : parents)
            EXPECT_FALSE(Inventory::Instance()->EquipmentItemList().contains(parent->itemId)) << "a parent stayed";
    }

    /// Three gloves of one element and rarity. The road merges three as soon as it holds them, so a player takes
    /// apart what he needs of his second generation's gloves at level 1: each gives back its two elements' at that
    /// rarity, at level 1.
    std::vector<std::shared_ptr<AEquipmentItem>> ThreeOfAKind(const std::string& shot) {
        const auto held = HeldItems();
        const std::shared_ptr<AEquipmentItem> worn = ItemsHolder::Instance()->ActiveItem(KorvathItemType::Glove);
        const auto isGlove = [](const auto& item, ItemRarity rarity) {
            return item->korvathItemType == KorvathItemType::Glove && item->rarity == rarity;
        };
        for (const ItemRarity rarity : KorvathBalance::inGameRarities) {
            if (rarity == KorvathBalance::inGameRarities.back())
                continue;
            for (const ElementType element : KorvathBalance::baseElementTypeList) {
                std::vector<std::shared_ptr<AEquipmentItem>> alike, apart;
                for (const auto& item : held) {
                    if (!isGlove(item, rarity))
                        continue;
                    const auto* pair = KorvathBalance::pairsInvertedMap.Find(item->elementType);
                    if (item->elementType == element)
                        alike.push_back(item);
                    else if (pair && (pair->first == element || pair->second == element) && item->Level() == 1
                             && item != worn)
                        apart.push_back(item);
                }
                if (alike.size() + apart.size() < 3)
                    continue;
                for (std::size_t k = 0; alike.size() < 3; ++k) {
                    TakeApart(fmt::format("{}-Apart{}", shot, k + 1), apart[k], k == 0);
                    if (HasFatalFailure())
                        return {};
                    alike.clear();
                    for (const auto& item : HeldItems())
                        if (isGlove(item, rarity) && item->elementType == element)
                            alike.push_back(item);
                }
                alike.resize(3);
                return alike;
            }
        }
        ADD_FAILURE() << "no three gloves of a kind can be had: " << Described(held);
        return {};
    }

    /// A glove's own window, opened as a player does: its card in the hero's inventory, tapped.
    void OpenGloveWindow(const std::shared_ptr<AEquipmentItem>& glove) {
        CloseAll();
        Play("tap HeroInventoryButton\nwait-settled HeroInventoryWindow/Frame");
        std::string card;
        for (const Ref<AEquipmentCard>& each : Object("HeroInventoryWindow")->GetAllInChildren<AEquipmentCard>())
            if (card.empty() && each->Object().IsActive() && each->Item() == glove)
                card = PathOf(each->Object());
        ASSERT_FALSE(card.empty()) << "the glove is not in the inventory";
        Tap(card);
        Play("wait-settled EquipGloveItemWindow/Frame");
    }

    /// A glove of the second generation taken apart by the refund button in its window: it leaves, and its two
    /// elements' gloves of its rarity come at level 1, paid by nothing.
    void TakeApart(const std::string& shot, const std::shared_ptr<AEquipmentItem>& glove, bool isPictured) {
        ASSERT_NO_FATAL_FAILURE(OpenGloveWindow(glove));
        Play("tap EquipGloveItemWindow/Refund\nwait-settled DismantleItemWindow/Frame");
        if (isPictured)
            Look(shot);
        const auto held = HeldItems();
        const auto [first, second] = KorvathBalance::pairsInvertedMap.At(glove->elementType);
        const double gen1 = Held(KorvCurrencies::UniversalGen1), gen2 = Held(KorvCurrencies::UniversalGen2);
        Play("tap DismantleItemWindow/Dismantle");
        CollectReward(shot + "-First", false);
        CollectReward(shot + "-Second");
        EXPECT_FALSE(Inventory::Instance()->EquipmentItemList().contains(glove->itemId)) << "the glove stayed";
        std::multiset<ElementType> given;
        for (const auto& item : HeldItems())
            if (std::ranges::find(held, item) == held.end()) {
                given.insert(item->elementType);
                EXPECT_EQ(item->korvathItemType, KorvathItemType::Glove);
                EXPECT_EQ(item->rarity, glove->rarity);
                EXPECT_EQ(item->Level(), 1);
            }
        EXPECT_EQ(given, (std::multiset<ElementType>{first, second}));
        EXPECT_EQ(Held(KorvCurrencies::UniversalGen1), gen1);
        EXPECT_EQ(Held(KorvCurrencies::UniversalGen2), gen2);
        CloseAll();
    }

    /// Three gloves of a kind that the road left the hero, merged on the glove bench, whose window lists gloves only:
    /// the child is one rarity up at level 1, and the parents' levels are paid back in their price currency.
    void MergeItemsOnTheBench(const std::string& shot, const std::string& pad) {
        const std::vector<std::shared_ptr<AEquipmentItem>> parents = ThreeOfAKind(shot);
        if (HasFatalFailure())
            return;
        const auto held = HeldItems();
        const KorvathItemType type = parents.front()->korvathItemType;
        const std::string island = pad.substr(0, pad.find('/')), button = EnumName(type) + std::string("s");
        WalkOnto(island, pad, 0.4f);
        Play("wait-settled MergeItemsWindow/Frame");
        const auto shown = ShownItemCards("MergeItemsWindow/Tab/List");
        for (const auto& [id, card] : shown)
            EXPECT_EQ(card->Item()->korvathItemType, type) << "the " << button << " bench lists another type";
        Look(shot + "-" + button);
        TapParents("MergeItemsWindow/Tab", parents);
        if (HasFatalFailure())
            return;
        const Button& merge = Get<WasteButton>("MergeItemsWindow/Tab/Bench/Merge")->GetButton();
        EXPECT_TRUE(merge.IsInteractable()) << "three alike on the bench, and the merge is off";
        Look(shot + "-" + button + "-Filled");

        const std::size_t items = held.size();
        const KorvCurrencies currency = parents.front()->GetPriceCurrency();
        double refund = 0;
        for (const auto& parent : parents)
            refund += LevelCosts(*parent);
        const std::map<KorvCurrencies, double> before = {{currency, Held(currency)}};
        std::vector<Refunds::Amount> refunds;
        if (refund > 0)
            refunds.push_back({currency, refund});
        Play("tap MergeItemsWindow/Tab/Bench/Merge");
        CollectTheChild(shot + "-" + button, parents, refunds, before);
        const auto after = HeldItems();
        ASSERT_EQ(after.size(), items - 2) << Described(after);
        const auto child = NewItem(held);
        ASSERT_TRUE(child) << "the merge made nothing";
        EXPECT_EQ(child->korvathItemType, type);
        EXPECT_EQ(child->elementType, parents.front()->elementType);
        EXPECT_EQ(static_cast<int>(child->rarity), static_cast<int>(parents.front()->rarity) + 1);
        EXPECT_EQ(child->Level(), 1);
        EXPECT_TRUE(ShownItemCards("MergeItemsWindow/Tab/List").contains(child->itemId)) << "the list lacks the child";
        Look(shot + "-" + button + "-Merged");

        // His rings come two of a kind at most: the ring bench on the quarry refuses each, and says why.
        CloseAll();
        WalkOnto("Earth3", "Earth3/RingBench/Pad", 0.4f);
        Play("wait-settled MergeItemsWindow/Frame");
        const auto rings = ShownItemCards("MergeItemsWindow/Tab/List");
        ASSERT_FALSE(rings.empty()) << "the rings bench lists no ring";
        for (const auto& [id, card] : rings)
            EXPECT_EQ(card->Item()->korvathItemType, KorvathItemType::Ring);
        Look(shot + "-Rings");
        const Ref<ItemSmallCard> refused = rings.begin()->second;
        ASSERT_EQ(refused->CardState(), AEquipmentCard::State::Locked) << "a ring has two like it";
        Tap(PathOf(refused->Object()));
        Play("wait-settled InfoWindow/Frame");
        EXPECT_FALSE(IsVisible("MergeItemsWindow/Tab/Bench/Slots/Left/Card")) << "a refused ring went onto the bench";
        Look(shot + "-Rings-InfoWindow");
    }

    /// Two items of one type and rarity whose base elements pair up, combined on the gear combiner into one of the
    /// element that they form, at level 1; each parent's levels paid back in its own price currency.
    void CombineItemsOnTheBench(const std::string& shot, const std::string& pad) {
        const auto held = HeldItems();
        // Levelled ones, whose levels each come back in its own currency.
        std::vector<std::shared_ptr<AEquipmentItem>> parents;
        const auto levelled = [](const auto& pair) {
            return std::ranges::count_if(pair, [](const auto& item) { return item->Level() > 1; });
        };
        for (const auto& left : held)
            for (const auto& right : held)
                if (left->korvathItemType == right->korvathItemType && left->rarity == right->rarity
                    && KorvathBalance::IsBaseElement(left->elementType)
                    && std::ranges::count(KorvathBalance::SecondGenPairs(left->elementType), right->elementType) > 0
                    && (parents.empty() || levelled(std::vector{left, right}) > levelled(parents)))
                    parents = {left, right};
        ASSERT_FALSE(parents.empty()) << "the hero holds no two items that combine: " << Described(held);
        const std::string island = pad.substr(0, pad.find('/'));
        WalkOnto(island, pad, 0.4f);
        Play("wait-settled CombineItemsWindow/Frame");
        Look(shot);
        TapParents("CombineItemsWindow", parents);
        if (HasFatalFailure())
            return;
        EXPECT_TRUE(Get<WasteButton>("CombineItemsWindow/Bench/Combine")->GetButton().IsInteractable());
        Look(shot + "-Filled");

        const std::size_t items = held.size();
        std::map<KorvCurrencies, double> before;
        std::vector<Refunds::Amount> refunds;
        for (const auto& parent : parents) {
            before[parent->GetPriceCurrency()] = Held(parent->GetPriceCurrency());
            if (LevelCosts(*parent) > 0)
                refunds.push_back({parent->GetPriceCurrency(), LevelCosts(*parent)});
        }
        const ElementType element = *KorvathBalance::CombineElements(parents[0]->elementType, parents[1]->elementType);
        Play("tap CombineItemsWindow/Bench/Combine");
        // The child shows in its slot before the reward window brings it.
        Run(0.4);
        Look(shot + "-Reveal");
        CollectTheChild(shot, parents, refunds, before);
        const auto after = HeldItems();
        ASSERT_EQ(after.size(), items - 1) << Described(after);
        const auto child = NewItem(held);
        ASSERT_TRUE(child) << "the combine made nothing";
        EXPECT_EQ(child->korvathItemType, parents[0]->korvathItemType);
        EXPECT_EQ(child->elementType, element);
        EXPECT_EQ(child->rarity, parents[0]->rarity);
        EXPECT_EQ(child->Level(), 1);
        Look(shot + "-Combined");
    }

    /// The settings by their button, and the restoring of purchases there, which says how it went.
    void AskToRestorePurchases(const std::string& place) {
        Play("tap SettingsButton\nwait-settled SettingsWindow/Frame");
        Look(place + "-SettingsWindow");
        Play("tap SettingsWindow/Restore\nwait-settled PopupWindow/Frame");
        Look(place + "-PopupWindow-Restore");
        Play("tap PopupWindow/Confirm\nwait-hidden PopupWindow");
        EXPECT_TRUE(IsVisible("SettingsWindow")) << "the note closed the settings with it";
    }

    /// The odds of a pair's child's tier, by the button beside the bench's wheel: they make a whole.
    void LookAtABreedingsOdds(const std::string& shot, const std::string& pad) {
        PickAPair(pad);
        if (HasFatalFailure())
            return;
        Play("tap BreedingWindow/Breeding/Bench/Block1/TierOdds/Chances\nwait-settled ChancesInfoWindow/Frame");
        double sum = 0;
        int rows = 0;
        for (const std::string& text : VisibleTexts("ChancesInfoWindow"))
            if (text.ends_with('%')) {
                sum += std::stod(text.substr(0, text.size() - 1));
                ++rows;
            }
        EXPECT_GT(rows, 0) << "the odds list no tier";
        EXPECT_NEAR(sum, 100, 0.5 * rows) << "the odds do not make a whole";
        Look(shot);
        Play("tap ChancesInfoWindow/Close\nwait-hidden ChancesInfoWindow");
        EXPECT_TRUE(IsVisible("BreedingWindow")) << "the odds closed the breeder with them";
    }

    /// From the middle of the island to the pad by the joystick, as a player steps onto it.
    void WalkOnto(const std::string& island, const std::string& pad, float within) {
        StandOn(island);
        Play(fmt::format("steer {} {}", pad, within));
    }

    void StandOn(const std::string& island) {
        IslandReach::Instance()->Bring(IslandID(island));
        const Vec2 middle = IslandsMap::Islands()->At(island).middle;
        PCM::Instance()->Current()->PlaceAt(Vec3(middle.x, 0, middle.y));
        Run(0.5);
        CloseAll();
    }

    /// The bag's own windows by its buttons: the stats behind its two figures, one of them alone, and the window of
    /// the first item that it shows, with its merge and its refund where he may ask for them, each closed unused.
    void LookIntoTheBag(const std::string& place) {
        CloseAll();
        // A new game's bag opens later.
        if (!IsVisible("InventoryButton"))
            return;
        Play("tap InventoryButton\nwait-settled InventoryWindow/Frame\ntap InventoryWindow/MoreStats\n"
             "wait-settled StatsWindow/Frame");
        Look(place + "-StatsWindow");
        Play("tap StatsWindow/StatView\nwait-settled SingleStatWindow/Frame");
        Look(place + "-SingleStatWindow");
        CloseAll();
        Play("tap InventoryButton\nwait-settled InventoryWindow/Frame");
        std::string item;
        for (const char* each : {"InventoryWindow/List/ItemCell", "InventoryWindow/WeaponSlot/Worn"})
            if (item.empty() && IsVisible(each))
                item = each;
        if (item.empty())
            return;
        Tap(item);
        Play("wait-settled ItemInfoWindow/Frame");
        ++met["ItemInfoWindow"];
        Look(place + "-ItemInfoWindow");
        for (const auto& [button, window] : {std::pair{"Merge", "MergeItemWindow"}, {"Refund", "RefundItemWindow"}}) {
            const Ref<Control> control = Object(fmt::format("ItemInfoWindow/{}", button))->Get<Control>();
            if (!control || !control->IsUsable())
                continue;
            Play(fmt::format("tap ItemInfoWindow/{}\nwait-settled {}/Frame", button, window));
            ++met[window];
            Look(fmt::format("{}-{}", place, window));
            Play(fmt::format("tap {}/Close\nwait-hidden {}", window, window));
            EXPECT_TRUE(IsVisible("ItemInfoWindow")) << window << " closed the item's window with it";
        }
        CloseAll();
        MergeSpareCopies(place);
    }

    /// The highest of the items in view, worn or not, that has the spare copies for a merge, merged once in its window:
    /// its maximum level rises by the age's step, and its copies pay for that. Only a card wholly in view: the list
    /// would scroll to one that is not, and give its place to another item.
    void MergeSpareCopies(const std::string& place) {
        Play("tap InventoryButton\nwait-settled InventoryWindow/Frame");
        const Box2 list = Get<Rect>("InventoryWindow/List")->ScreenBounds();
        const auto isWhole = [&](const InventoryItemView& each) {
            const Box2 bounds = each.Object().Require<Rect>()->ScreenBounds();
            return !each.Object().IsUnder(*Object("InventoryWindow/List")) || bounds.Intersection(list) == bounds;
        };
        std::shared_ptr<Item> item;
        std::string view;
        for (const Ref<InventoryItemView>& each : Object("InventoryWindow")->GetAllInChildren<InventoryItemView>())
            if (each->Item() && each->Item()->CanBeMerged() && !Inspection::Find(each->Object().Path()).empty()
                && isWhole(*each) && (!item || each->Item()->Level() > item->Level())) {
                item = each->Item();
                view = PathOf(each->Object());
            }
        if (!item) {
            CloseAll();
            return;
        }
        const auto copies = [&] {
            return std::ranges::count_if(Bag::Instance()->GetAllItems(), [&](const std::shared_ptr<Item>& each) {
                return each->Type() == item->Type() && each->Age() == item->Age() && each->SetTag() == item->SetTag();
            });
        };
        const auto held = copies();
        const int maxLevel = item->MaxLevel(), price = item->MaxLevelMergePrice();
        Tap(view);
        Play("wait-settled ItemInfoWindow/Frame");
        ASSERT_EQ(ItemInfoWindow::Instance()->ShownItem(), item) << "the tap opened another item";
        Play("tap ItemInfoWindow/Merge\nwait-settled MergeItemWindow/Frame");
        ++met["MergeItemWindow"];
        Look(place + "-MergeItemWindow");
        Play("tap MergeItemWindow/Merge\nwait-hidden MergeItemWindow");
        EXPECT_EQ(item->MaxLevel(), maxLevel + Balance::Items::GetMaxLevelMergeStep(item->Age()));
        EXPECT_EQ(copies(), held - price) << "the merge took other than its price in copies";
        EXPECT_TRUE(IsVisible("ItemInfoWindow")) << "the merge closed the item's window with it";
        Look(place + "-ItemInfoWindow-Merged");
        CloseAll();
    }

    /// The offers of the head-up display's buttons that are shown, and the shop's first pack asked for by its
    /// button: with gems enough the shop asks to confirm, else it offers gems; declined, it takes nothing.
    void LookAtTheOffers(const std::string& place) {
        for (const auto& [button, window] : {std::pair{"VipButton", "VipWindow"}, {"NoAdsButton", "NoAdsWindow"}}) {
            CloseAll();
            if (!IsVisible(button))
                continue;
            Play(fmt::format("tap {}\nwait-settled {}/Frame", button, window));
            ++met[window];
            Look(fmt::format("{}-{}", place, window));
        }
        CloseAll();
        if (!IsVisible("ShopButton"))
            return;
        Play("tap ShopButton\nwait-settled ShopWindow/Frame");
        const double gems = Bag::Instance()->GetCurrency(Currency::Gem);
        Play("tap ShopWindow/Food/Pack1/Buy");
        ASSERT_TRUE(RunUntil([] { return IsVisible("ShopConfirmationWindow") || IsVisible("ShopBuyGemsWindow"); }, 5))
            << "the pack neither asks nor offers gems";
        const std::string window = IsVisible("ShopConfirmationWindow") ? "ShopConfirmationWindow" : "ShopBuyGemsWindow";
        Play(fmt::format("wait-settled {}/Frame", window));
        ++met[window];
        Look(fmt::format("{}-{}", place, window));
        Play(fmt::format("tap {}/Close\nwait-hidden {}", window, window));
        EXPECT_EQ(Bag::Instance()->GetCurrency(Currency::Gem), gems) << "a declined pack took gems";
        CloseAll();
    }

    static double Held(Currency currency) { return Bag::Instance()->GetCurrency(currency); }

    /// Opens the age's window as a player's own steps there open it; see AgeStop.
    void MeetInTheAge(const std::string& place, const std::string& window) {
        SCOPED_TRACE(window);
        CloseAll();
        const std::map<std::string_view, std::function<void()>> steps = {
            {"VelkarWindow", [&] { RepairTheKeepers(place); }},
            {"StarGateGemWindow", [&] { CollectTheGems(place); }},
            {"TimerWindow", [&] { RunAFarmDeal(place); }},
            {"ShopConfirmationWindow", [&] { BuyAPackWithGems(place); }},
        };
        const auto step = steps.find(window);
        ASSERT_NE(step, steps.end()) << "no way to meet " << window;
        step->second();
        ++met[window];
        CloseAll();
    }

    /// The homestead's keeper asks for the boars' meat once the hero has stood at it, and pays its gem for it; the
    /// great keeper takes the gem and raises the gem mine.
    void RepairTheKeepers(const std::string& place) {
        WalkOnto("Homestead1", "Homestead1/Keeper/Pad", 0.4f);
        Play("wait-settled VelkarWindow/Frame");
        Look(place + "-VelkarWindow-Asks");
        CloseAll();
        // He hunts the boars beside it until he carries what it asks, and comes back once the fight is over.
        Play("steer Homestead1/Boars 1.6");
        ASSERT_TRUE(RunUntil([] { return Held(Currency::Meat) >= 5; }, 300))
            << "the boars paid " << Held(Currency::Meat);
        ASSERT_TRUE(RunUntil([] { return !IsHeroFighting(); }, 30));
        CloseAll();
        const double meat = Held(Currency::Meat), food = Held(Currency::Food);
        Play("steer Homestead1/Keeper/Pad 0.4\nwait-settled VelkarWindow/Frame");
        Look(place + "-VelkarWindow-Ready");
        Play("tap VelkarWindow/Complete");
        EXPECT_EQ(Held(Currency::Meat), meat - 5);
        EXPECT_EQ(Held(Currency::VelkarGem1), 1);
        EXPECT_EQ(Held(Currency::Food), food + 300);
        CollectReward(place + "-RewardWindow-Keeper", false);
        CollectReward(place + "-RewardWindow-KeeperGem");
        // The camera follows the gem to the great keeper, and comes back.
        ASSERT_TRUE(RunUntil([] { return !CameraStateController::Instance()->IsFocused(); }, 15));
        WalkOnto("Homestead1", "Homestead1/GreatKeeper/Pad", 0.4f);
        Play("wait-settled MainVelkarWindow/Frame");
        ++met["MainVelkarWindow"];
        Look(place + "-MainVelkarWindow");
        Play("tap MainVelkarWindow/Complete");
        CollectReward(place + "-RewardWindow-GreatKeeper");
        EXPECT_EQ(Held(Currency::VelkarGem1), 0);
        EXPECT_TRUE(GemMineBuilding::Instance()->IsBuilt()) << "the great keeper raised no gem mine";
    }

    /// The gem mine's generator at its pad: the crystal that it starts with, collected into the bag; then, a day later
    /// as a player who closed the game comes back, its store full.
    void CollectTheGems(const std::string& place) {
        ASSERT_TRUE(GemMineBuilding::Instance()->IsBuilt());
        for (const char* look : {"-StarGateGemWindow", "-StarGateGemWindow-Full"}) {
            if (std::string_view(look).ends_with("Full")) {
                Relaunch(Clock::day);
                Run(2);
                CloseAll();
            }
            WalkOnto("Homestead1", "Homestead1/GemMine/Pad", 0.4f);
            Play("wait-settled StarGateGemWindow/Frame");
            Look(place + look);
            const StarGateGemWindow& generator = *StarGateGemWindow::Instance();
            const int crystals = generator.CrystalCount();
            const double gems = Held(Currency::Gem);
            ASSERT_GT(crystals, 0);
            Play("tap StarGateGemWindow/Collect");
            EXPECT_EQ(Held(Currency::Gem), gems + crystals);
            EXPECT_EQ(generator.CrystalCount(), 0);
            StandOn("Homestead1");
        }
    }

    /// A deal of the plot's farm, started by a tap on the farm; a second tap shows its countdown, whose skip, free,
    /// ends it, and a third collects what it pays. The save holds no Gold for the wages, which the simulator does not
    /// count: the golems' treasure on the Dusty Mesa, left standing, pays them, as it pays a newcomer's first deals.
    void RunAFarmDeal(const std::string& place) {
        const double gold = Held(Currency::Gold);
        StandOn("Earth1");
        // Its guards stop him on the way: he fells them and walks on.
        for (int tries = 0; tries < 6 && Held(Currency::Gold) == gold; ++tries) {
            try {
                Play("steer Earth1/Ore 1.6");
            } catch (const std::runtime_error&) {
            }
            static_cast<void>(RunUntil([&] { return !IsHeroFighting() || Held(Currency::Gold) > gold; }, 60));
            static_cast<void>(RunUntil([&] { return Held(Currency::Gold) > gold; }, 5));
        }
        ASSERT_GT(Held(Currency::Gold), gold) << "the golems' treasure stands";
        EXPECT_EQ(Held(Currency::Gold), gold + 30);
        ASSERT_TRUE(RunUntil([] { return !IsHeroFighting(); }, 30));
        const std::string path = "Homestead1/Plot/FoodFarm01";
        Farm& farm = *Get<Farm>(path);
        StandOn("Homestead1");
        const Vec3 at = farm.Object().Position();
        Play(fmt::format("steer-to {} {}\ntap-world {}\nwait-settled DealsWindow/Frame", at.x, at.z + 5, path));
        Look(place + "-DealsWindow");
        const FarmDeal deal = farm.AvailableDeals().at(0);
        std::map<Currency, double> before;
        for (const Currency currency : {Currency::Gold, Currency::People, Currency::Food})
            before[currency] = Held(currency);
        ASSERT_TRUE(Bag::Instance()->CanWaste(deal.price))
            << "the farm's first deal, " << deal.price.CostString() << ", is out of reach of " << Held(Currency::Gold)
            << " Gold and " << Held(Currency::People) << " workers";
        Play("tap DealsWindow/Deal1/Start");
        ASSERT_TRUE(farm.IsMakingDeal()) << "the deal did not start";
        for (const auto& [currency, amount] : deal.price.Values())
            EXPECT_EQ(Held(currency), before[currency] - amount) << EnumName(currency);
        CloseAll();
        Play(fmt::format("tap-world {}\nwait-settled TimerWindow/Frame", path));
        Look(place + "-TimerWindow");
        Play("tap TimerWindow/Skip\nwait-hidden TimerWindow");
        ASSERT_TRUE(farm.IsDealCompleted()) << "the skip did not end the deal";
        Play(fmt::format("tap-world {}", path));
        Run(1);
        EXPECT_FALSE(farm.IsDealCompleted()) << "the deal's pay was not collected";
        EXPECT_EQ(Held(Currency::People), before[Currency::People]) << "the worker did not come back";
        for (const auto& [currency, amount] : deal.reward.Values())
            EXPECT_EQ(Held(currency), before[currency] + amount) << EnumName(currency);
    }

    /// The shop's first pack, which the generator's gems pay for: the shop asks to confirm, and the pack pays.
    void BuyAPackWithGems(const std::string& place) {
        Play("tap ShopButton\nwait-settled ShopWindow/Frame");
        const CurrencyShopItem& pack = *Get<CurrencyShopItem>("ShopWindow/Food/Pack1");
        const double gems = Held(Currency::Gem), food = Held(Currency::Food), value = pack.Value();
        ASSERT_GE(gems, pack.GemPrice()) << "the gems do not pay for the pack";
        Play("tap ShopWindow/Food/Pack1/Buy\nwait-settled ShopConfirmationWindow/Frame");
        Look(place + "-ShopConfirmationWindow");
        Play("tap ShopConfirmationWindow/Confirm");
        CollectReward(place + "-RewardWindow-Pack");
        EXPECT_EQ(Held(Currency::Gem), gems - pack.GemPrice());
        EXPECT_EQ(Held(Currency::Food), food + value);
    }

    std::map<std::string, int> met;

    std::string screens;
};

TEST_P(LongPlayLooksTest, EveryAgeItsIslandsAndWindows) {
    std::vector<int> first, third;
    for (const AgeStop& stop : ageStops)
        (stop.prestige == 1 ? first : third).push_back(FirstMinuteOf(stop.age) + 2);
    std::map<int, PeriodInfo> records = SimulatedRecords("scenes/Location1", first);
    records.merge(SimulatedRecords("scenes/Location3", third));
    for (const AgeStop& stop : ageStops) {
        const std::string place = EnumName(stop.age);
        SCOPED_TRACE(place);
        const PeriodInfo& record = records.at(FirstMinuteOf(stop.age) + 2);
        StartAfresh();
        // The first age is a new game's.
        if (stop.age != Age::MammalAge) {
            WriteSimulatedSave(record, stop.prestige);
            Relaunch();
            // The first location's ages are bought in the quests: its stops name the task they stand at.
            const Age arrival = std::ranges::find(ageStops, stop.prestige, &AgeStop::prestige)->age;
            FillSimulatedLocation(record, stop.prestige == 1 ? stop.age : arrival, stop.untilTask);
        }
        Arrive(place);
        VisitIslands(place, stop.islands);
        VisitWindows(place, ageWindows);
        LookIntoTheBag(place);
        LookAtTheOffers(place);
        for (const std::string& window : stop.met)
            MeetInTheAge(place, window);
    }
    // Some age's bag holds an item whose levels can be given back, and one with the spare copies for a merge; some
    // age's gems fall short of a pack, and the gem mine's pay for one.
    for (const char* window : {"ItemInfoWindow", "RefundItemWindow", "MergeItemWindow", "ShopBuyGemsWindow",
                               "ShopConfirmationWindow", "StarGateGemWindow", "TimerWindow", "MainVelkarWindow"})
        EXPECT_GT(met[window], 0) << window << " was met in no age";
}

TEST_P(LongPlayLooksTest, BothFloorsTheirIslandsAndWindows) {
    std::vector<int> minutes;
    std::vector<std::pair<int, std::string>> coming;
    for (const FloorStop& stop : floorStops)
        if (stop.comingTask.empty())
            minutes.push_back(stop.minute);
        else
            coming.emplace_back(stop.minute, stop.comingTask);
    const SimulatedHeroRun run = SimulateHeroRun(minutes, coming);
    for (const FloorStop& stop : floorStops) {
        const std::string place = fmt::format("Floors{}", stop.minute);
        SCOPED_TRACE(place);
        const HeroRoadAt& road = stop.comingTask.empty() ? run.roads.at(stop.minute) : run.roadsTo.at(stop.comingTask);
        StartAfresh();
        WriteSimulatedHeroSave(run.records.at(stop.minute), road);
        // He walked in the first location and reached its last age there, which a prestige keeps.
        Preferences::SetString("tutorismoved", "True");
        Preferences::SetInt("Age", static_cast<int>(Age::IronAge));
        Relaunch();
        FillSimulatedHeroLocation(run.records.at(stop.minute), road, HeroRoadGoods::Held);
        // The windows made at the launch read what the fill saved, as the roadmap's count, only from the next.
        Relaunch();
        Arrive(place);
        VisitIslands(place, stop.islands);
        if (!stop.islands.empty())
            VisitWindows(place, heroWindows);
        for (const Meeting& meeting : stop.met)
            MeetWindow(place, meeting);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, LongPlayLooksTest,
                         testing::Values(ScreenShape{"540x960", {540, 960}}, ScreenShape{"1080x2400", {1080, 2400}},
                                         ScreenShape{"1280x720", {1280, 720}}),
                         [](const auto& info) { return std::string("x") + info.param.name; });

} // namespace
