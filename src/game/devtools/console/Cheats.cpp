/*
 * Fills the developer console with actions and runs them against the live game services. On the
 * first frame the actions are registered in two lots, the second under a group of its own, and
 * three console variables are tied to handlers. Two wallets are in play and must not be confused:
 * Bag holds Currency for the age mode, while Inventory holds KorvCurrencies together with gloves,
 * rings and elementies. Most operations reach their services through Instance() at the moment they
 * run, so they need a scene in which those services exist. The one thing kept between runs is the
 * cashback modifier, which lets a repeated run replace it.
 */
#include "game/devtools/console/Cheats.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Text.h"
#include "engine/base/Time.h"
#include "engine/scene/Register.h"
#include "engine/scene/Scene.h"
#include "game/balance/hero/ElementTables.h"
#include "game/core/DataManager.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/loot/DropManager.h"
#include "game/economy/rewards/RewardInfos.h"
#include "game/economy/rewards/RewardWindow.h"
#include "game/hero/bosses/BossChains.h"
#include "game/hero/bosses/EmblemBossManager.h"
#include "game/hero/controllers/BoatPlayer.h"
#include "game/hero/controllers/PCM.h"
#include "game/hero/controllers/Player.h"
#include "game/hero/stats/AStats.h"
#include "game/progression/prestige/FinishPrestigeTaskObjective.h"
#include "game/progression/research/ResearchesConfig.h"
#include "game/progression/tasks/TasksManager.h"
#include "game/shop/starter/StarterPacks.h"
#include "game/shop/vip/CashbackWindow.h"
#include "game/shop/vip/VipManager.h"
#include "game/shop/vip/VipPopup.h"
#include "game/types/StatModifier.h"
#include "game/world/bridges/Bridge.h"

#include <algorithm>

REGISTER_COMPONENT(Cheats) {}

namespace {

// Gives a reference into the player's own stats, so a change made through it takes effect on the
// hero directly. The player must exist, as nothing here tests for it.
Stat& HeroStat(StatType type) {
    return Player::Instance()->Stats()[type];
}

/// Runs `step` until it finds nothing more to buy.
template <class Step>
void Repeat(Step step) {
    while (step()) {
    }
}

// A price that doesn't name the currency counts as 0, so in an ascending sort it comes before
// every price that asks for some of it.
double AmountOf(const Price& price, Currency currency) {
    return price.Contains(currency) ? price[currency] : 0;
}

/// The hero wallet's balances, but the emblems.
std::vector<KorvCurrencies> HeroCurrenciesButEmblems() {
    std::vector<KorvCurrencies> currencies;
    for (const auto& [currency, balance] : Inventory::Instance()->currenciesData)
        if (EnumName(currency).find("Emblem") == std::string::npos)
            currencies.push_back(currency);
    return currencies;
}

} // namespace

void Cheats::OnFirstFrame() {
    RegisterActions();
    RegisterMore();
}

