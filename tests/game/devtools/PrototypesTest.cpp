/*
 * Drives the prototype scene and its data types and checks what they leave in the wallet, the
 * player's modifiers, the preferences and the log. The PetTest cases work on plain values; the
 * PrototypesTest cases start from the scene that SetUp loads, find components by path and act on
 * them by direct calls, taps or play scripts. Saved progress outlives the scene, so a test can
 * reload and read it again, but a component found before a reload has to be looked up anew.
 * Expected errors are taken from LogWatch by part of their text.
 */
#include "game/devtools/prototypes/Prototypes.h"

#include "engine/base/Strings.h"
#include "engine/effects/Lines.h"
#include "engine/platform/Preferences.h"
#include "game/devtools/prototypes/AltarMinePrototypes.h"
#include "game/devtools/prototypes/FirstFirePetTest.h"
#include "game/devtools/prototypes/PetBreederPrototype.h"
#include "game/economy/inventory/Inventory.h"
#include "game/hero/controllers/Player.h"
#include "game/hero/stats/AStats.h"
#include "game/types/StatModifier.h"
#include "support/EngineTest.h"
#include "support/Interface.h"
#include "support/LogWatch.h"

namespace {

using testing::ElementsAre;

/// The prototype scene, as `--scene scenes/showcase/Prototypes` shows it.
class PrototypesTest : public EngineTest {
protected:
    void SetUp() override { Load(); }
    // Separate from SetUp because a relaunch does not bring the scene back: a test that restarts
    // the game loads it again before looking anything up.
    void Load() {
        LoadScene("- include: scenes/showcase/Prototypes");
        Step(2);
    }

