/*
 * Takes a pair of parents through payment, wheel and reveal to a collected child. A paid breeding
 * runs through Breed, Collect, CreateChild and OfferChild, and ends in CollectChild or
 * RepeatChild. The child is drawn and saved at the payment, so the wheel only shows a settled
 * result. Two saved marks tell how far it got: isBreeding means paid but not made, childId means
 * made but not collected, and SetData resumes from either. A parent in a slot has no card in the
 * list, so the methods that fill or empty slots move the card too. Boosts skip the wheel and go
 * through CollectBoost.
 */
#include "game/creatures/breeding/BreedingBlock.h"

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/data/Operations.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/balance/hero/ElementTables.h"
#include "game/balance/hero/IncubatorBalance.h"
#include "game/core/analytics/Analytics.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/locations/LocationsHandler.h"
#include "game/core/tools/Formatting.h"
#include "game/core/tools/Tools.h"
#include "game/creatures/SkipBoostWindow.h"
#include "game/creatures/breeding/BreedingSlots.h"
#include "game/economy/elementies/ElementieListUI.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/rewards/RewardInfos.h"
#include "game/economy/rewards/RewardWindow.h"
#include "game/ui/info/ChancesInfoWindow.h"
#include "game/ui/roulette/VariationStripes.h"
#include "game/ui/widgets/WasteButton.h"
#include "game/ui/windows/ShortfallOffers.h"

#include <cmath>

namespace {

constexpr int noPet = -1;
// LeftParent and RightParent return references, so an empty slot needs a null pointer that
// outlives the call.
const std::shared_ptr<ElementieItem> none;

// Besides bounding a saved tier, this turns a tier into its stripe on the wheel, because tiers
// without a chance get no stripe.
int FirstPossible(const std::vector<float>& chances) {
    const auto first = std::ranges::find_if(chances, [](float chance) { return chance > 0; });
    return first == chances.end() ? 0 : static_cast<int>(first - chances.begin());
}

int LastPossible(const std::vector<float>& chances) {
    const auto last = std::ranges::find_if(chances.rbegin(), chances.rend(), [](float chance) { return chance > 0; });
    // The distance from the hit to rend counts the entries up to and including it: for 0.7, 0.3, 0
    // it is 2, so the index is 1. With no chance above zero the answer is 0.
    return last == chances.rend() ? 0 : static_cast<int>(chances.rend() - last) - 1;
}

/// Sets a saved number that holds what the pair could never have made to `fitting`, warning as the saves do.
void Refit(SavedInt& saved, int fitting) {
    if (saved.Value() == fitting)
        return;
    SavedVar::WarnUnsound(saved.Key(), std::to_string(saved.Value()), std::to_string(fitting));
    saved.SetValue(fitting);
}

/// To a tenth of a per cent, and no trailing zero: "15%", "33.3%".
std::string Percent(float share) {
    return fmt::format("{}%", std::nearbyint(static_cast<double>(share) * 1000) / 10);
}

} // namespace

REGISTER_COMPONENT(BreedingBlock) {
    fields.Required("slotLeft", &BreedingBlock::slotLeft);
    fields.Required("slotRight", &BreedingBlock::slotRight);
    fields.Required("childSlot", &BreedingBlock::childSlot);
    fields.Required("tiersVariation", &BreedingBlock::tiersVariation);
    fields.Required("breedButton", &BreedingBlock::breedButton);
    fields.Required("boostButton", &BreedingBlock::boostButton);
    fields.Required("breedPriceText", &BreedingBlock::breedPriceText);
    fields.Required("infoWidget", &BreedingBlock::infoWidget);
    fields.Required("defaultPanels", &BreedingBlock::defaultPanels);
    fields.Required("breedPanels", &BreedingBlock::breedPanels);
    fields.Required("lockPanel", &BreedingBlock::lockPanel);
    fields.Required("lockText", &BreedingBlock::lockText);
}

