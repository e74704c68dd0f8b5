/*
 * Checks unlock conditions by hosting each one on a small component described in scene text. Most
 * tests load a lock, then pass ExpectOpening one action that falls short and one that suffices; it
 * checks the text between them, the single completion event and the state after a relaunch.
 * Conditions that start out open, wake late or are read from preferences are checked directly
 * instead.
 */
#include "engine/platform/Preferences.h"
#include "engine/scene/Register.h"
#include "game/core/DataManager.h"
#include "game/core/localization/LocalizationDataTable.h"
#include "game/core/unlocks/AUnlockCondition.h"
#include "game/progression/research/ResearchesConfig.h"
#include "game/shop/vip/VipManager.h"
#include "game/world/buildings/ABuilding.h"
#include "support/TaskTest.h"

/// The host of one condition.
class TestLock : public Component {
public:
    static void Describe(Fields<TestLock>& fields);
    // Filled from the scene's required `condition` entry, whose type picks the concrete class, so
    // this one host serves every condition tested here.
    std::shared_ptr<AUnlockCondition> condition;
    // Belongs to this host instance and starts at 0, so it has to be read before a relaunch.
    int completions = 0;

private:
    void OnFirstFrame() override {
        // Subscribing comes before Initialize so that a completion raised during initialization
        // would be counted too.
        condition->Completed.Subscribe(this, [this] { ++completions; });
        condition->Initialize(Object().Name());
    }
};

REGISTER_COMPONENT(TestLock) {
    fields.Required("condition", &TestLock::condition);
}

namespace {

class UnlockConditionsTest : public TaskTest {
protected:
    // The condition text starts with the type's name and may go on with its fields; the closing
    // braces are added here. Objects in `sceneText` are placed ahead of the lock, and the text
    // must begin on a new line with its own list dashes.
    void LoadLock(const std::string& condition, const std::string& sceneText = {}) {
        LoadChain({"", ""}, sceneText + "\n- {name: TestLock, TestLock: {condition: {type: " + condition + "}}}");
    }
    // Finds the host on each call; a reference should not be kept across Relaunch.
    static TestLock& Lock() { return *Get<TestLock>("TestLock"); }
    static void AddGold(double amount) { Inventory::Instance()->AddCurrency(KorvCurrencies::Gold, amount); }
    static void Discover(ElementType element) {
        Inventory::Instance()->CreateElementy(element, PolyhedronTier::A, Gender::Male);
    }

