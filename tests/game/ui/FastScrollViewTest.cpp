/*
 * Scrolls and taps a grid that lays a few reused cells over a long list, checking that each cell
 * shows the right entry and that a tap reports its index in the list, not its slot.
 */
#include "game/ui/widgets/FastScrollView.h"

#include "engine/ui/controls/ScrollView.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/bag/InventoryItemView.h"
#include "support/HeroTest.h"
#include "support/Interface.h"

namespace {

class FastScrollViewTest : public HeroTest {};

TEST_F(FastScrollViewTest, AFewCellsShowALongListAndReportWhichEntryWasTapped) {
    LoadLocation(R"(
- name: Long
  Canvas: {order: 50}
  prefab: windows/parts/FastScrollGrid
  with: {cell: windows/items/ItemCell, size: [1000, 800], cellSize: 200, spacing: 10, padding: 10}
)");
    const Ref<FastScrollView> view = Object("Long")->Require<FastScrollView>();
    const Ref<ScrollView> scroll = Object("Long")->Require<ScrollView>();
    const auto shownAt = [&](int slot) { return view->CurrentElements()[slot].As<InventoryItemView>()->Item(); };
    Bag::Items items;
    for (int i = 0; i < 100; ++i)
        items.push_back(std::make_shared<Item>(i, ItemType::Weapon, Age::StoneAge, ItemSetTag::Battle, 0, 0));
    int clicked = -1;
    view->ElementClicked.Subscribe(view, [&](int index) { clicked = index; });

    view->SetData(items);
    scroll->SetNormalizedPosition(0.5f);
    Step();
    // Four columns fit the width, and five rows of 210 cover the height of 800 at any offset.
    EXPECT_EQ(view->CurrentElements().size(), 20);
    EXPECT_EQ(shownAt(0), items[40]);
    // The middle of the list is in the thirteenth of its 25 rows.
    Play("tap-at -170 0");
    // The thirteenth row starts at 12 * 4 = 48, and the tap lands in its second column.
    EXPECT_EQ(clicked, 49);

    items.resize(10);
    view->SetData(items);
    Run(1);
    // Ten items fill three rows: 3 * 200, two gaps of 10 and padding of 10 at both ends.
    EXPECT_EQ(scroll->Content().Height(), 640);
    EXPECT_EQ(shownAt(9), items[9]);
    EXPECT_FALSE(view->CurrentElements()[10]->Object().IsActiveSelf());

    EXPECT_THROW(view->SetData(std::vector{1, 2}), std::invalid_argument);
}

} // namespace
