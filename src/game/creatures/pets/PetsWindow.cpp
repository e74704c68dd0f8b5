/*
 * Draws the pets page and carries out its actions: choosing or taking off the current pet, growing
 * a stat, giving a pet up and buying a slot. Pets, slots and coins live in the inventory, and
 * RefreshView redraws the page from it; a stat upgrade or a wallet change usually redraws less.
 * The tab fills the grow and disenchant windows with SetData and then opens them. Each checks the
 * pet against the inventory again when its button is tapped, makes its changes in one batch,
 * closes, and only then runs the callback that redraws the tab.
 */
#include "game/creatures/pets/PetsWindow.h"

#include "engine/animation/Tween.h"
#include "engine/base/Strings.h"
#include "engine/data/Checker.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "game/balance/hero/ElementTables.h"
#include "game/balance/hero/PetBalance.h"
#include "game/core/analytics/Analytics.h"
#include "game/core/localization/LocalizationDataTable.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/tools/Formatting.h"
#include "game/creatures/pets/PetCards.h"
#include "game/creatures/pets/PetPerksDataConfig.h"
#include "game/economy/inventory/Inventory.h"
#include "game/hero/controllers/Player.h"
#include "game/hero/stats/HeroStats.h"
#include "game/ui/UIData.h"
#include "game/ui/widgets/ButtonFeedback.h"
#include "game/ui/widgets/SegmentsProgressBar.h"
#include "game/ui/widgets/TabsWidget.h"
#include "game/ui/widgets/TextBulletsPanel.h"
#include "game/ui/widgets/WasteButton.h"
#include "game/ui/windows/ShortfallOffers.h"
#include "game/world/controlpanels/PetsFusionMachineBuilding.h"

namespace {

// Counted in real time by OnPetClicked, not in game time.
constexpr float warningSeconds = 1;
// The number of lines RefreshPerk hands to the balance. A perk with more descriptions than this
// makes its lines.at(i) throw, so raise the two together.
constexpr int perkLines = 2;

// Dereferences the instance without a check, so the inventory must exist before the first call,
// which GrowPetWindow makes as early as its OnAwake.
Inventory& Purse() {
    return *Inventory::Instance();
}

// Walking up to an enemy counts as fighting too. With no hero in the scene the answer is false, so
// pets can then be changed freely.
bool IsHeroFighting() {
    const Ref<Player> hero = Player::Instance();
    return hero && (hero->State() == PlayerState::GoingToEnemy || hero->State() == PlayerState::Attacking);
}

// The row that matches the pet's own stars gets the first colour. For a pet of two stars only the
// "two" line stands out; an ownStars of 0 matches none of the three lines.
std::string StarsBonus(int stars, int ownStars) {
    return fmt::format("<color=#{}>{}%</color>", stars == ownStars ? "30D05D" : "E0E0FF",
                       KorvathBalance::GetPetStarsPowerBonus(stars));
}

std::string PowerText(const Pet& pet) {
    return TMPLocalizeTextStyle::GetLocalizedString(
        "PetsTotalPower",
        {{"now", Tools::FormatNumber(pet.CurrentPowerBonus())}, {"next", Tools::FormatNumber(pet.NextPowerBonus())}});
}

std::string AmountText(KorvCurrencies currency, double amount) {
    return Tools::SpriteTag(currency) + Tools::FormatNumber(amount);
}

} // namespace

