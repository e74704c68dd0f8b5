/*
 * Pays the player back for an elementie or an item through three kinds of confirm window: a reset,
 * the sale of a base element and the split of a combined one. OpenTakeBackWindow goes through
 * OpenFor, which picks the kind, hands it the subject with one callback, and opens it. The shared
 * base fills the view in SetData through Show; its click handler runs Confirm, the reward window
 * and the callback in that order. Small overloads at the top absorb what differs between
 * elementies and items, so the window templates are written once.
 */
#include "game/creatures/dismantle/DismantleWindows.h"

#include "engine/platform/Preferences.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/balance/hero/ElementTables.h"
#include "game/balance/hero/LiveBalance.h"
#include "game/balance/hero/RewardBalance.h"
#include "game/core/analytics/Analytics.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/elementies/ElementieCards.h"
#include "game/economy/equipment/ItemSmallCard.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/rewards/RewardInfos.h"
#include "game/economy/rewards/RewardWindow.h"

namespace {

// What differs between elementies and items, by overload.

void ShowCard(ElementieInventoryItemCard& card, const std::shared_ptr<ElementieItem>& elementie) {
    card.SetData(elementie);
}

void ShowCard(ItemSmallCard& card, const std::shared_ptr<AEquipmentItem>& item) {
    card.SetData(item);
}

// A reset and a sale pay the same whatever the gender, so their card leaves it out.
void LeaveGenderOut(ElementieInventoryItemCard& card) {
    card.HideGender();
}

// Empty because the reset and sale templates call this for either card, and an item's card has no
// gender to hide.
void LeaveGenderOut(ItemSmallCard&) {}

// Drawn from an element and a tier rather than from an owned elementie, since the piece shown
// isn't created until Confirm.
void ShowPreview(ElementieInventoryItemCard& card, ElementType element, const ElementieItem& subject) {
    card.SetData(1, element, static_cast<int>(subject.tier));
}

// Type and rarity are the subject's own; the element is all that changes when an item is split.
void ShowPreview(ItemSmallCard& card, ElementType element, const AEquipmentItem& subject) {
    card.SetData(1, element, subject.korvathItemType, subject.rarity);
}

double GoblinsPrice(const ElementieItem& elementie) {
    return KorvathBalance::GetGoblinMarketElementyLotPrice(elementie.tier, elementie.elementType);
}

// Unlike an elementie's, an item's price also depends on its type.
double GoblinsPrice(const AEquipmentItem& item) {
    return KorvathBalance::GetGoblinMarketItemLotPrice(item.korvathItemType, item.rarity, item.elementType);
}

// Both grades become plain ints so that SendDismantled can treat a tier and a rarity alike.
int Grade(const ElementieItem& elementie) {
    return static_cast<int>(elementie.tier);
}

int Grade(const AEquipmentItem& item) {
    return static_cast<int>(item.rarity);
}

// The argument is never read; its type alone selects the overload and with it the event name.
const char* EventName(const ElementieItem&) {
    return "Elementies";
}

const char* EventName(const AEquipmentItem&) {
    return "Items";
}

// The reward window is told the same element, tier and gender as the inventory, so a change to one
// call belongs in the other too. The gender is Male whatever the subject's was.
void GiveBack(const ElementieItem& subject, ElementType element) {
    Inventory::Instance()->CreateElementy(element, subject.tier, Gender::Male);
    RewardWindow::Instance()->SetRewardInfo(std::make_shared<ElementieRewardInfo>(element, subject.tier, Gender::Male));
}

void GiveBack(const AEquipmentItem& subject, ElementType element) {
    Inventory::Instance()->CreateItem(subject.korvathItemType, element, subject.rarity, 1);
    RewardWindow::Instance()->SetRewardInfo(
        std::make_shared<KorvathItemRewardInfo>(subject.korvathItemType, element, subject.rarity, 1));
}

/// The element and the rarity of that number, or the bare number beyond the rarities.
template <class Thing>
void SendDismantled(const Thing& subject) {
    const int grade = Grade(subject);
    // A tier can lie past ItemRarity::Max, where the cast would give a value without a name. The
    // explicit std::string gives both branches of the choice one type.
    const std::string gradeName =
        grade <= static_cast<int>(ItemRarity::Max) ? std::string(EnumName(ItemRarity(grade))) : std::to_string(grade);
    Analytics::SendEvent(
        {EventName(subject), {"Dismantled", fmt::format("{}|{}", EnumName(subject.elementType), gradeName)}});
}

// Level is asked first, so a subject at level 5 is offered a reset, and only once it is back at
// level 1 does the next call reach a dismantle window. The callback that isn't handed on is simply
// dropped.
template <class Thing>
void OpenFor(const std::shared_ptr<Thing>& subject, OwnedCallback refresh, OwnedCallback close, auto& reset,
             auto& dismantleBase, auto& dismantle) {
    AWindow* window = nullptr;
    if (subject->Level() >= 2) {
        reset.SetData(subject, std::move(refresh));
        window = &reset;
    } else if (KorvathBalance::IsBaseElement(subject->elementType)) {
        dismantleBase.SetData(subject, std::move(close));
        window = &dismantleBase;
    } else {
        // Base elements have been ruled out by now, which this window needs, as it looks up the
        // pair its element is made of.
        dismantle.SetData(subject, std::move(close));
        window = &dismantle;
    }
    // Opened last, so the window already holds its subject and texts.
    window->Open();
}

} // namespace

