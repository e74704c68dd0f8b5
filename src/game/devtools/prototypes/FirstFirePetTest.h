#pragma once

#include "engine/scene/Component.h"
#include "game/core/saves/SavedVar.h"
#include "game/devtools/prototypes/PetTest.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>

class FirstFirePetTest;
class StatModifier;

/// One line of a prototype pet's stat list.
struct TestPetStat {
    TestPetStat(StatType statType, int value, int level, double levelUpCost, FirstFirePetTest* cringe, PetRank rank)
        : statType(statType), rank(rank), level(level), value(value), levelUpCost(levelUpCost), cringe(cringe) {}

    void Upgrade() const;

    StatType statType;
    PetRank rank;
    int level;
    int value;
    /// What the next level still needs.
    double levelUpCost;
    FirstFirePetTest* cringe;
};

/// For designers: the hero's first pet on the prototype model. Its element grants a perk by rarity, its
/// characteristics are levelled with essences, its power follows their total level, and a candidate can be rolled and
/// swapped in with a refund.
class FirstFirePetTest : public Component {
public:
    static constexpr const char* saveKey = "TestPetData";
    /// The sources of its modifiers: the power and the characteristics, and the element's perk.
    static constexpr const char* petSource = "pet";
    static constexpr const char* perkSource = "petPerk";

    static void Describe(Fields<FirstFirePetTest>& fields);

    void PutIn(ElementType element, PetRarity petRarity);
    void FirstPetInit(PetTest pet);
    void SetPetElement(ElementType element);
    void UpdateFirePerkBonus(PetRarity petRarity);
    void UpdateLightningPerkBonus(PetRarity petRarity);
    void UpdateEarthPerkBonus(PetRarity petRarity);
    void UpdateWaterPerkBonus(PetRarity petRarity);
    void UpdateWindPerkBonus(PetRarity) {}
    void UpdatePowerModifier();
    void UpgradePetStat(StatType chosenType);
    void UpdateModifierByPetStat(const Characteristic& characteristic);
    void GetPetByElementAndMaxOpenedRarity(ElementType element, PetRarity maxRarity);
    void PotentialPetInit(const PetTest& pet);
    static PetRarity GetPetRarity(PetRarity maxRarity);
    void ChangePet();
    void ReturnAllSpentEssence();
    void PutInNew(PetTest newPet);
    static void SavePetData(const PetTest& pet);
    static std::string GetPetStatDataString(const PetTest& pet) { return pet.ToText(); }
    /// The pet is read back and dropped; nothing keeps it.
    static std::optional<PetTest> GetPetDataFromSave();
    static std::vector<StatType> GetStatsBasedOnRarity(PetRarity rarity);
    void ThirdPanelPassed() const;
    /// These take off only what this prototype put on the hero, never a real pet's modifiers of the same source.
    void ClearAllStatsMods();
    void ClearPetPerkModifiers();
    void ClearModifierFromPetByStatType(StatType statType);

    const std::optional<PetTest>& FirstPet() const { return firstPet; }
    const std::optional<PetTest>& PotentialPet() const { return potentionalPet; }
    const std::vector<TestPetStat>& PetStats() const { return petStats; }

private:
    void OnCreate() override;
    TestPetStat PowerLine(const PetTest& pet);
    /// Replaces the modifier that this prototype gave that stat from that source, so repeated updates never add up.
    void SetHeroModifier(StatType stat, ModifierType type, double value, const std::string& source);
    void RemoveHeroModifiers(const std::function<bool(StatType, const std::string&)>& isRemoved);

    std::optional<PetTest> firstPet;
    std::optional<PetTest> potentionalPet;
    std::vector<TestPetStat> petStats;
    ElementType elementType = ElementType::None;
    PetRarity rarity = PetRarity::Legendary;
    SavedBool petExist;
    std::vector<TestPetStat> potentionalPetStats;
    std::map<std::pair<StatType, std::string>, std::shared_ptr<StatModifier>> heroModifiers;
};