    /// The first step is not enough and leaves that text; the second is, once and for good.
    void ExpectOpening(const std::function<void()>& first, const std::string& text,
                       const std::function<void()>& second) {
        first();
        EXPECT_FALSE(Lock().condition->IsCompleted());
        EXPECT_EQ(Lock().condition->Description(), text);
        second();
        // Repeating the step shows that going past the requirement does not raise Completed again,
        // so `second` must be able to run twice.
        second();
        EXPECT_EQ(Lock().completions, 1);
        Relaunch();
        EXPECT_TRUE(Lock().condition->IsCompleted());
    }
};

TEST_F(UnlockConditionsTest, Task) {
    LoadLock("TaskUnlockCondition, taskId: '02'");
    Spin();
    // One spin serves both claims, as none comes between 01 and 02. The check on 02 keeps the
    // repeated second step from claiming when it is already collected.
    ExpectOpening([this] { Claim(); }, "Opens after the current task",
                  [this] {
                      if (!TaskOf("02").IsCollected())
                          Claim();
                  });
}

TEST_F(UnlockConditionsTest, AnUnknownTaskNeverBlocks) {
    // The chain holds two tasks, so '44' matches neither, and the condition is complete with
    // nothing claimed.
    LoadLock("TaskUnlockCondition, taskId: '44'");
    EXPECT_TRUE(Lock().condition->IsCompleted());
}

TEST_F(UnlockConditionsTest, Elements) {
    LoadLock("ElementsUnlockCondition, elementsAmount: 2");
    // One discovery out of 2 leaves 2 - 1 = 1 to go. Wind is then created twice, and the
    // completion count must still be 1.
    ExpectOpening([] { Discover(ElementType::Fire); }, "Discover 2 elements (1 to go)",
                  [] { Discover(ElementType::Wind); });
}

TEST_F(UnlockConditionsTest, Buildings) {
    LoadLock("BuildingsUnlockCondition, lockBuildings: [A, B], requiredAmount: 2", R"(
- {name: A, prefab: prefabs/world/Spot, position: [8, 0, 0], with: {class: TaskSpot, price: 5}}
- {name: B, prefab: prefabs/world/Spot, position: [-8, 0, 0], with: {class: TaskSpot, price: 5}})");
    ExpectOpening([] { Get<ABuilding>("A")->ForceBuild(); }, "Buildings needed: 2 (1 to go)",
                  [] { Get<ABuilding>("B")->ForceBuild(); });
}

TEST_F(UnlockConditionsTest, Currency) {
    LoadLock("CurrencyUnlockCondition, currencyType: Gold, currencyAmount: 500");
    // 120 + 380 is exactly 500, so reaching the amount is enough. The repeated step raises the
    // total to 880 without a second completion.
    ExpectOpening([] { AddGold(120); }, R"(<sprite="Gold" index=0>120/500)", [] { AddGold(380); });
}

// A host on an island away, asleep or not yet loaded, hears none of the wallet's changes: an amount held at once
// meanwhile, even in an earlier session and spent since, opens it as it wakes; one never held at once does not.
TEST_F(UnlockConditionsTest, ACurrencyHeldWhileTheHostWasAwayOpensItAsItWakes) {
    LoadChain({"", ""}, R"(
- {name: Held, active: false, TestLock: {condition: {type: CurrencyUnlockCondition, currencyType: UniversalGen2, currencyAmount: 20}}}
- {name: NeverHeld, active: false, TestLock: {condition: {type: CurrencyUnlockCondition, currencyType: Gold, currencyAmount: 500}}})");
    Inventory& wallet = *Inventory::Instance();
    // The wallet holds 20 at once and then 15, so Held must open although the balance is below its
    // amount when it wakes.
    wallet.AddCurrency(KorvCurrencies::UniversalGen2, 20);
    wallet.SubCurrency(KorvCurrencies::UniversalGen2, 5);
    // Gold goes 300, 200, 450. The additions total 550, but the balance never reaches 500, so
    // summing income would open this lock wrongly.
    AddGold(300);
    wallet.SubCurrency(KorvCurrencies::Gold, 100);
    AddGold(250);
    Relaunch();
    for (const char* host : {"Held", "NeverHeld"})
        Object(host)->SetActive(true);
    // The hosts subscribe and initialize in their first frame, which has to run after activation
    // before their conditions are read.
    Step(2);
    EXPECT_TRUE(Get<TestLock>("Held")->condition->IsCompleted());
    EXPECT_FALSE(Get<TestLock>("NeverHeld")->condition->IsCompleted());
    EXPECT_EQ(Get<TestLock>("NeverHeld")->condition->Description(), R"(<sprite="Gold" index=0>450/500)");
}

TEST_F(UnlockConditionsTest, AgeWithACustomText) {
    // The custom description is a localization key, so the expected text is its translation,
    // "Tasks", and not the key itself.
    LoadLock("AgeUnlockCondition, requiredAge: 1, customDescription: TasksTitle");
    ExpectOpening([] { DataManager::Instance()->SetAge(static_cast<Age>(0)); }, "Tasks",
                  [] { DataManager::Instance()->SetAge(static_cast<Age>(1)); });
}

// The lock names the research as its card does, in the player's language: a stat's research by the stat.
TEST_F(UnlockConditionsTest, Research) {
    LoadLock("ResearchUnlockCondition, id: iron_%_attack");
    const auto learn = [](const char* id) {
        DataManager::Instance()->researchesConfig->researches.At(id)->SetLevel(1);
    };
    LocalizationDataTable::SetCurrentLanguage(SystemLanguage::German);
    // Learning another research must leave the lock closed. The language is set beforehand because
    // the description is compared in German.
    ExpectOpening([&] { learn("horse"); }, "Erforsche zuerst Angriff", [&] { learn("iron_%_attack"); });
}

TEST_F(UnlockConditionsTest, VipZone) {
    LoadLock("UnlockVipZoneCondition, zoneName: TasksTitle, requiredVIPLevel: 2");
    // Experience adds up, so gain(2) comes on top of what gain(1) gave.
    const auto gain = [](int level) { VipManager::Instance()->AddExp(VipManager::GetExpToLevel(level), "test"); };
    ExpectOpening([&] { gain(1); }, "Tasks opens at VIP level 2", [&] { gain(2); });
}

TEST_F(UnlockConditionsTest, Prestige) {
    LoadLock("PrestigeUnlockCondition, requiredPrestige: 2");
    for (const int prestige : {1, 2}) {
        // The value is written straight to preferences, so the relaunch comes before each check.
        // Prestige 1 must leave the lock closed and 2 must open it.
        Preferences::SetInt("Prestige", prestige);
        Relaunch();
        EXPECT_EQ(Lock().condition->IsCompleted(), prestige == 2);
    }
}

} // namespace
