#pragma once

#include "engine/base/Console.h"
#include "engine/scene/Component.h"
#include "game/types/Ages.h"
#include "game/types/Elements.h"
#include "game/types/Items.h"

#include <functional>
#include <memory>
#include <string_view>

class IRewardInfo;
class Inventory;
class StatModifier;

/// The developers' cheats in the developer console. The scene that holds it is only loaded with --developer, since
/// its actions give paid currency.
class Cheats : public Component {
public:
    /// The variables that testers edit. They exist from their first use on and change nothing until edited.
    struct Variables {
        Console::Variable timeScale{"Time Scale", Console::Kind::Float, 1};
        Console::Variable attackRadius{"Attack Radius", Console::Kind::Float, 2};
        /// "rewardCoed" is the name that testers know and type.
        Console::Variable rewardCoef{"rewardCoed", Console::Kind::Integer, 1};
    };
    static inline Global<Variables> variables;

    /// The lowest and highest ages that the age actions go to.
    static constexpr int lowestAge = -1, highestAge = 11;
    static constexpr const char* CashbackTimeKey = "CashbackTime";
    /// The group of the operations that the console lists after its own actions.
    static constexpr const char* moreGroup = "More";

    static void Describe(Fields<Cheats>& fields);

    static void AllCurrencies(double amount);
    static void SomeCurrencies();
    static void CreateItem();
    static void CreateItems();
    static void GetFirstWeapon();
    static void AgeUp();
    static void AgeDown();
    static void AutoUpgrade();
    /// The two halves of AutoUpgrade; each can run alone.
    static void UpgradeCheapestRecursive();
    static void UpgradeCheapestResearchRecursive();

    static void GetCommonGloves();
    static void GetFirstGenUncommonGlovesTypes() { GetFirstGenGloves(ItemRarity::Uncommon); }
    static void GetFirstGenRareGlovesTypes() { GetFirstGenGloves(ItemRarity::Rare); }
    static void GetFirstGenAllGlovesTypes();
    static void GetAllGlovesTypes() { GetAllItemsTypes(KorvathItemType::Glove); }
    static void GetAllRingsTypes() { GetAllItemsTypes(KorvathItemType::Ring); }
    static void OpenAllElementieSlots() {}

    /// Every objective of the chain that is not yet done, except the prestige ones.
    static void SkipPrestigeQuests();

private:
    void OnFirstFrame() override;
    void RegisterActions();
    void AddVariableCallbacks();
    void RegisterMore();

    static void GiveVipRunes();
    static void SetVipPerksLevel(int level);
    static void AddVipExp(double exp);
    static void UnlockAllBridges();
    static void UnlockHorseAndSailing();
    static void GetAlmostAllBolts();
    static void GetBasicUpgrades();
    static void ResetBasicUpgrades();
    static void ResetBoatUpgrades();
    static void GetBasicWaterUpgrades();
    static void BaseStatsFlatInfo();
    static void AddFakeBuks(float amount);
    static void StartAllOffers();
    static void ResetAllOffers();
    static void StartOfferForAge();
    static void DieCheat();
    static void TakeNinetyPercentDamage();
    void EnableVipCashback10Percent();
    static void LogCashbackDebugInfo();
    static void LogCashbackStateDebug();
    static void OpenCashbackWindowNow();

    static void OnTimeScaleChanged(const Console::Variable& variable);
    static void OnAttackRadiusChanged(const Console::Variable& variable);
    static void OnXChanged(const Console::Variable& variable);
    static void SetRewardCoefToX(int x);

    static void AddHeroGold(double amount);
    static void Get100K();
    static void ClearCurrencies();
    static void GetElementies(ElementType element);
    static void GetFirstGenATier();
    static void GetFirstGenGloves(ItemRarity rarity);
    static void GetAllItemsTypes(KorvathItemType type);
    static void ClearItems();
    static void OpenDrop(DropType drop);
    /// Pays for a merge building's drop, opens it and shows the first item that `createFirstItem` makes.
    static void BuyMergeBuilding(std::string_view name, DropType drop, bool isOpen, double price,
                                 const std::function<std::shared_ptr<IRewardInfo>(Inventory&)>& createFirstItem);
    static void BuyGlovesMergeBuilding();
    static void BuyElementieMergeBuilding();
    static void BuyGloveSlot();
    static void DefeatAllEmblemBosses();
    static void DefeatGen1EmblemBosses();

    static void SetAge(int age);
    static Gender DrawGender();

    std::shared_ptr<StatModifier> cashbackCheatModifier;
};
