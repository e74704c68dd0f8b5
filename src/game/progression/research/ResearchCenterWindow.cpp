/*
 * Lists the researches as cards under one block for each age, sells their levels and asks for a
 * notification while one can be bought. The cards are built at the first opening, from the table
 * in the DataManager's config, and each card redraws itself when its research is upgraded or the
 * language changes. Changes in the bag reach the cards through the window, which passes them on
 * while it is visible and refreshes all cards when it opens. The notification reads the table
 * instead of the cards, so it works before the window was ever opened.
 */
#include "game/progression/research/ResearchCenterWindow.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/ScrollView.h"
#include "game/core/DataManager.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/bag/CurrencyPanel.h"
#include "game/progression/research/LearnResearchTaskObjective.h"
#include "game/progression/tasks/TasksManager.h"
#include "game/ui/widgets/WasteButton.h"
#include "game/ui/windows/ShortfallOffers.h"

namespace {

const ResearchesConfig::Researches* Table() {
    const Ref<DataManager> data = DataManager::Instance();
    return data && data->researchesConfig ? &data->researchesConfig->researches : nullptr;
}

bool IsReached(Age age) {
    // Ages compare in the order of their enum, so a research stays open in the ages after its own.
    return DataManager::Instance()->Age() >= age;
}

std::string AgeTitle(Age age) {
    return TMPLocalizeTextStyle::GetLocalizedString(fmt::format("{}_Title", age));
}

} // namespace

REGISTER_COMPONENT(AgeBlock) {
    fields.Required("container", &AgeBlock::container);
    fields.Required("ageText", &AgeBlock::ageText);
}

void AgeBlock::OnCreate() {
    // The language may change before SetAge is called; the age is still empty then, and ShowTitle
    // reads it without a test.
    LocalizationDataTable::LanguageChanged->Subscribe(this, [this] {
        if (age)
            ShowTitle();
    });
}

void AgeBlock::SetAge(Age shown) {
    age = shown;
    ShowTitle();
}

void AgeBlock::ShowTitle() {
    const std::string mark = Tools::SpriteTag(*age);
    ageText->SetText(fmt::format("{} {} {}", mark, AgeTitle(*age), mark));
}

REGISTER_COMPONENT(ResearchCard) {
    fields.Required("iconImage", &ResearchCard::iconImage);
    fields.Required("levelText", &ResearchCard::levelText);
    fields.Required("nameText", &ResearchCard::nameText);
    fields.Required("descriptionText", &ResearchCard::descriptionText);
    fields.Required("priceText", &ResearchCard::priceText);
    fields.Required("upgradeButton", &ResearchCard::upgradeButton);
    fields.Required("lockPanel", &ResearchCard::lockPanel);
    fields.Required("lockText", &ResearchCard::lockText);
}

void ResearchCard::OnCreate() {
    upgradeButton->OnClick().Subscribe(this, &ResearchCard::OnClick);
}

void ResearchCard::OnEnable() {
    // The watch lasts only while the card is enabled. A language change missed in between is made
    // up for by the refresh when the window opens.
    languageWatch = LocalizationDataTable::LanguageChanged->Subscribe(this, &ResearchCard::Refresh);
}

void ResearchCard::OnDisable() {
    languageWatch.Cancel();
}

bool ResearchCard::IsUnlocked() const {
    // Also false before SetData, while the card has no research.
    return research && IsReached(research->UnlockAge());
}

void ResearchCard::SetData(Ref<Research> shown, std::optional<ResearchData> data, bool isUnlocked) {
    // A card given another research must stop listening to the former one, or upgrades of both
    // would redraw it.
    upgradeWatch.Cancel();
    research = shown;
    researchData = std::move(data);
    upgradeWatch = research->Upgraded.Subscribe(this, [this](const Ref<Research>&) { Refresh(); });
    // The config's icon wins over the research's own. With neither, the image keeps the sprite it
    // already has.
    if (researchData)
        iconImage->SetSprite(researchData->icon);
    else if (const Sprite icon = research->Icon())
        iconImage->SetSprite(icon);
    lockPanel->SetActive(!isUnlocked);
    Refresh();
}