REGISTER_COMPONENT(PetsTab) {
    fields.Required("petCard", &PetsTab::petCard);
    fields.Required("emptyState", &PetsTab::emptyState);
    fields.Required("details", &PetsTab::details);
    fields.Required("stars", &PetsTab::stars);
    fields.Required("powerText", &PetsTab::powerText);
    fields.Required("rankText", &PetsTab::rankText);
    fields.Required("geniusBar", &PetsTab::geniusBar);
    fields.Required("starsInfoButton", &PetsTab::starsInfoButton);
    fields.Required("starsInfoPanel", &PetsTab::starsInfoPanel);
    fields.Required("starsInfoText", &PetsTab::starsInfoText);
    fields.Required("powerInfoButton", &PetsTab::powerInfoButton);
    fields.Required("powerInfoPanel", &PetsTab::powerInfoPanel);
    fields.Required("powerInfoText", &PetsTab::powerInfoText);
    fields.Required("statCards", &PetsTab::statCards);
    fields.Required("growButton", &PetsTab::growButton);
    fields.Required("growText", &PetsTab::growText);
    fields.Required("rarityHint", &PetsTab::rarityHint);
    fields.Required("disenchantButton", &PetsTab::disenchantButton);
    fields.Required("scrollView", &PetsTab::scrollView);
    fields.Required("container", &PetsTab::container);
    fields.Required("cardTemplate", &PetsTab::cardTemplate);
    fields.Required("buySlotButton", &PetsTab::buySlotButton);
    fields.Required("slotPriceText", &PetsTab::slotPriceText);
    fields.Required("warningPanel", &PetsTab::warningPanel);
    fields.Required("perkPanel", &PetsTab::perkPanel);
    fields.Required("perkIcon", &PetsTab::perkIcon);
    fields.Required("perkName", &PetsTab::perkName);
    fields.Required("perkBullets", &PetsTab::perkBullets);
    fields.Required("perksData", &PetsTab::perksData);
    // RefreshView walks the cards, not the stats, so a missing card would silently leave a stat
    // off the page. Spare cards do no harm, since they are hidden.
    fields.Rule([](const PetsTab& tab, const Checker& checker) {
        if (tab.statCards.size() < KorvathBalance::PetStatsUpgradeCurrencies.size())
            checker.Fault("a pet's stat has no card");
    });
}

void PetsTab::OnAwake() {
    // The large card shows the current pet, so a tap on it sends null, which takes that pet off
    // instead of choosing it again.
    petCard->Clicked.Subscribe(this, [this](const std::shared_ptr<Pet>&) { OnPetClicked(nullptr); });
    starsInfoButton->Held.Subscribe(this, [this] { starsInfoPanel->SetActive(true); });
    starsInfoButton->Released.Subscribe(this, [this] { starsInfoPanel->SetActive(false); });
    powerInfoButton->Held.Subscribe(this, [this] { powerInfoPanel->SetActive(true); });
    powerInfoButton->Released.Subscribe(this, [this] { powerInfoPanel->SetActive(false); });
    growButton->Clicked.Subscribe(this, &PetsTab::OnGrowClick);
    disenchantButton->Clicked.Subscribe(this, &PetsTab::OnDisenchantClick);
    buySlotButton->OnClick().Subscribe(this, &PetsTab::OnBuySlotClick);
    for (const Ref<PetStatCard>& card : statCards)
        card->Upgraded.Subscribe(this, &PetsTab::OnStatUpgraded);
    warningPanel->SetActive(false);
    starsInfoPanel->SetActive(false);
    powerInfoPanel->SetActive(false);
}

void PetsTab::OnStart() {
    Inventory& inventory = Purse();
    // One card for each slot, not for each pet. OnBuySlotClick adds a card with each slot bought,
    // which keeps the two counts equal.
    for (int i = 0; i < inventory.PetsSlotsCount(); ++i)
        AddListCard();
    inventory.WalletChanged.Subscribe(this, &PetsTab::OnWalletChanged);
    inventory.PetAdded.Subscribe(this, &PetsTab::CheckNotification);
    // Giving up the chosen pet clears the choice while it is still listed: judge again once it has left.
    inventory.PetRemoved.Subscribe(this, &PetsTab::CheckNotification);
    inventory.CurrentPetChanged.Subscribe(this, [this](const std::shared_ptr<Pet>&) { CheckNotification(); });
    // RefreshView puts the localized strings into the labels itself, so they must be fetched again
    // in the new language. A hidden tab can wait, because OnOpen redraws it.
    LocalizationDataTable::LanguageChanged->Subscribe(this, [this] {
        if (IsVisible())
            RefreshView();
    });
    // Opens the guard in RefreshView, so it has to come after the list cards are made.
    isStarted = true;
    // The subscriptions above report only later changes; this call judges the pets the player
    // already has.
    CheckNotification();
}

