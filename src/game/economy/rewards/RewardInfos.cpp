/*
 * Turns each kind of reward into the call that fills its card on a RewardWidget, and for
 * currencies also decides where that card flies. A part whose roll is still open shows a question
 * mark in place of its value, so one class can describe a reward both before and after the roll.
 * Pictures, colours and damage are looked up whenever a card is set up, not stored with the
 * reward. A price of several currencies shows only its first entry itself and hands out the rest
 * through Cards.
 */
#include "game/economy/rewards/RewardInfos.h"

#include "game/balance/hero/ElementTables.h"
#include "game/balance/hero/ElementieBalance.h"
#include "game/balance/hero/EquipmentBalance.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/tools/Tools.h"
#include "game/economy/inventory/AEquipmentItem.h"
#include "game/economy/inventory/ElementieItem.h"
#include "game/economy/inventory/Pet.h"
#include "game/economy/inventory/RarityColorData.h"
#include "game/economy/rewards/RewardWidget.h"
#include "game/types/StatModifier.h"
#include "game/ui/UIData.h"

namespace {

using Target = FlyingRewardTargetType;

constexpr const char* undecided = "?";
constexpr const char* undecidedSprite = "Question";

const UIData& Art() {
    return *UIData::Get();
}

// Works for whatever Tools::SpriteTag accepts; an empty optional gives the question mark instead
// of an icon.
template <class Member>
std::string IconText(std::optional<Member> member) {
    return member ? Tools::SpriteTag(*member) : undecided;
}

std::string LevelText(std::optional<int> level) {
    return TMPLocalizeTextStyle::GetLocalizedString("CardLevel",
                                                    {{"level", level ? std::to_string(*level) : undecided}});
}

/// White while the rarity is undecided.
template <class Rarity>
Color CardColor(std::optional<Rarity> rarity) {
    return rarity ? RarityColorData::Get()->GetRarityColor(*rarity) : Color();
}

/// Each perk belongs to one element, and wears its sign.
Sprite PerkPicture(PetPerk perk) {
    // The table is keyed by element, so it is turned round to find the element by its perk. A perk
    // used here needs an entry in it.
    return Art().GetElementButtonPicture(Tools::SwapKeysAndValues(KorvathBalance::PetPerks).At(perk));
}

} // namespace

// A pet in hand has all four parts settled, so a card made this way shows no question marks.
PetRewardInfo::PetRewardInfo(const Pet& pet)
    : PetRewardInfo(pet.ElementType(), pet.PerkType(), pet.Rarity(), pet.Level()) {}

void PetRewardInfo::SetupWidget(RewardWidget& widget) const {
    // Each part falls back on its own: a known type with an open perk shows the pet's picture
    // beside the question sign.
    widget.SetPet(type ? Art().GetPetPicture(*type) : Sprite("Pets"),
                  perk ? PerkPicture(*perk) : Sprite(undecidedSprite), LevelText(level), CardColor(rarity));
}

ElementieRewardInfo::ElementieRewardInfo(const ElementieItem& elementie)
    : ElementieRewardInfo(elementie.elementType, elementie.tier, elementie.gender) {}

void ElementieRewardInfo::SetupWidget(RewardWidget& widget) const {
    // Damage and card colour are worked out from tier and type, and the Eternal mark from gender,
    // even where the flags put a question mark in the text. Those fields must therefore hold
    // usable values in an undecided reward too.
    const double damage = KorvathBalance::CalculateDamageByTierAndElement(tier, type, 1);
    widget.SetElementie(isSpecificElement ? Tools::SpriteTag(type) : undecided,
                        isSpecificTier ? EnumName(tier) : undecided, Tools::FormatNumber(damage),
                        isSpecificGender ? Tools::SpriteTag(gender) : undecided, gender == Gender::Eternal,
                        RarityColorData::Get()->GetRarityColor(tier));
}

KorvathItemRewardInfo::KorvathItemRewardInfo(const AEquipmentItem& item)
    : KorvathItemRewardInfo(item.korvathItemType, item.elementType, item.rarity, item.Level()) {}

void KorvathItemRewardInfo::SetupWidget(RewardWidget& widget) const {
    std::string damage = undecided;
    // Damage needs both rarity and level; with either open it stays a question mark. An open
    // element does not hold it back: the figure for Fire is shown while the element's icon is
    // still a question mark.
    if (rarity && level)
        damage = Tools::FormatNumber(
            KorvathBalance::GetGloveItemDamage(*rarity, *level, element.value_or(ElementType::Fire)));
    widget.SetKorvathItem(Art().GetItemIcon(type), IconText(element), LevelText(level), damage, CardColor(rarity));
}

