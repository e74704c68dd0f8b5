/*
 * Sails a boat and walks a hero through small scenes of ports, and checks which landings are
 * accepted, what they build, what the port's windows then allow and what is left after a kill or a
 * restart. A test writes its ports as scene text, loads them, moves the boat or the hero with the
 * fixture's helpers, and reads the outcome from the current controller, the port and the windows.
 * All of these sit on shared singletons, so the location has to be loaded before a port is looked
 * up by name. Results appear only as game time runs, which is why the helpers end with a short
 * run.
 */
#include "engine/platform/Preferences.h"
#include "game/core/DataManager.h"
#include "game/economy/bag/Bag.h"
#include "game/hero/controllers/BoatPlayer.h"
#include "game/hero/controllers/MountPlayer.h"
#include "game/progression/research/ResearchesConfig.h"
#include "game/shop/starter/StarterPacks.h"
#include "game/world/mines/BuildWindow.h"
#include "game/world/ports/PortBuilding.h"
#include "game/world/ports/PortWindow.h"
#include "support/HeroTest.h"
#include "support/Interface.h"
#include "support/WindowSample.h"

namespace {

using enum Age;
using testing::ElementsAre;

// The window lists built ports only, so the port is built first to give the sample a card.
WINDOW_SAMPLE(PortWindow, Built) {
    PortBuilding::Find(IceAge)->ForceBuild();
}

// An empty price is the free build that an unbuilt port offers from its pad.
WINDOW_SAMPLE(BuildWindow, Port) {
    window.Open(PortBuilding::Find(IceAge), Price::Empty());
}

/// A line of scene text: a port on the north shore of the test ground, its jetty out to sea.
std::string PortAt(std::string_view name, Age age, float x) {
    // Doubled braces come out as single ones, so PortAt("IcePort", IceAge, 0) gives "- {name:
    // IcePort, prefab: prefabs/world/Port, position: [0, 0, 27], with: {age: IceAge}}". The
    // closing newline lets a scene be made by adding several such lines.
    return fmt::format("- {{name: {}, prefab: prefabs/world/Port, position: [{}, 0, 27], with: {{age: {}}}}}\n", name,
                       x, EnumName(age));
}

class PortTest : public HeroTest {
protected:
    // The lookup is dereferenced at once, so the name must be that of a port in the loaded scene.
    static PortBuilding& Port(std::string_view name) { return *Get<PortBuilding>(name); }
    static APlayerController& Current() { return *PCM::Instance()->Current(); }
    // A landing shows as a change from "BoatPlayer" to "Player".
    static std::string Form() { return PCM::NameOf(Current()); }
    static float DistanceTo(Vec3 point) { return glm::distance(Current().Object().Position(), point); }
    static Vec3 PointOf(std::string_view port, std::string_view point) {
        return Object(fmt::format("{}/{}", port, point))->Position();
    }
    static bool IsOpen(std::string_view window) { return Object(window)->IsActive(); }
    static void LearnSailing() {
        DataManager::Instance()->researchesConfig->researches.At(ResearchID("sailing"))->SetLevel(1);
    }

