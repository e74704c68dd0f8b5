/*
 * Sells ranks of the hero's breed chances, one slot for each element. AltarTab builds the slots
 * from the balance tables, and each slot reads its level and price from the hero's stat. A
 * purchase passes through ConvertCoinsWindow, which hands LevelUp the amounts to take from the two
 * currencies. Wallet changes redraw the prices and the badge, and a slot's Upgraded event has the
 * badge judged again at the new rank.
 */
#include "game/progression/elemental/BreedChanceAltar.h"

#include "engine/platform/Preferences.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "game/balance/hero/ElementTables.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/coins/ConvertCoinsWindow.h"
#include "game/economy/inventory/Inventory.h"
#include "game/hero/stats/HeroStats.h"
#include "game/ui/widgets/WasteButton.h"
#include "game/ui/windows/ShortfallOffers.h"

namespace {

Inventory& Purse() {
    // The inventory has to exist before anything here is called, as there is no check for null.
    return *Inventory::Instance();
}

} // namespace

REGISTER_COMPONENT(AltarSlot) {
    fields.Required("childElementText", &AltarSlot::childElementText);
    fields.Required("leftParentElementText", &AltarSlot::leftParentElementText);
    fields.Required("rightParentElementText", &AltarSlot::rightParentElementText);
    fields.Required("levelText", &AltarSlot::levelText);
    fields.Required("descriptionText", &AltarSlot::descriptionText);
    fields.Required("costText", &AltarSlot::costText);
    fields.Required("buyButton", &AltarSlot::buyButton);
    fields.Required("cumSumFillImage", &AltarSlot::cumSumFillImage);
}

void AltarSlot::OnCreate() {
    buyButton->OnClick().Subscribe(this, &AltarSlot::OnBuyClicked);
}

void AltarSlot::SetData(ElementType shown, StatType chance) {
    element = shown;
    // Points at the hero's own stat and not at a copy, so the level set in LevelUp is the hero's
    // at once.
    breedStat = &HeroStats::OnFoot()[chance];
    upgradeCurrency = KorvathBalance::elementsCoins.At(element);
    universalCurrency = KorvathBalance::GetUniversal(element);
    // The element needs an entry here and in elementsCoins, so only combined elements with a coin
    // of their own belong in a slot.
    const auto& [left, right] = KorvathBalance::pairsInvertedMap.At(element);
    leftParentElementText->SetText(Tools::SpriteTag(left));
    rightParentElementText->SetText(Tools::SpriteTag(right));
    childElementText->SetText(Tools::SpriteTag(element));
    UpdateDescription();
    UpdateCosts();
}

int AltarSlot::Level() const {
    return breedStat ? breedStat->Level() : 0;
}

bool AltarSlot::IsMaxLevel() const {
    // A slot without a stat counts as being at its maximum. The checks below therefore stop before
    // NextLevelPrice, which needs the stat.
    return !breedStat || Level() >= breedStat->MaxLevel();
}

double AltarSlot::NextLevelPrice() const {
    const Price price = breedStat->GetPriceByNextLevel();
    // Only the amount of the first entry is used; the coin to pay it in is upgradeCurrency. An
    // empty price costs 0.
    return price.IsEmpty() ? 0 : price.begin()->second;
}

bool AltarSlot::IsCanBeBoughtForMain() const {
    return !IsMaxLevel() && Purse().CanWaste(upgradeCurrency, NextLevelPrice());
}

bool AltarSlot::IsCanBeBought() const {
    // One universal coin stands in for one of the element's own. At a price of 100, 70 own and 40
    // universal coins make 110 and are enough here, though not for IsCanBeBoughtForMain; with 20
    // universal coins the sum is 90 and both refuse.
    return !IsMaxLevel()
           && Purse().GetCurrency(upgradeCurrency) + Purse().GetCurrency(universalCurrency) >= NextLevelPrice();
}

void AltarSlot::UpdateDescription() {
    const int top = breedStat ? breedStat->MaxLevel() : 0;
    // Level 3 of 12 fills a quarter; without the casts the integer division would give 0. A stat
    // with no levels shows a full bar and avoids dividing by zero.
    cumSumFillImage->SetFillAmount(top > 0 ? static_cast<float>(Level()) / static_cast<float>(top) : 1.f);
    levelText->SetText(TMPLocalizeTextStyle::GetLocalizedString("BreedChanceRank", {{"level", Level()}}));
    const std::string now = Tools::FormatNumber(breedStat->GetValueByCurrentLevel());
    descriptionText->SetText(
        IsMaxLevel() ? TMPLocalizeTextStyle::GetLocalizedString(
                           "BreedChanceNow", {{"element", Tools::SpriteTag(element)}, {"value", now}})
                     : TMPLocalizeTextStyle::GetLocalizedString(
                           "BreedChanceUpgrade", {{"element", Tools::SpriteTag(element)},
                                                  {"now", now},
                                                  {"next", Tools::FormatNumber(breedStat->GetValueByNextLevel())}}));
}

