/*
 * Fills and drives three windows about one bag item: an info window with stats and actions, and
 * two that ask before a merge or a refund. Opening one stores the shared item, hands it to the
 * picture and then calls the window's own ShowItem, so that method may count on the item being
 * set. The info window passes its item on to the other two, which act on that same object and then
 * close. While it is up, the info window redraws on the item's Changed and rechecks its buttons
 * when the bag's currencies move.
 */
#include "game/economy/bag/windows/ItemWindows.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/balance/age/ItemBalance.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/bag/CurrencyPanel.h"
#include "game/economy/bag/InventoryItemView.h"
#include "game/economy/bag/windows/ItemTexts.h"
#include "game/economy/rewards/RewardWidget.h"
#include "game/hero/stats/HeroStats.h"
#include "game/types/StatModifier.h"
#include "game/ui/widgets/WasteButton.h"
#include "game/ui/windows/ShortfallOffers.h"

namespace {

/// Levels count from 0, and the player sees one more.
int Shown(int level) {
    return level + 1;
}

// How many levels the windows add to the maximum when they preview one merge, looked up by the
// item's age. Both the info and the merge window take it from here, so their previews agree.
int MergeStepOf(const Item& item) {
    return Balance::Items::GetMaxLevelMergeStep(item.Age());
}

/// "3>4", with the arrow and the new level in colour.
std::string LevelChange(int from, int to, std::string_view color) {
    // Takes raw levels and adds the one itself, so callers must not pass shown numbers. The new
    // level may be the lower one: a refund from 6 to 0 reads "7>1".
    return fmt::format("{}<color={}>>{}</color>", Shown(from), color, Shown(to));
}

// Takes the raw new maximum. From 9 to 12 it reads "10>13", with only the new number in colour and
// the arrow left plain.
std::string MergedLevel(const Item& item, int maxLevel) {
    return fmt::format("{}><color=#30D05D>{}</color>", Shown(item.MaxLevel()), Shown(maxLevel));
}

/// A weapon's reach never grows, so it is passed over.
const StatModifier* SecondShownStat(const Item& item) {
    // Index 0 belongs to the first row, so the search starts at 1. With a reach at index 1 the
    // modifier at index 2 is taken; with a single modifier the result is null, which hides the
    // second row. The item keeps ownership of what is returned.
    const auto& modifiers = item.StatModifiers();
    for (const std::size_t i : {1, 2})
        if (i < modifiers.size() && modifiers[i]->statType != StatType::AttackRadius)
            return modifiers[i].get();
    return nullptr;
}

void ShowStatRow(Image& icon, Label& text, const StatModifier* modifier, bool isEquipped) {
    // Set both ways on each call, as the same row serves items with and without this stat.
    icon.Object().Parent()->SetActive(modifier != nullptr);
    if (!modifier)
        return;
    icon.SetSprite(HeroStats::OnFoot().Data().At(modifier->statType).icon);
    text.SetText(ItemTexts::StatLines(*modifier, isEquipped));
}

} // namespace

void AItemWindow::Describe(Fields<AItemWindow>& fields) {
    fields.Base<AWindow>();
    fields.Required("itemView", &AItemWindow::itemView);
}

// The item must not be null, since each ShowItem dereferences it. What AWindow::Open runs still
// sees the item shown before, or none the first time.
void AItemWindow::Open(std::shared_ptr<Item> shownItem) {
    AWindow::Open();
    item = std::move(shownItem);
    itemView->SetData(item);
    ShowItem();
}

// Meant for OnAwake, once per button. The item is read at the click and not captured here, so one
// subscription serves every item opened later. The action returns nothing, and the window closes
// whether or not it changed the item.
void AItemWindow::Confirms(Ref<Button> button, void (Item::*action)()) {
    button->Clicked.Subscribe(this, [this, action] {
        std::invoke(action, *item);
        Close();
    });
}

REGISTER_COMPONENT(ItemInfoWindow) {
    fields.Base<AItemWindow>();
    fields.Required("itemInfoTextStyle", &ItemInfoWindow::itemInfoTextStyle);
    fields.Required("equipButtonTextStyle", &ItemInfoWindow::equipButtonTextStyle);
    fields.Required("itemNameText", &ItemInfoWindow::itemNameText);
    fields.Required("levelText", &ItemInfoWindow::levelText);
    fields.Required("statIcon", &ItemInfoWindow::statIcon);
    fields.Required("stat2Icon", &ItemInfoWindow::stat2Icon);
    fields.Required("statValueText", &ItemInfoWindow::statValueText);
    fields.Required("stat2ValueText", &ItemInfoWindow::stat2ValueText);
    fields.Required("upgradeValueText", &ItemInfoWindow::upgradeValueText);
    fields.Required("upgradePriceText", &ItemInfoWindow::upgradePriceText);
    fields.Required("mergeValueText", &ItemInfoWindow::mergeValueText);
    fields.Required("mergePriceText", &ItemInfoWindow::mergePriceText);
    fields.Required("upgradeButton", &ItemInfoWindow::upgradeButton);
    fields.Required("mergeButton", &ItemInfoWindow::mergeButton);
    fields.Required("equipButton", &ItemInfoWindow::equipButton);
    fields.Required("refundButton", &ItemInfoWindow::refundButton);
    fields.Optional("currencyPanel", &ItemInfoWindow::currencyPanel);
}

