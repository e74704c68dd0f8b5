/*
 * Draws a pet's card and the cards of its stats, and sells stat levels. Either kind of card is
 * switched between a filled and an empty look by SetData and SetEmpty, so each of the two has to
 * undo what the other one set. A tap on a stat's upgrade button goes through ConvertCoinsWindow to
 * LevelUp, which raises the level, takes the payment, redraws the card and raises Upgraded.
 * Changes of the wallet redraw just the price, which is read from the shared Inventory each time.
 */
#include "game/creatures/pets/PetCards.h"

#include "engine/base/Strings.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Register.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/balance/hero/ElementTables.h"
#include "game/core/localization/LocalizationDataTable.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/coins/ConvertCoinsWindow.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/inventory/RarityColorData.h"
#include "game/hero/stats/HeroStats.h"
#include "game/ui/UIData.h"
#include "game/ui/widgets/WasteButton.h"
#include "game/ui/windows/ShortfallOffers.h"

#include <cmath>

namespace {

// The last level from which a stat can still go up: at 98 the upgrade to 99 is on sale, and at 99
// the card shows the maximum label.
constexpr int lastUpgradableLevel = 98;
constexpr float fadedAlpha = 0.2f;

Inventory& Purse() {
    return *Inventory::Instance();
}

std::string Hex(Color color) {
    return color.ToHex();
}

/// One decimal, a half to the even neighbour.
std::string OneDecimal(double value) {
    // For example, 0.25 becomes 2.5, rounds to 2 and gives 0.2, while 0.75 becomes 7.5, rounds to
    // 8 and gives 0.8. This relies on the default floating-point rounding mode.
    return fmt::format("{}", std::nearbyint(value * 10) / 10);
}

/// In English the name stands inside a sentence; elsewhere it heads the line, as a label does.
std::string Lower(std::string text) {
    if (LocalizationDataTable::CurrentLanguage() != SystemLanguage::English)
        return text;
    // Changes plain ASCII capitals byte by byte and leaves other bytes alone, so multi-byte
    // characters stay intact.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

} // namespace

// The result carries colour markup, so it belongs in a label that renders rich text.
std::string PetRankText(PetRank rank) {
    return fmt::format("<color=#{}>{}</color>", Hex(UIData::Get()->GetPetRankColor(rank)), EnumName(rank));
}

REGISTER_COMPONENT(PetItemCard) {
    fields.Required("emptyState", &PetItemCard::emptyState);
    fields.Required("cardImage", &PetItemCard::cardImage);
    fields.Required("petImage", &PetItemCard::petImage);
    fields.Required("levelText", &PetItemCard::levelText);
    fields.Required("canvasGroup", &PetItemCard::canvasGroup);
    fields.Required("button", &PetItemCard::button);
}

void PetItemCard::OnCreate() {
    // Reads the pet at the time of the tap, so one subscription serves whichever pet the card
    // shows by then.
    button->Clicked.Subscribe(this, [this] { Clicked.Raise(pet); });
}

void PetItemCard::SetData(std::shared_ptr<Pet> shown, bool isFaded) {
    // The pet must not be null, as it is read right away; a place without a pet goes through
    // SetEmpty.
    pet = std::move(shown);
    cardImage->SetColor(RarityColorData::Get()->GetRarityColor(pet->Rarity()));
    petImage->Object().SetActive(true);
    petImage->SetSprite(UIData::Get()->GetPetPicture(pet->ElementType()));
    levelText->SetText(TMPLocalizeTextStyle::GetLocalizedString("CardLevelCapitals", {{"level", pet->Level()}}));
    emptyState->SetActive(false);
    button->SetInteractable(!isFaded);
    canvasGroup->SetAlpha(isFaded ? fadedAlpha : 1);
    canvasGroup->SetInteractable(!isFaded);
}

void PetItemCard::SetEmpty() {
    pet = nullptr;
    cardImage->SetColor(RarityColorData::Get()->GetRarityColor(PetRarity::Common));
    petImage->Object().SetActive(false);
    levelText->SetText("");
    emptyState->SetActive(true);
    // Keeps a tap from raising Clicked with a null pet.
    button->SetInteractable(false);
    canvasGroup->SetAlpha(1);
    canvasGroup->SetInteractable(true);
}

REGISTER_COMPONENT(PetStatCard) {
    fields.Required("icon", &PetStatCard::icon);
    fields.Required("nameText", &PetStatCard::nameText);
    fields.Required("descriptionText", &PetStatCard::descriptionText);
    fields.Required("levelText", &PetStatCard::levelText);
    fields.Required("rankText", &PetStatCard::rankText);
    fields.Required("priceText", &PetStatCard::priceText);
    fields.Required("upgradeButton", &PetStatCard::upgradeButton);
    fields.Required("lockPanel", &PetStatCard::lockPanel);
    fields.Required("lockText", &PetStatCard::lockText);
    fields.Required("emptyPanel", &PetStatCard::emptyPanel);
    fields.Required("highlight", &PetStatCard::highlight);
    fields.Optional("highlightColor", &PetStatCard::highlightColor);
    fields.Optional("defaultColor", &PetStatCard::defaultColor);
}

void PetStatCard::OnCreate() {
    upgradeButton->OnClick().Subscribe(this, &PetStatCard::OnUpgradeClick);
}

void PetStatCard::ShowType(StatType type) {
    const StatData& data = HeroStats::OnFoot().Data().At(type);
    icon->SetSprite(data.icon);
    // The stat's name without its spaces is the localization key, so renaming a stat in the data
    // also calls for a new key.
    nameText->SetText(TMPLocalizeTextStyle::GetLocalizedString(Strings::Replace(data.name, " ", "")));
}

void PetStatCard::SetData(std::shared_ptr<PetStat> shown, PetRarity petRarity, bool isMain, bool isEvolveAvailable) {
    // Set before the rest, because RefreshDynamicView and the price work from the member and not
    // from the argument.
    stat = std::move(shown);
    ShowType(stat->Type());
    // The highlight needs both: the main stat stays plain while no evolution is available.
    SetMostDevelopedState(isMain && isEvolveAvailable);
    lockPanel->SetActive(!stat->IsAvailable());
    if (!stat->IsAvailable()) {
        // Names the rarity one step above the pet's. For a Legendary pet the step would leave the
        // range, so it is held at Legendary.
        const PetRarity next = std::min(static_cast<PetRarity>(static_cast<int>(petRarity) + 1), PetRarity::Legendary);
        lockText->SetText(TMPLocalizeTextStyle::GetLocalizedString(
            "PetsMoreStatsAt",
            {{"color", Hex(RarityColorData::Get()->GetRarityColor(next))},
             {"rarity", TMPLocalizeTextStyle::GetLocalizedString(fmt::format("Hero_Rarity_{}", EnumName(next)))}}));
    }
    emptyPanel->SetActive(false);
    descriptionText->Object().SetActive(true);
    upgradeButton->Object().SetActive(true);
    RefreshDynamicView();
}

void PetStatCard::SetEmpty(StatType type) {
    // A null stat marks the card as empty: wallet changes, redraws and upgrade taps then do
    // nothing.
    stat = nullptr;
    ShowType(type);
    highlight->SetAlpha(0);
    lockPanel->SetActive(false);
    // Without a pet the stat has no level, value or price: the empty panel stands where they would be.
    for (const Ref<Label>& text : {descriptionText, levelText, rankText})
        text->SetText("");
    descriptionText->Object().SetActive(false);
    upgradeButton->Object().SetActive(false);
    emptyPanel->SetActive(true);
}

void PetStatCard::SetMostDevelopedState(bool isMain) {
    highlight->SetAlpha(isMain ? 1 : 0);
    levelText->SetColor(isMain ? highlightColor : defaultColor);
}

void PetStatCard::RefreshDynamicView() {
    if (!stat)
        return;
    const StatData& data = HeroStats::OnFoot().Data().At(stat->Type());
    descriptionText->SetText(TMPLocalizeTextStyle::GetLocalizedString(
        "PetStatDescription",
        {{"stat", Lower(TMPLocalizeTextStyle::GetLocalizedString(Strings::Replace(data.name, " ", "")))},
         {"now", OneDecimal(stat->CurrentValue())},
         {"next", OneDecimal(stat->NextValue())}}));
    levelText->SetText(TMPLocalizeTextStyle::GetLocalizedString("PetStatLevel", {{"level", stat->Level()}}));
    rankText->SetText(PetRankText(stat->Rank()));
    RefreshPrice();
}

void PetStatCard::OnWalletChanged() {
    if (stat)
        RefreshPrice();
}

void PetStatCard::RefreshPrice() {
    if (stat->Level() > lastUpgradableLevel) {
        priceText->SetText(TMPLocalizeTextStyle::GetLocalizedString("ui.max_lvl"));
        upgradeButton->SetInteractable(false);
        return;
    }
    const KorvCurrencies essence = KorvathBalance::PetStatsUpgradeCurrencies.At(stat->Type());
    const double price = stat->UpgradePrice();
    // With a price of 100, 70 of the stat's own essence and 50 universal, the label shows 120
    // against 100 with both icons. With 20 universal the two together fall short, and it goes back
    // to 70 against 100 with the one icon.
    if (IsCanBeBoughtForMain() || !IsCanBeBought())
        priceText->SetText(fmt::format("{}{}/{}", Tools::SpriteTag(essence),
                                       Tools::FormatNumber(Purse().GetCurrency(essence)), Tools::FormatNumber(price)));
    else
        priceText->SetText(fmt::format(
            "{}{}{}/{}", Tools::SpriteTag(KorvCurrencies::UniversalEssence), Tools::SpriteTag(essence),
            Tools::FormatNumber(Purse().GetCurrency(essence) + Purse().GetCurrency(KorvCurrencies::UniversalEssence)),
            Tools::FormatNumber(price)));
    // Undoes the disabling at the maximum level when the card is given another stat. Being too
    // poor does not disable it here; that is passed on through SetState.
    upgradeButton->SetInteractable(true);
    upgradeButton->SetState(IsCanBeBought());
}

bool PetStatCard::IsCanBeBoughtForMain() const {
    return stat && stat->Level() <= lastUpgradableLevel
           && Purse().CanWaste(KorvathBalance::PetStatsUpgradeCurrencies.At(stat->Type()), stat->UpgradePrice());
}

bool PetStatCard::IsCanBeBought() const {
    if (!stat || stat->Level() > lastUpgradableLevel)
        return false;
    const KorvCurrencies essence = KorvathBalance::PetStatsUpgradeCurrencies.At(stat->Type());
    const double price = stat->UpgradePrice();
    // Universal essence covers just what the stat's own essence lacks. At a price of 100 with 70
    // owned, the shortfall is 30, so 70 and 30 are asked for; with 120 owned it is 0 and the whole
    // price falls on the own essence.
    const double shortfall = std::max(price - Purse().GetCurrency(essence), 0.0);
    return Purse().CanWaste(essence, price - shortfall)
           && Purse().CanWaste(KorvCurrencies::UniversalEssence, shortfall);
}

void PetStatCard::OnUpgradeClick() {
    if (!stat || stat->Level() > lastUpgradableLevel || !stat->IsAvailable())
        return;
    // The pet may go, or its level move, while the offer is open.
    const auto isCurrent = [this, shown = stat, level = stat->Level()] {
        // The lambda holds its own pointer to the stat, so comparing is valid even after the card
        // has moved on. An offer made at level 5 no longer matches once the stat is at level 6.
        return shown == stat && shown->Level() == level;
    };
    // The split between the two currencies comes back through the callback, and LevelUp charges
    // exactly those two amounts. A false result leads to the offers for a shortfall.
    if (!ConvertCoinsWindow::Pay(stat->UpgradePrice(), KorvathBalance::PetStatsUpgradeCurrencies.At(stat->Type()),
                                 KorvCurrencies::UniversalEssence,
                                 {this, [this](double essence, double universal) { LevelUp(essence, universal); }},
                                 isCurrent))
        ShortfallOffers::Instance()->OpenNotEnough();
}

void PetStatCard::LevelUp(double essencePaid, double universalPaid) {
    {
        // The level and the payment land in one save, so a kill between them neither loses nor grants a level.
        const Preferences::Batch batch;
        // Both amounts were settled before the level moves, so the price of the next level cannot
        // slip into this payment.
        stat->SetLevel(stat->Level() + 1);
        Purse().SubCurrency(KorvathBalance::PetStatsUpgradeCurrencies.At(stat->Type()), essencePaid);
        if (universalPaid > 0)
            Purse().SubCurrency(KorvCurrencies::UniversalEssence, universalPaid);
    }
    // Stands outside the braces so that the batch has ended before the card is redrawn and
    // listeners of Upgraded run; they find the new level and the reduced wallet.
    RefreshDynamicView();
    Upgraded.Raise();
}