void Cheats::RegisterActions() {
    // Passes `this` along with each action as its owner; most actions call static methods and
    // capture nothing.
    const auto add = [this](std::string name, std::function<void()> run) {
        Console::AddAction(this, std::move(name), std::move(run));
    };
    add("All currencies 100k", [] { AllCurrencies(100'000); });
    add("All currencies 1M", [] { AllCurrencies(1'000'000); });
    add("All currencies 1B", [] { AllCurrencies(1'000'000'000); });
    add("Some Currencies", SomeCurrencies);
    add("500 VIP Runes", GiveVipRunes);
    add("VIP Perks to Level 20", [] { SetVipPerksLevel(20); });
    add("VIP Perks to Level 0", [] { SetVipPerksLevel(0); });
    add("VIP Add Exp 100", [] { AddVipExp(100); });
    add("VIP Add Exp 500", [] { AddVipExp(500); });
    add("VIP Add Exp 5000", [] { AddVipExp(5000); });
    add("Create Item", CreateItem);
    add("Auto Upgrade Stats&Researches", AutoUpgrade);
    add("Create Items", CreateItems);
    add("Get First Weapon", GetFirstWeapon);
    add("Age Up", AgeUp);
    add("Age Down", AgeDown);
    add("Unlock All Bridges", UnlockAllBridges);
    add("Unlock Horse and Sailing", UnlockHorseAndSailing);
    add("6/7 bolts", GetAlmostAllBolts);
    AddVariableCallbacks();
    add("Get Basic Upgrades", GetBasicUpgrades);
    add("Reset Basic Upgrades", ResetBasicUpgrades);
    add("Reset Boat Upgrades", ResetBoatUpgrades);
    add("Get Basic Water Upgrades", GetBasicWaterUpgrades);
    add("Base Stats Flat Info", BaseStatsFlatInfo);
    add("FakeBuks +10", [] { AddFakeBuks(10); });
    add("FakeBuks +100", [] { AddFakeBuks(100); });
    add("Start All Offers", StartAllOffers);
    add("Reset All Offers", ResetAllOffers);
    add("Start Offer for Age", StartOfferForAge);
    add("Die", DieCheat);
    add("Player Take 90% Damage", TakeNinetyPercentDamage);
    // Captures `this`, unlike its neighbours, because the modifier it adds is remembered in this
    // component.
    add("VIP Cashback Enable 10%", [this] { EnableVipCashback10Percent(); });
    add("VIP Cashback Debug Info", LogCashbackDebugInfo);
    add("VIP Cashback State Debug", LogCashbackStateDebug);
    add("VIP Cashback Open Window Now", OpenCashbackWindowNow);
}

// These react to values typed into console variables, where the actions carry fixed ones.
void Cheats::AddVariableCallbacks() {
    variables->timeScale.Changed.Subscribe(this, &Cheats::OnTimeScaleChanged);
    variables->attackRadius.Changed.Subscribe(this, &Cheats::OnAttackRadiusChanged);
    variables->rewardCoef.Changed.Subscribe(this, &Cheats::OnXChanged);
}

/// The operations that have no action of their own; with no editor to bind them, the console lists them apart.
void Cheats::RegisterMore() {
    const auto add = [this](std::string name, std::function<void()> run) {
        Console::AddAction(this, std::move(name), std::move(run), moreGroup);
    };
    // `x` is captured by value, since the action runs long after the loop variable is gone. The
    // element loop below does the same.
    for (const int x : {1, 2, 5, 10, 25, 100})
        add(fmt::format("Reward Coef {}", x), [x] { SetRewardCoefToX(x); });
    add("Hero Gold 100KK", [] { AddHeroGold(100'000'000); });
    add("Hero Gold 100K", [] { AddHeroGold(100'000); });
    add("Hero Currencies 100K", Get100K);
    add("Clear Hero Currencies", ClearCurrencies);
    for (const ElementType element :
         {ElementType::Fire, ElementType::Wind, ElementType::Lightning, ElementType::Earth, ElementType::Water,
          ElementType::Scorch, ElementType::Magnet, ElementType::Explosion, ElementType::Wood, ElementType::Boil,
          ElementType::Blaze, ElementType::Crystal, ElementType::Storm, ElementType::Lava, ElementType::Ice})
        add(fmt::format("Get {}", element), [element] { GetElementies(element); });
    add("Get First Gen A Tier", GetFirstGenATier);
    add("Get Common Gloves", GetCommonGloves);
    add("Get First Gen Uncommon Gloves", GetFirstGenUncommonGlovesTypes);
    add("Get First Gen Rare Gloves", GetFirstGenRareGlovesTypes);
    add("Get First Gen All Gloves", GetFirstGenAllGlovesTypes);
    add("Get All Gloves", GetAllGlovesTypes);
    add("Get All Rings", GetAllRingsTypes);
    add("Clear Items", ClearItems);
    add("Open Glove Drop", [] { OpenDrop(DropType::Gloves); });
    add("Open Elementie Drop", [] { OpenDrop(DropType::Elementies); });
    add("Open Ring Drop", [] { OpenDrop(DropType::Ring); });
    add("Buy Gloves Merge Building", BuyGlovesMergeBuilding);
    add("Buy Elementie Merge Building", BuyElementieMergeBuilding);
    add("Buy Glove Slot", BuyGloveSlot);
    add("Skip Prestige Quests", SkipPrestigeQuests);
    add("Defeat All Emblem Bosses", DefeatAllEmblemBosses);
    add("Defeat Gen1 Emblem Bosses", DefeatGen1EmblemBosses);
}

// Age-mode wallet

void Cheats::AllCurrencies(double amount) {
    Bag& bag = *Bag::Instance();
    for (const Currency currency : EnumValues<Currency>())
        bag.AddCurrency(currency, amount, false);
}

void Cheats::SomeCurrencies() {
    using enum Currency;
    Bag& bag = *Bag::Instance();
    // The first pair is written out with a double, which fixes the element type; the braced pairs
    // after it convert to that type.
    for (const auto& [currency, amount] : {std::pair{Food, 10'000.0},
                                           {People, 1},
                                           {Scientists, 1},
                                           {Wood, 10'000},
                                           {Stone, 10'000},
                                           {Gem, 10'000},
                                           {Gold, 10'000}})
        bag.AddCurrency(currency, amount);
}

void Cheats::GiveVipRunes() {
    Bag::Instance()->AddCurrency(Currency::Vip_Rune, 500);
}

void Cheats::CreateItem() {
    Bag::Instance()->CreateItem(ItemType::Weapon, Age::StoneAge, ItemSetTag::Battle, 0, 0);
}

void Cheats::CreateItems() {
    using enum ItemType;
    using enum Age;
    using enum ItemSetTag;
    struct Made {
        ItemType type;
        ::Age age;
        ItemSetTag tag;
    };
    // Sixteen items. The Stone, Ice, Bronze and Iron Ages each give a battle weapon, a shield and
    // an economical weapon; the Medieval Age has no economical one, and the Early Medieval and
    // Renaissance Ages give just a battle weapon.
    static constexpr Made made[] = {
        {Weapon, StoneAge, Battle},       {Shield, StoneAge, Battle},    {Weapon, StoneAge, Economical},
        {Weapon, IceAge, Battle},         {Shield, IceAge, Battle},      {Weapon, IceAge, Economical},
        {Weapon, BronzeAge, Battle},      {Shield, BronzeAge, Battle},   {Weapon, BronzeAge, Economical},
        {Weapon, IronAge, Battle},        {Shield, IronAge, Battle},     {Weapon, IronAge, Economical},
        {Weapon, MedievalAge, Battle},    {Shield, MedievalAge, Battle}, {Weapon, EarlyMedievalAge, Battle},
        {Weapon, RenaissanceAge, Battle},
    };
    for (const Made& item : made)
        Bag::Instance()->CreateItem(item.type, item.age, item.tag, 0, 0);
}

void Cheats::GetFirstWeapon() {
    Bag::Instance()->CreateItem(ItemType::Weapon, Age::StoneAge, ItemSetTag::Economical, 0, 0);
}

// Grants one each of VelkarGem2 to VelkarGem7 as a single price, leaving VelkarGem1 for the tester
// to obtain.
void Cheats::GetAlmostAllBolts() {
    using enum Currency;
    Bag::Instance()->RewardPrice(
        Price({{VelkarGem2, 1}, {VelkarGem3, 1}, {VelkarGem4, 1}, {VelkarGem5, 1}, {VelkarGem6, 1}, {VelkarGem7, 1}}),
        false);
}

// Ages, bridges and research

void Cheats::SetAge(int age) {
    DataManager::Instance()->SetAge(static_cast<Age>(std::clamp(age, lowestAge, highestAge)));
}

void Cheats::AgeUp() {
    SetAge(static_cast<int>(DataManager::Instance()->Age()) + 1);
}

void Cheats::AgeDown() {
    SetAge(static_cast<int>(DataManager::Instance()->Age()) - 1);
}

void Cheats::UnlockAllBridges() {
    for (const Ref<Bridge>& bridge : Scenes::FindAll<Bridge>())
        bridge->ForceUnlock();
}

void Cheats::UnlockHorseAndSailing() {
    // Looks both researches up by id, so these strings have to match the ids in the config.
    const auto& researches = DataManager::Instance()->researchesConfig->researches;
    for (const char* id : {"sailing", "horse"})
        researches.At(ResearchID(id))->LevelUpInstantly();
}

// Stats are bought first and researches afterwards, from what is left in the same bag. The two
// passes rank by different currencies, Food and Scroll.
void Cheats::AutoUpgrade() {
    UpgradeCheapestRecursive();
    UpgradeCheapestResearchRecursive();
}

// Buys one level per round, the cheapest in Food, until nothing can be paid for. A loop does this,
// not recursion. Candidates and prices are gathered anew each round, because a purchase changes
// both the balance and the next price of that stat.
void Cheats::UpgradeCheapestRecursive() {
    Repeat([] {
        Bag& bag = *Bag::Instance();
        const Age age = DataManager::Instance()->Age();
        // The hero in control decides whether a stat is open: it must have a stat of that type
        // whose unlock age has been reached. The levels themselves are read from and raised on
        // Player's stats.
        const AStats& current = PCM::Instance()->Current()->Stats();
        std::vector<Stat*> stats;
        for (const auto& [type, stat] : Player::Instance()->Stats())
            if (stat->Visibility() == StatVisibility::UpgradeWindow)
                stats.push_back(&*stat);
        // Because both sorts are stable, this order settles ties in the later sort by Food. With
        // prices of 30, 20 and 20, one of the two at 20 is bought, namely the one that unlocks in
        // the earlier age.
        std::ranges::stable_sort(stats, {}, &Stat::UnlockAge);
        std::vector<std::pair<Stat*, Price>> affordable;
        for (Stat* stat : stats) {
            const Ref<Stat> same = current.TryGetValue(stat->Type());
            const bool isOpen = same && age >= same->UnlockAge();
            // A maximum of 0 means that the level has no cap.
            const bool hasRoom = stat->MaxLevel() == 0 || stat->Level() < stat->MaxLevel();
            if (isOpen && hasRoom && bag.CanWaste(stat->GetPriceByNextLevel()))
                affordable.emplace_back(stat, stat->GetPriceByNextLevel());
        }
        std::ranges::stable_sort(affordable, {},
                                 [](const auto& pair) { return AmountOf(pair.second, Currency::Food); });
        if (affordable.empty() || !bag.CanWaste(affordable.front().second))
            return false;
        auto& [stat, price] = affordable.front();
        // The price was stored before the level goes up. Asking the stat for it after this line
        // would charge for the level that follows the one bought.
        stat->SetLevel(stat->Level() + 1);
        bag.WastePrice(price);
        return true;
    });
}

// Follows the same rounds as the stats, ranked by Scroll, with ties going to the earlier unlock
// age.
void Cheats::UpgradeCheapestResearchRecursive() {
    Repeat([] {
        Bag& bag = *Bag::Instance();
        const Age age = DataManager::Instance()->Age();
        std::vector<Research*> researches;
        for (const auto& [id, research] : DataManager::Instance()->researchesConfig->researches)
            researches.push_back(&*research);
        std::ranges::stable_sort(researches, {}, &Research::UnlockAge);
        std::vector<std::pair<Research*, Price>> affordable;
        for (Research* research : researches) {
            const Price price = research->NextLevelPrice();
            const bool hasRoom = research->MaxLevel() == 0 || research->Level() < research->MaxLevel();
            // A research whose next level asks for no Scroll is passed over, even if the bag could
            // pay for it. Here the unlock age is compared with the current age alone, with no look
            // at the hero's stats.
            if (research->UnlockAge() <= age && hasRoom && AmountOf(price, Currency::Scroll) > 0 && bag.CanWaste(price))
                affordable.emplace_back(research, price);
        }
        std::ranges::stable_sort(affordable, {},
                                 [](const auto& pair) { return AmountOf(pair.second, Currency::Scroll); });
        if (affordable.empty() || !bag.CanWaste(affordable.front().second))
            return false;
        // It pays for itself.
        affordable.front().first->LevelUp();
        return true;
    });
}

// VIP

void Cheats::SetVipPerksLevel(int level) {
    const Ref<VipManager> vip = VipManager::Instance();
    if (!vip) {
        Log::Warning("[Cheat][VIP] VipManager is null.");
        return;
    }
    int count = 0;
    for (VipBenefitGroup& group : vip->GetPerks())
        for (VipBenefitItem& item : group.items) {
            bool isSet = false;
            for (VipBenefitUpgrade& upgrade : item.upgrades) {
                // An upgrade without a created save entry is left alone, its modifier included.
                if (!upgrade.savedLevel.IsCreated())
                    continue;
                upgrade.savedLevel.SetValue(level);
                // The saved level and the live modifier are separate, so both are set; otherwise
                // the bonus in effect would disagree with the stored level.
                if (upgrade.statModifier)
                    upgrade.statModifier->SetLevel(level);
                isSet = true;
            }
            // Counts items and not upgrades: an item with three upgrades set adds 1, and one with
            // none set adds 0.
            count += isSet;
        }
    Log::Info("[Cheat][VIP] Set {} perks to level {} (ignoring age locks).", count, level);
}

void Cheats::AddVipExp(double exp) {
    // The experience is handed to the popup, so this needs VipPopup and not VipManager.
    VipPopup::Instance()->Show(exp, "cheat");
}

// The hero

void Cheats::GetBasicUpgrades() {
    using enum StatType;
    // These three are raised from where they stand, so they grow with each run: Attack at 40 goes
    // to 140 and then 240.
    for (const auto& [type, levels] : {std::pair{Attack, 100}, {Health, 100}, {HealthRegeneration, 30}})
        HeroStat(type).SetLevel(HeroStat(type).Level() + levels);
    // These are fixed levels. A second run changes nothing, and a stat that stood higher is
    // brought down.
    for (const auto& [type, level] : {std::pair{MoveSpeed, 20}, {CritChance, 10}, {CritDamage, 5}})
        HeroStat(type).SetLevel(level);
}

void Cheats::ResetBasicUpgrades() {
    using enum StatType;
    for (const StatType type : {Attack, Health, HealthRegeneration, MoveSpeed, CritChance, CritDamage})
        HeroStat(type).SetLevel(0);
}

void Cheats::ResetBoatUpgrades() {
    using enum StatType;
    // The boat has stats of its own, so resetting the hero's leaves these untouched. GunsAmount is
    // reset here in addition to the six types shared with the hero.
    const AStats& boat = BoatPlayer::Instance()->Stats();
    for (const StatType type : {Attack, Health, HealthRegeneration, MoveSpeed, CritChance, CritDamage, GunsAmount})
        boat[type].SetLevel(0);
}

void Cheats::GetBasicWaterUpgrades() {
    const AStats& boat = BoatPlayer::Instance()->Stats();
    // Attack and Health add 100 levels on each run, while MoveSpeed is set to 20 whatever it was.
    boat[StatType::Attack].SetLevel(boat[StatType::Attack].Level() + 100);
    boat[StatType::Health].SetLevel(boat[StatType::Health].Level() + 100);
    boat[StatType::MoveSpeed].SetLevel(20);
}

void Cheats::BaseStatsFlatInfo() {
    // Values are logged at error level, so a log filter that hides errors hides them too.
    for (const auto& [type, stat] : Player::Instance()->Stats())
        Log::Error("{}: {}", type, Text::General(stat->GetUpgradeMenuValueByCurrentLevel()));
}

void Cheats::AddFakeBuks(float amount) {
    SavedFloat& fakeBuks = Player::Instance()->fakeBuks;
    fakeBuks.SetValue(fakeBuks.Value() + amount);
}

// Acts on whichever hero is in control, and does nothing when there is none.
void Cheats::DieCheat() {
    if (const Ref<APlayerController> hero = PCM::Instance()->Current())
        hero->SetCurrentHealth(0);
}

void Cheats::TakeNinetyPercentDamage() {
    const Ref<APlayerController> hero = PCM::Instance()->Current();
    if (!hero)
        return;
    // Fills the health first, so the hit is measured from full: with a maximum of 200 the hero
    // starts at 200 and is dealt 180. The hit goes through GetDamage, unlike the death cheat,
    // which sets the health directly.
    hero->SetCurrentHealth(hero->MaxHealth());
    hero->GetDamage(AttackSource::Enemy, 0.9 * hero->MaxHealth(), false, true, nullptr);
}

void Cheats::OnTimeScaleChanged(const Console::Variable& variable) {
    // Negative input becomes 0, so -2 gives the same scale as 0.
    Time::SetScale(std::max(0.f, static_cast<float>(variable.Value())));
}

void Cheats::OnAttackRadiusChanged(const Console::Variable& variable) {
    // Replaces the base value and leaves the stat's level as it is.
    HeroStat(StatType::AttackRadius).SetBaseValue(static_cast<float>(variable.Value()));
}

void Cheats::OnXChanged(const Console::Variable& variable) {
    // The fraction is dropped, so 2.9 sets the coefficient to 2.
    SetRewardCoefToX(Math::Truncate(static_cast<float>(variable.Value())));
}

void Cheats::SetRewardCoefToX(int x) {
    DataManager::Instance()->SetRewardCoef(x);
}

// Starter offers

void Cheats::StartAllOffers() {
    std::vector<Age> ages = EnumValues<Age>();
    // In the order of their numbers read as unsigned: the Mammal Age's -1 comes last.
    std::ranges::stable_sort(ages, {}, [](Age age) { return static_cast<unsigned>(age); });
    // The Medieval Age is left out here, whereas StartOfferForAge tries the current age whichever
    // it is.
    for (const Age age : ages)
        if (age != Age::MedievalAge)
            StarterPacksController::Instance()->TryStartStarterPackForAge(age);
}

void Cheats::ResetAllOffers() {
    StarterPacksController& controller = *StarterPacksController::Instance();
    // Clears the started flag and both purchase flags of each pack, so that nothing saved marks an
    // offer as used. The list of active packs is separate state and is emptied afterwards.
    for (const auto& [age, pack] : controller.DebugStarterPacks()) {
        pack->isStartedOffer.SetValue(false);
        pack->isBoughtCheap.SetValue(false);
        pack->isBoughtCool.SetValue(false);
    }
    controller.DebugActiveStarterPacks().clear();
}

void Cheats::StartOfferForAge() {
    StarterPacksController::Instance()->TryStartStarterPackForAge(DataManager::Instance()->Age());
}

// Cashback

void Cheats::EnableVipCashback10Percent() {
    const Ref<Player> player = Player::Instance();
    if (!player) {
        Log::Warning("[Cheat][Cashback] Player is null.");
        return;
    }
    Stat& cashback = player->Stats()[StatType::Cashback];
    // The modifier from an earlier run is taken off before a new one goes on, so repeated runs add
    // 10 in total and don't pile up to 20 or 30.
    if (cashbackCheatModifier)
        cashback.RemoveModifier(cashbackCheatModifier);
    // The stat counts per cent, as the VIP table's 10 for ten per cent does.
    cashbackCheatModifier =
        std::make_shared<StatModifier>(StatType::Cashback, ModifierType::FlatAddAfter, 10, "+", "%", "Cheat Cashback");
    cashback.AddModifier(cashbackCheatModifier);
    Log::Info("{}", Text::FormatInvariant("[Cheat][Cashback] Enabled at value: {0:0.###}",
                                          cashback.GetValueByCurrentLevel()));
}

void Cheats::LogCashbackDebugInfo() {
    const Ref<Bag> bag = Bag::Instance();
    if (!bag) {
        Log::Warning("[Cheat][Cashback] Bag service is null.");
        return;
    }
    double total = 0;
    bool hasAny = false;
    for (const auto& [currency, amount] : bag->GetCashback()) {
        // Currencies with nothing saved up are neither listed nor counted.
        if (amount.Value() <= 0)
            continue;
        Log::Info("[Cheat][Cashback] {}: {}", currency, Tools::FormatNumber(amount.Value()));
        // Adds amounts of different currencies as bare numbers: 5 of one and 3 of another make 8.
        // It shows that something has built up, not what it is worth.
        total += amount.Value();
        hasAny = true;
    }
    if (hasAny)
        Log::Info("[Cheat][Cashback] Total accumulated: {}", Tools::FormatNumber(total));
    else
        Log::Info("[Cheat][Cashback] No accumulated cashback.");
}

void Cheats::LogCashbackStateDebug() {
    const Ref<Bag> bag = Bag::Instance();
    const Ref<Player> player = Player::Instance();
    // Both services are needed, the player for the stat and the bag for the pool, so one missing
    // stops the whole report.
    if (!bag || !player) {
        Log::Warning("[Cheat][Cashback] Missing Bag or Player service.");
        return;
    }
    Log::Info("{}", Text::FormatInvariant("[Cheat][Cashback] Stat value: {0:0.###}",
                                          player->Stats()[StatType::Cashback].GetValueByCurrentLevel()));
    Log::Info("[Cheat][Cashback] HasCashback: {}", bag->HasCashback() ? "True" : "False");
}

void Cheats::OpenCashbackWindowNow() {
    // The saved time is reached through its key, so a temporary object is enough to overwrite it.
    // This and the bag's copy are reset before the window opens, and stay reset even if there is
    // no window.
    SavedLong(CashbackTimeKey, 0, UnixStamp<std::int64_t>(0)).SetValue(0);
    // The bag keeps its own copy of the time, which would otherwise pay the pool without emptying it.
    Bag::Instance()->ForgetCashbackTime();
    const Ref<CashbackWindow> window = CashbackWindow::Instance();
    if (!window) {
        Log::Warning("[Cheat][Cashback] CashbackWindow service is null.");
        return;
    }
    window->Open();
}

// Hero wallet

void Cheats::AddHeroGold(double amount) {
    Inventory::Instance()->AddCurrency(KorvCurrencies::Gold, amount);
}

void Cheats::Get100K() {
    for (const KorvCurrencies currency : HeroCurrenciesButEmblems())
        Inventory::Instance()->AddCurrency(currency, 100'000);
}

// Sets balances to 0 and keeps the entries. The keys come from this same map, so at() finds each
// of them. Emblem balances stay as they were.
void Cheats::ClearCurrencies() {
    for (const KorvCurrencies currency : HeroCurrenciesButEmblems())
        Inventory::Instance()->currenciesData.at(currency).SetValue(0);
}

// Gives Male or Female and never Eternal, so elementies created with it are always of one of those
// two.
Gender Cheats::DrawGender() {
    return Random::Range(0, 2) == 0 ? Gender::Male : Gender::Female;
}

void Cheats::GetElementies(ElementType element) {
    using enum PolyhedronTier;
    // The gender is drawn anew for each tier, so one run can give a mix.
    for (const PolyhedronTier tier : {A, B, C, D, E})
        Inventory::Instance()->CreateElementy(element, tier, DrawGender());
}

void Cheats::GetFirstGenATier() {
    using enum ElementType;
    for (const ElementType element : {Fire, Water, Wind, Earth, Lightning})
        Inventory::Instance()->CreateElementy(element, PolyhedronTier::A, DrawGender());
}

void Cheats::GetCommonGloves() {
    // Adds a Lightning glove and a Water elementie, both at the lowest settings used here: Common
    // at level 1, and tier A.
    Inventory::Instance()->CreateItem(KorvathItemType::Glove, ElementType::Lightning, ItemRarity::Common, 1);
    Inventory::Instance()->CreateElementy(ElementType::Water, PolyhedronTier::A, DrawGender());
}

void Cheats::GetFirstGenGloves(ItemRarity rarity) {
    for (const ElementType element : KorvathBalance::baseElementTypeList)
        Inventory::Instance()->CreateItem(KorvathItemType::Glove, element, rarity, 1);
}

void Cheats::GetFirstGenAllGlovesTypes() {
    for (const ElementType element : KorvathBalance::baseElementTypeList)
        for (const ItemRarity rarity : KorvathBalance::inGameRarities)
            Inventory::Instance()->CreateItem(KorvathItemType::Glove, element, rarity, 1);
}

// Creates one item of level 1 for each element and rarity, over three generations of elements.
// With five elements in a list and four rarities, that list alone would give 20 items. The lists
// are walked by pointer and so are not copied.
void Cheats::GetAllItemsTypes(KorvathItemType type) {
    for (const auto* list : {&KorvathBalance::baseElementTypeList, &KorvathBalance::gen2ElementTypeList,
                             &KorvathBalance::gen3ElementTypeList})
        for (const ElementType element : *list)
            for (const ItemRarity rarity : KorvathBalance::inGameRarities)
                Inventory::Instance()->CreateItem(type, element, rarity, 1);
}

void Cheats::ClearItems() {
    Inventory::Instance()->ClearItems();
}

void Cheats::OpenDrop(DropType drop) {
    DropManager::Instance()->OpenDrop(drop);
}

// Shared purchase steps for both merge buildings. An open drop or too small a balance stops it
// before anything is spent, with one message for both cases. With 5 UniversalGen1, gloves at 3
// leave 2, after which the elementie building at 7 is refused.
void Cheats::BuyMergeBuilding(std::string_view name, DropType drop, bool isOpen, double price,
                              const std::function<std::shared_ptr<IRewardInfo>(Inventory&)>& createFirstItem) {
    Inventory& wallet = *Inventory::Instance();
    if (isOpen || !wallet.CanWaste(KorvCurrencies::UniversalGen1, price)) {
        Log::Error("No money for the {} merge building, or its drop is open already", name);
        return;
    }
    wallet.SubCurrency(KorvCurrencies::UniversalGen1, price);
    DropManager::Instance()->OpenDrop(drop);
    // The first item is created only now, after payment, so a refused purchase leaves none behind.
    // The window gets its content before it opens.
    RewardWindow::Instance()->SetRewardInfo(createFirstItem(wallet));
    RewardWindow::Instance()->Open();
}

void Cheats::BuyGlovesMergeBuilding() {
    BuyMergeBuilding("gloves", DropType::Gloves, DropManager::Instance()->IsGlovesDropOpen(), 3, [](Inventory& wallet) {
        return std::make_shared<KorvathItemRewardInfo>(
            *wallet.CreateItem(KorvathItemType::Glove, ElementType::Water, ItemRarity::Common, 1));
    });
}

void Cheats::BuyElementieMergeBuilding() {
    BuyMergeBuilding("elementie", DropType::Elementies, DropManager::Instance()->IsElementiesDropOpen(), 7,
                     [](Inventory& wallet) {
                         return std::make_shared<ElementieRewardInfo>(
                             *wallet.CreateElementy(ElementType::Fire, PolyhedronTier::A, Gender::Male));
                     });
}

void Cheats::BuyGloveSlot() {
    Inventory::Instance()->SubCurrency(KorvCurrencies::UniversalGen1, 3);
}

// Tasks and bosses

void Cheats::SkipPrestigeQuests() {
    for (const Ref<ATaskObjective>& task : TasksManager::Instance()->Tasks()) {
        // A task that is done already would pay and raise the age again.
        if (task->IsCollected() || dynamic_cast<FinishPrestigeTaskObjective*>(&*task))
            continue;
        task->Finish();
    }
}

void Cheats::DefeatAllEmblemBosses() {
    for (const Ref<EmblemBosses>& chain : EmblemBossManager::Instance()->EmblemBossesList())
        chain->CheatDefeatAllBosses();
}

void Cheats::DefeatGen1EmblemBosses() {
    // Takes only chains whose element is in the base element list, so chains of later generations
    // keep their progress.
    for (const Ref<EmblemBosses>& chain : EmblemBossManager::Instance()->EmblemBossesList())
        if (std::ranges::find(KorvathBalance::baseElementTypeList, chain->Element())
            != KorvathBalance::baseElementTypeList.end())
            chain->CheatDefeatAllBosses();
}
