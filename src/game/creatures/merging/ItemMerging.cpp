/*
 * Runs the item workbenches: three items of one type, element and rarity become one of the next
 * rarity, and two base-element items of one type and rarity become one of their combined element.
 * The merging page can be limited to one item type, which a building sets as it opens the window,
 * while the combining window lists every type. Filter locks the cards that cannot join, and Make
 * creates the child and pays the refunds. The rewards come last, after a reveal when combining,
 * and the callback of the child's reward calls Finish.
 */
#include "game/creatures/merging/ItemMerging.h"

#include "engine/effects/Billboard.h"
#include "game/balance/hero/ElementTables.h"
#include "game/core/analytics/Analytics.h"
#include "game/creatures/merging/MergeBenchImpl.h"
#include "game/economy/loot/DropManager.h"
#include "game/economy/rewards/RewardInfos.h"
#include "game/economy/rewards/RewardWindow.h"
#include "game/ui/UIData.h"
#include "game/ui/info/InfoWindow.h"

namespace {

using State = ItemSmallCard::State;

// The item type is not compared: a ring and a glove of one element and rarity pass, so callers
// check the type themselves.
bool IsLike(const AEquipmentItem& a, const AEquipmentItem& b) {
    return a.elementType == b.elementType && a.rarity == b.rarity;
}

// Without a type every item is taken; with one, only the items of that type.
std::vector<std::shared_ptr<AEquipmentItem>> AllItems(std::optional<KorvathItemType> type = std::nullopt) {
    std::vector<std::shared_ptr<AEquipmentItem>> all;
    for (const auto& [id, item] : Inventory::Instance()->EquipmentItemList())
        if (!type || item->korvathItemType == *type)
            all.push_back(item);
    return all;
}

void ShowInfo(infoTopic topic) {
    InfoWindow::Instance()->SetData(topic);
    InfoWindow::Instance()->Open();
}

// The last step of both benches. The callback belongs to the child's entry and is tied to the
// owner's lifetime; the refunds are queued after that entry and carry no callback. An empty list
// of refunds leaves the child alone.
void OfferChild(Lifetime owner, const std::shared_ptr<AEquipmentItem>& child, std::function<void()> collected,
                const std::vector<Refunds::Amount>& refunds) {
    RewardWindow& rewards = *RewardWindow::Instance();
    rewards.SetRewardInfo(std::make_shared<KorvathItemRewardInfo>(*child), {owner, std::move(collected)});
    rewards.Open();
    for (const Refunds::Amount& refund : refunds)
        Refunds::Queue(refund);
    rewards.Open();
}

} // namespace

REGISTER_COMPONENT(ItemMergingParentSlot) {
    fields.Base<AParentSlot<AEquipmentItem>>();
    fields.Required("card", &ItemMergingParentSlot::card);
}

void ItemMergingParentSlot::SetData(std::shared_ptr<AEquipmentItem> parent) {
    // The card comes first because the move below empties the pointer.
    card->SetData(parent);
    AParentSlot::SetData(std::move(parent));
}

REGISTER_COMPONENT(CombineItemsChildSlot) {
    fields.Base<AChildRevealSlot>();
    fields.Required("card", &CombineItemsChildSlot::card);
}

SceneObject& CombineItemsChildSlot::CardObject() const {
    // The base class asks for this as the slot is created, so the card has to be bound by then.
    return card->Object();
}

void CombineItemsChildSlot::SetItemData(std::shared_ptr<AEquipmentItem> child, OwnedCallback then) {
    // Filled while still hidden, since Reveal only makes the card visible and never sets its
    // content.
    card->SetData(std::move(child));
    Reveal(std::move(then));
}

void ItemBenchTraits::Consume(const std::shared_ptr<AEquipmentItem>& item) {
    Refunds::Consume(item);
}

REGISTER_COMPONENT(ItemsMergingBlock) {
    fields.Base<AMergeBench<ItemBenchTraits>>();
    fields.Required("slotLeft", &ItemsMergingBlock::slotLeft);
    fields.Required("slotMiddle", &ItemsMergingBlock::slotMiddle);
    fields.Required("slotRight", &ItemsMergingBlock::slotRight);
}

std::vector<Ref<ItemMergingParentSlot>> ItemsMergingBlock::Slots() const {
    return {slotLeft, slotMiddle, slotRight};
}

