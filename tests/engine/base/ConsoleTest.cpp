/*
 * Tests the list of variables and actions that Console keeps for the whole process. Variables
 * enter it when they are built and leave when they are destroyed, while actions stay as long as
 * the owner they were added with. Names and values are reached through static calls, so a name
 * that is not in the list must give a plain refusal. The names here begin with "Test" to keep them
 * apart.
 */
#include "engine/base/Console.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::Field;

struct Owner_ : Owner {};

// Keeps the order in which Console lists the actions, which the test below compares.
std::vector<std::string> ActionNames() {
    std::vector<std::string> names;
    for (const Console::ActionView& action : Console::Actions())
        names.push_back(action.name);
    return names;
}

TEST(Console, AVariableKeepsItsKindAndSaysOnlyWhenItChanges) {
    Console::Variable scale("Test Scale", Console::Kind::Float, 1);
    Console::Variable count("Test Count", Console::Kind::Integer, 1);
    int changes = 0;
    const Owner_ listener;
    count.Changed.Subscribe(&listener, [&](const Console::Variable& variable) {
        ++changes;
        EXPECT_EQ(variable.Name(), "Test Count");
    });

    // An integer variable cuts off the fraction: 2.9 becomes 2, not 3. The 2.2 set next also
    // becomes 2, so the value stays the same and the listener is told only once.
    EXPECT_TRUE(Console::Set("Test Count", 2.9));
    EXPECT_EQ(count.Value(), 2);
    EXPECT_TRUE(Console::Set("Test Count", 2.2));
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(Console::Set("Test Scale", 0.25));
    EXPECT_EQ(Console::Get("Test Scale"), 0.25);
    EXPECT_FALSE(Console::Set("No Such Variable", 1));
    // An empty result, and not 0, marks an unknown name, since 0 is a value that a variable can
    // hold.
    EXPECT_EQ(Console::Get("No Such Variable"), std::nullopt);

    const auto listed = Console::Variables();
    EXPECT_THAT(listed, testing::Contains(testing::AllOf(Field(&Console::VariableView::name, "Test Scale"),
                                                         Field(&Console::VariableView::defaultValue, 1))));
}

TEST(Console, AVariableLeavesTheListWithItsHolder) {
    {
        // The inner block ends the variable's life before the last check. Its value is 0, but the
        // test is whether there is a value at all, so it still counts as found.
        const Console::Variable passing("Test Passing", Console::Kind::Float, 0);
        EXPECT_TRUE(Console::Get("Test Passing"));
    }
    EXPECT_FALSE(Console::Get("Test Passing"));
}

TEST(Console, ActionsRunByNameAndGoWithTheirOwner) {
    auto cheats = std::make_unique<Owner_>();
    const Owner_ other;
    int runs = 0;
    // Added first but expected last: the actions given without a fourth argument are listed before
    // it.
    Console::AddAction(cheats.get(), "Test Later", [&] { runs += 10; }, "More");
    Console::AddAction(cheats.get(), "Test First", [&] { ++runs; });
    Console::AddAction(&other, "Test Other", [] {});

    EXPECT_THAT(ActionNames(), ElementsAre("Test First", "Test Other", "Test Later"));
    EXPECT_TRUE(Console::Run("Test First"));
    EXPECT_TRUE(Console::Run("Test Later"));
    // The two actions add 1 and 10, so 11 shows that each ran exactly once.
    EXPECT_EQ(runs, 11);

    // A console callback must not reach a component that is gone.
    cheats.reset();
    EXPECT_FALSE(Console::Run("Test First"));
    // Only the actions of the destroyed owner are gone; the one of `other` stays.
    EXPECT_THAT(ActionNames(), ElementsAre("Test Other"));
    EXPECT_EQ(runs, 11);
}

} // namespace
