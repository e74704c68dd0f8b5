/*
 * Runs two elementie workbenches: one turns three alike elementies into one of the next tier, the
 * other turns two base elementies of one tier into their combined element. A page or window fills
 * the list, hands card clicks to the bench's AddParent and forwards wallet changes while it is
 * open. Filter decides which cards can be clicked, and Fits compares a parent with the left one.
 * Make creates the child and pays the refunds before it opens the rewards, and Finish is left to
 * the callback of the child's reward.
 */
#include "game/creatures/merging/ElementieMerging.h"

#include "engine/base/Random.h"
#include "game/balance/hero/ElementTables.h"
#include "game/core/analytics/Analytics.h"
#include "game/creatures/breeding/BreedingSlots.h"
#include "game/creatures/merging/MergeBenchImpl.h"
#include "game/creatures/merging/Refunds.h"
#include "game/economy/rewards/RewardInfos.h"
#include "game/economy/rewards/RewardWindow.h"
#include "game/ui/info/InfoWindow.h"

namespace {

using State = ElementieInventoryItemCard::State;

Gender RollGender() {
    return static_cast<Gender>(Random::Range(0, 2));
}

bool IsLike(const ElementieItem& a, const ElementieItem& b) {
    return a.tier == b.tier && a.elementType == b.elementType;
}

bool IsPartner(ElementType element, ElementType of) {
    // Looks in the pairs of the second argument, so the candidate goes first and the parent
    // already placed goes second.
    return std::ranges::count(KorvathBalance::SecondGenPairs(of), element) > 0;
}

ElementType ChildOf(ElementType left, ElementType right) {
    // A pair that the table does not know keeps the left parent's element.
    return KorvathBalance::CombineElements(left, right).value_or(left);
}

// A snapshot for filling the list: the vector is new, but the elementies in it are shared with the
// inventory.
std::vector<std::shared_ptr<ElementieItem>> AllElementies() {
    std::vector<std::shared_ptr<ElementieItem>> all;
    for (const auto& [id, elementie] : Inventory::Instance()->ElementieItemList())
        all.push_back(elementie);
    return all;
}

void ShowInfo(infoTopic topic) {
    InfoWindow::Instance()->SetData(topic);
    InfoWindow::Instance()->Open();
}

} // namespace

REGISTER_COMPONENT(ElementieMergingParentSlot) {
    fields.Base<AParentSlot<ElementieItem>>();
    fields.Required("card", &ElementieMergingParentSlot::card);
}

void ElementieMergingParentSlot::SetData(std::shared_ptr<ElementieItem> parent) {
    // The card takes its copy of the pointer first, because the move below leaves this one null.
    card->SetData(parent);
    AParentSlot::SetData(std::move(parent));
}

void ElementieBenchTraits::Consume(const std::shared_ptr<ElementieItem>& elementie) {
    Refunds::Consume(elementie);
}

REGISTER_COMPONENT(ElementiesMergingBlock) {
    fields.Base<AMergeBench<ElementieBenchTraits>>();
    fields.Required("slotLeft", &ElementiesMergingBlock::slotLeft);
    fields.Required("slotMiddle", &ElementiesMergingBlock::slotMiddle);
    fields.Required("slotRight", &ElementiesMergingBlock::slotRight);
}

std::vector<Ref<ElementieMergingParentSlot>> ElementiesMergingBlock::Slots() const {
    return {slotLeft, slotMiddle, slotRight};
}

bool ElementiesMergingBlock::Fits(std::size_t, const ElementieItem& elementie) const {
    // Whatever the index, the comparison is with the left parent, so that one has to be present
    // when this is asked.
    return IsLike(elementie, Left());
}

State ElementiesMergingBlock::Filter(const Card& card) const {
    const ElementieItem& elementie = *card.Item();
    // Counts the whole inventory, this elementie included: with two alike the count is 2 and both
    // stay locked, with three it reaches 3 and they open.
    const auto likeCount = std::ranges::count_if(wallet->ElementieItemList(),
                                                 [&](const auto& entry) { return IsLike(*entry.second, elementie); });
    // An empty slot never objects; a busy one objects to another tier or another element.
    const auto differs = [&](const Ref<Slot>& slot) { return slot->IsBusy() && !IsLike(elementie, *slot->Parent()); };
    // The last in-game tier is locked because Make adds one to the tier and would step past the
    // end. A full bench locks every card.
    const bool isLocked = elementie.tier == static_cast<PolyhedronTier>(KorvathBalance::inGameRarities.back())
                          || AreAllFilled() || likeCount < 3 || differs(slotLeft) || differs(slotMiddle)
                          || differs(slotRight);
    return isLocked ? State::Locked : State::Default;
}