void PetsTab::OnOpen() {
    AWindowTab::OnOpen();
    RefreshView();
    scrollView->SetNormalizedPosition(1);
}

void PetsTab::OnClose() {
    AWindowTab::OnClose();
    // A window closed while an info button is still held might not bring its release, so the
    // panels are hidden here as well.
    starsInfoPanel->SetActive(false);
    powerInfoPanel->SetActive(false);
}

Ref<PetItemCard> PetsTab::AddListCard() {
    const Ref<PetItemCard> card = cardTemplate.Instantiate({.parent = container});
    card->Clicked.Subscribe(this, &PetsTab::OnPetClicked);
    card->SetEmpty();
    currentCards.push_back(card);
    // The new card was added behind the buy button, so the button is moved to the end again. With
    // four cards and the button the container has five children, and the button gets index 4.
    buySlotButton->Object().SetSiblingIndex(static_cast<int>(container->Children().size()) - 1);
    return card;
}

void PetsTab::CheckNotification() {
    // A pet that nobody has chosen yet helps nobody.
    if (!Purse().PetsItemList().empty() && !Purse().CurrentPet())
        RequestNotification();
    else
        CancelNotification();
}

// Redraws everything from the inventory, with or without a current pet. It is the callback of both
// pet windows, so it must cope with the pet having just been removed.
void PetsTab::RefreshView() {
    if (!isStarted)
        return;
    const std::shared_ptr<Pet>& pet = Purse().CurrentPet();
    emptyState->SetActive(!pet);
    details->SetActive(pet != nullptr);
    // The note that there is no pet says it; an empty card beside it would only look broken.
    petCard->Object().SetActive(pet != nullptr);
    growButton->SetInteractable(pet != nullptr);
    disenchantButton->SetInteractable(pet != nullptr);
    if (pet) {
        // Decides between the grow button and the hint about rarity: exactly one of them is shown
        // for a pet, and neither without one.
        const bool canGrow = KorvathBalance::IsGrowAvailable(pet->Rarity());
        rarityHint->Object().SetActive(!canGrow);
        growButton->Object().SetActive(canGrow);
        petCard->SetData(pet, false);
        // Stars are lit from the left: with a StarsCount of 2, indices 0 and 1 are on and the rest
        // are off.
        for (int i = 0; i < std::ssize(stars); ++i)
            stars[i]->SetActive(i < pet->StarsCount());
        powerText->SetText(PowerText(*pet));
        rankText->SetText(PetRankText(pet->Rank()));
        // The segments are rebuilt before the value is set, since the experience needed can differ
        // from the pet shown before.
        geniusBar->RebuildSegments(pet->ExperienceNeeded());
        geniusBar->SetValue(pet->Experience());
        const Pet::StatList& petStats = pet->Stats();
        for (int i = 0; i < std::ssize(statCards); ++i) {
            // Cards beyond the pet's stats are hidden, and the second check keeps petStats[i]
            // within its range.
            statCards[i]->Object().SetActive(i < std::ssize(petStats));
            if (i < std::ssize(petStats))
                statCards[i]->SetData(petStats[i], pet->Rarity(), petStats[i] == pet->MostDevelopedStat(),
                                      !pet->WasGrown() && canGrow);
        }
        RefreshGrowButton();
    } else {
        petCard->SetEmpty();
        // Without a pet the cards take their stat types from the currency table, in its order, so
        // the page still names the stats a pet can have.
        const auto& types = KorvathBalance::PetStatsUpgradeCurrencies;
        for (int i = 0; i < std::ssize(statCards); ++i) {
            statCards[i]->Object().SetActive(i < std::ssize(types));
            if (i < std::ssize(types))
                statCards[i]->SetEmpty(types.begin()[i].first);
        }
        growButton->Object().SetActive(false);
        rarityHint->Object().SetActive(false);
    }
    // Zero stands for no pet, so StarsBonus marks none of the lines.
    const int ownStars = pet ? pet->StarsCount() : 0;
    starsInfoText->SetText(TMPLocalizeTextStyle::GetLocalizedString(
        "PetsStarsInfo", {{"one", StarsBonus(1, ownStars)},
                          {"two", StarsBonus(2, ownStars)},
                          {"three", StarsBonus(3, ownStars)},
                          {"f", UIData::Get()->GetPetRankColor(PetRank::F).ToHex()}}));
    powerInfoText->SetText(TMPLocalizeTextStyle::GetLocalizedString("PetsPowerInfo"));
    RefreshPerk();
    RefreshSlotPrice();

    // The inventory's order; a pet beyond the slots waits for one.
    auto shown = Purse().PetsItemList().begin();
    // Cards and pets are walked side by side. With five slots and three pets, the first three
    // cards are filled and the last two are emptied, which also clears cards whose pet has gone.
    // The second argument marks the current pet's card.
    for (const Ref<PetItemCard>& card : currentCards) {
        if (shown == Purse().PetsItemList().end()) {
            card->SetEmpty();
            continue;
        }
        card->SetData(shown->second, shown->second == pet);
        ++shown;
    }
}

