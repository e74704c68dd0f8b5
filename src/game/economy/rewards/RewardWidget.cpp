/*
 * Paints one reward at a time on a card that holds a panel for each kind of reward. A reward's
 * info object calls one of the Set operations, which first switches the panels through ShowOnly
 * and then fills the parts of its own panel. The texts and pictures of hidden panels stay as they
 * were, so an operation has to rewrite every part that may differ from the last reward. Parts that
 * a card may lack go through the null-checking helpers, while required ones are partly used
 * directly.
 */
#include "game/economy/rewards/RewardWidget.h"

#include "engine/base/Strings.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "game/balance/hero/ElementieBalance.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/bag/InventoryItemView.h"
#include "game/economy/elementies/ElementieInfoCard.h"
#include "game/economy/inventory/ElementieItem.h"
#include "game/economy/rewards/IReward.h"
#include "game/hero/stats/HeroStats.h"
#include "game/ui/UIData.h"

namespace {

// These four skip a part that the card lacks.

void Write(Ref<Label> label, std::string text) {
    if (label)
        label->SetText(std::move(text));
}

void Draw(Ref<Image> image, const Sprite& sprite) {
    if (image)
        image->SetSprite(sprite);
}

void Tint(Ref<Graphic> graphic, Color color) {
    if (graphic)
        graphic->SetColor(color);
}

void Switch(Ref<SceneObject> object, bool isShown) {
    if (object)
        object->SetActive(isShown);
}

// The reference points into the shared UIData, so nothing is copied. Eternal is tested first
// because the last line treats every gender other than Male as female.
const Sprite& CardPicture(Gender gender) {
    const UIData& art = *UIData::Get();
    if (gender == Gender::Eternal)
        return art.elementieDefaultCard;
    return gender == Gender::Male ? art.elementieMaleCard : art.elementieFemCard;
}

// Used for the cards of a litter, whose pets exist already, so the damage is worked out from the
// pet's own level.
void FillCard(ElementieInfoCard& card, const ElementieItem& pet) {
    card.SetCardSprite(CardPicture(pet.gender));
    card.SetElement(Tools::SpriteTag(pet.elementType));
    card.SetTier(EnumName(pet.tier));
    card.SetGender(Tools::SpriteTag(pet.gender));
    card.SetGenderSubstrateState(pet.gender == Gender::Eternal);
    card.SetDamage(
        Tools::FormatNumber(KorvathBalance::CalculateDamageByTierAndElement(pet.tier, pet.elementType, pet.Level())));
}

} // namespace

// Which parts are required matters to the code below: ShowItemPanel, SetItem and ShowAmount use
// itemView, itemCardImage, currencyType and currencyValue without a null check. Making one of
// these optional calls for a check there as well.
REGISTER_COMPONENT(RewardWidget) {
    fields.Required("completed", &RewardWidget::completed);
    fields.Optional("specialBg", &RewardWidget::specialBg);
    fields.Optional("isBigElementieCard", &RewardWidget::isBigElementieCard);

    fields.Required("currenciesReward", &RewardWidget::currenciesReward);
    fields.Required("currencyValue", &RewardWidget::currencyValue);
    fields.Required("currencyType", &RewardWidget::currencyType);

    fields.Required("itemReward", &RewardWidget::itemReward);
    fields.Required("itemView", &RewardWidget::itemView);
    fields.Optional("itemsAmountText", &RewardWidget::itemsAmountText);
    fields.Required("itemCardImage", &RewardWidget::itemCardImage);
    fields.Required("itemIcon", &RewardWidget::itemIcon);
    fields.Required("itemElement", &RewardWidget::itemElement);
    fields.Optional("itemLevel", &RewardWidget::itemLevel);
    fields.Optional("itemDamage", &RewardWidget::itemDamage);

    fields.Optional("statModifierReward", &RewardWidget::statModifierReward);
    fields.Optional("statModifierName", &RewardWidget::statModifierName);
    fields.Optional("statModifierIcon", &RewardWidget::statModifierIcon);
    fields.Optional("statModifierValue", &RewardWidget::statModifierValue);

    fields.Optional("genericReward", &RewardWidget::genericReward);
    fields.Optional("genericValue", &RewardWidget::genericValue);

    fields.Optional("elementalUpgradeReward", &RewardWidget::elementalUpgradeReward);
    fields.Optional("elementalUpgradeIcon", &RewardWidget::elementalUpgradeIcon);
    fields.Optional("elementalUpgradeName", &RewardWidget::elementalUpgradeName);

    DescribeCreaturePanels(fields);
}