// Live: `call BreedingBlock.UpdateProgressView` in a play script (docs/tools.md).
REGISTER_OPERATIONS(BreedingBlock) {
    operations.Add("IsFinished", &BreedingBlock::IsFinished);
    operations.Add("ProgressBreeding", &BreedingBlock::ProgressBreeding);
    operations.Add("UpdateProgressView", &BreedingBlock::UpdateProgressView);
}

void BreedingBlock::OnCreate() {
    breedButton->OnClick().Subscribe(this, &BreedingBlock::OnButtonClicked);
    boostButton->Clicked.Subscribe(this, &BreedingBlock::OnBoostClicked);
    slotLeft->InteractedEvent.Subscribe(this, &BreedingBlock::OnSlotClick);
    slotRight->InteractedEvent.Subscribe(this, &BreedingBlock::OnSlotClick);
}

// Creates the saved variables that the other methods read, so it has to run before the block is
// used. The index in the keys keeps each block's pair and child apart, while the total count has
// one key for all blocks. Afterwards it settles a breeding that was paid for but not collected.
void BreedingBlock::SetData(int index, Ref<ElementieListUI> list, bool skipAnimation, bool unlocked,
                            int unlockPrestige) {
    blockIndex = index;
    listUI = list;
    isSkipAnimation = skipAnimation;
    isUnlocked = unlocked;
    lockPanel->SetActive(!unlocked);
    lockText->SetText(TMPLocalizeTextStyle::GetLocalizedString("ui.unlocks_at_level", {{"level", unlockPrestige}}));
    const std::string suffix = std::to_string(index);
    isBreeding = SavedBool("Breeder_IsBreeding" + suffix, false);
    // In ticks, as the start is.
    breedingDuration = SavedLong("Breeder_BreedingDuration" + suffix, 0, Within(0, Clock::day));
    breedingStartTime = SavedLong("Breeder_BreedingStartTime" + suffix, 0, Stamp(0));
    leftSlotData = SavedInt("Breeder_LeftSlot" + suffix, noPet, Within(noPet, mostRecordId));
    rightSlotData = SavedInt("Breeder_RightSlot" + suffix, noPet, Within(noPet, mostRecordId));
    totalBreedingAmount = SavedInt("Total Breeding Amount", 0, Within(0, mostOfACount));
    childElement = SavedInt("Breeder_ChildElement" + suffix, 0, MemberOf<ElementType>());
    childTier = SavedInt("Breeder_ChildTier" + suffix, 0, MemberOf<PolyhedronTier>());
    childGender = SavedInt("Breeder_ChildGender" + suffix, 0, MemberOf<Gender>());
    childId = SavedInt("Breeder_ChildId" + suffix, noPet, Within(noPet, mostRecordId));

    // The game ended between the payment and the player's look at the child: make it, once, and offer it again.
    const auto& elementies = Inventory::Instance()->ElementieItemList();
    // The mark counts only while its pet is in the inventory; otherwise there is nothing to offer.
    if (childId.Value() != noPet && !elementies.contains(childId.Value()))
        childId.SetValue(noPet);
    // Only a pair that is still there can have been paid for.
    if (!elementies.contains(leftSlotData.Value()) || !elementies.contains(rightSlotData.Value()))
        isBreeding.SetValue(false);
    // With neither mark set, nothing is owed and the slots start empty.
    if (childId.Value() == noPet && !isBreeding.Value())
        return;
    // The parents come first, because FitChild reads the element and the odds from the slots.
    RestoreParents();
    // Stays set until FinishChild. Meanwhile the breed button cannot start or collect anything,
    // and OnClose leaves the parents in their slots.
    isSpinning = true;
    if (childId.Value() == noPet) {
        FitChild();
        // No wheel turns here, so the child goes straight to the reward window.
        CreateChild(false);
    } else
        OfferChild(elementies.at(childId.Value()));
}

