/*
 * Feeds prepared outcomes for pets and bosses to its callers one at a time, or collects new ones.
 * OnCreate copies the three sequences from the preset asset and ties each to two saved counts, one
 * for replay and one for recording, so it has to run before the other methods. Callers ask whether
 * a next record exists and then take it, which moves the saved count on by one.
 */
#include "game/balance/presets/RandomsPresetsManager.h"

#include "engine/scene/Register.h"

#include <limits>

namespace {

// Each sequence has its own pair of keys. Two sequences that shared a key would move each other's
// count.
constexpr const char* LastGivenIncubatorPetNumberSaveKey = "LastGivenIncubatorPetNumber";
constexpr const char* LastRecordedIncubatorPetNumberSaveKey = "LastRecordedIncubatorPetNumber";
constexpr const char* LastGivenBreederPetNumberSaveKey = "LastGivenBreederPetNumber";
constexpr const char* LastRecordedBreederPetNumberSaveKey = "LastRecordedBreederPetNumber";
constexpr const char* LastGivenBossNumberSaveKey = "LastGivenBossNumber";
constexpr const char* LastRecordedBossNumberSaveKey = "LastRecordedBossNumber";

/// A damaged save can hold the largest number, after which there is no next one to count to.
constexpr int lastNumber = std::numeric_limits<int>::max();

} // namespace

void RecordedElementie::Describe(Fields<RecordedElementie>& fields) {
    fields.Required("elementType", &RecordedElementie::elementType);
    fields.Required("tier", &RecordedElementie::tier);
    fields.Optional("gender", &RecordedElementie::gender);
}

// Each list is given, if only as {}, so that a file cut short is told from one that leaves all to chance.
REGISTER_TYPE(RandomsPreset) {
    fields.Required("incubatorElementieDataData", &RandomsPreset::incubatorElementieDataData);
    fields.Required("breederElementieDataData", &RandomsPreset::breederElementieDataData);
    fields.Required("bossData", &RandomsPreset::bossData);
}

REGISTER_COMPONENT(RandomsPresetsManager) {
    fields.Optional("mode", &RandomsPresetsManager::mode);
    // OnCreate reads through this asset without a test, so it has to be set.
    fields.Required("randomsPresetSO", &RandomsPresetsManager::randomsPresetSO);
}

// Works on a copy, so that clearing or recording later leaves the preset asset as it was.
template <class Outcome>
void RandomsPresetsManager::Sequence<Outcome>::Open(const OrderedMap<int, Outcome>& preset, const char* givenKey,
                                                    const char* recordedKey) {
    records = preset;
    lastGivenNumber = SavedInt(givenKey, 0, Within(0, lastNumber));
    lastRecordedNumber = SavedInt(recordedKey, 0, Within(0, lastNumber));
}

// Looks for the exact number, so a gap ends the replay: with records 0, 1 and 3 it answers false
// once 0 and 1 are given.
template <class Outcome>
bool RandomsPresetsManager::Sequence<Outcome>::HasNext() const {
    const int number = lastGivenNumber.Value();
    return number < lastNumber && records.Contains(number);
}

template <class Outcome>
Outcome RandomsPresetsManager::Sequence<Outcome>::TakeNext() {
    const int number = lastGivenNumber.Value();
    if (number == lastNumber)
        throw std::out_of_range("The preset has no record after the largest number");
    // Read before the count moves, so a missing record throws and leaves the count alone. At count
    // 4 this returns record 4 and saves 5.
    const Outcome outcome = records.At(number);
    lastGivenNumber.SetValue(number + 1);
    return outcome;
}

template <class Outcome>
void RandomsPresetsManager::Sequence<Outcome>::Record(Outcome outcome) {
    const int number = lastRecordedNumber.Value();
    if (number == lastNumber)
        throw std::invalid_argument("The preset has no number left to record under");
    if (records.Contains(number))
        throw std::invalid_argument(fmt::format("The preset already has a record {}", number));
    records.Set(number, outcome);
    lastRecordedNumber.SetValue(number + 1);
}

void RandomsPresetsManager::OnCreate() {
    Service<RandomsPresetsManager>::Replace(this);
    incubator.Open(randomsPresetSO->incubatorElementieDataData, LastGivenIncubatorPetNumberSaveKey,
                   LastRecordedIncubatorPetNumberSaveKey);
    breeder.Open(randomsPresetSO->breederElementieDataData, LastGivenBreederPetNumberSaveKey,
                 LastRecordedBreederPetNumberSaveKey);
    bosses.Open(randomsPresetSO->bossData, LastGivenBossNumberSaveKey, LastRecordedBossNumberSaveKey);
    // Comes after Open, which would fill the records again. The saved counts stay, so recording
    // goes on where it stopped: a count of 3 puts the next outcome under 3. The breeder has no
    // recording method and keeps its designed records.
    if (mode == RandomsPresetsManagerMode::Write) {
        incubator.records.clear();
        bosses.records.clear();
    }
}

bool RandomsPresetsManager::IsNextPetDataExists() const {
    return incubator.HasNext();
}

bool RandomsPresetsManager::IsNextBreederPetDataExists() const {
    return breeder.HasNext();
}

bool RandomsPresetsManager::IsNextBossDataExists() const {
    return bosses.HasNext();
}

RecordedElementie RandomsPresetsManager::GetRecordedIncubatorPet() {
    return incubator.TakeNext();
}

RecordedElementie RandomsPresetsManager::GetRecordedBreederPet() {
    return breeder.TakeNext();
}

ElementType RandomsPresetsManager::GetRecordedBossElement() {
    return bosses.TakeNext();
}

// Does not look at the mode. In Read mode the designed records are still there, and a number they
// hold makes this throw.
void RandomsPresetsManager::RecordIncubatorPet(RecordedElementie pet) {
    incubator.Record(pet);
}

void RandomsPresetsManager::RecordBossElement(ElementType elementType) {
    bosses.Record(elementType);
}