void PetsTab::RefreshPerk() {
    const std::shared_ptr<Pet>& pet = Purse().CurrentPet();
    perkPanel->SetActive(pet != nullptr);
    if (!pet)
        return;
    const PetPerkData& perk = perksData->GetPetPerkData(pet->PerkType());
    perkIcon->SetSprite(perk.icon);
    perkName->SetText(perk.name.Localized());
    // A perk describes only the bonuses it gives; the balance fills two lines, so an unwritten one stays blank.
    std::vector<std::string> lines(perkLines);
    for (int i = 0; i < std::ssize(perk.propertiesDescription); ++i)
        lines.at(i) = perk.propertiesDescription[i].Localized();
    std::vector<std::string> filled = KorvathBalance::FillPetDescriptionBullets(pet->PerkType(), pet->Rarity(), lines);
    // Blank lines have to go before the bullets are set up, or a perk with one description would
    // be given two bullets.
    std::erase(filled, std::string());
    perkBullets->SetupBullets(filled);
}

// Growing is open once, and only while the most developed stat is below the top rank. The button's
// visibility is not touched here: RefreshView hides it for rarities that cannot grow.
void PetsTab::RefreshGrowButton() {
    const std::shared_ptr<Pet>& pet = Purse().CurrentPet();
    if (!pet)
        return;
    const std::shared_ptr<PetStat> main = pet->MostDevelopedStat();
    growButton->SetInteractable(!pet->WasGrown() && main && main->Rank() < KorvathBalance::PetStatMaxRank());
    growText->SetText(TMPLocalizeTextStyle::GetLocalizedString(pet->WasGrown() ? "ui.grown_up" : "ui.grow"));
}

void PetsTab::RefreshHighlights() {
    const std::shared_ptr<Pet>& pet = Purse().CurrentPet();
    if (!pet)
        return;
    // The same test that RefreshView passes to the stat cards; change both together, or the mark
    // would differ after an upgrade.
    const bool canEvolve = !pet->WasGrown() && KorvathBalance::IsGrowAvailable(pet->Rarity());
    for (const Ref<PetStatCard>& card : statCards)
        if (card->Stat())
            card->SetMostDevelopedState(canEvolve && card->Stat() == pet->MostDevelopedStat());
}

// Redraws only what an upgrade can change. The upgrade may make another stat the most developed
// one, so the marks and the grow button are judged again too.
void PetsTab::OnStatUpgraded() {
    const std::shared_ptr<Pet>& pet = Purse().CurrentPet();
    if (!pet)
        return;
    powerText->SetText(PowerText(*pet));
    petCard->SetData(pet, false);
    geniusBar->RebuildSegments(pet->ExperienceNeeded());
    geniusBar->SetValue(pet->Experience());
    RefreshHighlights();
    RefreshGrowButton();
    // The list holds a card for the same pet, which must follow the large one. It is the current
    // pet, hence the true.
    for (const Ref<PetItemCard>& card : currentCards)
        if (card->ShownPet() == pet)
            card->SetData(pet, true);
}