void ElementiesMergingBlock::Make() {
    const ElementieItem& left = Left();
    // Relies on the enum listing the tiers in rising order without gaps.
    const auto tier = static_cast<PolyhedronTier>(static_cast<int>(left.tier) + 1);
    const Gender gender = RollGender();
    Analytics::SendEvent(
        {"Merging",
         {"Elementies", "Total Elementies Mergings", std::to_string(TotalAmount()), std::string(EnumName(tier))}},
        AnalyticsProvider::AppMetrica);

    const auto child = wallet->CreateElementy(left.elementType, tier, gender);
    // The three parents are alike, so their refunds are added into one amount in the left parent's
    // currency: 10, 0 and 25 are paid as a single 35.
    Refunds::Amount refund{left.GetPriceCurrency()};
    for (const Ref<Slot>& slot : Slots())
        refund.value += Refunds::OfLevels(*slot->Parent()).value;
    Refunds::Pay(refund);

    RewardWindow& rewards = *RewardWindow::Instance();
    // Finish hangs on the child's entry alone; the refund queued below carries no callback to the
    // bench.
    rewards.SetRewardInfo(std::make_shared<ElementieRewardInfo>(*child), {this, [this, child] { Finish(child); }});
    rewards.Open();
    Refunds::Queue(refund);
    rewards.Open();
}

REGISTER_COMPONENT(ElementiesCombineBlock) {
    fields.Base<AMergeBench<ElementieBenchTraits>>();
    fields.Required("slotLeft", &ElementiesCombineBlock::slotLeft);
    fields.Required("slotRight", &ElementiesCombineBlock::slotRight);
    fields.Required("childSlot", &ElementiesCombineBlock::childSlot);
}

std::vector<Ref<ElementieMergingParentSlot>> ElementiesCombineBlock::Slots() const {
    return {slotLeft, slotRight};
}

void ElementiesCombineBlock::OnClose() {
    // A reveal that is still playing ends at once, so its reward entry is not lost.
    childSlot->ForceComplete();
    AMergeBench::OnClose();
}

bool ElementiesCombineBlock::Fits(std::size_t, const ElementieItem& elementie) const {
    // Only the tier is compared here, as the pairing of elements is settled by Filter.
    return elementie.tier == Left().tier;
}

State ElementiesCombineBlock::Filter(const Card& card) const {
    const ElementieItem& elementie = *card.Item();
    // An empty slot accepts any element, a busy one only those listed among its pairs.
    const auto partnerOf = [&](const Ref<Slot>& slot) {
        return !slot->IsBusy() || IsPartner(elementie.elementType, slot->Parent()->elementType);
    };
    // With only the left slot filled, a card of the same element or of another tier is refused.
    // Once the right slot is filled too, this is true for every card, which is how a full bench
    // locks the list.
    const bool leftRefuses = slotLeft->IsBusy()
                             && (slotRight->IsBusy() || slotLeft->Parent()->elementType == elementie.elementType
                                 || slotLeft->Parent()->tier != elementie.tier);
    // The right parent's element needs no test here, since partnerOf covers it below.
    const bool rightRefuses = slotRight->IsBusy() && slotRight->Parent()->tier != elementie.tier;
    // Elements that are themselves the result of a combination cannot be parents, even on an empty
    // bench.
    const bool isLocked = !KorvathBalance::IsBaseElement(elementie.elementType) || leftRefuses || rightRefuses
                          || !partnerOf(slotLeft) || !partnerOf(slotRight);
    return isLocked ? State::Locked : State::Default;
}

void ElementiesCombineBlock::Make() {
    const ElementType element = ChildOf(slotLeft->Parent()->elementType, slotRight->Parent()->elementType);
    const Gender gender = RollGender();
    Analytics::SendEvent(
        {"Combine",
         {"Elementies", "Total Elementies Combine", std::to_string(TotalAmount()), std::string(EnumName(element))}},
        AnalyticsProvider::AppMetrica);

    // The tier does not rise: both parents share it and the child keeps it, so only the element is
    // new.
    const auto child = wallet->CreateElementy(element, Left().tier, gender);
    // One amount per parent and no sum, so each keeps the currency that OfLevels gave it. They are
    // paid before the reveal starts, so cutting the animation short does not touch them.
    std::vector<Refunds::Amount> refunds;
    for (const Ref<Slot>& slot : Slots()) {
        refunds.push_back(Refunds::OfLevels(*slot->Parent()));
        Refunds::Pay(refunds.back());
    }
    // The callback holds its own copies of the child and the refunds, because it runs after the
    // reveal, when Make has returned and its locals are gone.
    childSlot->SetPetData(child,
                          {this,
                           [this, child, refunds] {
                               RewardWindow& rewards = *RewardWindow::Instance();
                               rewards.SetRewardInfo(std::make_shared<ElementieRewardInfo>(
                                                         child->elementType, child->tier, child->gender, true, false),
                                                     {this, [this, child] {
                                                          // The slot is cleared here and not when the reveal
                                                          // ends, so the child's card stays in place until its
                                                          // reward calls back.
                                                          Finish(child);
                                                          childSlot->Clear();
                                                      }});
                               rewards.Open();
                               for (const Refunds::Amount& refund : refunds)
                                   Refunds::Queue(refund);
                               rewards.Open();
                           }},
                          true);
}