void AltarSlot::UpdateCosts() {
    // Leaves before any price is read, since there is no next rank to ask about.
    if (IsMaxLevel()) {
        costText->SetText(TMPLocalizeTextStyle::GetLocalizedString("ui.max_lvl"));
        buyButton->SetState(false);
        buyButton->SetInteractable(false);
        return;
    }
    // The element's own coins alone, so that a shortfall shows; the page's row holds the universal ones, and the button
    // is ready whenever those make it up.
    costText->SetText(fmt::format("{}{}/{}", Tools::SpriteTag(upgradeCurrency),
                                  Tools::FormatNumber(Purse().GetCurrency(upgradeCurrency)),
                                  Tools::FormatNumber(NextLevelPrice())));
    // The state tells whether the rank can be afforded, but the button stays clickable either way,
    // so that a click on a shortfall reaches OnBuyClicked and its offers.
    buyButton->SetState(IsCanBeBought());
    buyButton->SetInteractable(true);
}

void AltarSlot::OnBuyClicked() {
    if (IsMaxLevel())
        return;
    // The last argument holds the level at the click and is true only while the slot is still
    // there. A price agreed at level 4 is thus told apart from one for level 5.
    if (!ConvertCoinsWindow::Pay(NextLevelPrice(), upgradeCurrency, universalCurrency,
                                 {this, [this](double main, double universal) { LevelUp(main, universal); }},
                                 [this, level = Level()] { return Level() == level; }))
        ShortfallOffers::Instance()->OpenNotEnough();
}

void AltarSlot::LevelUp(double mainPaid, double universalPaid) {
    {
        // The rank and its payment reach the disk together.
        const Preferences::Batch batch;
        Purse().SubCurrency(upgradeCurrency, mainPaid);
        if (universalPaid > 0)
            Purse().SubCurrency(universalCurrency, universalPaid);
        breedStat->SetLevel(Level() + 1);
    }
    // The payments above may already have had the tab redraw this slot at its old rank, so it is
    // drawn again now that the level has moved. Upgraded comes last, so its listeners see the new
    // rank.
    UpdateDescription();
    UpdateCosts();
    Upgraded.Raise();
}

REGISTER_COMPONENT(AltarTab) {
    fields.Required("slotTemplate", &AltarTab::slotTemplate);
    fields.Required("container", &AltarTab::container);
}

void AltarTab::OnStart() {
    BuildSlots(KorvathBalance::breedStats);
    Purse().WalletChanged.Subscribe(this, [this] {
        // A hidden page skips the redraw, which OnOpen makes up for, but the badge is judged
        // either way because it matters while the page is closed.
        if (IsVisible())
            for (const Ref<AltarSlot>& slot : currentSlots)
                slot->UpdateCosts();
        CheckNotification();
    });
    CheckNotification();
}

void AltarTab::BuildSlots(const OrderedMap<ElementType, StatType>& chances) {
    // Clears the slots of an earlier call, so building again replaces them and does not add to
    // them.
    for (const Ref<AltarSlot>& slot : currentSlots)
        slot->Object().Destroy();
    currentSlots.clear();
    // The order of the two lists is the order of the slots: second generation first, then third.
    for (const auto* list : {&KorvathBalance::gen2ElementTypeList, &KorvathBalance::gen3ElementTypeList})
        for (const ElementType element : *list) {
            // An element without a breed chance has nothing to show.
            const StatType* chance = chances.Find(element);
            if (!chance)
                continue;
            const Ref<AltarSlot> slot = slotTemplate.Instantiate({.parent = container});
            slot->SetData(element, *chance);
            // The payment's wallet change came before the new rank, so it judged the old price.
            slot->Upgraded.Subscribe(this, &AltarTab::CheckNotification);
            currentSlots.push_back(slot);
        }
    CheckNotification();
}

void AltarTab::OnOpen() {
    AWindowTab::OnOpen();
    for (const Ref<AltarSlot>& slot : currentSlots) {
        slot->UpdateCosts();
        slot->UpdateDescription();
    }
}

void AltarTab::CheckNotification() {
    // The narrower test comes first. Own coins that cover a price pass the wider test as well, so
    // asking that one first would turn a full notification into a reminder. With no slots both
    // tests fail and the badge goes.
    if (std::ranges::any_of(currentSlots, &AltarSlot::IsCanBeBoughtForMain))
        RequestNotification();
    else if (std::ranges::any_of(currentSlots, &AltarSlot::IsCanBeBought))
        RequestReminder();
    else
        CancelNotification();
}
