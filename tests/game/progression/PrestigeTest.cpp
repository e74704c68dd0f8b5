/*
 * Plays the prestige from the portal's first appearance to the next location. A small scene stands
 * in for the first location, with a gold task followed by the prestige task that brings the portal
 * out. The tests earn the gold, walk into the portal and ascend, then check the saved prestige and
 * what the player still owns. Timing matters, as the descent can be cut short by a quit before
 * anything is handed over.
 */
#include "game/core/DataManager.h"
#include "game/core/locations/LocationsHandler.h"
#include "game/economy/inventory/Inventory.h"
#include "game/hero/controllers/MountPlayer.h"
#include "game/hero/enemies/Enemy.h"
#include "game/progression/prestige/PrestigePortal.h"
#include "game/progression/research/ResearchesConfig.h"
#include "support/GameTest.h"
#include "support/Interface.h"

namespace {

using testing::ElementsAre;

/// The real game, in a first location that holds little more than a portal.
class PortalTest : public GameTest {
protected:
    void SetUp() override {
        // The scene is added before Boot(), so the game starts in it and not in the full first
        // location.
        AddAsset("scenes/Location1", R"(
- include: scenes/shared/Managers
- include: scenes/shared/Hero
- name: Isle
  prefab: prefabs/world/Island
  with: {id: Base1, groves: 0}
  children: [{name: Portal, prefab: prefabs/tasks/Portal, position: [0, 0, 6], with: {island: Isle}}]
- name: Tasks
  prefab: prefabs/tasks/Chain
  TasksManager:
    tasks:
      "01": {type: EarnGoldTaskObjective, isAutoCollect: true, reward: {type: CoinsReward, amount: 20}}
      "02": {type: FinishPrestigeTaskObjective, reward: {type: CoinsReward, amount: 0}}
- include: scenes/shared/Hud
- include: scenes/shared/Windows
)");
        Boot();
    }

    void OpenAndEnter() {
        // The 100 gold finishes task "01", which collects itself and pays 20 more, hence the 120
        // seen in the window. The six seconds leave time for that and for the portal to appear.
        Inventory::Instance()->AddCurrency(KorvCurrencies::Gold, 100);
        Run(6);
        Enter();
    }

    void Enter() {
        SteerTo(Vec3(0, 0, 6), 1.8f);
        // Steering ends up to 1.8 from the portal's middle, and a short press forward carries the
        // hero in.
        Perform(Hand::PressKey(Key::W, 0.2));
        Play("wait-visible AscensionWindow/Ascend 1\nwait 0.5");
    }

    static std::vector<std::string> Elementies() {
        std::vector<std::string> list;
        for (const auto& [id, one] : Inventory::Instance()->ElementieItemList())
            list.push_back(
                fmt::format("{} {} {}", EnumName(one->elementType), EnumName(one->tier), EnumName(one->gender)));
        return list;
    }
};

TEST_F(PortalTest, AppearsWithItsTaskAndLeadsOnWithOnlyTheEternalElementies) {
    EXPECT_FALSE(PrestigePortal::Instance(0)->Object().IsActive());
    // Two alike Fire ones, so that the check at the end also sees that doubles are kept apart.
    for (const ElementType element : {ElementType::Fire, ElementType::Fire, ElementType::Water})
        Inventory::Instance()->CreateElementy(element, PolyhedronTier::C, Gender::Eternal);
    Inventory::Instance()->CreateElementy(ElementType::Wind, PolyhedronTier::C, Gender::Male);
    OpenAndEnter();
    Play("expect-text [Gold]120 AscensionWindow\nexpect-text \"Go to level 2!\"");
    // Stepping out hides the window, and the portal has to offer it again on the next entry.
    Player::Instance()->PlaceAt(Vec3(0));
    Play("wait-hidden AscensionWindow/Ascend 1");

    Enter();
    Tap("AscensionWindow/Ascend");
    // A second call while the hero is already being drawn in must not count twice: the saved
    // prestige is 2 and not 3.
    PrestigePortal::Instance(0)->SuckPlayer();
    Run(2.2);
    AwaitLocation();
    Relaunch();
    EXPECT_EQ(LocationsHandler::SavedPrestige(), 2);
    // The Eternal ones go along and drop from tier C to A, while the Male one stays behind.
    EXPECT_THAT(Elementies(), ElementsAre("Fire A Eternal", "Fire A Eternal", "Water A Eternal"));
    EXPECT_EQ(Inventory::Instance()->GetCurrency(KorvCurrencies::Gold), 0);
}

TEST_F(PortalTest, AQuitOnTheWayDownLosesNothing) {
    Inventory::Instance()->CreateElementy(ElementType::Wind, PolyhedronTier::C, Gender::Male);
    OpenAndEnter();
    // 1.5 seconds is still before the handover, so the quit leaves prestige 1 and the old tier;
    // the 2.2 seconds used below are past it.
    Play("tap AscensionWindow/Ascend\nwait 1.5");
    Relaunch();
    EXPECT_EQ(LocationsHandler::SavedPrestige(), 1);
    EXPECT_THAT(Elementies(), ElementsAre("Wind C Male"));
    Play("wait 1\ntap AscensionWindow/Ascend\nwait 2.2");
    EXPECT_EQ(LocationsHandler::SavedPrestige(), 2);
}

TEST_F(PortalTest, ARiderIsDrawnInOnFootAndWalksInTheNextLocation) {
    // The horse is researched before the portal is entered, so that the hero arrives mounted.
    DataManager::Instance()->researchesConfig->researches.At("horse")->SetLevel(1);
    OpenAndEnter();
    ASSERT_TRUE(MountPlayer::Instance()->IsActive());
    Tap("AscensionWindow/Ascend");
    // Pushes away from the portal during the descent. The hero still has to end within 0.3 of a
    // point 2 below it, so the controls have no say meanwhile.
    Perform(Hand::PressKey(Key::S, 1.7));
    EXPECT_TRUE(Player::Instance()->IsActive());
    EXPECT_LT(glm::distance(Player::Instance()->Object().Position(), Vec3(0, -2, 6)), 0.3f);
    Run(0.5);
    AwaitLocation();
    // Reaching the spot shows that the controls are given back after the change of location.
    SteerTo(Vec3(0, 0, -2));
}

} // namespace