// Second half of the registration above. It is a member because it names private fields.
void RewardWidget::DescribeCreaturePanels(Fields<RewardWidget>& fields) {
    fields.Required("elementyReward", &RewardWidget::elementyReward);
    fields.Required("elementyCardImage", &RewardWidget::elementyCardImage);
    fields.Required("elementyElement", &RewardWidget::elementyElement);
    fields.Optional("elementyTier", &RewardWidget::elementyTier);
    fields.Optional("elementyGender", &RewardWidget::elementyGender);
    fields.Optional("elementyGenderSubstrate", &RewardWidget::elementyGenderSubstrate);
    fields.Optional("elementyDamage", &RewardWidget::elementyDamage);

    fields.Optional("petReward", &RewardWidget::petReward);
    fields.Optional("petCardImage", &RewardWidget::petCardImage);
    fields.Optional("petIconImage", &RewardWidget::petIconImage);
    fields.Optional("petPerkImage", &RewardWidget::petPerkImage);
    fields.Optional("petLevel", &RewardWidget::petLevel);

    fields.Optional("multiplePetsReward", &RewardWidget::multiplePetsReward);
    fields.Optional("multiplePetsContainer", &RewardWidget::multiplePetsContainer);
    fields.Optional("petInfoCard", &RewardWidget::petInfoCard);
}

// A null reward returns before the background is touched, so the card keeps its whole earlier
// look. Otherwise the background is set on each call, and leaving out hasBg turns it off.
void RewardWidget::SetReward(const IReadOnlyReward* reward, bool hasBg) {
    if (!reward)
        return;
    if (specialBg)
        specialBg->SetEnabled(hasBg);
    // The returned pointer may be the info's only owner and is gone after this statement, so
    // nothing may hold on to the info itself.
    reward->GetInfo()->SetupWidget(*this);
}

void RewardWidget::SetElementie(std::string element, std::string tier, std::string damage, std::string gender,
                                bool isEternal, Color color) {
    ShowOnly(elementyReward);
    Write(elementyElement, std::move(element));
    Write(elementyTier, std::move(tier));
    Write(elementyDamage, std::move(damage));
    Write(elementyGender, std::move(gender));
    Switch(elementyGenderSubstrate, isEternal);
    Tint(elementyCardImage, color);
}

// The bag view is switched off and the card image on, as the icon and texts written here are
// children of that image.
void RewardWidget::SetKorvathItem(const Sprite& icon, std::string element, std::string level, std::string damage,
                                  Color color) {
    ShowItemPanel(false);
    Draw(itemIcon, icon);
    Write(itemElement, std::move(element));
    Write(itemLevel, std::move(level));
    Write(itemDamage, std::move(damage));
    Tint(itemCardImage, color);
}

void RewardWidget::SetPet(const Sprite& pet, const Sprite& perk, std::string level, Color color) {
    ShowOnly(petReward);
    Draw(petIconImage, pet);
    Draw(petPerkImage, perk);
    Write(petLevel, std::move(level));
    Tint(petCardImage, color);
}

