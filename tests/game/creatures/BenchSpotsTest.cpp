/*
 * Walks the hero onto a bench's pad and checks that the bench is built, opens its own window,
 * closes it when the hero leaves and opens it again on return. The same test runs for both kinds
 * of bench, and the Bench parameter carries what differs between them.
 */
#include "game/economy/inventory/Inventory.h"
#include "game/economy/loot/DropManager.h"
#include "game/ui/windows/AWindow.h"
#include "support/HeroTest.h"
#include "support/Interface.h"

namespace {

struct Bench {
    const char* building;
    const char* window;
    /// Elementies drop once the merging bench stands.
    bool opensTheDrop;
};

class BenchSpots : public HeroTest, public testing::WithParamInterface<Bench> {};

TEST_P(BenchSpots, ABuiltBenchOpensItsWindowOnItsPadAndClosesItOffIt) {
    const Bench& bench = GetParam();
    // The building's name goes in twice, as the class the spot makes and as the key of that
    // class's own settings. Doubled braces come out as single ones.
    LoadLocation(fmt::format("- {{name: Bench, prefab: prefabs/world/Spot, position: [0, 0, 5], with: {{class: {0}, "
                             "price: 100}}, {0}: {{elementiesWindow: /{1}}}}}",
                             bench.building, bench.window));
    Run(0.3);
    // Enough for the price of 100, which is paid by standing on the pad.
    Inventory::Instance()->SetCurrency(KorvCurrencies::Gold, 500);
    const Ref<AWindow> window = Get<AWindow>(bench.window);
    SteerTo(Object("Bench/Pad"), 0.5f);
    ASSERT_TRUE(RunUntil([&] { return window->IsVisible(); }, 5));
    EXPECT_EQ(DropManager::Instance()->IsElementiesDropOpen(), bench.opensTheDrop);
    Hero().PlaceAt({0, 0, -5});
    Run(0.5);
    EXPECT_FALSE(window->IsVisible());
    // The bench already stands, so this return needs no payment and gets a shorter wait.
    SteerTo(Object("Bench/Pad"), 0.5f);
    EXPECT_TRUE(RunUntil([&] { return window->IsVisible(); }, 2));
}

INSTANTIATE_TEST_SUITE_P(Kinds, BenchSpots,
                         testing::Values(Bench{"MergeElementiesBuilding", "MergeElementiesWindow", true},
                                         Bench{"CombineElementiesBuilding", "CombineElementiesWindow", false}));

} // namespace
