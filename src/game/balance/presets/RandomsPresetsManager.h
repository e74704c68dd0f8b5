#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/data/Assets.h"
#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"
#include "game/core/saves/SavedVar.h"
#include "game/types/Elements.h"

#include <optional>

/// What the incubator or the breeder came up with.
struct RecordedElementie {
    static void Describe(Fields<RecordedElementie>& fields);

    ElementType elementType = ElementType::Fire;
    PolyhedronTier tier = PolyhedronTier::A;
    /// A designed one may also fix the gender, so that a first pair can breed.
    std::optional<Gender> gender = std::nullopt;

    bool operator==(const RecordedElementie&) const = default;
};

/// The data asset of outcomes that stand in for chance. Each sequence is numbered from 0.
class RandomsPreset : public Owner {
public:
    static void Describe(Fields<RandomsPreset>& fields);

    OrderedMap<int, RecordedElementie> incubatorElementieDataData;
    OrderedMap<int, RecordedElementie> breederElementieDataData;
    OrderedMap<int, ElementType> bossData;
};

NAMED_ENUM(RandomsPresetsManagerMode, Read, Write);

/// Replays designed outcomes in place of random ones, or records the random ones. Callers look at the mode, and keep
/// their own roll when a location has no manager or a sequence has run out. A prestige starts every sequence anew.
class RandomsPresetsManager : public Component, public Singleton<RandomsPresetsManager> {
public:
    static void Describe(Fields<RandomsPresetsManager>& fields);

    RandomsPresetsManagerMode Mode() const { return mode; }

    bool IsNextPetDataExists() const;
    bool IsNextBreederPetDataExists() const;
    bool IsNextBossDataExists() const;

    // Each uses up the next record, and throws if there is none.
    RecordedElementie GetRecordedIncubatorPet();
    RecordedElementie GetRecordedBreederPet();
    ElementType GetRecordedBossElement();

    // Each throws if the next number is taken. Recordings last as long as the manager; no file is written.
    void RecordIncubatorPet(RecordedElementie pet);
    void RecordBossElement(ElementType elementType);

private:
    /// A copy of one of the preset's sequences, and how far replay and recording have come in it.
    template <class Outcome>
    struct Sequence {
        void Open(const OrderedMap<int, Outcome>& preset, const char* givenKey, const char* recordedKey);
        bool HasNext() const;
        Outcome TakeNext();
        void Record(Outcome outcome);

        OrderedMap<int, Outcome> records;
        SavedInt lastGivenNumber;
        SavedInt lastRecordedNumber;
    };

    void OnCreate() override;

    RandomsPresetsManagerMode mode = RandomsPresetsManagerMode::Read;
    Asset<RandomsPreset> randomsPresetSO;
    Sequence<RecordedElementie> incubator;
    Sequence<RecordedElementie> breeder;
    Sequence<ElementType> bosses;
};
