#include "engine/data/Assets.h"
#include "engine/data/Fields.h"
#include "engine/data/Node.h"
#include "engine/navigation/Navigation.h"
#include "engine/scene/Scene.h"
#include "game/balance/presets/RandomsPresetsManager.h"
#include "game/core/localization/LocalizationDataTable.h"
#include "game/core/locations/LocationsHandler.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/rewards/IReward.h"
#include "game/hero/controllers/Player.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/progression/elemental/ElementalUpgrade.h"
#include "game/progression/tasks/TasksManager.h"
#include "game/progression/tasks/objectives/KillSpawnTaskObjective.h"
#include "game/progression/tasks/objectives/ProgressionObjectives.h"
#include "game/world/bridges/Bridge.h"
#include "game/world/buildings/ABuilding.h"
#include "game/world/controlpanels/ControlPanelBuilding.h"
#include "game/world/controlpanels/ControlPanelTask.h"
#include "game/world/ports/PortBuilding.h"
#include "support/EngineTest.h"
#include "support/GameTest.h"
#include "support/Interface.h"

#include <fmt/format.h>

#include <map>
#include <regex>
#include <set>

using testing::AnyOf, testing::HasSubstr, testing::Not;

namespace {

/// The rules that the authored locations must keep and that no loading check sees, since each breaks only over a
/// prestige or far down the road. It walks every location of a new game.
class ContentTest : public GameTest {
protected:
    /// Calls `look` in each location in turn, with the number of its prestige.
    template <class Look>
    void InEachLocation(Look look) {
        const Asset<LocationsConfig> locations("data/LocationsConfig");
        for (int prestige = 1;; ++prestige) {
            SCOPED_TRACE(fmt::format("location {}", prestige));
            ASSERT_EQ(LocationsHandler::SavedPrestige(), prestige);
            look(prestige);
            if (!locations->IsContainsPrestige(prestige + 1))
                return;
            LocationsHandler::Instance()->LoadNext();
            AwaitLocation();
        }
    }
};

TEST_F(ContentTest, TheChainsKeepTheAgesRightAcrossPrestiges) {
    int quintaras = 0;
    InEachLocation([&](int prestige) {
        const TasksManager::TaskList& tasks = TasksManager::Instance()->Tasks();
        ASSERT_FALSE(tasks.empty());
        if (prestige == 1)
            EXPECT_TRUE(tasks.front()->IsQuintaraTask()) << "the first task begins the first age";
        for (std::size_t index = 0; index < tasks.size(); ++index) {
            const ATaskObjective& task = *tasks[index];
            const Node written = TypeInfo::WriteTyped(task);
            const std::string type = written["type"].Text();
            SCOPED_TRACE("task " + task.ID());
            // Its compass leads to the ice-age port where the location has one, whatever the task points at.
            if (task.ID() == "07")
                EXPECT_FALSE(PortBuilding::Find(Age::IceAge));
            // These ask for what the first locations do not give yet; the second hatches the elementie that it asks
            // to put in the team, and sells the glove that it asks to wear.
            for (const char* kind : {"EquipElementTypeTaskObjective", "EquipElementalItemTaskObjective",
                                     "CollectPrestigeRewardTaskObjective"})
                if ((type != "EquipElementTypeTaskObjective" && type != "EquipElementalItemTaskObjective")
                    || prestige != 2)
                    EXPECT_NE(type, kind);
            EXPECT_NE(written["isElemental"].Text(), "true");
            if (!task.IsQuintaraTask())
                continue;
            ++quintaras;
            // A dialogue would still be running when the next age's window opens.
            if (index + 1 < tasks.size() && tasks[index + 1]->IsQuintaraTask())
                for (const Node& action : written["finishActions"].Items())
                    EXPECT_NE(action["type"].Text(), "StartDialogueFinishAction");
        }
    });
    // The age survives a prestige and the tasks do not, so each new location would climb three more.
    EXPECT_LE(quintaras, 3);
}

TEST_F(ContentTest, EveryLocationLeavesAWayOnAndKeepsItsOwnKeys) {
    std::set<std::string> keys;
    InEachLocation([&](int) {
        const Vec3 start = Player::Instance()->DefaultPosition();
        const std::optional<Vec3> ground = Navigation::NearestPoint(start, 0.5f);
        EXPECT_TRUE(ground) << "the hero starts off the ground at " << start.x << ", " << start.z;

        for (const Ref<Bridge>& bridge : Scenes::FindAll<Bridge>(Search::IncludeInactive))
            EXPECT_FALSE(bridge->DestinationIsland().value.starts_with("Base"))
                << bridge->Object().Path() << ": a teleport to the hub would count it as the way there";

        for (const Ref<EnemySpawner>& spawner : Scenes::FindAll<EnemySpawner>(Search::IncludeInactive))
            if (spawner->isItemDrop)
                EXPECT_FALSE(spawner->age == Age::MammalAge || spawner->age == Age::PrimalAge
                             || spawner->age == Age::EarlyMedievalAge)
                    << spawner->Object().Path() << " drops items of the " << EnumName(spawner->age)
                    << ", which have no stats";

        for (const Ref<ControlPanelBuilding>& panel : Scenes::FindAll<ControlPanelBuilding>(Search::IncludeInactive))
            for (const auto& task : panel->Tasks()) {
                const Ref<EnemySpawner> spawner = task->Target()->Get<EnemySpawner>();
                ASSERT_TRUE(spawner) << panel->Object().Path();
                EXPECT_EQ(spawner->UnitAmount(), 1) << spawner->Object().Path() << ": the first death completes it";
            }

        // Built and bought flags outlive a prestige, so a spot's key is its own in the game, or in its location for a
        // kind that follows the player from one to the next.
        std::set<std::string> ofThisLocation;
        for (const Ref<ABuilding>& building : Scenes::FindAll<ABuilding>(Search::IncludeInactive))
            EXPECT_TRUE((building->IsOnePerLocation() ? ofThisLocation : keys).insert(building->SaveKey()).second)
                << building->Object().Path() << " shares its key " << building->SaveKey();
    });
}

TEST_F(ContentTest, NoTasksTextLeavesABlankBeforeItsClosingBracket) {
    InEachLocation([&](int) {
        for (const SystemLanguage language : {SystemLanguage::English, SystemLanguage::Japanese}) {
            LocalizationDataTable::SetCurrentLanguage(language);
            for (const auto& task : TasksManager::Instance()->Tasks())
                EXPECT_THAT(task->GetDescription(), Not(AnyOf(HasSubstr(" )"), HasSubstr(" ）")))) << task->ID();
        }
        LocalizationDataTable::SetCurrentLanguage(SystemLanguage::English);
    });
}

// A kind's own text fills in what the scene names, a spot's or a building type's name or an island's id, which is
// English run together: "Постройте: IronMine". A task that would show one carries a text of its own. In a language
// of another script any Latin word outside the markup is such a name.
TEST_F(ContentTest, NoTasksTextShowsANameFromTheScenes) {
    const std::regex markup("<[^>]*>");
    const std::regex latinWord("[A-Za-z]{2,}");
    InEachLocation([&](int prestige) {
        using enum SystemLanguage;
        for (const SystemLanguage language : {Russian, Ukrainian, Japanese, Korean, Chinese}) {
            LocalizationDataTable::SetCurrentLanguage(language);
            for (const auto& task : TasksManager::Instance()->Tasks()) {
                const std::string shown = std::regex_replace(task->GetDescription(), markup, "");
                std::smatch word;
                EXPECT_FALSE(std::regex_search(shown, word, latinWord)) << fmt::format(
                    "location {}, {}, task {}: \"{}\" shows \"{}\"", prestige, language, task->ID(), shown, word.str());
            }
        }
        LocalizationDataTable::SetCurrentLanguage(SystemLanguage::English);
    });
}

// The tasks and quests windows list several bosses of one chain together: two lines alike would leave a player
// guessing.
// The task lists show several tasks at once: two that send the hero to different foes must not read alike, as the
// chains' bosses once did ("Take down the fire emblem boss" three times) and the groups, several to an island, did by
// the island's name ("Defeat the marked enemies at Cinderblown Dunes" twice, and "... at Anvil Bay"). One foe asked
// for again, with another count, may.
TEST_F(ContentTest, NoTwoTasksOfDifferentFoesReadAlikeInAnyLanguage) {
    const auto isAChainsBoss = [](const KillSpawnTaskObjective& kill) {
        return std::ranges::any_of(kill.EnemySpawners(), [](const Link<EnemySpawner>& spawner) {
            return spawner.Path().find("/Emblems/") != std::string::npos
                   || spawner.Path().find("/Obstacles/") != std::string::npos;
        });
    };
    InEachLocation([&](int prestige) {
        using enum SystemLanguage;
        for (const SystemLanguage language :
             {English, Russian, German, French, Japanese, Korean, Spanish, Italian, Turkish, Chinese, Ukrainian}) {
            LocalizationDataTable::SetCurrentLanguage(language);
            std::map<std::string, std::pair<std::string, std::set<std::string>>> owners;
            for (const auto& task : TasksManager::Instance()->Tasks()) {
                const auto* kill = dynamic_cast<const KillSpawnTaskObjective*>(task.Get());
                if (!kill || (prestige == 1 && !isAChainsBoss(*kill)))
                    continue;
                std::set<std::string> foes;
                for (const Link<EnemySpawner>& spawner : kill->EnemySpawners())
                    foes.insert(spawner.Path());
                const auto [owner, isNew] = owners.emplace(task->GetDescription(), std::pair{task->ID(), foes});
                EXPECT_TRUE(isNew || owner->second.second == foes)
                    << fmt::format("location {}, {}: tasks {} and {} both read \"{}\"", prestige, language,
                                   owner->second.first, task->ID(), owner->first);
            }
        }
        LocalizationDataTable::SetCurrentLanguage(SystemLanguage::English);
    });
}

TEST_F(ContentTest, TheSecondLocationsFirstTaskPaysForItsForgeAndNoOtherPadTakesThoseCoins) {
    InEachLocation([&](int prestige) {
        if (prestige != 2)
            return;
        // Kills here pay no coins, and the wallet comes empty.
        EXPECT_EQ(Inventory::Instance()->GetCurrency(KorvCurrencies::Gold), 0);
        const ATaskObjective& first = *TasksManager::Instance()->Tasks().front();
        const Node reward = TypeInfo::WriteTyped(first)["reward"];
        ASSERT_EQ(reward["type"].Text(), "CoinsReward");
        const double amount = ReadValue<double>(reward["amount"]);
        EXPECT_GE(amount, Get<ABuilding>("Base2/Forge")->TotalPrice());
        EXPECT_THAT(first.GetDescription(), testing::HasSubstr(Tools::FormatNumber(amount) + " coins"));
        EXPECT_EQ(first.Reward().GetInfo()->FlyingRewardTarget(), FlyingRewardTargetType::CoinsCounter);
        Run(1);
        EXPECT_TRUE(IsVisible("CoinsCounter")) << "where the coins fly";
        // No other pad of the harbour takes them on the way to the forge's.
        for (const Ref<ABuilding>& spot : Object("Base2")->GetAllInChildren<ABuilding>())
            EXPECT_TRUE(spot->Object().Name() == "Forge" || !spot->IsUnlocked()) << spot->Object().Path();
    });
}

// The harbour is crossed all along the chain, so a pad there opens no earlier than with the task before its own: the
// combining bench, open from the merger's task, took the Gold that the next three pads are paid with.
TEST_F(ContentTest, AHarbourPadOpensWithTheTaskBeforeItsOwn) {
    InEachLocation([&](int prestige) {
        if (prestige != 2)
            return;
        const Ref<TasksManager> chain = TasksManager::Instance();
        std::map<std::string, int> builtBy;
        for (const Ref<ATaskObjective>& task : chain->Tasks()) {
            const Node written = TypeInfo::WriteTyped(*task);
            if (const std::string& building = written["building"].Text(); !building.empty())
                builtBy.emplace(building.starts_with('/') ? building : "/" + building, task->Order());
        }
        int checked = 0;
        for (const Ref<ABuilding>& spot : Object("Base2")->GetAllInChildren<ABuilding>(Search::IncludeInactive)) {
            const auto built = builtBy.find(spot->Object().Path());
            if (built == builtBy.end() || spot->Object().Name() == "Forge")
                continue;
            int opens = 0;
            const Node written = TypeInfo::WriteTyped(*spot);
            for (const Node& condition : written["unlockConditions"].Items())
                if (condition["type"].Text() == "TaskUnlockCondition")
                    opens = std::max(opens, chain->FindTask(condition["taskId"].Text())->Order());
            EXPECT_GE(opens, built->second - 1) << spot->Object().Path();
            ++checked;
        }
        EXPECT_GE(checked, 5);
    });
}

// A spot that a task builds and that a later task opens is a wall: the road walks to its pad for good. The location
// 3 sawmill stood so once, opened by the ogres of a task that comes after its own.
TEST_F(ContentTest, ASpotThatATaskBuildsOpensBeforeThatTaskComes) {
    InEachLocation([&](int) {
        const Ref<TasksManager> chain = TasksManager::Instance();
        for (const Ref<ATaskObjective>& task : chain->Tasks()) {
            const std::string path = TypeInfo::WriteTyped(*task)["building"].Text();
            const Ref<SceneObject> spot = path.empty() ? nullptr : Scenes::FindObject(path);
            if (!spot || !spot->Get<ABuilding>())
                continue;
            const Node written = TypeInfo::WriteTyped(*spot->Get<ABuilding>());
            for (const Node& condition : written["unlockConditions"].Items())
                if (condition["type"].Text() == "TaskUnlockCondition")
                    EXPECT_LT(chain->FindTask(condition["taskId"].Text())->Order(), task->Order())
                        << path << " is built by task " << task->ID() << " and opened by "
                        << condition["taskId"].Text();
        }
    });
}

// An element's upgrades open once the roadmap's reward of it is collected, which asks for an elementie of it: the road
// gives one before each upgrade task, as a hatch of the presets or a reward that fixes its element. A reward that only
// names one rolls any, and the road stood at the earth upgrade for hours. A tier left to chance decided whether the
// second floor could be done: each reward fixes it too.
TEST_F(ContentTest, TheRoadGivesAnElementieOfEachElementBeforeATaskAsksForItsUpgrade) {
    InEachLocation([&](int prestige) {
        if (prestige != 2)
            return;
        const Asset<RandomsPreset> presets("data/RandomsPreset");
        std::set<std::string> given;
        int hatches = 0;
        for (const Ref<ATaskObjective>& task : TasksManager::Instance()->Tasks()) {
            const ATaskObjective& objective = *task;
            if (TypeName(typeid(objective)).ends_with("FinishIncubationsTaskObjective"))
                for (; hatches < objective.Destination(); ++hatches)
                    if (const RecordedElementie* hatch = presets->incubatorElementieDataData.Find(hatches))
                        given.insert(EnumName(hatch->elementType));
            if (const auto* upgrade = dynamic_cast<const MakeElementalUpgradeTaskObjective*>(&objective)) {
                const std::string element =
                    EnumName(ElementalUpgrades::Instance()->Find(upgrade->UpgradeId())->Element());
                EXPECT_TRUE(given.contains(element)) << "task " << task->ID() << " asks for an upgrade of " << element;
            }
            const Node written = TypeInfo::WriteTyped(objective);
            const Node& reward = written["reward"];
            if (reward["type"].Text() != "ElementieReward")
                continue;
            EXPECT_TRUE(ReadValue<bool>(reward["isSpecificTier"], false)) << "task " << task->ID() << " rolls a tier";
            if (ReadValue<bool>(reward["isSpecificElement"], false))
                given.insert(reward["element"].Text());
        }
    });
}

class ShowcaseTest : public EngineTest {};

class ElementalLocationTest : public EngineTest {};

// An obstacle within the hero's reach of a spot's pad takes him off it once the joystick rests, as he goes for it: the
// payment stops and the window closes.
TEST_F(ElementalLocationTest, NoObstacleStandsWithinTheHerosReachOfASpotsPad) {
    // The hero's reach of two metres and one more before he turns, from anywhere on the pad.
    constexpr float reach = 2 + 1 + 0.85f;
    Scenes::Open("scenes/Location2");
    const auto spawners = Scenes::FindAll<EnemySpawner>(Search::IncludeInactive);
    for (const Ref<ABuilding>& spot : Scenes::FindAll<ABuilding>(Search::IncludeInactive))
        if (const Ref<SceneObject> pad = spot->Object().Find("Pad"))
            for (const Ref<EnemySpawner>& obstacle : spawners)
                if (obstacle->isObstacle)
                    EXPECT_GE(glm::length(Math::Flatten(obstacle->Object().Position() - pad->Position())), reach)
                        << obstacle->Object().Path() << " by the pad of " << spot->Object().Path();
}

TEST_F(ShowcaseTest, TheEnemiesShowcaseHoldsEveryKind) {
    Scenes::Load("scenes/showcase/Enemies");
    std::set<std::string> shown, kinds;
    for (const Ref<EnemySpawner>& spawner : Scenes::FindAll<EnemySpawner>(Search::IncludeInactive))
        shown.insert(spawner->enemyPrefab.Path());
    for (const std::string& kind : Assets::List("prefabs/enemies"))
        if (!kind.starts_with("prefabs/enemies/parts/"))
            kinds.insert(kind);
    EXPECT_THAT(shown, testing::IsSupersetOf(kinds));
}

TEST_F(ShowcaseTest, TheWorldShowcaseHoldsEveryKindOfBuildingThatALocationHas) {
    const auto kindsOfBuildings = [] {
        std::set<std::string> kinds;
        for (const Ref<ABuilding>& building : Scenes::FindAll<ABuilding>(Search::IncludeInactive))
            kinds.emplace(TypeInfo::Of(*building).name);
        return kinds;
    };
    Scenes::Open("scenes/showcase/World");
    const std::set<std::string> shown = kindsOfBuildings();
    EXPECT_TRUE(shown.contains("PetsFusionMachineBuilding"));
    for (const char* location : {"scenes/Location1", "scenes/Location2", "scenes/Location3"})
        Scenes::Open(location);
    EXPECT_THAT(shown, testing::IsSupersetOf(kindsOfBuildings()));
}

} // namespace