bool ItemsMergingBlock::Fits(std::size_t, const AEquipmentItem& item) const {
    // The list shows one type only, and the filter keeps the type too.
    return IsLike(item, Left()) && item.korvathItemType == Left().korvathItemType;
}

State ItemsMergingBlock::Filter(const Card& card) const {
    const AEquipmentItem& item = *card.Item();
    // Counts the whole inventory, this item included, and the type has to match as well: two rings
    // and a glove of one element and rarity count as 2 for the rings and 1 for the glove, so all
    // three stay locked.
    const auto likeCount = std::ranges::count_if(wallet->EquipmentItemList(), [&](const auto& entry) {
        return IsLike(*entry.second, item) && entry.second->korvathItemType == item.korvathItemType;
    });
    const auto differs = [&](const Ref<Slot>& slot) {
        return slot->IsBusy()
               && (!IsLike(item, *slot->Parent()) || item.korvathItemType != slot->Parent()->korvathItemType);
    };
    // The last in-game rarity is locked because Make adds one to it. A full bench locks every
    // card, and a busy slot locks whatever differs from its parent.
    const bool isLocked = item.rarity == KorvathBalance::inGameRarities.back() || AreAllFilled() || likeCount < 3
                          || differs(slotLeft) || differs(slotMiddle) || differs(slotRight);
    return isLocked ? State::Locked : State::Default;
}

void ItemsMergingBlock::Make() {
    const AEquipmentItem& left = Left();
    // Relies on the enum listing the rarities in rising order without gaps.
    const auto rarity = static_cast<ItemRarity>(static_cast<int>(left.rarity) + 1);
    Analytics::SendEvent(
        {"Merging", {"Items", "Total Items Mergings", std::to_string(TotalAmount()), std::string(EnumName(rarity))}},
        AnalyticsProvider::AppMetrica);

    // Type and element come from the left parent, but the three are alike, so each of them would
    // give the same child.
    const auto child = wallet->CreateItem(left.korvathItemType, left.elementType, rarity, 1);
    // One sum for all three parents in the left one's currency: refunds of 5, 5 and 20 are paid as
    // 30 and reach OfferChild as a list of one.
    Refunds::Amount refund{left.GetPriceCurrency()};
    for (const Ref<Slot>& slot : Slots())
        refund.value += Refunds::OfLevels(*slot->Parent()).value;
    Refunds::Pay(refund);
    OfferChild(this, child, [this, child] { Finish(child); }, {refund});
}

REGISTER_COMPONENT(ItemsCombineBlock) {
    fields.Base<AMergeBench<ItemBenchTraits>>();
    fields.Required("slotLeft", &ItemsCombineBlock::slotLeft);
    fields.Required("slotRight", &ItemsCombineBlock::slotRight);
    fields.Required("childSlot", &ItemsCombineBlock::childSlot);
    fields.Optional("isSkipAnimation", &ItemsCombineBlock::isSkipAnimation);
}

std::vector<Ref<ItemMergingParentSlot>> ItemsCombineBlock::Slots() const {
    return {slotLeft, slotRight};
}

void ItemsCombineBlock::OnClose() {
    // A reveal that is still playing ends at once, so its reward entry is not lost.
    childSlot->ForceComplete();
    AMergeBench::OnClose();
}

bool ItemsCombineBlock::Fits(std::size_t, const AEquipmentItem& item) const {
    // The element is left out, as parents of a pair differ in it and Filter has already tested
    // whether they go together.
    return item.rarity == Left().rarity && item.korvathItemType == Left().korvathItemType;
}

State ItemsCombineBlock::Filter(const Card& card) const {
    const AEquipmentItem& item = *card.Item();
    // An empty slot refuses nobody. A busy one wants the same rarity, the same type and an element
    // from its parent's pairs.
    const auto refuses = [&](const Ref<Slot>& slot) {
        if (!slot->IsBusy())
            return false;
        const AEquipmentItem& parent = *slot->Parent();
        // Whichever slot is filled, a ring never pairs with a glove.
        return parent.rarity != item.rarity || parent.korvathItemType != item.korvathItemType
               || std::ranges::count(KorvathBalance::SecondGenPairs(parent.elementType), item.elementType) == 0;
    };
    // Adds the two cases that refuses does not test: a bench with both slots filled, and a card
    // that repeats the left parent's element. With a ring on the left and the right slot empty, a
    // second ring of that element is locked, while a ring of a partner element and the same rarity
    // stays open.
    const bool leftRefuses =
        slotLeft->IsBusy() && (slotRight->IsBusy() || slotLeft->Parent()->elementType == item.elementType);
    const bool isLocked =
        !KorvathBalance::IsBaseElement(item.elementType) || leftRefuses || refuses(slotLeft) || refuses(slotRight);
    return isLocked ? State::Locked : State::Default;
}

