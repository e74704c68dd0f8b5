/*
 * Tests the life of a building spot through a plain subclass: its conditions unlock it, the hero
 * on the pad pays the price in flying coins, and the last one to land builds it. Paid and built
 * are separate states, and several tests stop between them. Progress is saved under the spot's
 * key, so the tests restart the game or wipe the unpersistent saves to see what lasts. The last
 * three check that two spots with a clashing key are reported.
 */
#include "engine/platform/Preferences.h"
#include "engine/render/CameraRig.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "game/core/saves/SavesManager.h"
#include "game/economy/inventory/Inventory.h"
#include "game/hero/camera/CameraStateController.h"
#include "game/world/buildings/ABuilding.h"
#include "support/AnalyticsLog.h"
#include "support/HeroTest.h"
#include "support/Interface.h"

using testing::AllOf, testing::Contains, testing::EndsWith, testing::HasSubstr, testing::StartsWith;

namespace {

/// A spot with no job, saved under its object's name. It counts its announcements.
class PlainSpot : public ABuilding {
public:
    static void Describe(Fields<PlainSpot>& fields);

    // The object's name becomes part of the saved keys, as in BuildingGoldReceivedHut, so renaming
    // the Hut in a scene breaks the tests that read them.
    std::string SaveKey() const override { return Object().Name(); }
    bool IsAvailableToBuild() const override { return canBuild; }
    bool IsAvailableToUnlock() const override { return canUnlock; }

    int timesBuilt = 0, timesOnBuilt = 0;

private:
    // Subscribing here catches a spot that is built while its scene loads, before a test could
    // reach it.
    void OnCreate() override {
        ABuilding::OnCreate();
        Built.Subscribe(this, [this] { ++timesBuilt; });
        // The event passes the spot that was built, so the comparison leaves other spots out of
        // the count.
        OnBuilt->Subscribe(this, [this](Ref<ABuilding> spot) { timesOnBuilt += spot.Get() == this; });
    }

    bool canBuild = true, canUnlock = true;
};

REGISTER_COMPONENT(PlainSpot) {
    fields.Base<ABuilding>();
    fields.Optional("canBuild", &PlainSpot::canBuild);
    fields.Optional("canUnlock", &PlainSpot::canUnlock);
}

// The order matters: the lock label names the gems first and the gold once the gems are there.
constexpr const char* gemThenGold = "unlock: [{type: CurrencyUnlockCondition, currencyType: Gem, currencyAmount: 3}, "
                                    "{type: CurrencyUnlockCondition, currencyType: Gold, currencyAmount: 5}]";

class BuildingSpot : public HeroTest {
protected:
    /// The hero starts close to the spot, two metres from its pad.
    void Load(std::string_view with, std::string_view fields = "") {
        LoadLocation(fmt::format("- {{name: Hut, prefab: prefabs/world/Spot, position: [0, 0, 5], "
                                 "with: {{class: PlainSpot, {}}}, PlainSpot: {{{}}}}}",
                                 with, fields));
        Run(0.3);
    }
    // Wiping the saves is not enough, as the loaded objects keep their state. The restart reads
    // what is left.
    void Prestige() {
        SavesManager::Instance()->DeleteAllUnpersistent(Scenes::Active());
        Relaunch();
    }

