/*
 * Fills the cards that show an elementie and turns their clicks into events carrying its id. Bind
 * is the common path: it writes the labels and the frame, then keeps the item, which clicks and
 * the owners' lookups read later. The list card lays an overlay over that according to its state,
 * while the team card switches between four panels and tracks apart from the item whether its slot
 * is taken.
 */
#include "game/economy/elementies/ElementieCards.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/inventory/RarityColorData.h"
#include "game/ui/effects/Decorations.h"
#include "game/ui/widgets/NotificationTag.h"
#include "game/ui/widgets/WasteButton.h"
#include "game/ui/windows/AWindowTab.h"

void AElementieCard::Describe(Fields<AElementieCard>& fields) {
    fields.Required("tierText", &AElementieCard::tierText);
    fields.Required("elementTypeText", &AElementieCard::elementTypeText);
    fields.Required("genderText", &AElementieCard::genderText);
    fields.Required("levelText", &AElementieCard::levelText);
    fields.Required("cardFrameImage", &AElementieCard::cardFrameImage);
    fields.Required("genderSubstrate", &AElementieCard::genderSubstrate);
    fields.Required("button", &AElementieCard::button);
    fields.Required("notificationTag", &AElementieCard::notificationTag);
    fields.Required("glare", &AElementieCard::glare);
}

void AElementieCard::ShowGlare() {
    glare->Object().SetActive(true);
}

void AElementieCard::HideGlare() {
    glare->Object().SetActive(false);
}

// Lasts until the next Bind, which writes the text and sets the substrate again.
void AElementieCard::HideGender() {
    genderText->SetText("");
    genderSubstrate->SetActive(false);
}

void AElementieCard::Bind(std::shared_ptr<ElementieItem> item) {
    ShowSummary(item->Level(), item->elementType, item->tier);
    tierText->SetText(EnumName(item->tier));
    genderText->SetText(Tools::SpriteTag(item->gender));
    genderSubstrate->SetActive(item->gender == Gender::Eternal);
    // Moved last, because the lines above still read `item`, which is null from here on.
    elementieItem = std::move(item);
}

void AElementieCard::ShowSummary(int level, ElementType element, PolyhedronTier tier) {
    elementTypeText->SetText(Tools::SpriteTag(element));
    levelText->SetText(TMPLocalizeTextStyle::GetLocalizedString("CardLevel", {{"level", level}}));
    cardFrameImage->SetColor(RarityColorData::Get()->GetRarityColor(tier));
}

// The item is looked up at the moment of the click, so a card can be bound to another elementie
// without subscribing again. The event is held by reference and must live as long as the
// subscription; both derived cards pass a member of their own.
void AElementieCard::ReportClicksTo(Event<int>& event) {
    button->Clicked.Subscribe(this, [this, &event] {
        if (elementieItem)
            event.Raise(elementieItem->petId);
    });
}

REGISTER_COMPONENT(ElementieInventoryItemCard) {
    fields.Base<AElementieCard>();
    fields.Required("dpsText", &ElementieInventoryItemCard::dpsText);
    fields.Required("lockPanel", &ElementieInventoryItemCard::lockPanel);
    fields.Required("notUpgradedPanel", &ElementieInventoryItemCard::notUpgradedPanel);
    fields.Required("notUpgradedPanel2", &ElementieInventoryItemCard::notUpgradedPanel2);
}

void ElementieInventoryItemCard::SetData(std::shared_ptr<ElementieItem> petItem) {
    // Read before the item is moved away in the next step.
    dpsText->SetText(Tools::FormatNumber(petItem->DPS()));
    Bind(std::move(petItem));
}

// Item() and the tier and gender texts stay as they were, so a click still reports an elementie
// bound earlier. `rarity` is cast unchecked and has to be a valid PolyhedronTier value.
void ElementieInventoryItemCard::SetData(int level, ElementType element, int rarity) {
    ShowSummary(level, element, static_cast<PolyhedronTier>(rarity));
}

void ElementieInventoryItemCard::SetDataForInventoryCard(std::shared_ptr<ElementieItem> petItem, Ref<AWindowTab> tab) {
    inventoryUI = tab;
    Bind(std::move(petItem));
}

// At most one overlay is visible, and Default hides all three.
void ElementieInventoryItemCard::SetState(State value) {
    state = value;
    lockPanel->SetActive(state == State::Locked);
    notUpgradedPanel->SetActive(state == State::NotUpgraded);
    notUpgradedPanel2->SetActive(state == State::NotUpgraded2);
}

void ElementieInventoryItemCard::ShowNotification() {
    notificationTag->ShowMain();
}

void ElementieInventoryItemCard::HideNotification() {
    notificationTag->Hide();
}

REGISTER_COMPONENT(ElementieActiveCard) {
    fields.Base<AElementieCard>();
    fields.Required("elementyPanel", &ElementieActiveCard::elementyPanel);
    fields.Required("freePanel", &ElementieActiveCard::freePanel);
    fields.Required("buyPanel", &ElementieActiveCard::buyPanel);
    fields.Required("lockPanel", &ElementieActiveCard::lockPanel);
    fields.Required("buyButton", &ElementieActiveCard::buyButton);
}

void ElementieActiveCard::OnCreate() {
    // It may have been filled before it was first shown.
    if (!hasState)
        ClearData();
    // Subscribed here rather than in SetData, so that refilling the card does not make one click
    // raise the event several times.
    ReportClicksTo(Clicked);
}

void ElementieActiveCard::Initialize(Ref<AWindowTab> tab) {
    inventoryUI = tab;
}

void ElementieActiveCard::SetData(std::shared_ptr<ElementieItem> petItem) {
    // Passed as a copy, since the item is still needed for the price below.
    Bind(petItem);
    isSlotTaken = true;
    Show(elementyPanel);
    // The top level is ruled out first, so no price is asked for a level that does not exist.
    if (!petItem->IsMaxLevel()
        && Inventory::Instance()->CanWaste(petItem->GetPriceCurrency(), petItem->GetPriceByNextLevel()))
        notificationTag->ShowReminder();
    else
        notificationTag->Hide();
}

// The item of the last Bind is kept, so `isSlotTaken`, not Item(), tells whether the slot is
// occupied.
void ElementieActiveCard::ClearData() {
    isSlotTaken = false;
    Show(freePanel);
}

int ElementieActiveCard::PetId() const {
    // Item() can be read unchecked, because SetData binds it before it marks the slot as taken.
    return isSlotTaken ? Item()->petId : -1;
}

WasteButton& ElementieActiveCard::BuyButton() const {
    return *buyButton;
}

// Every change of panel passes through here, which leaves one of the four visible and tells
// OnCreate that the card has been filled. `isSlotTaken` is left alone: after SetBuyState on a
// taken slot, PetId still returns the elementie's id.
void ElementieActiveCard::Show(Ref<SceneObject> panel) {
    hasState = true;
    for (const Ref<SceneObject>& other : {elementyPanel, freePanel, buyPanel, lockPanel})
        other->SetActive(other == panel);
}
