#include "game/creatures/pets/PetsWindow.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/inventory/Pet.h"
#include "game/hero/camera/CameraStateController.h"
#include "game/hero/controllers/Player.h"
#include "game/hero/enemies/Enemy.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/hero/stats/HeroStats.h"
#include "game/progression/elemental/ElementalUpgrade.h"
#include "game/progression/tasks/TasksManager.h"
#include "game/ui/windows/WindowsController.h"
#include "game/world/controlpanels/ControlPanelBuilding.h"
#include "game/world/controlpanels/ControlPanelTask.h"
#include "support/Interface.h"
#include "support/RoadPlayTest.h"

namespace {

bool IsFighting() {
    const PlayerState state = Player::Instance()->State();
    return state == PlayerState::GoingToEnemy || state == PlayerState::Attacking;
}

/// Neither fighting nor dying nor coming back.
bool IsAtEase() {
    const PlayerState state = Player::Instance()->State();
    return state == PlayerState::Idle || state == PlayerState::Running;
}

/// A newcomer on a fresh save: the road bot plays the chain, and the creatures, the roadmap, the potions and the pets
/// are handled with taps alone, up to the fusion of the two Rare pets that the second location gives, and a Fire
/// upgrade bought once its emblem bosses are down.
class PetsRoadTest : public RoadPlayTest {
protected:
    bool PlayTo(const std::string& id, double minutes, int location = 2) {
        return PlayUntil([&] { return IsTheCurrentTask(id, location); }, minutes, "task " + id);
    }
    /// Steps onto the control panel's pad afresh, which opens its window.
    void VisitThePanel() {
        ASSERT_TRUE(RunUntil([] { return !CameraStateController::Instance()->IsFocused(); }, 10));
        WindowsController::Instance()->HideAllWindows();
        Play("steer Water1/Machine/Pad 1\nsteer Water1/Panel/Pad 0.4\nwait-visible ControlPanelWindow");
    }
    /// The panel beside the fusion machine: its guard, its repair and its finish, which complete the machine.
    void CompleteTheFusionMachine() {
        // Its island may be away: it loads as the hero comes to its bridge.
        Play("steer Base1/ToWater1 1");
        ASSERT_TRUE(RunUntil([] { return static_cast<bool>(Scenes::FindObject("Water1/Panel")); }, 5));
        ControlPanelBuilding& panel = *Get<ControlPanelBuilding>("Water1/Panel");
        VisitThePanel();
        Tap("ControlPanelTaskCard/Act");
        for (int tries = 0; tries < 6 && !panel.Tasks()[0]->IsCompleted(); ++tries) {
            ASSERT_TRUE(RunUntil([] { return !CameraStateController::Instance()->IsFocused(); }, 10));
            const std::vector<Ref<Enemy>> guards = Get<EnemySpawner>("Water1/Guard")->CurrentEnemies();
            if (!guards.empty()) // the hero closes in by itself, and the guard may come back after a death
                SteerTo(guards.front()->Object().Position(), 1.6f);
            static_cast<void>(RunUntil([&] { return panel.Tasks()[0]->IsCompleted(); }, 20));
        }
        ASSERT_TRUE(panel.Tasks()[0]->IsCompleted()) << "the guard stands";
        VisitThePanel();
        Tap("ControlPanelTaskCard/Collect");
        Collect();
        // What the step's reward brought may have closed the window, as a player finds: the pad opens it again.
        if (!IsVisible("ControlPanelWindow"))
            VisitThePanel();
        Tap("ControlPanelWindow/Repair");
        ASSERT_TRUE(RunUntil([&] { return panel.IsRepaired(); }, 120));
        VisitThePanel();
        Tap("ControlPanelWindow/Finish");
        Tap("ControlPanelRewardWindow/Apply");
        // The rewards are dismissed as on the road, and the last part arrives.
        ASSERT_TRUE(PlayUntil([] { return PetsWindow::IsFusionAvailable(); }, 2, "the fusion machine"));
    }
    /// Dismisses what a tap brought, as a player would.
    void Collect() {
        ASSERT_TRUE(RunUntil([] { return IsVisible("RewardWindow/Collect"); }, 15));
        Tap("RewardWindow/Collect");
        Run(1);
    }
    /// A player lets a fight, or a death, play out before opening the incubator: the hero who built the forge stands on
    /// its pad, and a death takes him off it, which closes the forge's window.
    void Hatch() {
        ASSERT_TRUE(RunUntil([] { return IsAtEase(); }, 30)) << EnumName(Player::Instance()->State());
        // The fight just won may have brought the rating prompt, over everything: it is put off as a player would.
        if (IsVisible("RateUsWindow"))
            Play("tap RateUsWindow/Close\nwait-hidden RateUsWindow");
        int deaths = 0;
        Subscription watch = Player::Instance()->StateChanged.Subscribe(
            Lifetime::OfRun(), [&](PlayerState, PlayerState next) { deaths += next == PlayerState::Death; });
        Tap("IncubatorButton");
        Tap("IncubatorWindow/Hatch");
        Collect();
        // A unit that wandered up may have killed him meanwhile; nothing else closes the window.
        if (IsVisible("IncubatorWindow/Close"))
            Tap("IncubatorWindow/Close");
        else
            EXPECT_GT(deaths, 0) << "the incubator's window closed by itself";
        watch.Cancel();
        Run(0.5);
    }
    void GatherOnTheRoadmap(const std::string& element) {
        Tap("RoadmapButton");
        Tap("RoadmapWindow/Map/Content/" + element);
        Tap("RoadmapWindow/Info/Actions/Collect");
        Collect();
        if (IsVisible("RoadmapWindow/Close"))
            Tap("RoadmapWindow/Close");
        Run(0.5);
    }
    static std::vector<std::shared_ptr<Pet>> Pets() {
        std::vector<std::shared_ptr<Pet>> pets;
        for (const auto& [id, pet] : Inventory::Instance()->PetsItemList())
            pets.push_back(pet);
        return pets;
    }
};

TEST_F(PetsRoadTest, ANewcomerGetsAPetRaisesItGathersTheRoadmapFusesTwoRarePetsAndBuysAFireUpgrade) {
    // Once the bats of the panel's island are down and the hero has grown, before the way leads off it.
    ASSERT_TRUE(PlayTo("27", 40, 1));
    CompleteTheFusionMachine();
    ASSERT_TRUE(PlayTo("06", 90));
    Hatch();
    ASSERT_TRUE(PlayTo("08", 5));
    EquipTheFirstElementie();
    ASSERT_TRUE(PlayTo("09", 5));
    Hatch();
    ASSERT_TRUE(PlayTo("11", 10));
    Tap("BreedingButton");
    Tap("BreedingWindow/Elementies/ElementieCard");
    Tap("BreedingWindow/Elementies/ElementieCard"); // the first one chosen leaves the list
    Tap("Block1/Buttons/Breed");
    Collect();
    Tap("BreedingWindow/Close");

    // The first discovered element's reward brings the pet.
    ASSERT_TRUE(PlayTo("20", 10));
    GatherOnTheRoadmap("Fire");
    ASSERT_TRUE(PlayTo("21", 5));
    ASSERT_EQ(Pets().size(), 1u);
    const std::shared_ptr<Pet> fire = Pets().front();
    GatherOnTheRoadmap("Wind");

    // A first brew pays the pets coins.
    ASSERT_TRUE(PlayTo("23", 10));
    // The bot built the cauldron standing on its pad, so it steps off first.
    Play("steer Base2/Breeder/Pad 1.5\nsteer Base2/Potions/Pad 0.4\nwait-visible PotionsWindow/Buy\ntap "
         "PotionsWindow/Buy");
    ASSERT_TRUE(PlayTo("25", 10));
    // The wolves bring the second Rare pet and the shaman the coins for both growths and the fusion.
    ASSERT_TRUE(PlayUntil(
        [] {
            return Inventory::Instance()->PetsItemList().size() == 2
                   && Inventory::Instance()->GetCurrency(KorvCurrencies::PetsCoin) >= 36
                   && !WindowsController::Instance()->IsAnyWindowOpened();
        },
        20, "the wolves and the shaman"));

    // The pet follows the hero, and a stat level is bought with the essences of the roadmap.
    ASSERT_EQ(Pets().size(), 2u);
    // A pet is chosen away from a fight, which refuses it.
    Play("steer Base2/CoinExchanger 3");
    ASSERT_TRUE(RunUntil([] { return !IsFighting(); }, 30));
    if (IsVisible("CoinsExchangerWindow/Close")) // the hero may have stepped on its pad
        Tap("CoinsExchangerWindow/Close");
    Run(0.5);
    Tap("PetsButton");
    // A unit may still wander up while the window opens, and the choice is refused then: wait and choose again.
    const auto choose = [&](const std::string& card, const std::shared_ptr<Pet>& pet) {
        for (int tries = 0; tries < 5 && Inventory::Instance()->CurrentPet() != pet; ++tries) {
            ASSERT_TRUE(RunUntil([] { return !IsFighting(); }, 30));
            Tap("PetsWindow/Pets/List/Items/" + card);
        }
        EXPECT_EQ(Inventory::Instance()->CurrentPet(), pet) << EnumName(Player::Instance()->State());
    };
    choose("PetItemCard#1", fire);
    const int level = fire->Stats()[0]->Level();
    Tap("PetsWindow/Pets/Stats/Stat1/Upgrade");
    EXPECT_EQ(fire->Stats()[0]->Level(), level + 1);

    // Both grow, and fuse. The current pet's card takes no tap.
    Tap("PetsWindow/Pets/Actions/Grow");
    Tap("GrowPetWindow/Grow");
    choose("PetItemCard#2", Pets()[0] == fire ? Pets()[1] : Pets()[0]);
    Tap("PetsWindow/Pets/Actions/Grow");
    Tap("GrowPetWindow/Grow");
    Run(0.5);
    EXPECT_TRUE(Pets()[0]->WasGrown() && Pets()[1]->WasGrown());
    Tap("PetsWindow/FusionTab");
    ASSERT_TRUE(IsVisible("PetsWindow/Fusion/Fuse"));
    Tap("PetsWindow/Fusion/List/Items/PetItemCard");
    Tap("PetsWindow/Fusion/List/Items/PetItemCard");
    Tap("PetsWindow/Fusion/Fuse");
    Tap("PetsBreedingWindow/Fuse");
    Collect();
    EXPECT_EQ(Pets().size(), 3u);
    Tap("PetsWindow/Close");

    // Across the southern bridge the third fire emblem boss opens the Fire upgrades, which the bosses' coins pay for.
    ASSERT_TRUE(PlayTo("27", 5));
    ASSERT_TRUE(PlayTo("2K", 20));
    // The creatures' chain is the rest of a newcomer's first hour, and its emblem bosses are bosses of the road.
    EXPECT_THAT(bot.Measured().Walls(), testing::IsEmpty()) << fmt::format("{}", fmt::join(bot.Journal(), "\n"));
    const double attack = HeroStats::OnFoot()[StatType::Attack].GetValueByCurrentLevel();
    Tap("RoadmapButton");
    Tap("RoadmapWindow/Map/Content/Fire");
    Tap("RoadmapWindow/Info/Actions/Upgrade");
    Tap("ElementalUpgradeWindow/Cards/Items/fire_attack_flat_boostCard/Upgrade");
    EXPECT_EQ(ElementalUpgrades::Instance()->Find("fire_attack_flat_boost")->Level(), 1);
    EXPECT_GT(HeroStats::OnFoot()[StatType::Attack].GetValueByCurrentLevel(), attack);
    Tap("ElementalUpgradeWindow/Close");
    Tap("RoadmapWindow/Close");
    EXPECT_TRUE(TasksManager::Instance()->FindTask("2K")->IsFinished());
}

} // namespace
