#pragma once

#include "engine/data/Assets.h"
#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"
#include "game/economy/inventory/AEquipmentItem.h"
#include "game/economy/inventory/ElementieItem.h"
#include "game/economy/inventory/Pet.h"
#include "game/economy/inventory/SavedCollection.h"

struct KorvathPrice;

/// The hero-mode wallet and collection: hero currencies, elementies, gloves, rings and pets.
/// A prestige keeps the collection and the balances of KorvathBalance::persistentCurrencies.
class Inventory : public Component, public Singleton<Inventory> {
public:
    /// Carries each positive amount of Gold that is added.
    static inline Global<Event<double>> GoldEarned;

    static void Describe(Fields<Inventory>& fields);

    double GetCurrency(KorvCurrencies currency) const { return currenciesData.at(currency).Value(); }
    void SetCurrency(KorvCurrencies currency, double value);
    void AddCurrency(KorvCurrencies currency, double value);
    bool CanWaste(KorvCurrencies currency, double neededAmount) const { return neededAmount <= GetCurrency(currency); }
    bool CanWaste(const KorvathPrice& price) const;
    /// These two never refuse, so ask CanWaste first.
    void SubCurrency(KorvCurrencies currency, double value);
    void WastePrice(const KorvathPrice& price);
    const std::set<KorvCurrencies>& UnlockedCurrencies() const { return unlockedCurrencies.All(); }
    /// The most of a currency held at once since the location began, so that a lock of an amount opens once it was
    /// held, wherever the hero stood then: an island away keeps no lock awake.
    double MostHeld(KorvCurrencies currency) const;

    /// The sums added to the three universal coins since the last prestige. The coins total is only ever set.
    double TotalGen1EarnedAmount() const { return totalGen1EarnedAmount.Value(); }
    double TotalGen2EarnedAmount() const { return totalGen2EarnedAmount.Value(); }
    double TotalGen3EarnedAmount() const { return totalGen3EarnedAmount.Value(); }
    double TotalCoinsEarnedAmount() const { return totalCoinsEarnedAmount.Value(); }
    void SetTotalGen1EarnedAmount(double value) { totalGen1EarnedAmount.SetValue(value); }
    void SetTotalGen2EarnedAmount(double value) { totalGen2EarnedAmount.SetValue(value); }
    void SetTotalGen3EarnedAmount(double value) { totalGen3EarnedAmount.SetValue(value); }
    void SetTotalCoinsEarnedAmount(double value) { totalCoinsEarnedAmount.SetValue(value); }

    /// The three lists map ids to things. Removing a thing that is not in its list throws.
    const SavedCollection<ElementieItem>::Map& ElementieItemList() const { return elementies.All(); }
    std::shared_ptr<ElementieItem> CreateElementy(ElementType element, PolyhedronTier tier, Gender gender);
    void SaveElementieData(const ElementieItem& elementie, int id);
    void RemoveElementy(std::shared_ptr<ElementieItem> elementie);
    void ClearElementies();
    const std::set<ElementType>& UnlockedElements() const { return unlockedElements.All(); }

    const SavedCollection<AEquipmentItem>::Map& EquipmentItemList() const { return equipment.All(); }
    std::shared_ptr<AEquipmentItem> CreateItem(KorvathItemType itemType, ElementType element, ItemRarity rarity,
                                               int level);
    void RemoveItem(std::shared_ptr<AEquipmentItem> item);
    void ClearItems();

    const SavedCollection<Pet>::Map& PetsItemList() const { return pets.All(); }
    std::shared_ptr<Pet> CreatePet(ElementType element, PetRarity rarity, PetPerk perkType, PetRank rank,
                                   Pet::StatList stats);
    void RemovePet(std::shared_ptr<Pet> pet);
    /// The pet whose bonuses the hero has; null for none.
    const std::shared_ptr<Pet>& CurrentPet() const { return currentPet; }
    void SetCurrentPet(std::shared_ptr<Pet> pet);
    int PetsSlotsCount() const { return petSlots.Value(); }
    void SetPetsSlotsCount(int count) { petSlots.SetValue(count); }

    /// A balance has changed, or an elementie, an item or a pet has come or gone.
    Event<> WalletChanged;
    Event<> ElementieAdded;
    Event<> ItemAdded;
    Event<> PetAdded, PetRemoved;
    Event<std::shared_ptr<Pet>> CurrentPetChanged;
    Event<ElementType> ElementUnlocked;
    Event<KorvCurrencies> CurrencyUnlocked;

    /// Writing a balance through this raises nothing.
    std::map<KorvCurrencies, SavedDouble> currenciesData;

private:
    void OnCreate() override;
    void RestoreBalances();
    void RestoreEquipment();
    void RestoreElementies();
    void RestorePets();

    std::shared_ptr<ElementieItem> MakeElementie(int id, ElementType element, PolyhedronTier tier, Gender gender,
                                                 int level) const;
    void OnElementieKept(const ElementieItem& elementie);
    void OnItemKept(AEquipmentItem& item);
    void OnPetKept(Pet& pet);

    Asset<ElementCounterToData> elementCounterToData;

    SavedCollection<ElementieItem> elementies{"inventoryelementiesindex", "petsSaveData"};
    SavedCollection<AEquipmentItem> equipment{"inventoryitemsindex", "itemsSaveData"};
    SavedCollection<Pet> pets{"inventorypetsindex", "reallyPetsSaveData"};
    SavedUnlocks<ElementType> unlockedElements{"unlockedElements"};
    SavedUnlocks<KorvCurrencies> unlockedCurrencies{"unlockedCurrencies"};

    /// Raises the currency's most held to its balance.
    void NoteHeld(KorvCurrencies currency);

    /// A prestige forgets them, as it does the locks.
    std::map<KorvCurrencies, SavedDouble> mostHeld;
    std::shared_ptr<Pet> currentPet;
    SavedInt currentPetSaveData;
    SavedInt petSlots;
    SavedDouble totalCoinsEarnedAmount, totalGen1EarnedAmount, totalGen2EarnedAmount, totalGen3EarnedAmount;
};