template <class Thing, class Card, class Self>
void ATakeBackWindow<Thing, Card, Self>::Describe(Fields<ATakeBackWindow>& fields) {
    // The template keyword is needed because the type of fields depends on the class's own
    // template parameters.
    fields.template Base<AWindow>();
    fields.Required("card", &ATakeBackWindow::card);
    fields.Required("actionButton", &ATakeBackWindow::actionButton);
}

template <class Thing, class Card, class Self>
void ATakeBackWindow<Thing, Card, Self>::OnAwake() {
    // Registers the window under its concrete type, so the six windows don't compete for one
    // instance. The cast holds because Self is the class deriving from this one.
    Service<Self>::Replace(static_cast<Self*>(this));
    AWindow::OnAwake();
    actionButton->Clicked.Subscribe(this, &ATakeBackWindow::OnClick);
}

template <class Thing, class Card, class Self>
void ATakeBackWindow<Thing, Card, Self>::SetData(std::shared_ptr<Thing> newSubject, OwnedCallback then) {
    subject = std::move(newSubject);
    callback = std::move(then);
    // The card is filled before Show runs, because Show may still alter it, as LeaveGenderOut
    // does.
    ShowCard(*card, subject);
    Show();
}

template <class Thing, class Card, class Self>
void ATakeBackWindow<Thing, Card, Self>::OnClick() {
    // There is no subject before the first SetData or after a finished click, so a second click on
    // a closing window pays nothing.
    if (!subject)
        return;
    {
        // Lives just for this block, so the batch ends before the reward window opens and the
        // callback runs.
        const Preferences::Batch batch;
        Confirm();
    }
    RewardWindow::Instance()->Open();
    subject.reset();
    // Moves the callback out and empties the member before calling it, so it runs once, and one
    // set during the call isn't overwritten.
    std::exchange(callback, {})();
    Close();
}

template <class Thing, class Card, class Self>
void AResetWindow<Thing, Card, Self>::Describe(Fields<AResetWindow>& fields) {
    fields.template Base<ATakeBackWindow<Thing, Card, Self>>();
    fields.Required("levelText", &AResetWindow::levelText);
    fields.Required("returnText", &AResetWindow::returnText);
}

// Worked out afresh on each call, for the text in Show and again for the payment in Confirm.
template <class Thing, class Card, class Self>
Refunds::Amount AResetWindow<Thing, Card, Self>::CalculateReturnedAmount() const {
    return Refunds::OfLevels(*this->subject);
}

template <class Thing, class Card, class Self>
void AResetWindow<Thing, Card, Self>::Show() {
    const Refunds::Amount refund = CalculateReturnedAmount();
    LeaveGenderOut(*this->card);
    // A subject at level 7 reads as its localized level 7, an arrow, and level 1 in colour.
    levelText->SetText(TMPLocalizeTextStyle::GetLocalizedString("CardLevel", {{"level", this->subject->Level()}})
                       + " > <color=#FF8888>" + TMPLocalizeTextStyle::GetLocalizedString("CardLevel", {{"level", 1}})
                       + "</color>");
    returnText->SetText(Tools::SpriteTag(refund.currency) + Tools::FormatNumber(refund.value));
}

template <class Thing, class Card, class Self>
void AResetWindow<Thing, Card, Self>::Confirm() {
    // Has to be taken before SetLevel(1), since the refund is figured from the levels the subject
    // still has.
    const Refunds::Amount refund = CalculateReturnedAmount();
    Refunds::Pay(refund);
    Refunds::Queue(refund);
    this->subject->SetLevel(1);
}

template <class Thing, class Card, class Self>
void ADismantleBaseWindow<Thing, Card, Self>::Describe(Fields<ADismantleBaseWindow>& fields) {
    fields.template Base<ATakeBackWindow<Thing, Card, Self>>();
    fields.Required("coinText", &ADismantleBaseWindow::coinText);
    fields.Required("returnedAmountText", &ADismantleBaseWindow::returnedAmountText);
}

template <class Thing, class Card, class Self>
void ADismantleBaseWindow<Thing, Card, Self>::Show() {
    LeaveGenderOut(*this->card);
    // Price and currency are kept in members so that Confirm pays exactly the sum shown here.
    price = GoblinsPrice(*this->subject);
    buyCurrency = KorvathBalance::GetElementDoubloon(this->subject->elementType);
    coinText->SetText(Tools::SpriteTag(buyCurrency));
    returnedAmountText->SetText(Tools::SpriteTag(buyCurrency) + Tools::FormatNumber(price));
}

