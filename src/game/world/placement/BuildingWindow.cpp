/*
 * Opening the window gathers the currencies that the prices use and asks for the first tab. The
 * tab widget's TabChanged event leads to OnTabClicked, which shows one tab and opens it, and that
 * tab fills its cards from the window's templates. The templates are shared: PlacementManager
 * looks them up here as well when it restores buildings.
 */
#include "game/world/placement/BuildingWindow.h"

#include "engine/scene/Register.h"
#include "game/balance/age/BuildingBalance.h"
#include "game/economy/bag/CurrencyPanel.h"
#include "game/ui/widgets/TabsWidget.h"
#include "game/world/placement/Building.h"
#include "game/world/placement/BuildingCard.h"
#include "game/world/placement/PlacementManager.h"

namespace Features::Buildings::Farm {

REGISTER_COMPONENT(BuildingsTab) {
    fields.Required("container", &BuildingsTab::container);
    fields.Required("cardTemplate", &BuildingsTab::cardTemplate);
    fields.Required("buildingsGroup", &BuildingsTab::buildingsGroup);
}

void BuildingsTab::OnOpen() {
    AWindowTab::OnOpen();
    // The cards are filled on every opening, so their prices and button states follow the bag and
    // the buildings of that moment.
    Initialize();
}

void BuildingsTab::Initialize() {
    const BuildingWindow::Dictionary& templates = BuildingWindow::Instance()->BuildingsDict();
    std::size_t shown = 0;
    for (const BuildingType type : Balance::Buildings::BuildingTypeByGroup(buildingsGroup)) {
        if (!templates.Contains(type))
            break;
        // Cards are reused by position. With 3 from an earlier opening and 4 to show, only the
        // fourth is created.
        if (shown == cardsListUI.size()) {
            cardsListUI.push_back(cardTemplate.Instantiate({.parent = container}));
            cardsListUI.back()->Object().SetName(std::string(EnumName(type)) + "Card");
        }
        cardsListUI[shown]->Object().SetActive(true);
        cardsListUI[shown]->SetData(templates.At(type));
        ++shown;
    }
    // With 5 cards and 3 shown, cards 3 and 4 are hidden and kept for a later, longer list.
    for (std::size_t i = shown; i < cardsListUI.size(); ++i)
        cardsListUI[i]->Object().SetActive(false);
}

} // namespace Features::Buildings::Farm

REGISTER_COMPONENT(BuildingWindow) {
    fields.Base<AWindow>();
    fields.Required("tabsWidget", &BuildingWindow::tabsWidget);
    fields.Required("currencyPanel", &BuildingWindow::currencyPanel);
    fields.Required("farmsTab", &BuildingWindow::farmsTab);
    fields.Required("peopleTab", &BuildingWindow::peopleTab);
    fields.Required("researchTab", &BuildingWindow::researchTab);
    fields.Required("buildingsDict", &BuildingWindow::buildingsDict);
    // The tabs find a template by its key, while PlacementManager compares the type of the
    // template itself. If the two differed, a card would offer one building and a restored record
    // could bring another.
    fields.Rule([](const BuildingWindow& window, const Checker& checker) {
        for (const auto& [type, prefab] : window.buildingsDict)
            if (prefab.Original().Type() != type)
                checker.Fault(
                    fmt::format("the template of {} builds a {}", EnumName(type), EnumName(prefab.Original().Type())));
    });
}

void BuildingWindow::OnAwake() {
    Service<BuildingWindow>::Replace(this);
    AWindow::OnAwake();
}

void BuildingWindow::OnStart() {
    tabsWidget->TabChanged.Subscribe(this, &BuildingWindow::OnTabClicked);
}

void BuildingWindow::OnOpen() {
    // Each currency is listed once, in the order in which the templates' prices first name it.
    // Without a placement manager the list stays empty.
    std::vector<Currency> currencies;
    if (const auto manager = RTSBuildingSystem::PlacementManager::Instance())
        for (const auto& [type, prefab] : buildingsDict)
            for (const auto& [currency, amount] : manager->PlacePrice(type))
                if (std::ranges::find(currencies, currency) == currencies.end())
                    currencies.push_back(currency);
    currencyPanel->SetData(currencies);
    tabsWidget->ChooseTab(0);
}

void BuildingWindow::OnTabClicked(int index) {
    currentIndexTab = index;
    // The position in this array is the tab's index: 0 farms, 1 people, 2 research. The widget's
    // tabs have to keep the same order.
    const std::array tabs{farmsTab, peopleTab, researchTab};
    for (std::size_t i = 0; i < tabs.size(); ++i)
        tabs[i]->Object().SetActive(static_cast<int>(i) == index);
    // A second pass, so that all the tab objects are already switched when the first OnOpen or
    // OnClose runs.
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        if (static_cast<int>(i) == index)
            tabs[i]->OnOpen();
        else if (tabs[i]->IsVisible())
            tabs[i]->OnClose();
    }
}