void BreedingBlock::FitChild() {
    // The element follows from the parents and the tier from their odds: a damaged save may hold neither.
    if (!LeftParent() || !RightParent())
        return;
    Refit(childElement, static_cast<int>(GetChildType(LeftParent()->elementType, RightParent()->elementType)));
    const std::vector<float> chances = Chances();
    // With chances 0, 0.7, 0.3 a saved tier 0 becomes 1 and a saved tier 5 becomes 2.
    Refit(childTier, std::clamp(childTier.Value(), FirstPossible(chances), LastPossible(chances)));
    // Draw gives a child only these two genders, so they bound the saved one.
    Refit(childGender,
          std::clamp(childGender.Value(), static_cast<int>(Gender::Male), static_cast<int>(Gender::Female)));
}

// Uses AddParentLocal, since AddParent refuses while the block is busy. A parent that has left the
// inventory is skipped and its slot stays empty.
void BreedingBlock::RestoreParents() {
    for (const int id : {leftSlotData.Value(), rightSlotData.Value()})
        AddParentLocal(id);
    slotLeft->Lock();
    slotRight->Lock();
}

const std::shared_ptr<ElementieItem>& BreedingBlock::LeftParent() const {
    return slotLeft->IsBusy() ? slotLeft->Pet() : none;
}

const std::shared_ptr<ElementieItem>& BreedingBlock::RightParent() const {
    return slotRight->IsBusy() ? slotRight->Pet() : none;
}

// Reads the stored count afresh. Whoever raises the count adds 1 to this result and not to the
// block's own variable, which may date from before another block's breeding.
int BreedingBlock::TotalBreedingAmount() const {
    // Every block has a variable of its own on this key.
    auto total = totalBreedingAmount;
    total.ForceRestore();
    return total.Value();
}

// Both slots must be filled: the tiers are read without a test, here and in Chances, and
// IsGoldEnough passes the same condition on to its callers.
double BreedingBlock::BreedPrice() const {
    return KorvathBalance::BreedPrice(LeftParent()->tier, RightParent()->tier);
}

ElementType BreedingBlock::GetChildType(ElementType left, ElementType right) {
    // A pair without a combination yields the left parent's element, so the order of the arguments
    // matters.
    return KorvathBalance::CombineElements(left, right).value_or(left);
}

bool BreedingBlock::IsGoldEnough() const {
    return Inventory::Instance()->CanWaste(KorvCurrencies::Gold, BreedPrice());
}

std::vector<float> BreedingBlock::Chances() const {
    // Tiers past the end of the odds take its last entry.
    return KorvathBalance::GetBreederTierChancesDistributionByParentsTier(static_cast<int>(LeftParent()->tier),
                                                                          static_cast<int>(RightParent()->tier));
}

void BreedingBlock::AddParent(int elementieId) {
    if (!IsBusy())
        AddParentLocal(elementieId);
}

void BreedingBlock::AddParentLocal(int elementieId) {
    const auto& elementies = Inventory::Instance()->ElementieItemList();
    if (elementieId < 0 || !elementies.contains(elementieId))
        return;
    const std::shared_ptr<ElementieItem>& parent = elementies.at(elementieId);
    // Males go left and females right. An Eternal takes the left slot unless that one is taken and
    // the right one is free, so with both taken it replaces the left parent.
    Ref<BreedingParentSlot> slot = slotLeft;
    if (parent->gender == Gender::Female
        || (parent->gender == Gender::Eternal && slotLeft->IsBusy() && !slotRight->IsBusy()))
        slot = slotRight;
    // A parent already in the slot gets its card back first; overwriting it would leave it in
    // neither the slot nor the list.
    OnSlotClick(slot);
    slot->SetData(parent);
    listUI->RemoveCard(elementieId);
    CheckReadiness();
    SetListFilters();
}