void ItemsCombineBlock::Make() {
    const AEquipmentItem& left = Left();
    // A pair that the table does not know keeps the left parent's element.
    const ElementType element =
        KorvathBalance::CombineElements(left.elementType, slotRight->Parent()->elementType).value_or(left.elementType);
    Analytics::SendEvent(
        {"Combine", {"Items", "Total Items Combine", std::to_string(TotalAmount()), std::string(EnumName(element))}},
        AnalyticsProvider::AppMetrica);

    // Type and rarity are the same for both parents and pass to the child; only the element is
    // new.
    const auto child = wallet->CreateItem(left.korvathItemType, element, left.rarity, 1);
    // Kept apart by parent, each in the currency that OfLevels gave it, and paid before the
    // reveal, so the animation has no say in the payment.
    std::vector<Refunds::Amount> refunds;
    for (const Ref<Slot>& slot : Slots()) {
        refunds.push_back(Refunds::OfLevels(*slot->Parent()));
        Refunds::Pay(refunds.back());
    }
    // Both ways end in Offer. With the animation it runs after Make has returned, which is why the
    // callback keeps its own copies of the child and the refunds.
    if (isSkipAnimation)
        Offer(child, refunds);
    else
        childSlot->SetItemData(child, {this, [this, child, refunds] { Offer(child, refunds); }});
}

void ItemsCombineBlock::Offer(const std::shared_ptr<AEquipmentItem>& child,
                              const std::vector<Refunds::Amount>& refunds) {
    OfferChild(
        this, child,
        [this, child] {
            // The revealed card stays until the child's reward calls back. When the animation was
            // skipped, Clear only resets a slot that showed nothing.
            Finish(child);
            childSlot->Clear();
        },
        refunds);
}

REGISTER_COMPONENT(MergingItemsTab) {
    fields.Required("listUI", &MergingItemsTab::listUI);
    fields.Required("block", &MergingItemsTab::block);
    fields.Optional("type", &MergingItemsTab::type);
}

void MergingItemsTab::OnStart() {
    // Wired once, as OnOpen can run many times and only refills the list and renews the
    // subscription.
    block->SetData(Inventory::Instance(), listUI);
    listUI->CardClickedEvent.Subscribe(this, &MergingItemsTab::OnCardClicked);
}

void MergingItemsTab::OpenByType(KorvathItemType newType) {
    // Set before OnOpen, which reads it to choose the cards. Calling OnOpen directly also serves
    // to switch the type on a page that is already open.
    type = newType;
    OnOpen();
}

void MergingItemsTab::OnOpen() {
    AWindowTab::OnOpen();
    // Parents of the type shown before go back to their list first.
    block->OnClose();
    // The old cards go only after the bench has let go of its parents, and the new ones are in
    // place before it opens again.
    listUI->RemoveAllCards();
    listUI->CreateCards(AllItems(type));
    // OpenByType can bring control here again with no closing in between; without the cancel, the
    // old subscription would be left to the assignment below.
    walletChanged.Cancel();
    walletChanged = Inventory::Instance()->WalletChanged.Subscribe(this, [this] { block->OnWalletChanged(); });
    block->OnOpen();
}

void MergingItemsTab::OnClose() {
    AWindowTab::OnClose();
    // Cancelled first, so a wallet change made while the bench closes does not come back to it
    // through this page.
    walletChanged.Cancel();
    block->OnClose();
}

void MergingItemsTab::OnCardClicked(int itemId) {
    const Ref<ItemSmallCard> card = listUI->GetCard(itemId);
    // Every state but Default brings up the explanation and adds nothing. An id without a card
    // passes this test and goes on to AddParent.
    if (card && card->CardState() != State::Default) {
        ShowInfo(infoTopic::Merge);
        return;
    }
    if (!block->IsRunning())
        block->AddParent(itemId);
}

REGISTER_COMPONENT(MergeItemsWindow) {
    fields.Base<AWindow>();
    fields.Required("tab", &MergeItemsWindow::tab);
}

