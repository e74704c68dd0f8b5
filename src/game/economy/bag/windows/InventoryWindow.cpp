/*
 * Shows the worn items, two stats and a sorted list of the rest, and decides on the window's
 * badge. The badge follows each change of the bag's currencies or items, even while the window is
 * closed, whereas the contents are redrawn on opening and, while visible, when items change.
 * RefreshList keeps the sorted list as a member, because a click on the scroll view arrives only
 * as an index into it.
 */
#include "game/economy/bag/windows/InventoryWindow.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/bag/InventoryItemView.h"
#include "game/economy/bag/windows/ItemWindows.h"
#include "game/hero/stats/HeroStats.h"
#include "game/hero/upgrades/StatsWindow.h"

namespace {

auto AgeOrder(const std::shared_ptr<Item>& item) {
    // Compared from left to right, and sorted with std::greater: the latest age comes first, then
    // the type decides, then the higher level.
    return std::tuple(item->Age(), item->Type(), item->Level());
}

auto LevelOrder(const std::shared_ptr<Item>& item) {
    // Of two items at level 5, the one with a maximum of 15 comes before the one with 10.
    return std::tuple(item->Level(), item->MaxLevel(), item->Age(), item->Type());
}

bool BagHolds(ItemType type) {
    return std::ranges::any_of(Bag::Instance()->GetAllItems(), [&](const auto& item) { return item->Type() == type; });
}

std::string StatText(StatType type) {
    return HeroStats::OnFoot()[type].ShownText();
}

} // namespace

REGISTER_COMPONENT(InventoryWindow) {
    fields.Base<AWindow>();
    fields.Required("activeSlots", &InventoryWindow::activeSlots);
    fields.Required("healthText", &InventoryWindow::healthText);
    fields.Required("damageText", &InventoryWindow::damageText);
    fields.Required("scrollView", &InventoryWindow::scrollView);
    fields.Required("emptyHint", &InventoryWindow::emptyHint);
    fields.Required("moreStatsButton", &InventoryWindow::moreStatsButton);
    fields.Required("sortButton", &InventoryWindow::sortButton);
    fields.Required("sortText", &InventoryWindow::sortText);
}

void InventoryWindow::OnAwake() {
    AWindow::OnAwake();
    // The index is a position in the list as last shown, so unequippedItemsList must keep the
    // order that the scroll view was given.
    scrollView->ElementClicked.Subscribe(
        this, [this](int index) { ItemInfoWindow::Instance()->Open(unequippedItemsList.at(index)); });
    moreStatsButton->Clicked.Subscribe(this, [] { StatsWindow::Instance()->Open(); });
    sortButton->Clicked.Subscribe(this, &InventoryWindow::ToggleSorting);
    // The item is read from the view at the click, so the callback stays right when another item
    // is put on.
    for (const auto& [type, view] : activeSlots)
        view->SetClickCallback({this, [view] { ItemInfoWindow::Instance()->Open(view->Item()); }});
}

void InventoryWindow::OnStart() {
    // Currencies decide whether a worn item can be upgraded, so they can switch the badges without
    // any item changing.
    Bag::Instance()->CurrencyChanged.Subscribe(this, &InventoryWindow::CheckNotification);
    Bag::Instance()->ItemsChanged.Subscribe(this, &InventoryWindow::OnItemsChanged);
    // Sets the badges for the state at the start, without waiting for a first event.
    CheckNotification();
}

void InventoryWindow::OnItemsChanged() {
    CheckNotification();
    if (IsVisible())
        RefreshView();
}

void InventoryWindow::CheckNotification() {
    bool hasNews = false;
    // Goes through all slots even once there is news, because each worn item's own badge has to be
    // switched on or off.
    for (const Ref<ItemSlot>& slot : Bag::Instance()->GetAllItemSlots()) {
        const Ref<InventoryItemView> view = activeSlots.At(slot->Type());
        const auto worn = slot->EquippedItem();
        if (!worn) {
            // An empty slot counts as news only if the bag has something to put there. Its view
            // has no item to mark, so only the window's badge is affected.
            hasNews |= BagHolds(slot->Type());
        } else if (worn->CanBeUpgraded() || worn->CanBeMerged()) {
            view->Notify();
            hasNews = true;
        } else {
            view->CancelNotify();
        }
    }
    if (hasNews)
        RequestNotification();
    else
        CancelNotification();
}

void InventoryWindow::RefreshView() {
    healthText->SetText(StatText(StatType::Health));
    damageText->SetText(StatText(StatType::Attack));
    for (const Ref<ItemSlot>& slot : Bag::Instance()->GetAllItemSlots()) {
        const Ref<InventoryItemView> view = activeSlots.At(slot->Type());
        const auto worn = slot->EquippedItem();
        // An empty slot only hides its view, since SetData needs an item.
        view->Object().SetActive(worn != nullptr);
        if (worn)
            view->SetData(worn);
    }
    RefreshList();
}

void InventoryWindow::RefreshList() {
    // Taken anew from the bag each time. The sort is stable, so items that compare as equal keep
    // the bag's order and do not jump about between refreshes.
    unequippedItemsList = Bag::Instance()->GetAllUnequippedItemsList();
    if (isAgeSorting)
        std::ranges::stable_sort(unequippedItemsList, std::greater(), AgeOrder);
    else
        std::ranges::stable_sort(unequippedItemsList, std::greater(), LevelOrder);
    scrollView->SetData(unequippedItemsList);
    emptyHint->SetActive(unequippedItemsList.empty());
}

void InventoryWindow::ToggleSorting() {
    isAgeSorting = !isAgeSorting;
    RefreshList();
    // The label names the order now in force, not the one that a click would bring.
    sortText->SetKey(isAgeSorting ? "Inventory_By_Age" : "Inventory_By_Level");
}