// The slots are emptied through OnSlotClick, which needs the pets still in them to recreate their
// cards. The saved ids are then cleared, so the next start restores no pair.
void BreedingBlock::EmptyParents() {
    OnSlotClick(slotLeft);
    OnSlotClick(slotRight);
    leftSlotData.SetValue(noPet);
    rightSlotData.SetValue(noPet);
    tiersVariation->Clear();
    childSlot->Clear();
}

// Serves both as the handler of a tap and as the way for other methods to empty a slot; an empty
// slot is left alone. Without a full pair there are no odds and no price, so the view returns to
// its default and neither button can be used.
void BreedingBlock::OnSlotClick(Ref<BreedingParentSlot> slot) {
    if (!slot->IsBusy())
        return;
    listUI->CreateCard(slot->Pet());
    slot->Clear();
    HideBreedInfo();
    // ShowPrice may have left the button marked as too expensive, and without a pair there is no
    // price to fall short of.
    breedButton->SetState(true);
    breedButton->SetInteractable(false);
    boostButton->SetInteractable(false);
    SetListFilters();
}

void BreedingBlock::CheckReadiness() {
    if (slotLeft->IsBusy() && slotRight->IsBusy())
        ShowBreedInfo();
}

void BreedingBlock::SetListFilters() {
    // Copies, not references: the filter then keeps the parents it was made for, whatever happens
    // to the slots.
    const std::shared_ptr<ElementieItem> left = LeftParent(), right = RightParent();
    listUI->UpdateStates([left, right](const ElementieListUI::Card& card) {
        using State = ElementieListUI::Card::State;
        const ElementieItem& item = *card.Item();
        if (!KorvathBalance::IsBaseElement(item.elementType))
            return State::Locked;
        // With a Fire male chosen, a Fire female is locked. Another Fire male stays open, since
        // choosing it would replace the first and not join it.
        for (const auto& parent : {left, right})
            if (parent && parent->elementType == item.elementType && parent->gender != item.gender)
                return State::Locked;
        // No element has a breeding stat yet, and one without counts as level 1: every partner is open.
        return State::Default;
    });
    using Sort = ElementieListUI::OverrideGenderSort;
    // With one slot filled, the sort asks for the gender of the empty side; with none or both
    // filled it has no preference.
    listUI->SetOverrideGenderSort(left && !right ? Sort::Female : right && !left ? Sort::Male : Sort::None);
    listUI->SortCards();
}

// Needs both parents, which CheckReadiness ensures on its path. It is also called to rebuild the
// wheel after a repeat.
void BreedingBlock::ShowBreedInfo() {
    const ElementieItem &left = *LeftParent(), &right = *RightParent();
    if (const std::optional<ElementType> combined =
            KorvathBalance::CombineElements(left.elementType, right.elementType))
        childSlot->SetChildState(*combined);
    const std::vector<float> chances = Chances();
    float sum = 0;
    for (const float chance : chances)
        sum += chance;
    const std::vector<Color> colors = Tools::TiersColor();
    std::vector<StripeData> stripes;
    ChanceList rows;
    for (int tier = 0; tier < std::ssize(chances); ++tier) {
        if (chances[tier] <= 0)
            continue;
        // The colour follows the stripe's position and not the tier. Chances 0, 0.6, 0.2 add up to
        // 0.8 and give two stripes of 0.75 and 0.25 in the first two colours.
        const Color color = colors[stripes.size() % colors.size()];
        const std::string letter = EnumName(PolyhedronTier(tier));
        stripes.push_back({color, letter, chances[tier] / sum});
        rows.push_back({letter, Percent(chances[tier] / sum), color});
    }
    // The wheel measures its bar, which has its width only once its row is shown.
    for (const Ref<SceneObject>& panel : defaultPanels)
        panel->SetActive(false);
    for (const Ref<SceneObject>& panel : breedPanels)
        panel->SetActive(true);
    infoWidget->Object().SetActive(true);
    tiersVariation->SetData(stripes);
    infoWidget->SetData(TMPLocalizeTextStyle::GetLocalizedString("BreederOddsTitle"), rows);
    // A busy block shows its odds alone, because ShowPrice would make both buttons usable again.
    if (!IsBusy())
        ShowPrice();
}

