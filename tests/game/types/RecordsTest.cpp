/*
 * Checks that records written as text load into game types through Node and ReadValue, and that a
 * loaded StatModifier follows its level and reports changes.
 */
#include "engine/data/Fields.h"
#include "game/types/Ids.h"
#include "game/types/Price.h"
#include "game/types/StatModifier.h"

#include <gmock/gmock.h>

namespace {

template <class T>
T Load(std::string_view text) {
    return ReadValue<T>(Node::Parse(text, "record"));
}

TEST(Records, AuthoredPricesKeepTheirOrderAndExactAmounts) {
    // Loading does not raise amounts to a rung, as constructing a Price from 1234 does.
    const auto price = Load<Price>("{Wood: 40527, Food: 5}");
    EXPECT_THAT(price.Values(),
                testing::ElementsAre(testing::Pair(Currency::Wood, 40527), testing::Pair(Currency::Food, 5)));
    // Price equality ignores order, so this round trip checks currencies and amounts only.
    EXPECT_EQ(ReadValue<Price>(Codec<Price>::Write(price)), price);
    EXPECT_EQ(Load<KorvathPrice>("{elements: [{isGold: false, currency: FireCoin}]}").elements.at(0).PaidCurrency(),
              KorvCurrencies::FireCoin);
}

TEST(Records, IdsLoadAsKeysAndValues) {
    const auto gates = Load<OrderedMap<IslandID, EmblemBossID>>("{Fire3: {elementType: Water, index: 6}}");
    EXPECT_EQ(gates.At("Fire3"), (EmblemBossID{ElementType::Water, 6}));
}

TEST(Records, AModifierGrowsWithItsLevelAndAnnouncesChanges) {
    auto modifier = Load<StatModifier>("{statType: Attack, modifierType: PercentAdd, value: 1250}");
    // Set before subscribing, so it cannot add to the count of changes.
    modifier.SetProgression([](double value, int level) { return value * level; });
    Owner listener;
    int changes = 0;
    modifier.Changed.Subscribe(&listener, [&] { ++changes; });

    modifier.SetLevel(2);
    // Setting the level it already has announces nothing, whereas SetValue below announces even
    // the 1250 that was loaded.
    modifier.SetLevel(2);
    EXPECT_EQ(changes, 1);
    modifier.SetValue(1250);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(modifier.ValueText(), "2.5K");
    // The progression is applied to the base value: 1250 * 2 shows as 2.5K, and level 3 gives 1250
    // * 3 = 3750.
    EXPECT_EQ(modifier.NextLevelValue(), 3750);
}

} // namespace