    static PlainSpot& Hut() { return *Get<PlainSpot>("Hut"); }
    static void StepOnPad() { Hero().PlaceAt(Object("Hut/Pad")->Position()); }
    static double Gold() { return Inventory::Instance()->GetCurrency(KorvCurrencies::Gold); }
    static void SetGold(double amount) { Inventory::Instance()->SetCurrency(KorvCurrencies::Gold, amount); }
    static void SetGems(double amount) { Inventory::Instance()->SetCurrency(KorvCurrencies::Gem, amount); }
    // Parts may be active while they are still tiny, so an active object counts as shown once it
    // is larger than half its size.
    static bool Shows(std::string_view part) {
        const Ref<SceneObject> object = Object("Hut")->Find(part);
        return object->IsActive() && object->LocalScale().x > 0.5f;
    }
};

TEST_F(BuildingSpot, TakesItsPriceInGrowingCoinsAndIsBuiltWhenTheLastLands) {
    Load("price: 100");
    const auto analytics = AnalyticsLog::Install();
    SetGold(130);
    EXPECT_THAT(VisibleTexts(), Contains("[Gold] 100"));

    SteerTo(Object("Hut/Pad"), 1);
    std::vector<double> coins;
    // The predicate keeps the last balance between calls and notes each drop, so the list holds
    // the coins' values in order.
    ASSERT_TRUE(RunUntil(
        [&, last = Gold()]() mutable {
            if (Gold() < last)
                coins.push_back(last - Gold());
            last = Gold();
            return Hut().IsPaid();
        },
        2.2));
    EXPECT_EQ(coins.front(), 1);
    // The coins grow from 1 to 13, which lets a price of 100 be paid within 2.2 s.
    EXPECT_EQ(std::ranges::max(coins), 13);
    EXPECT_FALSE(Hut().IsBuilt());

    // Paid but not yet built, as the last coins are in the air. The hero leaves now to show that
    // they land without him.
    Hero().PlaceAt({0, 0, -10});
    Run(1);
    EXPECT_EQ(Gold(), 30);
    EXPECT_TRUE(Shows("Building"));
    EXPECT_FALSE(Shows("Ruin"));
    EXPECT_EQ(Hut().timesOnBuilt, 1);
    EXPECT_FALSE(Scenes::FindObject("Coin"));
    EXPECT_THAT(analytics->events,
                Contains(AllOf(StartsWith("AppMetrica New_Building"), HasSubstr(R"("Hut":{"Playtime":{"0":""}})"))));
}

TEST_F(BuildingSpot, AnEmptyWalletFlashesThePriceAndWhatWasPaidOutlastsAQuitButNotAPrestige) {
    Load("price: 100");
    SetGold(7.5);
    // Plenty of gems must not help: the price is in gold.
    SetGems(500);
    StepOnPad();
    const Ref<Label> label = Get<Label>("Hut/PriceLabel/Text");
    ASSERT_TRUE(RunUntil([&] { return label->GetColor().g < 0.5f; }, 2));
    EXPECT_EQ(Gold(), 0);
    SetGold(0.5); // a second flash inside the first
    Run(2);
    // The label must return to its own colour, not to the red it had when the second flash began.
    EXPECT_EQ(label->GetColor(), Color());

    Relaunch();
    // The 7.5 and the later 0.5, taken while the hero stays on the pad, make 8, and 100 - 8 leaves
    // 92.
    EXPECT_THAT(Get<Label>("Hut/PriceLabel/Text")->Text(), EndsWith(" 92"));
    Prestige();
    EXPECT_THAT(Get<Label>("Hut/PriceLabel/Text")->Text(), EndsWith(" 100"));
}

TEST_F(BuildingSpot, PaidGoldPastThePriceIsDamageWarnedOfOnce) {
    Load("price: 100");
    // 9.3e18 is just past the largest signed 64-bit integer, about 9.22e18, so the saved text must
    // be limited before it is turned into a whole number.
    Preferences::SetString("BuildingGoldReceivedHut", "9.3e18");
    for (const int start : {1, 2}) {
        Relaunch();
        // The first start cuts the value to the price and saves it, so the second reads a sound
        // 100 and has nothing to warn of.
        EXPECT_EQ(LogWatch::TakeWarnings("'BuildingGoldReceivedHut'"), start == 1 ? 1 : 0) << "start " << start;
        EXPECT_EQ(Preferences::GetString("BuildingGoldReceivedHut"), "100");
    }
}

TEST_F(BuildingSpot, AQuitWithTheLastCoinInTheAirBuildsItQuietlyAndForGood) {
    Load(fmt::format("price: 5, {}", gemThenGold), "isSilentUnlock: true");
    SetGems(3);
    // The condition wants 5 gold in hand but does not spend it. The price then takes 5 of the 8,
    // which leaves 3.
    SetGold(8);
    StepOnPad();
    ASSERT_TRUE(RunUntil([] { return Hut().IsPaid(); }));
    ASSERT_FALSE(Hut().IsBuilt());
    EXPECT_FALSE(CameraStateController::Instance()->IsFocused());

    Relaunch();
    StepOnPad();
    // The hero stands on the pad again, so a spot that forgot the payment would take the 3 gold
    // left.
    Run(1);
    EXPECT_TRUE(Shows("Building"));
    EXPECT_EQ(Gold(), 3);
    // A quiet building raises its own Built but not the shared OnBuilt. The counters belong to the
    // object made at this start, so they begin at zero.
    EXPECT_EQ(Hut().timesBuilt, 1);
    EXPECT_EQ(Hut().timesOnBuilt, 0);

    Prestige();
    EXPECT_TRUE(Hut().IsUnlocked());
    EXPECT_EQ(Hut().timesBuilt, 1);
}

TEST_F(BuildingSpot, NamesEachMissingConditionThenShowsItsPriceAndCallsTheCamera) {
    Load(fmt::format("price: 100, {}", gemThenGold));
    // Until the spot is unlocked its pad is hidden, and the label names one missing condition at a
    // time.
    EXPECT_FALSE(Shows("Pad"));
    EXPECT_THAT(VisibleTexts(), Contains("[Gem]0/3"));
    SetGems(3);
    SetGold(2);
    EXPECT_THAT(VisibleTexts(), Contains("[Gold]2/5"));

    SetGold(5);
    Run(0.5);
    EXPECT_TRUE(Shows("Pad"));
    EXPECT_TRUE(Shows("PriceLabel"));
    EXPECT_FALSE(Shows("LockLabel"));
    EXPECT_EQ(Get<VirtualCamera>("FocusCamera")->Follow(), Object("Hut"));

    Hero().PlaceAt({0, 0, -10});
    Run(0.4);
    // The hero is now 15 m from the spot, and the price hides at that distance.
    EXPECT_FALSE(Object("Hut/PriceLabel")->IsActive());
    Prestige();
    // This spot was unlocked but never built, and the wipe locks it again.
    EXPECT_FALSE(Hut().IsUnlocked());
}

TEST_F(BuildingSpot, AFreeOneIsBuiltTheMomentItUnlocksAndOnlyOnce) {
    Load(gemThenGold);
    SetGems(3);
    EXPECT_FALSE(Hut().IsBuilt());
    SetGold(5);
    // No step lies between the gold and this line: the change of currency unlocks and builds the
    // spot within the same call.
    EXPECT_TRUE(Hut().IsBuilt());
    Hut().Unlock();
    EXPECT_EQ(Hut().timesOnBuilt, 1);
}

TEST_F(BuildingSpot, OneThatWaitsForSomethingElseShowsNoLockAndTakesNoMoney) {
    Load("price: 10", "canBuild: false, canUnlock: false");
    EXPECT_FALSE(Hut().IsUnlocked());
    EXPECT_FALSE(Shows("LockLabel"));

    Hut().Unlock();
    SetGold(10);
    StepOnPad();
    Run(2);
    // This proves that the hero does stand on the pad, so the untouched gold is due to canBuild
    // and not to a missed trigger.
    EXPECT_TRUE(Hut().IsPlayerInTrigger());
    EXPECT_EQ(Gold(), 10);
    // A forced build passes over both canBuild and the price.
    Hut().ForceBuild();
    EXPECT_EQ(Hut().timesOnBuilt, 1);
}

TEST_F(BuildingSpot, TheCheckRejectsASaveKeyUsedTwiceEvenInAnotherLocation) {
    for (const char* scene : {"scenes/One", "scenes/Two"})
        AddAsset(scene, "- {name: Hut, prefab: prefabs/world/Spot, with: {class: PlainSpot}}");
    Checker::CheckAll();
    EXPECT_EQ(LogWatch::TakeErrors("building spot 'Hut' is already used"), 1);
}

TEST_F(BuildingSpot, TheCheckReadsALocationInAFolderAsItRunsButAPieceThereOnlyAsText) {
    for (const char* scene : {"scenes/One", "scenes/far/Two", "scenes/far/Piece"})
        AddAsset(scene, "- {name: Hut, prefab: prefabs/world/Spot, with: {class: PlainSpot}}");
    // The config lists far/Two as a location but not far/Piece. All three hold the same key, yet
    // one clash is expected, between One and Two.
    AddAsset("data/LocationsConfig", "type: LocationsConfig\nlocations: {1: scenes/Location1, 2: scenes/far/Two}");
    Checker::CheckAll();
    EXPECT_EQ(LogWatch::TakeErrors("building spot 'Hut' is already used"), 1);
}

// A mine, the library or the altar follows the player from location to location: its kind may stand once in each
// under the one key, as locations load one at a time, but not twice in one.
TEST_F(BuildingSpot, TheCheckLetsAMineKindStandOnceInEachLocation) {
    constexpr const char* mine = "- {name: Mine, prefab: prefabs/world/Spot, with: {class: IronMineBuilding}}";
    AddAsset("scenes/One", mine);
    AddAsset("scenes/Two", fmt::format("{}\n- {{name: Another, prefab: prefabs/world/Spot, position: [9, 0, 0], "
                                       "with: {{class: IronMineBuilding}}}}",
                                       mine));
    Checker::CheckAll();
    // The key comes from the class and not from the object's name, so "Another" clashes with
    // "Mine" inside Two, while the mine in One does not count against them.
    EXPECT_EQ(LogWatch::TakeErrors("building spot 'ironminebuilding' is already used at assets/scenes/Two"), 1);
}

} // namespace
