/*
 * Runs two progress prototypes on saved levels: an altar that turns experience into levels, and a
 * mine that fills by the clock. OnCreate binds the saved values before the other methods read
 * them. The mine's rate, capacity and upgrade count are derived from its levels, so a changed
 * level needs the matching Update calls afterwards. The amount in the mine's storage is a plain
 * member and starts at 0 with each new component.
 */
#include "game/devtools/prototypes/AltarMinePrototypes.h"

#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/base/Time.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "game/balance/hero/AltarBalance.h"
#include "game/balance/hero/MineBalance.h"
#include "game/economy/inventory/Inventory.h"
#include "game/ui/widgets/ProgressBar.h"

#include <algorithm>

REGISTER_COMPONENT(NewAltarTest) {
    fields.Required("valueText", &NewAltarTest::valueText);
    fields.Optional("counterText", &NewAltarTest::counterText);
    fields.Required("experienceBar", &NewAltarTest::experienceBar);
    fields.Action("AddFive", [](NewAltarTest& altar) { altar.AddExperience(5); });
}

void NewAltarTest::OnCreate() {
    Service<NewAltarTest>::Replace(this);
    level = SavedInt("currentaltarlevel", 1, Within(1, mostOfACount));
    exp = SavedInt("currentaltarexperience", 0, Within(0, mostOfACount));
}

double NewAltarTest::GetKorvathPower() const {
    return KorvathBalance::GetKorvathPower(Level());
}

double NewAltarTest::GetNextKorvathPower() const {
    return KorvathBalance::GetKorvathPower(Level() + 1);
}

void NewAltarTest::UpdateTexts() const {
    // Powers are fractions here, so 0.25 is shown as 25%.
    valueText->SetText(Text::General(GetKorvathPower() * 100) + "% > <color=#30D05D>"
                       + Text::General(GetNextKorvathPower() * 100) + "%</color>");
    experienceBar->SetData(Exp(), 2.0 * Level() + 3, false);
}

void NewAltarTest::AddExperience(int expToAdd) {
    int total = Exp() + expToAdd;
    // The cost is looked up by the level about to be reached. If the next two levels cost 5 and 7,
    // a total of 13 raises both and leaves 1. The costs must stay above zero, or the loop would
    // not end.
    while (total >= KorvathBalance::GetExpToLevelUpNewAltar(Level() + 1)) {
        total -= KorvathBalance::GetExpToLevelUpNewAltar(Level() + 1);
        level.SetValue(Level() + 1);
    }
    exp.SetValue(total);
    UpdateTexts();
}

REGISTER_COMPONENT(MineTest) {
    fields.Action("UpgradeIncome", &MineTest::UpgradeIncome);
    fields.Action("UpgradeCapacity", &MineTest::UpgradeCapacity);
    fields.Action("LevelUp", &MineTest::LevelUp);
}

void MineTest::OnCreate() {
    lastIncomeTime = SavedLong("farmLastIncomeTime", 0, Stamp(0)).Persistent();
    mineLevel = SavedInt("EssenceMineLevel", 1, Within(1, mostOfACount)).Persistent();
    incomeLevel = SavedInt("EssenceMineIncomeLevel", 0, Within(0, mostOfACount)).Persistent();
    capacityLevel = SavedInt("EssenceMineCapacityLevel", 0, Within(0, mostOfACount)).Persistent();
}

void MineTest::OnFirstFrame() {
    // The rate and capacity have to be known before OnFrame first adds income. With the initial
    // rate of 0, that frame would add nothing yet still move the time stamp, and the time away
    // would be lost.
    UpdateCapacity();
    UpdateIncome();
    UpdateUpgradeCounter();
}

float MineTest::PassedTimeFromIncome() const {
    return static_cast<float>(Clock::SecondsBetween(lastIncomeTime.Value(), Clock::UtcNow()));
}

void MineTest::OnFrame() {
    // The first frame counts the time the game was closed too, up to the capacity.
    if (const float seconds = PassedTimeFromIncome(); seconds >= 1) {
        // The stamp moves only when income is added, so parts of a second build up over frames. At
        // 60 per minute, 90 seconds bring 90, and a capacity of 50 cuts that to 50.
        resourceInStorage = std::min(resourceInStorage + seconds * incomePerSecond, static_cast<float>(capacity));
        lastIncomeTime.SetValue(Clock::UtcNow());
    }
}

void MineTest::UpdateIncome() {
    incomePerMinute = KorvathBalance::GetMineIncomePerMinute(Currency::Gold, MineLevel(), IncomeLevel());
    // The cast comes before the division: 90 per minute gives 1.5 per second, where whole numbers
    // would give 1.
    incomePerSecond = static_cast<float>(incomePerMinute) / 60;
    Log::Info("PerSecond: {}", incomePerSecond);
}

void MineTest::UpdateCapacity() {
    capacity = KorvathBalance::GetMineCapacity(Currency::Gold, MineLevel(), CapacityLevel());
}

void MineTest::UpdateUpgradeCounter() {
    // Purchases stop at 10 for each stat, so both must reach 10 for the 20 that a level up needs.
    // The limit matters only for higher saved levels.
    upgradeCount = std::min(IncomeLevel() + CapacityLevel(), upgradesPerLevel);
}

void MineTest::CheckLevelUp() const {
    if (upgradeCount >= upgradesPerLevel)
        Log::Info("Level up available!");
}

bool MineTest::BuyNextLevel(SavedInt& statLevel, int highestRank) {
    // The last mine level has no next level of either stat.
    if (statLevel.Value() >= maxUpgradeLevel || statLevel.Value() >= highestRank)
        return false;
    // The price is that of the level being bought, and it is read before statLevel changes.
    const int price = KorvathBalance::GetMineStatUpgradeCost(Currency::Gold, MineLevel(), statLevel.Value() + 1);
    Inventory& wallet = *Inventory::Instance();
    if (!wallet.CanWaste(KorvCurrencies::Gold, price))
        return false;
    wallet.SubCurrency(KorvCurrencies::Gold, price);
    statLevel.SetValue(statLevel.Value() + 1);
    return true;
}

void MineTest::UpgradeIncome() {
    if (!BuyNextLevel(incomeLevel, KorvathBalance::GetMineIncomeMaxRank(Currency::Gold, MineLevel())))
        return;
    UpdateIncome();
    UpdateUpgradeCounter();
    CheckLevelUp();
    Log::Info("Income upgraded. Income per minute: {}", incomePerMinute);
}

void MineTest::UpgradeCapacity() {
    if (!BuyNextLevel(capacityLevel, KorvathBalance::GetMineCapacityMaxRank(Currency::Gold, MineLevel())))
        return;
    UpdateCapacity();
    UpdateUpgradeCounter();
    CheckLevelUp();
    Log::Info("Capacity upgraded. Capacity: {}", capacity);
}

void MineTest::LevelUp() {
    // No Gold is taken here; the purchased upgrades are the whole price.
    if (upgradeCount < upgradesPerLevel)
        return Log::Info("Not enough resources or upgrades to level up.");
    mineLevel.SetValue(MineLevel() + 1);
    // Both stats start over at the new mine level. The updates below read all three levels, so
    // they must follow these writes.
    incomeLevel.SetValue(0);
    capacityLevel.SetValue(0);
    UpdateCapacity();
    UpdateIncome();
    UpdateUpgradeCounter();
    Log::Info("Mine leveled up to level {}. Income: {}, Capacity: {}", MineLevel(), incomePerMinute, capacity);
}