// The price depends on the slots already owned, so this runs again after each purchase as well as
// when the coins change. At the largest slot count the button disappears.
void PetsTab::RefreshSlotPrice() {
    buySlotButton->Object().SetActive(Purse().PetsSlotsCount() < KorvathBalance::PetsSlotsMostAmount());
    const double price = KorvathBalance::PetSlotPrice(Purse().PetsSlotsCount());
    slotPriceText->SetText(fmt::format("{}{}/{}", Tools::SpriteTag(KorvCurrencies::PetsCoin),
                                       Tools::FormatNumber(Purse().GetCurrency(KorvCurrencies::PetsCoin)),
                                       Tools::FormatNumber(price)));
    buySlotButton->SetState(Purse().CanWaste(KorvCurrencies::PetsCoin, price));
}

// A hidden tab skips the work, since OnOpen redraws it in full.
void PetsTab::OnWalletChanged() {
    if (!IsVisible())
        return;
    // A pet given up elsewhere leaves no card that still shows it.
    const bool isListStale = std::ranges::any_of(currentCards, [](const Ref<PetItemCard>& card) {
        return card->ShownPet() && !Purse().PetsItemList().contains(card->ShownPet()->Id());
    });
    if (isListStale) {
        RefreshView();
        return;
    }
    for (const Ref<PetStatCard>& card : statCards)
        card->OnWalletChanged();
    RefreshSlotPrice();
}

// Receives null from the large card, which clears the choice. During a fight the choice stays as
// it is and a warning shows for a second.
void PetsTab::OnPetClicked(std::shared_ptr<Pet> pet) {
    if (IsHeroFighting()) {
        warningPanel->SetActive(true);
        Tweens::Delay(this, warningSeconds, TimeKind::Real, [this] { warningPanel->SetActive(false); });
        return;
    }
    Purse().SetCurrentPet(std::move(pet));
    RefreshView();
}

void PetsTab::OnGrowClick() {
    const std::shared_ptr<Pet>& pet = Purse().CurrentPet();
    if (!pet || pet->WasGrown() || !KorvathBalance::IsGrowAvailable(pet->Rarity()))
        return;
    // The window gets the stat that is the most developed at this moment and keeps it until it
    // closes.
    GrowPetWindow::Instance()->SetData(pet, pet->MostDevelopedStat(), {this, [this] { RefreshView(); }});
    GrowPetWindow::Instance()->Open();
}

void PetsTab::OnDisenchantClick() {
    if (!Purse().CurrentPet())
        return;
    DisenchantPetWindow::Instance()->SetData(Purse().CurrentPet(), {this, [this] { RefreshView(); }});
    DisenchantPetWindow::Instance()->Open();
}

void PetsTab::OnBuySlotClick() {
    const int slots = Purse().PetsSlotsCount();
    // The button is hidden at this limit, but the count is checked again here before a price is
    // asked for.
    if (slots >= KorvathBalance::PetsSlotsMostAmount())
        return;
    const double price = KorvathBalance::PetSlotPrice(slots);
    if (!Purse().CanWaste(KorvCurrencies::PetsCoin, price)) {
        ShortfallOffers::Instance()->OpenNotEnough();
        return;
    }
    {
        // The new slot and its payment share one batch, and the braces end it before the page is
        // redrawn.
        Preferences::Batch batch;
        Purse().SetPetsSlotsCount(slots + 1);
        Purse().SubCurrency(KorvCurrencies::PetsCoin, price);
    }
    // The card must exist before RefreshView, which fills existing cards only and would leave the
    // new slot unseen.
    AddListCard();
    RefreshView();
    Analytics::SendEvent({"Pets", {"Buy slots", std::to_string(slots + 1)}});
}

REGISTER_COMPONENT(PetsWindow) {
    fields.Base<ATabbedWindow>();
    fields.Required("petsTab", &PetsWindow::petsTab);
}

bool PetsWindow::IsFusionAvailable() {
    // The machine stays complete in the locations after the one where it stands.
    const Ref<PetsFusionMachineBuilding> machine = PetsFusionMachineBuilding::Instance();
    // A machine in the scene answers for itself, even if it is not built yet; the stored
    // completion counts only where there is none.
    return machine ? machine->IsBuilt() : PetsFusionMachineBuilding::WasCompleted();
}