REGISTER_COMPONENT(MergingElementiesTab) {
    fields.Required("listUI", &MergingElementiesTab::listUI);
    fields.Required("block", &MergingElementiesTab::block);
}

void MergingElementiesTab::OnStart() {
    // Bench and list are wired once here; OnOpen, which can run many times, only refills the list
    // and renews the wallet subscription.
    block->SetData(Inventory::Instance(), listUI);
    listUI->CardClickedEvent.Subscribe(this, &MergingElementiesTab::OnCardClicked);
}

void MergingElementiesTab::OnOpen() {
    AWindowTab::OnOpen();
    // The cards are rebuilt from the inventory before the bench opens, so the bench starts on the
    // current list.
    listUI->RemoveAllCards();
    listUI->CreateCards(AllElementies());
    // Cancelled before it is renewed, so two openings without a closing between them still leave
    // one subscription.
    walletChanged.Cancel();
    walletChanged = Inventory::Instance()->WalletChanged.Subscribe(this, [this] { block->OnWalletChanged(); });
    block->OnOpen();
}

void MergingElementiesTab::OnClose() {
    AWindowTab::OnClose();
    // Cut off before the bench closes, so a wallet change made during the closing does not come
    // back to the bench through this page.
    walletChanged.Cancel();
    block->OnClose();
}

void MergingElementiesTab::OnCardClicked(int petId) {
    const Ref<ElementieInventoryItemCard> card = listUI->GetCard(petId);
    // A locked card explains merging, and a card in any other state but Default is ignored without
    // a word. An id that has no card in the list passes this test and goes on to AddParent.
    if (card && card->CardState() != State::Default) {
        if (card->CardState() == State::Locked)
            ShowInfo(infoTopic::Merge);
        return;
    }
    if (!block->IsRunning())
        block->AddParent(petId);
}

REGISTER_COMPONENT(MergeElementiesWindow) {
    fields.Base<AWindow>();
    fields.Required("tab", &MergeElementiesWindow::tab);
}

void MergeElementiesWindow::OnAwake() {
    Service<MergeElementiesWindow>::Replace(this);
    AWindow::OnAwake();
}

void MergeElementiesWindow::OnStart() {
    // The window passes its own start, open and close on to its single page, which does the work.
    tab->OnStart();
}

void MergeElementiesWindow::OnOpen() {
    tab->OnOpen();
}

void MergeElementiesWindow::OnClose() {
    tab->OnClose();
}

REGISTER_COMPONENT(CombineElementiesWindow) {
    fields.Base<AWindow>();
    fields.Required("listUI", &CombineElementiesWindow::listUI);
    fields.Required("block", &CombineElementiesWindow::block);
}

void CombineElementiesWindow::OnAwake() {
    Service<CombineElementiesWindow>::Replace(this);
    AWindow::OnAwake();
}

void CombineElementiesWindow::OnStart() {
    block->SetData(Inventory::Instance(), listUI);
    listUI->CardClickedEvent.Subscribe(this, &CombineElementiesWindow::OnCardClicked);
}

void CombineElementiesWindow::OnOpen() {
    // Same order as on the merging page: new cards, then one fresh subscription, then the bench.
    listUI->RemoveAllCards();
    listUI->CreateCards(AllElementies());
    walletChanged.Cancel();
    walletChanged = Inventory::Instance()->WalletChanged.Subscribe(this, [this] { block->OnWalletChanged(); });
    block->OnOpen();
}

void CombineElementiesWindow::OnClose() {
    walletChanged.Cancel();
    block->OnClose();
}

void CombineElementiesWindow::OnCardClicked(int petId) {
    const Ref<ElementieInventoryItemCard> card = listUI->GetCard(petId);
    // Here every state but Default brings up the explanation, while the merging page does so for
    // locked cards alone.
    if (card && card->CardState() != State::Default) {
        ShowInfo(infoTopic::Locked);
        return;
    }
    if (!block->IsRunning())
        block->AddParent(petId);
}