void BreedingBlock::ShowPrice() {
    breedPriceText->SetText(Tools::SpriteTag(KorvCurrencies::Gold) + Tools::FormatNumber(BreedPrice()));
    // Too little gold changes only the look. The button stays usable, so that a tap can lead to
    // the shortfall offer.
    breedButton->SetState(IsGoldEnough());
    breedButton->SetInteractable(true);
    boostButton->SetInteractable(true);
}

void BreedingBlock::HideBreedInfo() {
    for (const Ref<SceneObject>& panel : defaultPanels)
        panel->SetActive(true);
    for (const Ref<SceneObject>& panel : breedPanels)
        panel->SetActive(false);
    infoWidget->Object().SetActive(false);
    childSlot->SetDefaultState();
    breedPriceText->SetText(TMPLocalizeTextStyle::GetLocalizedString("ui.merge"));
}

void BreedingBlock::OnButtonClicked() {
    // A paid breeding whose wheel is not turning is collected and never paid for again.
    if (isBreeding.Value()) {
        if (!isSpinning)
            Collect();
        return;
    }
    if (!LeftParent() || !RightParent() || isSpinning)
        return;
    if (!IsGoldEnough()) {
        // Offers just the missing part: a price of 500 with 320 held asks for 180.
        ShortfallOffers::Instance()->OfferHeroGold(BreedPrice()
                                                   - Inventory::Instance()->GetCurrency(KorvCurrencies::Gold));
        return;
    }
    Breed();
}

BreedingBlock::Child BreedingBlock::Draw() {
    const std::vector<float> chances = Chances();
    return {GetChildType(LeftParent()->elementType, RightParent()->elementType),
            PolyhedronTier(std::max(Tools::GetRandomInIntervals(chances), 0)),
            Random::Range(0, 2) == 0 ? Gender::Male : Gender::Female};
}

void BreedingBlock::Breed() {
    // The parents are tested before the gold, because the price can only be computed for a full
    // pair.
    if (!LeftParent() || !RightParent() || !IsGoldEnough() || IsBusy())
        return;
    // The payment and the drawn child are saved in one commit, so a quit after it finds the child owed.
    const Preferences::Batch batch;
    Inventory::Instance()->SubCurrency(KorvCurrencies::Gold, BreedPrice());
    const Child child = Draw();
    childElement.SetValue(static_cast<int>(child.element));
    childTier.SetValue(static_cast<int>(child.tier));
    childGender.SetValue(static_cast<int>(child.gender));
    // CreateChild refuses to work while a child is marked, so the mark is cleared before the new
    // breeding begins.
    childId.SetValue(noPet);
    isBreeding.SetValue(true);
    breedingStartTime.SetValue(Clock::UtcNow());
    // SetData needs these ids after a restart to put the pair back, and drops the paid breeding if
    // either pet is gone.
    leftSlotData.SetValue(LeftParent()->petId);
    rightSlotData.SetValue(RightParent()->petId);
    slotLeft->Lock();
    slotRight->Lock();
    breedButton->SetState(true);
    breedButton->SetInteractable(false);
    boostButton->SetInteractable(false);
    // The wheel starts right after the payment, with no wait for the breeding time.
    Collect();
    BreedingFinished.Raise(this);
}

void BreedingBlock::Collect() {
    isSpinning = true;
    breedButton->SetInteractable(false);
    boostButton->SetInteractable(false);
    const auto tier = PolyhedronTier(childTier.Value());
    // Sent before the child is made, so the reported total does not include this breeding.
    SendAnalytics(tier);
    // The wheel counts stripes, not tiers: if tier 1 is the first possible one, tier 2 is stripe
    // 1. This holds as long as no impossible tier lies between two possible ones. The child is
    // made when the wheel calls back.
    tiersVariation->StartPointer(std::max(static_cast<int>(tier) - FirstPossible(Chances()), 0), isSkipAnimation,
                                 {this, [this] { CreateChild(true); }});
}

