/*
 * Exercises the manager that replays recorded pets and boss elements, or records new ones,
 * depending on its mode. Positions in the sequences are kept as counters in Preferences, which is
 * why they outlive a relaunch and start over after a reset. Giving and recording count separately.
 */
#include "engine/platform/Preferences.h"
#include "game/balance/presets/RandomsPresetsManager.h"
#include "game/core/saves/SavesManager.h"
#include "support/CoreTest.h"

#include <climits>

namespace {

using enum ElementType;
using enum PolyhedronTier;

class RandomsPresetsTest : public CoreTest {
protected:
    RandomsPresetsTest() {
        // The incubator entries leave a gap after 1, so replay ends after two pets. The entry at
        // 2147483647 is there for the test of the largest counter.
        AddAsset("data/TestPreset", R"(
type: RandomsPreset
incubatorElementieDataData: {0: {elementType: Water, tier: B}, 1: {elementType: Wind, tier: C}, 2147483647: {elementType: Ice, tier: A}}
breederElementieDataData: {0: {elementType: Lava, tier: D}}
bossData: {0: Earth}
)");
    }

    Ref<RandomsPresetsManager> LoadManager(const std::string& mode) {
        LoadScene("- {name: Presets, RandomsPresetsManager: {randomsPresetSO: data/TestPreset, mode: " + mode + "}}");
        return RandomsPresetsManager::Instance();
    }
};

// The failed third read must leave the counter at 2, otherwise a retry would skip an entry.
TEST_F(RandomsPresetsTest, ReplayGoesOnAfterARestartAndStartsOverAfterAPrestige) {
    EXPECT_EQ(LoadManager("Read")->GetRecordedIncubatorPet(), (RecordedElementie{Water, B}));
    Relaunch();
    const auto manager = LoadManager("Read");
    EXPECT_EQ(manager->GetRecordedIncubatorPet(), (RecordedElementie{Wind, C}));
    EXPECT_FALSE(manager->IsNextPetDataExists());
    EXPECT_THROW(manager->GetRecordedIncubatorPet(), std::out_of_range);
    EXPECT_EQ(Preferences::GetInt("LastGivenIncubatorPetNumber"), 2);
    EXPECT_EQ(manager->GetRecordedBreederPet(), (RecordedElementie{Lava, D}));
    EXPECT_EQ(manager->GetRecordedBossElement(), Earth);

    SavesManager::Instance()->DeleteAllUnpersistent();
    EXPECT_TRUE(manager->IsNextPetDataExists());
}

// Write mode drops the preset's incubator and boss entries but keeps the breeder's. Recording
// moves its own counter to 1 and leaves the given one at 0, so the new pet can be read back at
// once.
TEST_F(RandomsPresetsTest, RecordingStartsEmptyButForTheBreeder) {
    const auto manager = LoadManager("Write");
    EXPECT_FALSE(manager->IsNextPetDataExists());
    EXPECT_FALSE(manager->IsNextBossDataExists());
    EXPECT_TRUE(manager->IsNextBreederPetDataExists());

    manager->RecordIncubatorPet({Fire, E});
    manager->RecordBossElement(Wind);
    EXPECT_EQ(Preferences::GetInt("LastRecordedIncubatorPetNumber"), 1);
    EXPECT_EQ(Preferences::GetInt("LastGivenIncubatorPetNumber"), 0);
    EXPECT_EQ(manager->GetRecordedIncubatorPet(), (RecordedElementie{Fire, E}));
    EXPECT_EQ(manager->GetRecordedBossElement(), Wind);
}

TEST_F(RandomsPresetsTest, RecordingNeverOverwrites) {
    const auto manager = LoadManager("Read");
    // The preset already holds a boss at 0, where the recording counter starts.
    EXPECT_THROW(manager->RecordBossElement(Wind), std::invalid_argument);
    EXPECT_EQ(manager->GetRecordedBossElement(), Earth);
}

// A damaged save may have counted to the end of the numbers; the sequences end there too.
TEST_F(RandomsPresetsTest, CountersAtTheLargestNumberGoNoFurther) {
    Preferences::SetInt("LastGivenIncubatorPetNumber", INT_MAX);
    Preferences::SetInt("LastRecordedBossNumber", INT_MAX);
    const auto manager = LoadManager("Write");
    // No boss is stored at this number, so the refusal comes from the counter itself, which has no
    // next int to move to.
    EXPECT_THROW(manager->RecordBossElement(Wind), std::invalid_argument);
    EXPECT_EQ(Preferences::GetInt("LastRecordedBossNumber"), INT_MAX);

    const auto reader = LoadManager("Read");
    // An entry does exist at this number, yet it is not offered, because giving it would push the
    // counter past INT_MAX.
    EXPECT_FALSE(reader->IsNextPetDataExists());
    EXPECT_THROW(reader->GetRecordedIncubatorPet(), std::out_of_range);
    EXPECT_EQ(Preferences::GetInt("LastGivenIncubatorPetNumber"), INT_MAX);
}

} // namespace