void ResearchCard::Refresh() {
    // BuildCards activates a card before it calls SetData, so a refresh can come while there is no
    // research yet.
    if (!research)
        return;
    nameText->SetText(research->LocalizedName());

    // Worked out anew at each refresh, so a card opens by itself once the age is reached.
    const bool isUnlocked = IsUnlocked();
    lockPanel->SetActive(!isUnlocked);
    if (!isUnlocked) {
        const Age age = research->UnlockAge();
        lockText->SetText(TMPLocalizeTextStyle::GetLocalizedString(
            "Researches_Locked", {{"age", std::string(EnumName(age))}, {"age_title", AgeTitle(age)}}));
    }

    // A config entry replaces the research's own description, which for a generic perk is empty.
    descriptionText->SetText(researchData ? researchData->overrideDescription.Localized() : research->Description());

    // At the cap there is no next level to price, so the card shows the same word for level and
    // price and stops here.
    if (research->IsMaxLevel()) {
        const std::string max = TMPLocalizeTextStyle::GetLocalizedString("ui.max_lvl");
        levelText->SetText(max);
        priceText->SetText(max);
        upgradeButton->SetState(false);
        upgradeButton->SetInteractable(false);
        return;
    }
    levelText->SetText(TMPLocalizeTextStyle::GetLocalizedString("Lvl", {{"level", research->Level()}}));
    const Price price = research->NextLevelPrice();
    priceText->SetText(price.MultipriceString());
    // Unlike the quest windows' button, this one can still be pressed when the bag is short,
    // because OnClick then offers the missing currencies. Only a running research blocks the
    // press.
    upgradeButton->SetState(Bag::Instance()->CanWaste(price));
    upgradeButton->SetInteractable(!research->IsResearching());
}

void ResearchCard::OnClick() {
    if (!research)
        return;
    const Price price = research->NextLevelPrice();
    // LevelUp would silently do nothing when the bag is short, so the shortfall is caught here
    // first.
    if (!Bag::Instance()->CanWaste(price)) {
        ShortfallOffers::Instance()->OfferFor(price);
        return;
    }
    research->LevelUp();
    Refresh();
}

REGISTER_COMPONENT(ResearchCenterWindow) {
    fields.Base<AWindow>();
    fields.Required("list", &ResearchCenterWindow::list);
    fields.Required("container", &ResearchCenterWindow::container);
    fields.Required("headerTemplate", &ResearchCenterWindow::headerTemplate);
    fields.Required("cardTemplate", &ResearchCenterWindow::cardTemplate);
    fields.Required("currencyPanel", &ResearchCenterWindow::currencyPanel);
}

void ResearchCenterWindow::OnAwake() {
    Service<ResearchCenterWindow>::Replace(this);
    AWindow::OnAwake();
}

void ResearchCenterWindow::OnStart() {
    // Subscribed at the start instead of at the first opening, so the notification follows the bag
    // while the window is still closed.
    Bag::Instance()->CurrencyChanged.Subscribe(this, &ResearchCenterWindow::OnWalletChanged);
    CheckNotification();
}

void ResearchCenterWindow::OnOpen() {
    // The currency panel is built from the cards' prices, so the cards have to come first.
    if (!isInitialized) {
        isInitialized = true;
        BuildCards();
        BuildCurrencyPanel();
    }
    // Wallet changes are not passed to the cards while the window is hidden, so their prices and
    // buttons may be out of date.
    for (const Ref<ResearchCard>& card : cards)
        card->Refresh();
    ScrollToWanted();
}