    static Inventory& Wallet() { return *Inventory::Instance(); }
    static double Balance(KorvCurrencies currency) { return Wallet().GetCurrency(currency); }
    static FirstFirePetTest& Pets() { return *Get<FirstFirePetTest>("Prototypes/Panel/Pets"); }
    // Adds up the values that carry the given source, whatever the kind of modifier; with no match
    // the sum is 0.
    static double PetModifiers(StatType type, std::string_view source) {
        double total = 0;
        for (const auto& modifier : Player::Instance()->Stats()[type].Modifiers())
            if (modifier->source == source)
                total += modifier->value;
        return total;
    }
};

TEST(PetTest, ItsTextReadsBackAsItWas) {
    PetTest pet(7, PetRarity::Epic, true,
                {{StatType::Attack, PetRank::C, true, 4}, {StatType::GoldIncome, PetRank::A, false, 12}}, PetRank::B);
    // Evolve moves the characteristic marked as most developed one letter on, here Attack from C
    // to D. The unmarked GoldIncome stays at A.
    pet.Evolve();
    const std::string text = pet.ToText();
    EXPECT_EQ(text, "7;Epic;True;B;Attack;D;4;GoldIncome;A;12;");

    std::vector<std::string> parts;
    for (const std::string_view part : Strings::Split(text, ';'))
        parts.emplace_back(part);
    const PetTest read(parts);
    EXPECT_EQ(read.ToText(), text);
    // The mark is not part of the text, so Attack, built with it set, comes back without it.
    EXPECT_FALSE(read.petCharacteristics.otherCharacteristics.front().isMostDeveloped);
}

TEST(PetTest, AFaultyTextKeepsWhatCameBeforeTheCharacteristics) {
    // Index 4 holds the first stat name, after id, rarity, flag and power rank. An unknown name
    // there is logged and ends the reading, but the values before it are kept.
    const PetTest read(std::vector<std::string>{"3", "Rare", "False", "C", "Bravery", "A", "1", ""});
    EXPECT_EQ(LogWatch::TakeErrors("Invalid format for characteristic statType at index 4"), 1);
    EXPECT_EQ(read.id, 3);
    EXPECT_EQ(read.rarity, PetRarity::Rare);
    EXPECT_EQ(read.petCharacteristics.powerCharacteristic.rank, PetRank::C);
    EXPECT_TRUE(read.petCharacteristics.otherCharacteristics.empty());

    const PetTest cut(std::vector<std::string>{"3", "Rare", "False", "C", "Attack", "A"});
    EXPECT_EQ(LogWatch::TakeErrors("Invalid format for characteristic level at index 6"), 1);
}

TEST(PetTest, PowerFollowsTheTotalLevelAndEvolvingNeedsAMark) {
    PetTest pet(0, PetRarity::Common, false, {}, PetRank::A);
    EXPECT_EQ(pet.petCharacteristics.otherCharacteristics.size(), 4);
    EXPECT_EQ(pet.petCharacteristics.GetPowerCharacteristicLevel(), 0);
    pet.Evolve();
    EXPECT_FALSE(pet.isEvolved);

    PetTest ranked(1, PetRarity::Common, true,
                   {{StatType::Attack, PetRank::A, false, 5}, {StatType::Health, PetRank::A, false, 4}}, PetRank::C);
    EXPECT_EQ(ranked.petCharacteristics.GetPowerCharacteristicLevel(), 1);

    // The expected weights follow the distance in letters: D is two away from B, so 0.5 * 0.5 =
    // 0.25 against 1. Equal ranks weigh 1 each.
    EXPECT_EQ(PetTestBreeder::CalculateWeights(PetRank::D, PetRank::B, 0.5), std::pair(0.25, 1.0));
    EXPECT_EQ(PetTestBreeder::CalculateWeights(PetRank::C, PetRank::C, 0.5), std::pair(1.0, 1.0));
}

TEST_F(PrototypesTest, TheCubeWalksItsPostsNearestFirstAndFleesTheHero) {
    // The path starts at the first post given and goes on to the nearest one left, so Post3, on
    // the same side as Post1, comes before Post2 across the meadow.
    const auto sorted = FleeingCube::SortWaypointsForCircularPath(
        {Object("Meadow/Post1"), Object("Meadow/Post2"), Object("Meadow/Post3"), Object("Meadow/Post4")});
    std::vector<std::string> names;
    for (const auto& post : sorted)
        names.push_back(post->Name() + (post->Position().x < 0 ? "W" : "E"));
    EXPECT_THAT(names, ElementsAre("Post1W", "Post3W", "Post2E", "Post4E"));

    FleeingCube& cube = *Get<FleeingCube>("Cube");
    EXPECT_EQ(cube.CurrentState(), FleeingCube::State::Idle);
    cube.TeleportToPlayer();
    Step(2);
    EXPECT_EQ(cube.CurrentState(), FleeingCube::State::Fleeing);
    const float before = glm::distance(Object("Cube")->Position(), Object("Hero")->Position());
    Run(2);
    EXPECT_GT(glm::distance(Object("Cube")->Position(), Object("Hero")->Position()), before);

    cube.ResetToOrigin();
    EXPECT_EQ(cube.CurrentHP(), 3);
    EXPECT_EQ(cube.CurrentState(), FleeingCube::State::Idle);
}

TEST_F(PrototypesTest, ACubeThatCannotFleeIsSentHomeByItsThirdHit) {
    // Never fleeing and always within the hero's reach, it takes a hit a second.
    Relaunch();
    LoadScene(R"(
- include: scenes/showcase/Prototypes
- name: TameCube
  NavAgent: {avoidance: None, stoppingDistance: 0.5}
  FleeingCube: {player: /Hero, safeDistance: 0, playerAttackRadius: 100}
)");
    Step(2);
    FleeingCube& cube = *Get<FleeingCube>("TameCube");
    EXPECT_LT(glm::length(Object("TameCube")->Position()), 1e-3f);
    // The extra 0.1 keeps the checks clear of the moment of a hit: they fall at 1.1, 2.1 and 3.1
    // seconds, after one, two and three hits.
    Run(1.1);
    EXPECT_EQ(cube.CurrentHP(), 2);
    EXPECT_EQ(cube.CurrentState(), FleeingCube::State::HitSpeed);
    Run(1);
    EXPECT_EQ(cube.CurrentHP(), 1);
    Run(1);
    // The third hit would leave 0 of 3 points; instead the cube has its full health back, is idle
    // and stands where it started.
    EXPECT_EQ(cube.CurrentHP(), 3);
    EXPECT_EQ(cube.CurrentState(), FleeingCube::State::Idle);
    EXPECT_LT(glm::length(Object("TameCube")->Position()), 1e-3f);
}

TEST_F(PrototypesTest, TheRouteIsDrawnOverTheWalkableGround) {
    const auto& points = Get<LineRenderer>("Route")->Points();
    // ASSERT, because front() on an empty list is undefined behaviour. A line drawn straight
    // between the four posts would have fewer than eight points.
    ASSERT_GE(points.size(), 8);
    EXPECT_EQ(points.front(), Object("Meadow/Post1")->Position());
}

TEST_F(PrototypesTest, TheConverterMovesOneCoinOrOnlySaysWhy) {
    const CringeConverter& converter = *Get<CringeConverter>("Prototypes/Panel/Converter");
    converter.Convert();
    EXPECT_EQ(Balance(KorvCurrencies::FireCoin), 0);

    Wallet().currenciesData.at(KorvCurrencies::UniversalGen1).SetValue(5);
    converter.Convert();
    EXPECT_EQ(Balance(KorvCurrencies::UniversalGen1), 4);
    EXPECT_EQ(Balance(KorvCurrencies::FireCoin), 1);
}

TEST_F(PrototypesTest, TheIncubatorBoostTestStandsDownWhileItsSlotIsLocked) {
    EXPECT_FALSE(Object("Prototypes/Panel/Boosts/IncubatorBoost")->IsActiveSelf());
}

TEST_F(PrototypesTest, TheAltarLevelsWithExperienceAndShowsItsPower) {
    NewAltarTest& altar = *NewAltarTest::Instance();
    EXPECT_THAT(VisibleTexts(), testing::Contains("120% > 126%"));
    // One grant can cross several levels and the rest is kept: of 13 points, 12 go into reaching
    // level 3 and 1 remains.
    altar.AddExperience(13);
    EXPECT_EQ(altar.Level(), 3);
    EXPECT_EQ(altar.Exp(), 1);
}

TEST_F(PrototypesTest, TheReloadButtonLoadsTheSceneAfreshAndKeepsTheSave) {
    // The experience is saved progress and survives the reload, while the switched-off converter
    // is scene state and comes back on.
    NewAltarTest::Instance()->AddExperience(5);
    Object("Prototypes/Panel/Converter")->SetActive(false);
    Tap("Save and load this scene again");
    Step(10);
    EXPECT_TRUE(Object("Prototypes/Panel/Converter")->IsActiveSelf());
    EXPECT_EQ(NewAltarTest::Instance()->Level(), 2);
}

TEST_F(PrototypesTest, TheMineFillsWhileClosedAndLevelsAfterTwentyUpgrades) {
    Wallet().AddCurrency(KorvCurrencies::Gold, 1e9);
    Get<MineTest>("Prototypes/Panel/Mine")->UpgradeIncome();
    Relaunch(Clock::day);
    Load();
    MineTest& mine = *Get<MineTest>("Prototypes/Panel/Mine");
    // A day away fills it up to its capacity on the first frame.
    EXPECT_EQ(mine.ResourceInStorage(), mine.Capacity());

    // Twelve rounds run past the cap of 10 for both values, so the surplus calls must leave the
    // levels alone. 10 + 10 makes the twenty upgrades LevelUp needs, after which income starts
    // over from 0.
    for (int upgrade = 0; upgrade < 12; ++upgrade) {
        mine.UpgradeIncome();
        mine.UpgradeCapacity();
    }
    EXPECT_EQ(mine.IncomeLevel(), 10);
    EXPECT_EQ(mine.CapacityLevel(), 10);
    mine.LevelUp();
    EXPECT_EQ(mine.MineLevel(), 2);
    EXPECT_EQ(mine.IncomeLevel(), 0);
}

TEST_F(PrototypesTest, TheLastMineLevelTakesNoUpgrade) {
    Preferences::SetString("EssenceMineLevel", "5");
    Relaunch();
    Load();
    MineTest& mine = *Get<MineTest>("Prototypes/Panel/Mine");
    Wallet().AddCurrency(KorvCurrencies::Gold, 1e9);
    mine.UpgradeIncome();
    mine.UpgradeCapacity();
    EXPECT_EQ(mine.IncomeLevel(), 0);
    EXPECT_EQ(mine.CapacityLevel(), 0);
    EXPECT_EQ(Balance(KorvCurrencies::Gold), 1e9);
}

TEST_F(PrototypesTest, TheFirstPetIsSavedWithTheElementItIsPutInWith) {
    Pets().PutIn(ElementType::Water, PetRarity::Common);
    ASSERT_EQ(Wallet().PetsItemList().size(), 1);
    EXPECT_EQ(Wallet().PetsItemList().begin()->second->ElementType(), ElementType::Water);
    EXPECT_EQ(PetModifiers(StatType::BonusPowerCoef, "pet"), 1);
    EXPECT_EQ(PetModifiers(StatType::HealthRegeneration, "petPerk"), 3);
    // Just the beginning is compared: id 0, the rarity and the start of False. The stats further
    // on are not the same for every Common pet.
    EXPECT_EQ(Preferences::GetString(FirstFirePetTest::saveKey).substr(0, 11), "0;Common;Fa");
}

TEST_F(PrototypesTest, ThePetTakesOnlyABaseElement) {
    Pets().PutIn(ElementType::Fire, PetRarity::Common);
    EXPECT_EQ(PetModifiers(StatType::Attack, "petPerk"), 20);
    // Wind grants no perk, and Fire's goes with Fire.
    Pets().SetPetElement(ElementType::Wind);
    EXPECT_EQ(PetModifiers(StatType::Attack, "petPerk"), 0);
    Pets().SetPetElement(ElementType::Scorch);
    EXPECT_EQ(LogWatch::TakeErrors("not available to the pet"), 1);
    EXPECT_EQ(Pets().FirstPet()->elementType, ElementType::Wind);

    Pets().ChangePet();
    EXPECT_EQ(Pets().FirstPet()->id, 0);
    EXPECT_THAT(FirstFirePetTest::GetStatsBasedOnRarity(PetRarity::Epic),
                ElementsAre(StatType::Attack, StatType::Health, StatType::HealthRegeneration, StatType::GoldIncome));
    const auto common = FirstFirePetTest::GetStatsBasedOnRarity(PetRarity::Common);
    ASSERT_EQ(common.size(), 2);
    EXPECT_EQ(common.front(), StatType::Attack);
    EXPECT_NE(common.back(), StatType::Attack);
}

TEST_F(PrototypesTest, ThePetReplacesItsOwnModifiersAndLeavesOthers) {
    // A real pet's, of the same source.
    Player::Instance()->Stats()[StatType::Attack].AddModifier(
        std::make_shared<StatModifier>(StatType::Attack, ModifierType::PercentAdd, 7.f, "pet"));
    Wallet().AddCurrency(KorvCurrencies::FireEssence, 1000);
    Pets().PutIn(ElementType::Fire, PetRarity::Common);
    for (int level = 0; level < 3; ++level)
        Pets().UpgradePetStat(StatType::Attack);
    // Setting the element the pet already has must replace the perk; adding it again would make
    // the sum 40 instead of 20.
    Pets().SetPetElement(ElementType::Fire);
    EXPECT_EQ(PetModifiers(StatType::Attack, "pet"), 7 + 3);
    EXPECT_EQ(PetModifiers(StatType::Attack, "petPerk"), 20);
    EXPECT_EQ(PetModifiers(StatType::BonusPowerCoef, "pet"), 1);

    // The real pet's modifier has the source "pet" too, so removing by source would also take its
    // 7. The prototype has to pick out its own, and 10 falls back to 7.
    Pets().ClearAllStatsMods();
    EXPECT_EQ(PetModifiers(StatType::Attack, "pet"), 7);
    EXPECT_EQ(PetModifiers(StatType::Attack, "petPerk"), 0);
    EXPECT_EQ(PetModifiers(StatType::BonusPowerCoef, "pet"), 0);
}

TEST_F(PrototypesTest, TheBreederTakesTwoDifferentPets) {
    Tap("Pet breeder");
    PetBreederWindow& window = *Get<PetBreederWindow>("Windows/Screens/PetBreederWindow");
    ASSERT_TRUE(window.Parent1() && window.Parent2());
    window.InsertPetInSlot(window.Parent1());
    EXPECT_EQ(LogWatch::TakeErrors("already in slot 1"), 1);
    // With slot 2 free, the refusal can no longer come from full slots: a pet may not be its own
    // partner, and slot 2 stays empty.
    window.ClearSecondSlot();
    window.InsertPetInSlot(window.Parent1());
    EXPECT_EQ(LogWatch::TakeErrors("already in slot 1"), 1);
    EXPECT_FALSE(window.Parent2());

    EXPECT_FALSE(IsVisible("PetBreederWindow/Child"));
    Tap("PetBreederWindow/Breed");
    EXPECT_EQ(LogWatch::TakeErrors("Two pets are needed"), 1);
}

TEST_F(PrototypesTest, TheLongListTestShowsTheNumbersItIsGiven) {
    Tap("25 cells");
    EXPECT_THAT(VisibleTexts(), testing::IsSupersetOf({"0", "1", "5"}));
    Get<TestFSEDataSetter>("Prototypes/Panel/Scroll")->SetData(0);
    // Cells already drawn must go when the list shrinks to nothing. Contains compares whole texts,
    // so a "10" elsewhere on the screen would not count as the "0" of the first cell.
    Step(2);
    EXPECT_THAT(VisibleTexts(), testing::Not(testing::Contains("0")));
}

TEST_F(PrototypesTest, TheMergeToolsAnswerTheirNamesOnTheRunningScene) {
    using enum ElementType;
    // Four of tier A go in and one A and one B come out, so the merge uses up three for one of the
    // next tier.
    for (const Gender gender : {Gender::Female, Gender::Male, Gender::Eternal, Gender::Female})
        Wallet().CreateElementy(Fire, PolyhedronTier::A, gender);
    Play("call GlovesMerge.TryMergeElementies A Fire");
    std::vector<std::string> left;
    for (const auto& [id, elementie] : Wallet().ElementieItemList())
        left.push_back(fmt::format("{} {} {}", elementie->elementType, elementie->tier, elementie->gender));
    EXPECT_THAT(left, ElementsAre("Fire A Female", "Fire B Male"));

    // The cursor is set before the call so that earlier log lines do not count. The child can be
    // one of several elements, hence the choice of three matches.
    LogWatch::Cursor log;
    Play("call ElementsCombineRules.PrintBreedingResults");
    EXPECT_THAT(log.NewLines(), testing::Contains(testing::AnyOf(testing::HasSubstr("Ребёнок: Fire"),
                                                                 testing::HasSubstr("Ребёнок: Wind"),
                                                                 testing::HasSubstr("Ребёнок: Scorch"))));
}

} // namespace