void BreedingBlock::SendAnalytics(PolyhedronTier tier) const {
    Analytics::SendEvent({"Breeding",
                          {"Prestige", std::to_string(LocationsHandler::SavedPrestige()), "Total Breedings",
                           std::to_string(TotalBreedingAmount()), EnumName(tier)}},
                         AnalyticsProvider::AppMetrica);
}

void BreedingBlock::CreateChild(bool isRevealed) {
    // Makes one child for each payment: the first call sets childId and clears isBreeding, so
    // another call finds nothing to do.
    if (childId.Value() != noPet || !isBreeding.Value())
        return;
    std::shared_ptr<ElementieItem> child;
    {
        // The child, its mark and its count go to the disk together.
        const Preferences::Batch batch;
        child = Inventory::Instance()->CreateElementy(ElementType(childElement.Value()),
                                                      PolyhedronTier(childTier.Value()), Gender(childGender.Value()));
        childId.SetValue(child->petId);
        isBreeding.SetValue(false);
        totalBreedingAmount.SetValue(TotalBreedingAmount() + 1);
    }
    // After a wheel the slot plays its reveal and then opens the offer.
    if (isRevealed)
        childSlot->SetPetData(child, {this, [this, child] { OfferChild(child); }});
    else
        OfferChild(child);
}

void BreedingBlock::OfferChild(const std::shared_ptr<ElementieItem>& child) {
    // A repeat needs the gold for another round at this moment. After a restart a parent can be
    // missing, and then there is neither a price nor a repeat.
    const bool canRepeat = LeftParent() && RightParent() && IsGoldEnough();
    const std::string price =
        LeftParent() && RightParent() ? Tools::SpriteTag(KorvCurrencies::Gold) + Tools::FormatNumber(BreedPrice()) : "";
    RewardWindow::Instance()->SetRewardInfo(std::make_shared<ElementieRewardInfo>(*child),
                                            {this, [this, child] { CollectChild(child); }}, {}, canRepeat, price,
                                            {this, [this, child] { RepeatChild(child); }});
    RewardWindow::Instance()->Open();
}

// Shared end of collecting and repeating. Once childId is cleared, the next start no longer offers
// this child. Its card is added here, as CreateChild puts it only into the inventory.
void BreedingBlock::FinishChild(const std::shared_ptr<ElementieItem>& child) {
    isSpinning = false;
    childId.SetValue(noPet);
    listUI->CreateCard(child);
}

void BreedingBlock::CollectChild(const std::shared_ptr<ElementieItem>& child) {
    FinishChild(child);
    EmptyParents();
    // Last, so that whoever counts the child finds the parents back in the list.
    PetBreeded->Raise(child);
    PetCollected.Raise(this);
}

void BreedingBlock::RepeatChild(const std::shared_ptr<ElementieItem>& child) {
    FinishChild(child);
    SetListFilters();
    // The slot is emptied before the next roll: a skipped wheel reveals the next child in it at once.
    childSlot->Clear();
    // The same pair is still in its slots, so this pays and draws again without a new choice.
    Breed();
    // The repeat settles at once: a wheel still turning reveals its child now.
    tiersVariation->Clear();
    // Clearing the wheel took its stripes away, so they are built again for the pair.
    ShowBreedInfo();
    // The events announce the child just accepted; the new one is announced when it is accepted in
    // turn.
    PetBreeded->Raise(child);
    PetCollected.Raise(this);
}

void BreedingBlock::OnBoostClicked() {
    // The data goes in before the window opens, because its OnOpen already reads the currency for
    // the icon and the amounts.
    SkipBoostWindow::Instance()->SetData(KorvCurrencies::BreederBoost,
                                         {this, [this](double amount) { CollectBoost(amount); }});
    SkipBoostWindow::Instance()->Open();
}