// The list opens where the player is headed: at the research that his task asks for, or else at the newest age that
// he has reached, whose researches have just opened, and at the top before the first.
void ResearchCenterWindow::ScrollToWanted() {
    // Finds the last block whose age is not beyond the current one. With blocks for ages 1, 3 and
    // 5 and the player in age 4, upper_bound gives 5 and the step back gives 3. If even the first
    // block lies ahead, there is nothing to step back to and newest stays null.
    const auto after = cardsContainers.upper_bound(DataManager::Instance()->Age());
    const Ref<AgeBlock> newest = after == cardsContainers.begin() ? nullptr : std::prev(after)->second;
    const Ref<ResearchCard> asked = TaskCard();
    // The lookup cannot fail, since BuildCards makes a block for the age of each card it adds.
    const Ref<AgeBlock> block = asked ? cardsContainers.at(asked->GetResearch()->UnlockAge()) : newest;
    if (!block) {
        list->SetNormalizedPosition(1);
        return;
    }
    // The block goes first and the asked card second, so the card has the last word on where the
    // list stands.
    list->Reveal(Rect::Of(block->Object()));
    if (asked)
        list->Reveal(Rect::Of(asked->Object()));
}

Ref<ResearchCard> ResearchCenterWindow::TaskCard() const {
    const Ref<TasksManager> tasks = TasksManager::Instance();
    // The cast gives null for no task as well as for a task of another kind.
    const auto* task = tasks ? dynamic_cast<const LearnResearchTaskObjective*>(tasks->GetCurrentTask().Get()) : nullptr;
    if (!task || task->IsFinished() || task->ResearchId().value.empty())
        return nullptr;
    // A task may name a research that has no card; the list then opens at the newest age, as it
    // does without such a task.
    const auto card = std::ranges::find_if(
        cards, [&](const Ref<ResearchCard>& each) { return each->GetResearch()->Id() == task->ResearchId(); });
    return card == cards.end() ? nullptr : *card;
}

void ResearchCenterWindow::OnWalletChanged(Currency) {
    CheckNotification();
    // Redrawing hidden cards would be wasted work, as OnOpen refreshes them anyway.
    if (IsVisible())
        for (const Ref<ResearchCard>& card : cards)
            card->Refresh();
}

void ResearchCenterWindow::BuildCards() {
    const ResearchesConfig::Researches* table = Table();
    if (!table)
        return;
    const ResearchesData& shown = DataManager::Instance()->researchesConfig->researchesData;
    for (const auto& [id, research] : *table) {
        // The lookup adds an empty entry for an age met for the first time, and assigning through
        // the reference fills it. Blocks are therefore created in the order in which the table
        // first names their ages, while the map itself stays sorted for ScrollToWanted.
        Ref<AgeBlock>& header = cardsContainers[research->UnlockAge()];
        if (!header) {
            header = headerTemplate.Instantiate({.parent = container});
            header->Object().SetName(fmt::format("{}Block", research->UnlockAge()));
            header->Object().SetActive(true);
            header->SetAge(research->UnlockAge());
            headers.push_back(header);
        }
        const Ref<ResearchCard> card = cardTemplate.Instantiate({.parent = header->Container()});
        card->Object().SetName(fmt::format("{}Card", id.value));
        card->Object().SetActive(true);
        // A research without an entry here still gets its card, which then uses the research's own
        // icon and description.
        const ResearchData* data = shown.Find(id);
        card->SetData(research.get(), data ? std::optional(*data) : std::nullopt, IsReached(research->UnlockAge()));
        cards.push_back(card);
    }
}

void ResearchCenterWindow::BuildCurrencyPanel() {
    std::vector<Currency> currencies;
    // Each currency is listed once, in the order it is first met: next-level prices in A and B,
    // then in B and C, give A, B, C.
    for (const Ref<ResearchCard>& card : cards)
        for (const auto& [currency, amount] : card->GetResearch()->NextLevelPrice())
            if (std::ranges::find(currencies, currency) == currencies.end())
                currencies.push_back(currency);
    currencyPanel->SetData(currencies);
}

void ResearchCenterWindow::CheckNotification() {
    const ResearchesConfig::Researches* table = Table();
    // The tests run from left to right, so the price of a further level is asked only for a
    // research that is open and below its cap. One that can be bought is enough, and without a
    // table the request is cancelled.
    const bool canBuy = table && std::ranges::any_of(*table, [](const auto& entry) {
                            const Research& research = *entry.second;
                            return IsReached(research.UnlockAge()) && !research.IsMaxLevel()
                                   && Bag::Instance()->CanWaste(research.NextLevelPrice());
                        });
    if (canBuy)
        RequestNotification();
    else
        CancelNotification();
}