    /// The boat out at sea, well clear of every landing.
    void PutToSea() {
        // The boat is moved before it takes control, so it never becomes the current controller at
        // the place where its last voyage ended.
        BoatPlayer::Instance()->PlaceAt({0, -1.2f, 50});
        PCM::Instance()->ChangeController<BoatPlayer>();
        Run(0.2);
    }
    /// Brings the boat into the port's landing water.
    void SailInto(std::string_view port) {
        // The boat is set down, not steered, and must already be the current controller, so
        // PutToSea or a departure comes first.
        BoatPlayer::Instance()->PlaceAt(PointOf(port, "Landing"));
        Run(0.3);
    }
    void StepOnPad(std::string_view port) {
        // The hero walks onto the pad and then stands there long enough for its window to open.
        SteerTo(PointOf(port, "Pad"), 0.4f);
        Run(0.7);
    }
};

TEST_F(PortTest, LandingAtAnUnbuiltPortBuildsItOnceAndOffersTheAgesStarterPack) {
    LoadLocation(PortAt("IcePort", IceAge, 0));
    DataManager::Instance()->SetAge(IceAge);
    // The count is still 1 after the second landing, which shows that a built port is not built
    // again.
    int builds = 0;
    ABuilding::OnBuilt->Subscribe(&Hero(), [&](Ref<ABuilding>) { ++builds; });
    ASSERT_FALSE(Port("IcePort").IsBuilt());

    PutToSea();
    SailInto("IcePort");
    EXPECT_EQ(Form(), "Player");
    EXPECT_LT(DistanceTo(PointOf("IcePort", "Beach")), 0.3);
    EXPECT_TRUE(Port("IcePort").IsBuilt());
    EXPECT_TRUE(Port("IcePort").WasUsed());
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(StarterPacksController::Instance()->Pack(IceAge)->isStartedOffer.Value());
    EXPECT_TRUE(StarterPackWindow::Instance()->IsVisible());
    EXPECT_FALSE(IsOpen("PortWindow")) << "the hero comes ashore beside the pad, not on it";

    StarterPackWindow::Instance()->Close();
    PutToSea();
    SailInto("IcePort");
    EXPECT_EQ(Form(), "Player");
    EXPECT_EQ(builds, 1);
}

TEST_F(PortTest, AKillAfterAnyCommitOfALandingKeepsThePortItsUseAndTheAgesPackTogether) {
    LoadLocation(PortAt("IcePort", IceAge, 0));
    DataManager::Instance()->SetAge(IceAge);
    PutToSea();
    // Flushing writes out what the setup left pending, so the remains kept from here on start with
    // the landing's own commits.
    Preferences::Flush();
    KeepRemainsOfEachCommit();
    SailInto("IcePort");
    Run(0.5);
    ASSERT_TRUE(Port("IcePort").IsBuilt());
    // With no remains the checks below would run on nothing and the test would prove nothing.
    ASSERT_GE(remains.size(), 1u);

    RelaunchFromRemains([&] {
        Run(0.5);
        const bool isBuilt = Port("IcePort").IsBuilt();
        // Built, used and offered must agree at each kill: all three true, or all three false.
        EXPECT_EQ(Port("IcePort").WasUsed(), isBuilt);
        EXPECT_EQ(StarterPacksController::Instance()->Pack(IceAge)->isStartedOffer.Value(), isBuilt);
        if (isBuilt)
            return;
        // The landing that the kill cut short is made again, whole.
        EXPECT_EQ(Form(), "BoatPlayer");
        SailInto("IcePort");
        EXPECT_TRUE(Port("IcePort").IsBuilt());
        EXPECT_TRUE(StarterPacksController::Instance()->Pack(IceAge)->isStartedOffer.Value());
    });
}

TEST_F(PortTest, OnlyPortsOfTheAgeOrEarlierTakeTheBoatInButTheEarlyMedievalOneAlways) {
    LoadLocation(PortAt("BronzePort", BronzeAge, -16) + PortAt("IcePort", IceAge, 0)
                 + PortAt("EarlyPort", EarlyMedievalAge, 16));
    DataManager::Instance()->SetAge(IceAge);
    // Built in advance, so the refusal below can come from the port's age alone and not from a
    // missing build.
    Port("BronzePort").ForceBuild();
    PutToSea();
    SailInto("BronzePort");
    EXPECT_EQ(Form(), "BoatPlayer") << "a port of a later age";
    EXPECT_FALSE(Port("BronzePort").WasUsed());

    // EarlyPort is the exception to the age rule: it takes the boat in although the age was never
    // raised to its own.
    for (const char* port : {"EarlyPort", "IcePort"}) {
        SCOPED_TRACE(port);
        PutToSea();
        SailInto(port);
        EXPECT_EQ(Form(), "Player");
        EXPECT_TRUE(Port(port).IsBuilt());
    }
}

TEST_F(PortTest, TheWindowListsBuiltPortsNewestFirstAndALandingBuildsThoseUsedBefore) {
    // Used before a prestige took the build away with the rest of the run.
    Preferences::SetString("PortBuildingBronzeAgewasused", "True");
    LoadLocation(PortAt("BronzePort", BronzeAge, -16) + PortAt("IcePort", IceAge, 0)
                 + PortAt("StonePort", StoneAge, 16));
    DataManager::Instance()->SetAge(BronzeAge);
    PutToSea();
    SailInto("IcePort");
    // One landing at IcePort also builds BronzePort, because it was used before. StonePort has no
    // such record and stays unbuilt.
    EXPECT_TRUE(Port("BronzePort").IsBuilt());
    EXPECT_FALSE(Port("StonePort").IsBuilt());
    StarterPackWindow::Instance()->Close();

    StepOnPad("IcePort");
    ASSERT_TRUE(PortWindow::Instance()->IsVisible());
    std::vector<Age> listed;
    for (const Ref<PortWindowCard>& card : PortWindow::Instance()->Cards())
        listed.push_back(card->TargetPort()->PortAge());
    EXPECT_THAT(listed, ElementsAre(BronzeAge, IceAge)) << "the port the hero stands at is listed too";

    // The second button belongs to the second card, IceAge, so the boat must appear at IcePort's
    // sea point and not at BronzePort's.
    Tap("PortWindow/Go#2");
    EXPECT_EQ(Form(), "BoatPlayer");
    EXPECT_LT(DistanceTo(PointOf("IcePort", "Sea")), 0.3);
    EXPECT_FALSE(PortWindow::Instance()->IsVisible());
}

TEST_F(PortTest, AnUnbuiltPortIsBuiltFreeFromItsPadOnlyOnceSailingIsLearned) {
    LoadLocation(PortAt("IcePort", IceAge, 0));
    // Gold is in the bag so that a charge would show in the comparison after the build.
    Bag::Instance()->AddCurrency(Currency::Gold, 50);
    const double gold = Bag::Instance()->GetCurrency(Currency::Gold);
    StepOnPad("IcePort");
    ASSERT_TRUE(BuildWindow::Instance()->IsVisible());
    EXPECT_THAT(VisibleTexts("BuildWindow"), testing::Contains("Go"));
    Tap("BuildWindow/Buy");
    EXPECT_FALSE(Port("IcePort").IsBuilt()) << "the button is off without sailing";
    Tap("BuildWindow/Close");
    // Walking away makes the next StepOnPad a fresh visit to the pad.
    SteerTo(Vec3(0, 0, 18));

    LearnSailing();
    StepOnPad("IcePort");
    Tap("BuildWindow/Buy");
    EXPECT_TRUE(Port("IcePort").IsBuilt());
    EXPECT_EQ(Bag::Instance()->GetCurrency(Currency::Gold), gold);
    Run(0.6);
    EXPECT_TRUE(PortWindow::Instance()->IsVisible()) << "the hero is still on the pad";
    Tap("PortWindow/Close");

    // The boat's pad visits mean nothing.
    PutToSea();
    BoatPlayer::Instance()->PlaceAt(PointOf("IcePort", "Pad"));
    Run(0.7);
    EXPECT_FALSE(PortWindow::Instance()->IsVisible());
}

TEST_F(PortTest, ARiderStepsOffToSailKeepsItsHealthAndTheHorseStaysAshoreAfterARestart) {
    LoadLocation(PortAt("IcePort", IceAge, 0));
    DataManager::Instance()->SetAge(IceAge);
    Port("IcePort").ForceBuild();
    DataManager::Instance()->researchesConfig->researches.At(ResearchID("horse"))->SetLevel(1);
    ASSERT_TRUE(RunUntil([] { return MountPlayer::Instance()->IsActive(); }));
    // Set on the mount and read from Hero() after sailing, so the half health has to carry over
    // both changes of form.
    Current().SetCurrentHealth(Current().MaxHealth() / 2);
    StepOnPad("IcePort");
    Tap("PortWindow/Go");
    EXPECT_EQ(Form(), "BoatPlayer");
    EXPECT_NEAR(Hero().CurrentHealth(), Hero().MaxHealth() / 2, 2) << "the rider's wounds stay with the hero";
    Run(3);
    EXPECT_EQ(Form(), "BoatPlayer");

    Relaunch();
    Run(3);
    EXPECT_EQ(Form(), "BoatPlayer") << "no horse at sea";
    EXPECT_LT(DistanceTo(PointOf("IcePort", "Sea")), 1);
    SailInto("IcePort");
    EXPECT_EQ(Form(), "Player");
    EXPECT_LT(DistanceTo(PointOf("IcePort", "Beach")), 0.3);
    ASSERT_TRUE(RunUntil([] { return MountPlayer::Instance()->IsActive(); })) << "ashore the horse comes again";
}

TEST_F(PortTest, ASunkBoatLeavesTheHeroOnTheBeachAndTheNextVoyageStartsAtTheSeaPoint) {
    LoadLocation(PortAt("IcePort", IceAge, 0));
    Port("IcePort").ForceBuild();
    StepOnPad("IcePort");
    Tap("PortWindow/Go");
    StarterPackWindow::Instance()->Close();
    Run(0.5);
    // Sinking far from the port shows that the hero is brought back to the beach and that the next
    // voyage does not resume from the wreck.
    SteerTo(Vec3(20, -1.2f, 45));
    Current().SetCurrentHealth(0);
    Run(1.5);
    EXPECT_EQ(Form(), "Player");
    EXPECT_LT(DistanceTo(PointOf("IcePort", "Beach")), 0.5);

    StepOnPad("IcePort");
    Tap("PortWindow/Go");
    EXPECT_LT(DistanceTo(PointOf("IcePort", "Sea")), 0.3);
}

TEST_F(PortTest, OfTwoPortsOfOneAgeTheLaterStays) {
    LoadLocation(PortAt("Old", IceAge, -10) + PortAt("New", IceAge, 10));
    // Ports are found by age, so one age has room for one port. The object of the earlier port
    // stays in the scene but loses its PortBuilding.
    Run(0.1);
    EXPECT_EQ(PortBuilding::Find(IceAge), Get<PortBuilding>("New"));
    EXPECT_FALSE(Object("Old")->Get<PortBuilding>());
}

} // namespace