void ItemInfoWindow::OnAwake() {
    Service<ItemInfoWindow>::Set(this);
    AWindow::OnAwake();
    upgradeButton->OnClick().Subscribe(this, &ItemInfoWindow::Upgrade);
    equipButton->Clicked.Subscribe(this, &ItemInfoWindow::ToggleEquipped);
    // Both windows receive the same shared item, so what they do to it reaches this window through
    // the item's Changed.
    mergeButton->Clicked.Subscribe(this, [this] { MergeItemWindow::Instance()->Open(item); });
    refundButton->Clicked.Subscribe(this, [this] { RefundItemWindow::Instance()->Open(item); });
}

void ItemInfoWindow::OnStart() {
    // The player may buy what was missing while this stays open.
    Bag::Instance()->CurrencyChanged.Subscribe(this, [this] {
        // There is no item before the first opening, and a hidden window is refreshed when it
        // opens. Only the buttons are redone here.
        if (IsVisible() && item)
            RefreshButtons();
    });
}

void ItemInfoWindow::ShowItem() {
    itemInfoTextStyle->SetKey("Item_Info");
    itemNameText->SetText(TMPLocalizeTextStyle::GetLocalizedString(fmt::format("Item_Type_{}", item->Type())));
    // Drops the previous item's subscription first, so that its later changes don't redraw a
    // window that shows another item. The subscription outlives closing and is replaced at the
    // next opening.
    itemChanged.Cancel();
    itemChanged = item->Changed.Subscribe(this, &ItemInfoWindow::Refresh);
    Refresh();
}

// Rereads everything from the item, so it can run at any time after ShowItem. Upgrade redraws
// nothing itself and leaves that to the item's Changed.
void ItemInfoWindow::Refresh() {
    const int level = item->Level(), maxLevel = item->MaxLevel(), step = MergeStepOf(*item);
    itemView->SetData(item);
    levelText->SetText(TMPLocalizeTextStyle::GetLocalizedString(
        "Level_By_Level", {{"level", Shown(level)}, {"max_level", Shown(maxLevel)}}));
    upgradeValueText->SetText(LevelChange(level, level + 1, "#35FB2B"));
    upgradePriceText->SetText(item->UpgradePrice().MultipriceString());
    if (currencyPanel)
        currencyPanel->SetData(item->UpgradePrice());
    // A step above 1 gets a colour of its own. With a maximum of 9 and a step of 3 the text reads
    // "10>13" in orange.
    mergeValueText->SetText(LevelChange(maxLevel, maxLevel + step, step > 1 ? "#FFA500" : "#5BF4FF"));
    mergePriceText->SetText(ItemTexts::MergePrice(*item));
    RefreshStats();
    RefreshButtons();
}

void ItemInfoWindow::RefreshStats() {
    const auto& modifiers = item->StatModifiers();
    // An item without modifiers passes null, which hides the row.
    ShowStatRow(*statIcon, *statValueText, modifiers.empty() ? nullptr : modifiers.front().get(), item->IsEquipped());
    ShowStatRow(*stat2Icon, *stat2ValueText, SecondShownStat(*item), item->IsEquipped());
}

void ItemInfoWindow::RefreshButtons() {
    equipButtonTextStyle->SetKey(item->IsEquipped() ? "Unequip" : "Equip");
    equipButton->SetInteractable(Bag::Instance()->GetItemSlot(item->Type())->IsUnlocked());
    // Being interactable and the state are set apart on purpose: at the maximum level the button
    // takes no tap, but below it a tap goes through even when CanBeUpgraded is false, and Upgrade
    // then makes its offer.
    upgradeButton->SetInteractable(item->Level() < item->MaxLevel());
    upgradeButton->SetState(item->CanBeUpgraded());
    mergeButton->SetInteractable(item->CanBeMerged());
    // There is something to give back once the item has gained levels or merges. At level 0 with a
    // maximum of 12 over a default of 9, the button is still on.
    refundButton->SetInteractable(item->Level() > 0 || item->MaxLevel() > item->DefaultMaxLevel());
}