template <class Thing, class Card, class Self>
void ADismantleBaseWindow<Thing, Card, Self>::Confirm() {
    Inventory::Instance()->AddCurrency(buyCurrency, price);
    RewardWindow::Instance()->SetRewardInfo(std::make_shared<KorvCurrenciesRewardInfo>(buyCurrency, price));
    // Reported before Consume takes the subject, as the event reads its element and grade.
    SendDismantled(*this->subject);
    Refunds::Consume(this->subject);
}

template <class Thing, class Card, class Self>
void ADismantleWindow<Thing, Card, Self>::Describe(Fields<ADismantleWindow>& fields) {
    fields.template Base<ATakeBackWindow<Thing, Card, Self>>();
    fields.Required("parentLeftCard", &ADismantleWindow::parentLeftCard);
    fields.Required("parentRightCard", &ADismantleWindow::parentRightCard);
}

template <class Thing, class Card, class Self>
void ADismantleWindow<Thing, Card, Self>::Show() {
    // The map leads from a combined element back to the two it is made of; the first goes on the
    // left card, the second on the right.
    const auto [first, second] = KorvathBalance::pairsInvertedMap.At(this->subject->elementType);
    ShowPreview(*parentLeftCard, first, *this->subject);
    ShowPreview(*parentRightCard, second, *this->subject);
}

template <class Thing, class Card, class Self>
void ADismantleWindow<Thing, Card, Self>::Confirm() {
    const auto [first, second] = KorvathBalance::pairsInvertedMap.At(this->subject->elementType);
    // Both pieces take the subject's tier, or its type and rarity, so one thing becomes two of the
    // same grade. The element pair is the one Show previewed.
    GiveBack(*this->subject, first);
    GiveBack(*this->subject, second);
    SendDismantled(*this->subject);
    Refunds::Consume(this->subject);
}

// The member templates are defined in this source file, so these lines make their code available
// to other sources that call them. A new concrete window needs its own line here.
template class ATakeBackWindow<ElementieItem, ElementieInventoryItemCard, ResetElementyWindow>;
template class ATakeBackWindow<AEquipmentItem, ItemSmallCard, ResetItemWindow>;
template class ATakeBackWindow<ElementieItem, ElementieInventoryItemCard, DismantleBaseElementyWindow>;
template class ATakeBackWindow<AEquipmentItem, ItemSmallCard, DismantleBaseItemWindow>;
template class ATakeBackWindow<ElementieItem, ElementieInventoryItemCard, DismantleElementyWindow>;
template class ATakeBackWindow<AEquipmentItem, ItemSmallCard, DismantleItemWindow>;

// Adds no fields of its own: Base brings in those of AResetWindow, which in turn bring in those of
// ATakeBackWindow and AWindow.
REGISTER_COMPONENT(ResetElementyWindow) {
    fields.Base<AResetWindow<ElementieItem, ElementieInventoryItemCard, ResetElementyWindow>>();
}

REGISTER_COMPONENT(ResetItemWindow) {
    fields.Base<AResetWindow<AEquipmentItem, ItemSmallCard, ResetItemWindow>>();
}

REGISTER_COMPONENT(DismantleBaseElementyWindow) {
    fields.Base<ADismantleBaseWindow<ElementieItem, ElementieInventoryItemCard, DismantleBaseElementyWindow>>();
}

REGISTER_COMPONENT(DismantleBaseItemWindow) {
    fields.Base<ADismantleBaseWindow<AEquipmentItem, ItemSmallCard, DismantleBaseItemWindow>>();
}

REGISTER_COMPONENT(DismantleElementyWindow) {
    fields.Base<ADismantleWindow<ElementieItem, ElementieInventoryItemCard, DismantleElementyWindow>>();
}

REGISTER_COMPONENT(DismantleItemWindow) {
    fields.Base<ADismantleWindow<AEquipmentItem, ItemSmallCard, DismantleItemWindow>>();
}

// All three instances are dereferenced before the choice is made, so each must exist even though
// one window opens.
void OpenTakeBackWindow(const std::shared_ptr<ElementieItem>& elementie, OwnedCallback refresh, OwnedCallback close) {
    OpenFor(elementie, std::move(refresh), std::move(close), *ResetElementyWindow::Instance(),
            *DismantleBaseElementyWindow::Instance(), *DismantleElementyWindow::Instance());
}

void OpenTakeBackWindow(const std::shared_ptr<AEquipmentItem>& item, OwnedCallback refresh, OwnedCallback close) {
    OpenFor(item, std::move(refresh), std::move(close), *ResetItemWindow::Instance(),
            *DismantleBaseItemWindow::Instance(), *DismantleItemWindow::Instance());
}