// Call it before opening the window, because OnOpen reads the index and then sets it back to 0.
void PetsWindow::SetOpeningTab(int index) {
    openingTab = index;
}

void PetsWindow::OnAwake() {
    Service<PetsWindow>::Replace(this);
    ATabbedWindow::OnAwake();
}

void PetsWindow::OnOpen() {
    const bool isFusionAvailable = IsFusionAvailable();
    tabsWidget->SetTabAvailability(fusionTab, isFusionAvailable);
    // Availability is judged anew at each opening, so a request for fusion made too early falls
    // back to tab 0.
    tabsWidget->ChooseTab(openingTab == fusionTab && isFusionAvailable ? fusionTab : 0);
    openingTab = 0;
}

REGISTER_COMPONENT(PetsMenuButton) {
    fields.Base<WindowOpenButton>();
}

REGISTER_COMPONENT(GrowPetWindow) {
    fields.Base<AWindow>();
    fields.Required("statIcon", &GrowPetWindow::statIcon);
    fields.Required("statName", &GrowPetWindow::statName);
    fields.Required("statLevel", &GrowPetWindow::statLevel);
    fields.Required("rankText", &GrowPetWindow::rankText);
    fields.Required("nextRankText", &GrowPetWindow::nextRankText);
    fields.Required("priceText", &GrowPetWindow::priceText);
    fields.Required("growButton", &GrowPetWindow::growButton);
}

void GrowPetWindow::OnAwake() {
    Service<GrowPetWindow>::Replace(this);
    AWindow::OnAwake();
    growButton->OnClick().Subscribe(this, &GrowPetWindow::OnGrowClick);
    // Coins can arrive while the window is open, and the button must then show that the growth has
    // become affordable.
    Purse().WalletChanged.Subscribe(this, [this] {
        if (IsVisible())
            RefreshPrice();
    });
}

// The stat must not be null: its type is read at once to find the icon and the name.
void GrowPetWindow::SetData(std::shared_ptr<Pet> owner, std::shared_ptr<PetStat> grown, OwnedCallback then) {
    pet = std::move(owner);
    stat = std::move(grown);
    callback = std::move(then);
    const StatData& data = HeroStats::OnFoot().Data().At(stat->Type());
    statIcon->SetSprite(data.icon);
    // The stat's name without its spaces serves as the localization key, so a name of the form "A
    // B" is looked up as "AB".
    statName->SetText(TMPLocalizeTextStyle::GetLocalizedString(Strings::Replace(data.name, " ", "")));
    statLevel->SetText(TMPLocalizeTextStyle::GetLocalizedString("PetStatLevel", {{"level", stat->Level()}}));
    rankText->SetText(PetRankText(stat->Rank()));
    // The next rank is the next enumerator, held at F, so a stat already at F shows F on both
    // sides.
    nextRankText->SetText(PetRankText(std::min(static_cast<PetRank>(static_cast<int>(stat->Rank()) + 1), PetRank::F)));
    RefreshPrice();
}

void GrowPetWindow::OnOpen() {
    // The wallet may have changed between SetData and the opening, while the window was not
    // visible and ignored it.
    if (stat)
        RefreshPrice();
}

// Letting go of both makes RefreshPrice and OnGrowClick do nothing until the next SetData.
void GrowPetWindow::OnClose() {
    pet = nullptr;
    stat = nullptr;
}

void GrowPetWindow::RefreshPrice() {
    if (!stat)
        return;
    const double price = KorvathBalance::GetPetStatGrowPrice(stat->Rank(), stat->Level());
    priceText->SetText(AmountText(KorvCurrencies::PetsCoin, price));
    growButton->SetState(Purse().CanWaste(KorvCurrencies::PetsCoin, price));
}

