#include "game/world/teleports/TeleportWindow.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/Rect.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "game/hero/controllers/PCM.h"
#include "game/progression/tasks/TasksManager.h"
#include "game/ui/widgets/Rows.h"
#include "game/ui/widgets/TabsWidget.h"
#include "game/world/bridges/Bridge.h"
#include "game/world/teleports/TeleportBuilding.h"

#include <charconv>
#include <cmath>

namespace {

TeleportBuilding::List TeleportsOf(int floor) {
    return TeleportBuilding::InstancesExist(floor) ? TeleportBuilding::Instances(floor) : TeleportBuilding::List();
}

/// The digits that end the id. A base ranks above every other island.
int IslandNumber(std::string_view id) {
    if (id.starts_with("Base"))
        return std::numeric_limits<int>::max();
    const std::string_view digits = id.substr(id.find_last_not_of("0123456789") + 1);
    int number = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return number;
}

/// The greatest comes first in the list.
std::pair<bool, int> Rank(const Ref<TeleportBuilding>& teleport) {
    return {GameStatics::IsTeleportsIslandOpened(teleport->LinkedIsland()), IslandNumber(teleport->LinkedIsland())};
}

std::string IslandOfCurrentTask() {
    const Ref<TasksManager> tasks = TasksManager::Instance();
    return tasks && tasks->GetCurrentTask() ? tasks->GetCurrentTask()->IslandID() : "";
}

} // namespace

bool GameStatics::IsTeleportsIslandOpened(const IslandID& islandId) {
    const auto bridges = Bridge::TryGetByIslandID(islandId);
    return !bridges || std::ranges::any_of(*bridges, [](const Ref<Bridge>& bridge) {
        return !bridge->IsUnlockedByDefault() && bridge->IsUnlocked();
    });
}

REGISTER_COMPONENT(TeleportPanel) {
    fields.Required("elementText", &TeleportPanel::elementText);
    fields.Required("titleText", &TeleportPanel::titleText);
    fields.Required("starredIcon", &TeleportPanel::starredIcon);
    fields.Required("goButton", &TeleportPanel::goButton);
}

void TeleportPanel::OnCreate() {
    goButton->Clicked.Subscribe(this, [this] { Clicked.Raise(targetTeleport); });
}

void TeleportPanel::SetData(Ref<TeleportBuilding> teleport) {
    targetTeleport = teleport;
    elementText->SetText(teleport->ElementName());
    titleText->SetText(teleport->Title());
    goButton->SetInteractable(GameStatics::IsTeleportsIslandOpened(teleport->LinkedIsland()));
    starredIcon->SetActive(false);
}

void TeleportPanel::MarkStarred() {
    starredIcon->SetActive(true);
}

REGISTER_COMPONENT(TeleportWindow) {
    fields.Base<AWindow>();
    fields.Required("panelPrefab", &TeleportWindow::panelPrefab);
    fields.Required("container", &TeleportWindow::container);
    fields.Required("scrollRect", &TeleportWindow::scrollRect);
    fields.Required("tabsWidget", &TeleportWindow::tabsWidget);
    fields.Required("emptyHint", &TeleportWindow::emptyHint);
}

void TeleportWindow::OnAwake() {
    Service<TeleportWindow>::Replace(this);
    AWindow::OnAwake();
    for (int floor = 0; floor < FloorsAmount; ++floor)
        floorsAvailableAmount[floor] = SavedInt(AvailableAmountSaveKey + std::to_string(floor), 0);
    tabsWidget->TabChanged.Subscribe(this, &TeleportWindow::OnTabChanged);
}

void TeleportWindow::OnOpen() {
    int floorsWithPads = 0;
    for (int floor = 0; floor < FloorsAmount; ++floor) {
        const TeleportBuilding::List teleports = TeleportsOf(floor);
        floorsWithPads += !teleports.empty();
        const auto built = std::ranges::count_if(teleports, &TeleportBuilding::IsBuilt);
        if (!teleports.empty() && floorsAvailableAmount[floor].Value() < built)
            tabsWidget->ShowTabNotification(floor);
        tabsWidget->SetTabAvailability(floor, !teleports.empty());
    }
    // A tab of its own only where there is another to choose: else the second would be a bare lock.
    tabsWidget->Object().SetActive(floorsWithPads > 1);
    tabsWidget->ChooseTab(lastOpenedTab);
}

void TeleportWindow::OnTabChanged(int floor) {
    lastOpenedTab = floor;
    scrollRect->SetNormalizedPosition(1);
    floorsAvailableAmount.at(floor).SetValue(static_cast<int>(TeleportsOf(floor).size()));
    tabsWidget->HideTabNotification(floor);
    ShowDestinations(floor);
}

void TeleportWindow::ShowDestinations(int floor) {
    TeleportBuilding::List destinations = TeleportsOf(floor);
    std::erase_if(destinations,
                  [this](const auto& teleport) { return !teleport->IsBuilt() || teleport == instigator; });
    std::ranges::stable_sort(destinations, std::greater(), Rank);

    ShowRows(currentPanels, destinations.size(), panelPrefab, container,
             [this](TeleportPanel& panel) { panel.Clicked.Subscribe(this, &TeleportWindow::OnPanelClicked); });
    emptyHint->SetActive(destinations.empty());
    FitListTo(destinations.size());
    const std::string starred = IslandOfCurrentTask();
    for (std::size_t i = 0; i < destinations.size(); ++i) {
        currentPanels[i]->SetData(destinations[i]);
        if (destinations[i]->LinkedIsland() == starred)
            currentPanels[i]->MarkStarred();
    }
}

void TeleportWindow::FitListTo(std::size_t rows) {
    // The rows of windows/teleports/TeleportPanel and the list's spacing; the empty hint needs the tallest list.
    constexpr float rowHeight = 180, rowSpacing = 16, mostRowsInView = 3.5f, emptyHeight = 660;
    const float shown = std::min(static_cast<float>(rows), mostRowsInView);
    Rect::Of(scrollRect->Object())
        .SetHeight(rows == 0 ? emptyHeight : shown * rowHeight + (std::ceil(shown) - 1) * rowSpacing);
}

void TeleportWindow::OnPanelClicked(Ref<TeleportBuilding> target) {
    // A hero that has fallen on the pad is about to be moved by its respawn.
    if (PCM::Instance()->Current()->IsAlive()) {
        instigator->SetDestinationTeleport(target);
        instigator->Teleport();
    }
    Close();
}