// The cards are kept and reused between calls; their number grows but never shrinks. After a
// litter of three, a litter of two fills the first two cards and hides the third, and a litter of
// four then adds just one card.
void RewardWidget::SetMultiplePets(const std::vector<std::shared_ptr<ElementieItem>>& pets) {
    ShowOnly(multiplePetsReward);
    if (!multiplePetsContainer)
        return;
    while (currentPetInfoCards.size() < pets.size())
        currentPetInfoCards.push_back(petInfoCard.Instantiate({.parent = multiplePetsContainer}));
    // Runs over all the cards and not over the pets, so that cards left from a larger litter get
    // hidden. The second check keeps the index inside the pets.
    for (std::size_t i = 0; i < currentPetInfoCards.size(); ++i) {
        currentPetInfoCards[i]->Object().SetActive(i < pets.size());
        if (i < pets.size())
            FillCard(*currentPetInfoCards[i], *pets[i]);
    }
}

void RewardWidget::SetCurrencies(KorvCurrencies type, double value) {
    ShowAmount(Tools::SpriteTag(type), Tools::FormatNumber(value));
}

// Only the number is wrapped in the highlight colour. The icon is passed on separately, so it
// stays outside the colour tag even where ShowAmount joins the two.
void RewardWidget::SetCurrencies(Currency type, double value, bool highlightValue) {
    const std::string amount = Tools::FormatNumber(value);
    ShowAmount(Tools::SpriteTag(type), highlightValue ? "<color=#FFAA00>" + amount + "</color>" : amount);
}

void RewardWidget::SetStatModifier(StatType type, std::string value) {
    ShowOnly(statModifierReward);
    Write(statModifierIcon, Tools::SpriteTag(type));
    Write(statModifierValue, std::move(value));
    // The localization key is the stat's name without its spaces, so a name like Max Health would
    // be looked up as MaxHealth. Renaming a stat in the data therefore changes its key too.
    const std::string key = Strings::Replace(HeroStats::OnFoot().Data().At(type).name, " ", "");
    Write(statModifierName, TMPLocalizeTextStyle::GetLocalizedString(key));
}

void RewardWidget::SetElementalUpgrade(const Sprite& icon, std::string name) {
    ShowOnly(elementalUpgradeReward);
    Draw(elementalUpgradeIcon, icon);
    Write(elementalUpgradeName, std::move(name));
}

void RewardWidget::SetGeneric(std::string value) {
    ShowOnly(genericReward);
    Write(genericValue, std::move(value));
}

void RewardWidget::SetItem(const std::shared_ptr<Item>& item) {
    ShowItemPanel(true);
    itemView->SetData(item);
}

// SetItem has to come first, because it hides the amount text that is then shown again here. An
// amount of 3 reads x3.
void RewardWidget::SetMultipleItems(const std::shared_ptr<Item>& item, int amount) {
    SetItem(item);
    if (itemsAmountText) {
        itemsAmountText->Object().SetActive(true);
        itemsAmountText->SetText(Text::Format("x{0}", amount));
    }
}

// A null panel hides everything: it equals none of the panels present, and Switch skips the absent
// ones. The same happens when an operation asks for a panel that this card lacks. A new panel must
// join this list, or it would stay visible behind the others.
void RewardWidget::ShowOnly(Ref<SceneObject> panel) {
    for (const Ref<SceneObject>& each : {elementyReward, petReward, itemReward, multiplePetsReward, currenciesReward,
                                         statModifierReward, genericReward, elementalUpgradeReward, completed})
        Switch(each, each == panel);
}

// The amount is hidden each time, so that a count from an earlier SetMultipleItems does not linger
// on a single item or a glove.
void RewardWidget::ShowItemPanel(bool isBagItem) {
    ShowOnly(itemReward);
    itemView->Object().SetActive(isBagItem);
    itemCardImage->Object().SetActive(!isBagItem);
    if (itemsAmountText)
        itemsAmountText->Object().SetActive(false);
}

// The icon label is always written. On a big card the value text carries the icon as well, in
// front of the number.
void RewardWidget::ShowAmount(const std::string& icon, const std::string& amount) {
    ShowOnly(currenciesReward);
    currencyType->SetText(icon);
    currencyValue->SetText(isBigElementieCard ? icon + amount : amount);
}