// The button is off at the maximum level, so a failed try is taken as a lack of currency and
// answered with an offer for the price.
void ItemInfoWindow::Upgrade() {
    if (item->TryUpgrade())
        levelUpSound.Play();
    else
        ShortfallOffers::Instance()->OfferFor(item->UpgradePrice());
}

void ItemInfoWindow::ToggleEquipped() {
    const Ref<ItemSlot> slot = Bag::Instance()->GetItemSlot(item->Type());
    if (!slot->IsUnlocked())
        return;
    // A null item empties the slot, so one button both wears the item and takes it off.
    slot->SetEquippedItem(item->IsEquipped() ? nullptr : item);
    // The item announces itself before the hero's stats have changed, which would leave the totals wrong.
    Refresh();
}

REGISTER_COMPONENT(MergeItemWindow) {
    fields.Base<AItemWindow>();
    fields.Required("maxLevelText", &MergeItemWindow::maxLevelText);
    fields.Required("mergePriceText", &MergeItemWindow::mergePriceText);
    fields.Required("mergeButton", &MergeItemWindow::mergeButton);
    fields.Required("maxLevelAllText", &MergeItemWindow::maxLevelAllText);
    fields.Required("mergePriceAllText", &MergeItemWindow::mergePriceAllText);
    fields.Required("mergeAllButton", &MergeItemWindow::mergeAllButton);
}

void MergeItemWindow::OnAwake() {
    Service<MergeItemWindow>::Set(this);
    AWindow::OnAwake();
    Confirms(mergeButton, &Item::TryMerge);
    Confirms(mergeAllButton, &Item::TryMergeAll);
}

void MergeItemWindow::ShowItem() {
    // One merge is worked out here from the step, while the item itself tells how far all its
    // merges would go.
    maxLevelText->SetText(MergedLevel(*item, item->MaxLevel() + MergeStepOf(*item)));
    mergePriceText->SetText(ItemTexts::MergePrice(*item));
    maxLevelAllText->SetText(MergedLevel(*item, item->MaxLevelAllMerge()));
    mergePriceAllText->SetText(TMPLocalizeTextStyle::GetLocalizedString(
        "Merge_All",
        {{"sprite", ItemTexts::SpriteTag(*item)}, {"price", fmt::format("({})", item->MaxLevelAllMergePrice())}}));
}

REGISTER_COMPONENT(RefundItemWindow) {
    fields.Base<AItemWindow>();
    fields.Required("levelText", &RefundItemWindow::levelText);
    fields.Required("maxLevelText", &RefundItemWindow::maxLevelText);
    fields.Required("rewardWidgets", &RefundItemWindow::rewardWidgets);
    fields.Required("refundButton", &RefundItemWindow::refundButton);
    fields.Required("fullRefundButton", &RefundItemWindow::fullRefundButton);
}

void RefundItemWindow::OnAwake() {
    Service<RefundItemWindow>::Set(this);
    AWindow::OnAwake();
    Confirms(refundButton, &Item::Reset);
    Confirms(fullRefundButton, &Item::FullReset);
}

void RefundItemWindow::ShowItem() {
    constexpr std::string_view lossColor = "#FF6767";
    // Both losses are shown whichever button is then pressed: the level falls to 0, shown as 1,
    // and the maximum to the item's default.
    levelText->SetText(LevelChange(item->Level(), 0, lossColor));
    maxLevelText->SetText(LevelChange(item->MaxLevel(), item->DefaultMaxLevel(), lossColor));
    ShowReturns();
    // Without levels only the full refund stays on. The info window's button leads here only when
    // there are levels or merges to return.
    refundButton->SetInteractable(item->Level() > 0);
}

// Currencies take the first widgets in order, and the copies take the one right after them. With
// two currencies and 3 copies, widgets 0 and 1 show currencies, widget 2 the copies, and the rest
// are hidden. Entries beyond the last widget are not shown.
void RefundItemWindow::ShowReturns() {
    const std::vector<Price::Entry> currencies = item->RefundedPrice().Values();
    const int copies = item->RefundedItemsAmount();
    for (std::size_t i = 0; i < rewardWidgets.size(); ++i) {
        RewardWidget& widget = *rewardWidgets[i];
        // True for one index at most. Without currencies it is index 0, and with no copies to
        // return it never holds.
        const bool showsCopies = i == currencies.size() && copies > 0;
        widget.Object().SetActive(i < currencies.size() || showsCopies);
        if (i < currencies.size())
            widget.SetCurrencies(currencies[i].first, currencies[i].second);
        else if (showsCopies)
            widget.SetGeneric(fmt::format("<size=200%>{}</size>\n{}", ItemTexts::SpriteTag(*item), copies));
    }
}