void MergeItemsWindow::OpenByType(KorvathItemType type) {
    if (IsVisible()) {
        tab->OpenByType(type);
        return;
    }
    // The page is filled before the window opens, so OnOpen finds it visible and leaves the list
    // of this type alone.
    tab->OpenByType(type);
    Open();
}

void MergeItemsWindow::OnStart() {
    tab->OnStart();
}

void MergeItemsWindow::OnOpen() {
    // A page that OpenByType has just opened is not opened twice, which would close its bench and
    // rebuild the list. A plain Open still reaches the page here and shows the type set last.
    if (!tab->IsVisible())
        tab->OnOpen();
}

void MergeItemsWindow::OnClose() {
    tab->OnClose();
}

REGISTER_COMPONENT(CombineItemsWindow) {
    fields.Base<AWindow>();
    fields.Required("listUI", &CombineItemsWindow::listUI);
    fields.Required("block", &CombineItemsWindow::block);
}

void CombineItemsWindow::OnAwake() {
    Service<CombineItemsWindow>::Replace(this);
    AWindow::OnAwake();
}

void CombineItemsWindow::OnStart() {
    block->SetData(Inventory::Instance(), listUI);
    listUI->CardClickedEvent.Subscribe(this, &CombineItemsWindow::OnCardClicked);
}

void CombineItemsWindow::OnOpen() {
    listUI->RemoveAllCards();
    // Rings and gloves share this list; Filter keeps each pair to one type once a parent is
    // placed.
    listUI->CreateCards(AllItems());
    walletChanged.Cancel();
    walletChanged = Inventory::Instance()->WalletChanged.Subscribe(this, [this] { block->OnWalletChanged(); });
    block->OnOpen();
}

void CombineItemsWindow::OnClose() {
    // As on the merging page, the subscription ends before the bench closes.
    walletChanged.Cancel();
    block->OnClose();
}

void CombineItemsWindow::OnCardClicked(int itemId) {
    const Ref<ItemSmallCard> card = listUI->GetCard(itemId);
    if (card && card->CardState() != State::Default) {
        // Shows the topic for locked cards, not the one about merging that the merging page uses.
        ShowInfo(infoTopic::Locked);
        return;
    }
    if (!block->IsRunning())
        block->AddParent(itemId);
}

REGISTER_COMPONENT(MergeItemsBuilding) {
    fields.Base<ABuilding>();
    fields.Required("itemsWindow", &MergeItemsBuilding::itemsWindow);
    fields.Required("mergingType", &MergeItemsBuilding::mergingType);
    fields.Optional("spriteRenderer", &MergeItemsBuilding::spriteRenderer);
    fields.Optional("activateWindowAfterBuild", &MergeItemsBuilding::activateWindowAfterBuild);
}

std::string MergeItemsBuilding::SaveKey() const {
    // The key holds the item type and no floor, so two buildings of one type would share their
    // saved state.
    return fmt::format("merge_items_{}", EnumName(mergingType));
}

void MergeItemsBuilding::OnFirstFrame() {
    ABuilding::OnFirstFrame();
    if (spriteRenderer)
        spriteRenderer->SetSprite(UIData::Get()->GetItemIcon(mergingType));
}

void MergeItemsBuilding::OnTriggerAreaEntered() {
    ABuilding::OnTriggerAreaEntered();
    // Until it is built, the building opens no window. Once built, it switches the window to its
    // own type, even if the window is already showing another.
    if (IsBuilt())
        itemsWindow->OpenByType(mergingType);
}

void MergeItemsBuilding::OnTriggerAreaExited() {
    ABuilding::OnTriggerAreaExited();
    if (IsBuilt())
        itemsWindow->Close();
}

void MergeItemsBuilding::Build() {
    ABuilding::Build();
    // The ring machine also opens ring drops. Nothing happens when there is no drop manager or
    // when they are open already, so a repeated call does not open them twice.
    if (mergingType == KorvathItemType::Ring)
        if (const Ref<DropManager> drops = DropManager::Instance(); drops && !drops->IsRingDropOpen())
            drops->OpenDrop(DropType::Ring);
    // Comes last, after the base class has built and the drops are open.
    if (activateWindowAfterBuild)
        OpenWindowAfterBuild([this] { itemsWindow->OpenByType(mergingType); });
}