// Runs as the window's callback, inside the batch that takes the boosts, so the boosts and the
// children are saved together. The children cost no gold and need no isBreeding or childId mark.
void BreedingBlock::CollectBoost(double amount) {
    if (!LeftParent() || !RightParent() || IsBusy())
        return;
    std::vector<std::shared_ptr<ElementieItem>> children;
    for (int made = 0; made < amount; ++made) {
        const Child drawn = Draw();
        SendAnalytics(drawn.tier);
        children.push_back(Inventory::Instance()->CreateElementy(drawn.element, drawn.tier, drawn.gender));
        // Counted one by one, so each child's analytics carries the total before it.
        totalBreedingAmount.SetValue(TotalBreedingAmount() + 1);
        PetBreeded->Raise(children.back());
        PetCollected.Raise(this);
    }
    // The cards are added in one call after the loop, and one reward window shows all the
    // children.
    listUI->CreateCards(children);
    EmptyParents();
    RewardWindow::Instance()->SetRewardInfo(std::make_shared<MultiplePetsRewardInfo>(children));
    RewardWindow::Instance()->Open();
}

void BreedingBlock::OnOpen() {
    isOpened = true;
    // The list holds every elementie again; a pair still waiting for its child's collection stays in its slots.
    for (const auto& parent : {LeftParent(), RightParent()})
        if (parent)
            listUI->RemoveCard(parent->petId);
    breedButton->SetState(true);
    breedButton->SetInteractable(false);
    boostButton->SetInteractable(false);
    HideBreedInfo();
    // The default view is set first; a pair still in its slots then switches it back to the odds.
    CheckReadiness();
    SetListFilters();
}

void BreedingBlock::OnClose() {
    isOpened = false;
    // Boosts chosen for the pair would breed nothing once it is back in the list.
    if (const Ref<SkipBoostWindow> boosts = SkipBoostWindow::Instance())
        boosts->Close();
    // A wheel still turning makes its child now, and a reveal still playing offers it.
    tiersVariation->Clear();
    // Has to follow the clearing of the wheel: that can make a child and start its reveal, which
    // this call then ends.
    childSlot->ForceComplete();
    // A child not yet collected keeps its parents in the slots; otherwise they return to the list.
    if (!isSpinning) {
        OnSlotClick(slotLeft);
        OnSlotClick(slotRight);
    }
}

void BreedingBlock::OnWalletChanged() {
    // The blocks are set up one after another, and the settling of one can change the wallet.
    if (!isBreeding.IsCreated())
        return;
    // The price itself does not depend on the wallet, but whether it can be afforded does.
    if (!IsBusy() && LeftParent() && RightParent())
        ShowPrice();
}

bool BreedingBlock::IsFinished() const {
    return breedingDuration.Value() < Clock::UtcNow() - breedingStartTime.Value();
}

void BreedingBlock::ProgressBreeding() {
    // A usable button means that the end was already shown, so repeated calls raise
    // BreedingFinished only once.
    if (!IsFinished() || breedButton->IsInteractable())
        return;
    breedButton->SetState(true);
    breedButton->SetInteractable(true);
    boostButton->SetInteractable(false);
    breedPriceText->SetText(TMPLocalizeTextStyle::GetLocalizedString("ui.collect"));
    BreedingFinished.Raise(this);
}

void BreedingBlock::UpdateProgressView() {
    // Held at zero once the time is up. With 3725 seconds left the text reads 01, 02 and 05 for
    // hours, minutes and seconds.
    const Ticks left = std::max<Ticks>(breedingDuration.Value() - (Clock::UtcNow() - breedingStartTime.Value()), 0);
    const Ticks seconds = left / Clock::second;
    breedPriceText->SetText(fmt::format(" {:02}: {:02}: {:02}", seconds / 3600, seconds / 60 % 60, seconds % 60));
}
