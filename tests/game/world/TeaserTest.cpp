/*
 * Steers the hero onto the pads of NaebBuilding spots and checks the outcome. An ocean spot swaps
 * his form between foot and boat, while a teaser opens BuildWindow but is not built by its Buy
 * button. TeaserAt writes each spot as scene text, which has to be loaded before StepOnPad or
 * PadOf can look the spot up by name.
 */
#include "game/economy/bag/Bag.h"
#include "game/hero/controllers/BoatPlayer.h"
#include "game/hero/controllers/PCM.h"
#include "game/world/mines/BuildWindow.h"
#include "game/world/mines/NaebBuilding.h"
#include "support/HeroTest.h"
#include "support/Interface.h"
#include "support/WindowSample.h"

namespace {

using testing::Contains;

WINDOW_SAMPLE(BuildWindow, Library) {
    window.Open(Scenes::FindObject("Homestead1/Library")->Require<NaebBuilding>(), Price());
}

/// A line of scene text: a teaser spot, its pad 3.1 m south of it.
std::string TeaserAt(std::string_view name, VidNaeba kind, float x, bool isToBoat = true) {
    // Doubled braces are fmt's escape for literal ones. Spots share z = 8, so within a scene only
    // x keeps them apart.
    return fmt::format("- {{name: {}, prefab: prefabs/world/Spot, position: [{}, 0, 8], with: {{class: NaebBuilding}}, "
                       "NaebBuilding: {{vidNaeba: {}, isToBoat: {}}}}}\n",
                       name, x, EnumName(kind), isToBoat);
}

class TeaserTest : public HeroTest {
protected:
    static std::string Form() { return PCM::NameOf(*PCM::Instance()->Current()); }
    static Vec3 PadOf(std::string_view spot) { return Object(fmt::format("{}/Pad", spot))->Position(); }
    void StepOnPad(std::string_view spot) {
        SteerTo(PadOf(spot), 0.4f);
        Run(0.7);
    }
};

TEST_F(TeaserTest, AShoreTakesTheHeroOntoTheBoatOrBackOnFoot) {
    LoadLocation(TeaserAt("ToSea", VidNaeba::Ocean2, -6) + TeaserAt("Ashore", VidNaeba::Ocean3, 6, false));
    StepOnPad("ToSea");
    EXPECT_EQ(Form(), "BoatPlayer");
    EXPECT_FALSE(BuildWindow::Instance()->IsVisible());

    // The boat is the current form by now, so it is the boat that is moved, straight onto the pad.
    BoatPlayer::Instance()->PlaceAt(PadOf("Ashore"));
    Run(0.5);
    EXPECT_EQ(Form(), "Player");
}

TEST_F(TeaserTest, ATeaserSaysWhatItIsAndCannotBeBought) {
    struct Case {
        VidNaeba kind;
        std::string name, label;
    };
    const Case cases[] = {
        {VidNaeba::Library3, "Library", "Rebuild"},
        {VidNaeba::Portal, "Portal", "Activate"},
        {VidNaeba::Plane, "Plane", "Activate"},
    };
    std::string scene;
    // Spots stand 12 apart: i = 0, 1, 2 gives x = -12, 0, 12.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        scene += TeaserAt(EnumName(cases[i].kind), cases[i].kind, -12 + 12 * static_cast<float>(i));
    LoadLocation(scene);
    EXPECT_EQ(Get<NaebBuilding>("Library3")->SaveKey(), "OceanbuildingLibrary3");
    // Plenty of Iron, so that a lack of it cannot be why nothing is bought.
    Bag::Instance()->AddCurrency(Currency::Iron, 1e9);

    for (const Case& teaser : cases) {
        const std::string spot(EnumName(teaser.kind));
        SCOPED_TRACE(spot);
        StepOnPad(spot);
        ASSERT_TRUE(BuildWindow::Instance()->IsVisible());
        EXPECT_THAT(VisibleTexts("BuildWindow"), Contains(teaser.name));
        EXPECT_THAT(VisibleTexts("BuildWindow"), Contains(teaser.label));
        // Gem and not Iron: the bag changes under the open window while the exact Iron check below
        // still holds.
        Bag::Instance()->AddCurrency(Currency::Gem, 10);
        Run(0.1);
        EXPECT_THAT(VisibleTexts("BuildWindow"), Contains(teaser.label)) << "a change of the bag keeps the label";
        Tap("BuildWindow/Buy");
        EXPECT_FALSE(Get<NaebBuilding>(spot)->IsBuilt());
        EXPECT_EQ(Bag::Instance()->GetCurrency(Currency::Iron), 1e9);
        Tap("BuildWindow/Close");
        // Leaves the pad southwards before the next teaser's turn.
        SteerTo(PadOf(spot) + Vec3(0, 0, -5));
    }
}

} // namespace