void GrowPetWindow::OnGrowClick() {
    // A pet disenchanted meanwhile, or grown already, is not grown again.
    if (!stat || !pet || pet->WasGrown() || !Purse().PetsItemList().contains(pet->Id()) || stat->IsMaxRank())
        return;
    // Worked out again at the tap from the stat's present rank and level, so the amount taken does
    // not depend on what the label last showed.
    const double price = KorvathBalance::GetPetStatGrowPrice(stat->Rank(), stat->Level());
    if (!Purse().CanWaste(KorvCurrencies::PetsCoin, price)) {
        ShortfallOffers::Instance()->OpenNotEnough();
        return;
    }
    const PetRank next = static_cast<PetRank>(static_cast<int>(stat->Rank()) + 1);
    {
        Preferences::Batch batch;
        Purse().SubCurrency(KorvCurrencies::PetsCoin, price);
        stat->SetRank(next);
    }
    // Copied before Close, since OnClose clears the stat and the analytics event below still needs
    // its name.
    const std::string statName(EnumName(stat->Type()));
    // Moved out first, so the callback runs once, after the window has closed, and may itself fill
    // this window anew without being overwritten.
    OwnedCallback then = std::move(callback);
    Close();
    then();
    Analytics::SendEvent({"Pets", {"Grown", statName, std::string(EnumName(next))}});
}

REGISTER_COMPONENT(DisenchantPetWindow) {
    fields.Base<AWindow>();
    fields.Required("petCard", &DisenchantPetWindow::petCard);
    fields.Required("currencyTexts", &DisenchantPetWindow::currencyTexts);
    fields.Required("applyButton", &DisenchantPetWindow::applyButton);
    fields.Rule([](const DisenchantPetWindow& window, const Checker& checker) {
        if (window.currencyTexts.size() != KorvathBalance::PetStatsUpgradeCurrencies.size() + 1)
            checker.Fault("it needs a line for the pets coins and one for each stat");
    });
}

void DisenchantPetWindow::OnAwake() {
    Service<DisenchantPetWindow>::Replace(this);
    AWindow::OnAwake();
    applyButton->Clicked.Subscribe(this, &DisenchantPetWindow::OnApplyClick);
}

void DisenchantPetWindow::SetData(std::shared_ptr<Pet> shown, OwnedCallback then) {
    pet = std::move(shown);
    callback = std::move(then);
    petCard->SetData(pet, false);
    currencyTexts[0]->SetText(
        AmountText(KorvCurrencies::PetsCoin, KorvathBalance::GetPetDisenchantPetsCoinBonus(pet->Rarity())));
    for (int i = 1; i < std::ssize(currencyTexts); ++i) {
        const bool hasStat = i - 1 < std::ssize(pet->Stats());
        currencyTexts[i]->Object().SetActive(hasStat);
        if (hasStat) {
            const PetStat& stat = *pet->Stats()[i - 1];
            currencyTexts[i]->SetText(
                AmountText(KorvathBalance::PetStatsUpgradeCurrencies.At(stat.Type()), stat.CumulativePrice()));
        }
    }
}

void DisenchantPetWindow::OnClose() {
    pet = nullptr;
}

void DisenchantPetWindow::OnApplyClick() {
    // A second tap, or a pet already gone, pays nothing.
    if (!pet || !Purse().PetsItemList().contains(pet->Id()))
        return;
    // The move empties the member, which is what stops a second tap, while the local pointer keeps
    // the pet alive for the analytics after RemovePet.
    const std::shared_ptr<Pet> given = std::move(pet);
    {
        // The coins, the essence of each stat and the removal belong to one batch. The amounts
        // come from the same calls as the lines in SetData, so what was promised is what is paid.
        Preferences::Batch batch;
        Purse().AddCurrency(KorvCurrencies::PetsCoin, KorvathBalance::GetPetDisenchantPetsCoinBonus(given->Rarity()));
        for (const auto& stat : given->Stats())
            Purse().AddCurrency(KorvathBalance::PetStatsUpgradeCurrencies.At(stat->Type()), stat->CumulativePrice());
        Purse().RemovePet(given);
    }
    Analytics::SendEvent({"Pets",
                          {"Disenchanted", fmt::format("{};{};{}", EnumName(given->ElementType()),
                                                       EnumName(given->Rarity()), EnumName(given->PerkType()))}});
    // As in GrowPetWindow, the callback is taken out before Close and run after it, when the pet
    // has already left the inventory.
    OwnedCallback then = std::move(callback);
    Close();
    then();
}