void ItemRewardInfo::SetupWidget(RewardWidget& widget) const {
    widget.SetItem(item);
}

void MultipleItemRewardInfo::SetupWidget(RewardWidget& widget) const {
    widget.SetMultipleItems(item, amount);
}

void MultiplePetsRewardInfo::SetupWidget(RewardWidget& widget) const {
    widget.SetMultiplePets(pets);
}

void CoinsRewardInfo::SetupWidget(RewardWidget& widget) const {
    widget.SetGold(amount);
}

void KorvCurrenciesRewardInfo::SetupWidget(RewardWidget& widget) const {
    widget.SetCurrencies(type, amount);
}

Target KorvCurrenciesRewardInfo::FlyingRewardTarget() const {
    using enum KorvCurrencies;
    // The ranges include both ends and rest on the declaration order of KorvCurrencies. Moving an
    // enumerator, or adding one inside a range, changes where its card flies.
    if ((type >= UniversalGen2 && type <= BlazeCoin) || (type >= UniversalGen1 && type <= WindCoin))
        return Target::ResourcesButton;
    // The display's coin list counts these too, and nothing else does.
    if ((type >= WaterEssence && type <= BlazeEssence) || type == UniversalEssence || type == PetsCoin
        || (type >= WaterDoubloon && type <= UniversalGen2Doubloon))
        return Target::ResourcesButton;
    // What the ranges above did not catch is matched singly. A currency that ends in None has no
    // target, and FlyingRewards then launches nothing for it.
    switch (type) {
    case RollTicket1Gen:
    case RollTicket2Gen:
    case RollTicket3Gen: return Target::ExchangerButton;
    case Gem: return Target::GemsCounter;
    case IncubatorBoost: return Target::IncubatorButton;
    default: return Target::None;
    }
}

void CurrencyRewardInfo::SetupWidget(RewardWidget& widget) const {
    // An empty price has no first entry to read, so the widget is cleared instead.
    // FlyingRewardTarget and Counted guard against it in the same way.
    if (price.IsEmpty())
        widget.Clear();
    else
        widget.SetCurrencies(price.begin()->first, price.begin()->second, highlightValue);
}

Target CurrencyRewardInfo::FlyingRewardTarget() const {
    if (price.IsEmpty())
        return Target::None;
    switch (price.begin()->first) {
    case Currency::Gold: return Target::GoldCounter; // the bag's; the hero's own fly to the coins counter
    case Currency::Gem: return Target::GemsCounter;
    case Currency::Food: return Target::FoodCounter;
    case Currency::Wood: return Target::WoodCounter;
    case Currency::Stone: return Target::StoneCounter;
    case Currency::Scroll: return Target::ScrollCounter;
    case Currency::Copper: return Target::CopperCounter;
    case Currency::Iron: return Target::IronCounter;
    case Currency::Coal: return Target::CoalCounter;
    case Currency::Oil: return Target::OilCounter;
    default: return Target::None;
    }
}

AnyCurrency CurrencyRewardInfo::Counted() const {
    if (price.IsEmpty())
        return {};
    // The same first entry that SetupWidget shows and FlyingRewardTarget goes by, so the card, its
    // target and the counter it lands on agree on one currency.
    return price.begin()->first;
}

std::vector<std::shared_ptr<IRewardInfo>> CurrencyRewardInfo::Cards() const {
    std::vector<std::shared_ptr<IRewardInfo>> cards;
    // With 10 Food and 5 Wood this gives two cards, each with a price of one currency. Such a card
    // returns an empty list from its own Cards, which by the interface means that it is shown as
    // it stands.
    if (price.values.size() > 1)
        for (const auto& [currency, amount] : price)
            cards.push_back(std::make_shared<CurrencyRewardInfo>(Price(currency, amount, true), highlightValue));
    return cards;
}

void StatModifierRewardInfo::SetupWidget(RewardWidget& widget) const {
    // The modifier is read when the card is set up, so it must be set by then. A prefix of "+", a
    // value formatted as "5" and a postfix of "%" read "+5%".
    widget.SetStatModifier(modifier->statType,
                           modifier->prefix + Tools::FormatNumber(modifier->Value()) + modifier->postfix);
}

void GenericRewardInfo::SetupWidget(RewardWidget& widget) const {
    widget.SetGeneric(value);
}
