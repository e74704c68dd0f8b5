/*
 * Checks the elemental upgrades from purchase to effect: coins go into the wallet, a card in the
 * window spends them, the upgrade's level rises and the hero's stats follow. OpenPage shows the
 * page of one element, locked or not, and the tests then read its texts or tap its cards. Some
 * tests set levels directly, where only the effect or the wording matters. Several also relaunch
 * or change location, because a level has to survive both.
 */
#include "game/progression/elemental/ElementalUpgrade.h"

#include "engine/platform/Preferences.h"
#include "engine/ui/controls/Button.h"
#include "game/core/localization/LocalizationDataTable.h"
#include "game/core/locations/LocationsHandler.h"
#include "game/economy/inventory/Inventory.h"
#include "game/hero/stats/HeroStats.h"
#include "game/progression/elemental/ElementalUpgradeWindows.h"
#include "support/GameTest.h"
#include "support/Interface.h"

namespace {

using enum KorvCurrencies;
using testing::Contains;
using testing::ElementsAre;

class ElementalUpgradeTest : public GameTest {
protected:
    static Inventory& Wallet() { return *Inventory::Instance(); }
    static ElementalUpgrade& Upgrade(const std::string& id) { return *ElementalUpgrades::Instance()->Find(id); }
    // Read afresh at each call, so a test can compare the stat before and after a level without
    // holding on to a stale value.
    static double Attack() { return HeroStats::OnFoot()[StatType::Attack].GetValueByCurrentLevel(); }
    void OpenPage(ElementType element, bool unlocked = true) {
        // The page's data goes in before Open(), and the half second afterwards lets the window
        // settle before its texts are read or its buttons tapped.
        ElementalUpgradeWindow::Instance()->SetData(element, unlocked, {});
        ElementalUpgradeWindow::Instance()->Open();
        Run(0.5);
    }
    static constexpr const char* flatAttack = "ElementalUpgradeWindow/Cards/Items/fire_attack_flat_boostCard";
};

TEST_F(ElementalUpgradeTest, ALevelBoughtWithElementCoinsRaisesTheHerosStatAndOutlivesARestart) {
    const double before = Attack();
    std::vector<ElementalUpgradeID> upgraded;
    ElementalUpgradeCard::Upgraded->Subscribe(&*Object("ElementalUpgradeWindow"),
                                              [&](const ElementalUpgradeID& id) { upgraded.push_back(id); });
    Wallet().AddCurrency(FireCoin, 25);
    OpenPage(ElementType::Fire);
    EXPECT_THAT(VisibleTexts(flatAttack), Contains("[FireCoin]25/20"));
    Tap(std::string(flatAttack) + "/Upgrade");
    EXPECT_EQ(Upgrade("fire_attack_flat_boost").Level(), 1);
    EXPECT_EQ(Wallet().GetCurrency(FireCoin), 5);
    // One level of this upgrade adds 3 attack, the same step that gives 75 at level 25 further
    // down.
    EXPECT_DOUBLE_EQ(Attack(), before + 3);
    EXPECT_THAT(upgraded, ElementsAre(ElementalUpgradeID("fire_attack_flat_boost")));

    Relaunch();
    EXPECT_EQ(Upgrade("fire_attack_flat_boost").Level(), 1);
    // The bonus is applied again from the saved level. A value of before + 6 would mean that it
    // was added on top of itself.
    EXPECT_DOUBLE_EQ(Attack(), before + 3);
    EXPECT_EQ(Wallet().GetCurrency(FireCoin), 5);
}

TEST_F(ElementalUpgradeTest,
       TheGenerationsUniversalCoinCoversAShortfallOnlyWithConsentAndAKillKeepsTheLevelWithItsPrice) {
    Wallet().AddCurrency(FireCoin, 8);
    Wallet().AddCurrency(UniversalGen1, 30);
    OpenPage(ElementType::Fire);
    // The card shows both coins as one sum, 8 + 30 = 38, against the price of 20.
    EXPECT_THAT(VisibleTexts(flatAttack), Contains("[UniversalGen1][FireCoin]38/20"));
    // Puts the starting wallet into storage first, so that the earliest remains already hold 8 and
    // 30 coins.
    Preferences::Flush();
    // Remains are kept at each change of the wallet and of the level, so the moments between
    // taking the coins and giving the level are covered too, and not just the finished purchase.
    Wallet().WalletChanged.Subscribe(Lifetime::OfRun(), [this] { KeepRemains(); });
    Upgrade("fire_attack_flat_boost").Changed.Subscribe(Lifetime::OfRun(), [this](auto&) { KeepRemains(); });
    Tap(std::string(flatAttack) + "/Upgrade");
    Run(0.5);
    // With 8 of 20 Fire coins the first tap only asks; nothing is bought until the convert
    // window's Use is tapped.
    EXPECT_EQ(Upgrade("fire_attack_flat_boost").Level(), 0);
    KeepRemains();
    Tap("ConvertCoinsWindow/Use");
    EXPECT_EQ(Upgrade("fire_attack_flat_boost").Level(), 1);
    EXPECT_EQ(Wallet().GetCurrency(FireCoin), 0);
    // The Fire coins go first, and the universal coin pays only the missing 12: 30 - 12 = 18.
    EXPECT_EQ(Wallet().GetCurrency(UniversalGen1), 18);
    KeepRemains();

    RelaunchFromRemains([] {
        // Whichever moment the game restarts from, level and price must agree: either level 1 with
        // 0 and 18 coins, or no level with 8 and 30.
        const bool bought = Upgrade("fire_attack_flat_boost").Level() == 1;
        EXPECT_EQ(Wallet().GetCurrency(FireCoin), bought ? 0 : 8);
        EXPECT_EQ(Wallet().GetCurrency(UniversalGen1), bought ? 18 : 30);
    });
}

TEST_F(ElementalUpgradeTest, ALockedPageAndAnAbilityBehindItsEmblemBossSellNothing) {
    // Far more than a level costs, so a lack of coins cannot be what keeps the buttons from
    // selling.
    Wallet().AddCurrency(FireCoin, 1000);
    OpenPage(ElementType::Fire, false);
    EXPECT_FALSE(Get<Button>(std::string(flatAttack) + "/Upgrade")->IsInteractable());
    // The window is closed and given time before it is opened again with the page unlocked, as
    // both openings use the same instance.
    ElementalUpgradeWindow::Instance()->Close();
    Run(0.5);
    OpenPage(ElementType::Fire);
    // The mantle waits for the fifth Fire emblem boss, which this location does not have.
    const Ref<SceneObject> mantle = Object("ElementalUpgradeWindow/Cards/Items/fire_mantleCard");
    // Makes sure that the card found by its object name really sells the mantle, or the refusals
    // below would say nothing about it.
    ASSERT_EQ(mantle->Require<ElementalUpgradeCard>()->Upgrade()->Id(), ElementalUpgradeID("fire_mantle"));
    EXPECT_TRUE(IsVisible("ElementalUpgradeWindow/Cards/Items/fire_mantleCard/EmblemLocked"));
    // The veil keeps the button from a finger, and the card refuses the purchase as well.
    EXPECT_ANY_THROW(Tap("ElementalUpgradeWindow/Cards/Items/fire_mantleCard/Upgrade"));
    EXPECT_TRUE(mantle->Require<ElementalUpgradeCard>()->IsEmblemLocked());
    EXPECT_EQ(Upgrade("fire_mantle").Level(), 0);
}

TEST_F(ElementalUpgradeTest, AnUpgradeStopsAtItsMaximumAndItsLevelOutlivesAPrestige) {
    ElementalUpgrade& crit = Upgrade("lightning_crit_boost");
    crit.SetLevel(crit.MaxLevel());
    ElementalUpgrade& damage = Upgrade("lightning_crit_damage_boost");
    damage.SetLevel(damage.MaxLevel());
    Wallet().AddCurrency(LightningCoin, 1e9);
    OpenPage(ElementType::Lightning);
    // The bonus reached, and no next one.
    EXPECT_THAT(
        VisibleTexts("ElementalUpgradeWindow"),
        testing::IsSupersetOf({"Max Lvl", "Increase your crit chance by 10%", "Increase your crit damage by 80%"}));
    EXPECT_EQ(Upgrade("fire_attack_flat_boost").Description(), "Attack: 0 > <color=#30D05D>3</color>");
    Upgrade("fire_attack_flat_boost").SetLevel(25);
    // At level 0 the text shows the current and the next value, at the last level only the current
    // one: 25 * 3 = 75.
    EXPECT_EQ(Upgrade("fire_attack_flat_boost").Description(), "Attack: 75");
    const double critChance = HeroStats::OnFoot()[StatType::CritChance].GetValueByCurrentLevel();

    // The next location builds the hero's stats anew, so an equal crit chance means that the kept
    // level was applied to them again.
    LocationsHandler::Instance()->LoadNext();
    AwaitLocation();
    Step();
    EXPECT_TRUE(Upgrade("lightning_crit_boost").IsMaxLevel());
    EXPECT_DOUBLE_EQ(HeroStats::OnFoot()[StatType::CritChance].GetValueByCurrentLevel(), critChance);
}

TEST_F(ElementalUpgradeTest, ElementiesAttackRowsStrengthenTheTeamsBlowsAndNotTheHerosOwn) {
    const auto team = [] { return HeroStats::OnFoot()[StatType::PetsAttack].GetValueByCurrentLevel(); };
    const double hero = Attack(), before = team();
    Upgrade("wind_elementies_attack_flat_boost").SetLevel(3);
    // Each level adds 0.01, so three give 0.03; the description also names the level after it,
    // hence the 4%.
    EXPECT_NEAR(team(), before + 0.03, 1e-9);
    EXPECT_DOUBLE_EQ(Attack(), hero);
    EXPECT_THAT(Upgrade("wind_elementies_attack_flat_boost").Description(), testing::HasSubstr("4%"));
}

TEST_F(ElementalUpgradeTest, ACardsBonusAndLevelSpeakThePlayersLanguage) {
    // Chosen before the page opens, so that the cards build their texts in German from the start.
    LocalizationDataTable::SetCurrentLanguage(SystemLanguage::German);
    Upgrade("lightning_crit_damage_boost").SetLevel(Upgrade("lightning_crit_damage_boost").MaxLevel());
    OpenPage(ElementType::Lightning);
    const std::vector<std::string> texts = VisibleTexts("ElementalUpgradeWindow");
    EXPECT_THAT(texts, Contains(testing::HasSubstr("Erhöht deine Kritische-Treffer-Chance um")));
    EXPECT_THAT(texts, Contains("Max. Stufe"));
    ElementalUpgradeWindow::Instance()->Close();
    Run(0.5);
    OpenPage(ElementType::Fire);
    // Description() wraps the next value in a color tag, while the text read from the screen is
    // plain.
    EXPECT_THAT(VisibleTexts(flatAttack), Contains("Angriff: 0 > 3"));
}

} // namespace
