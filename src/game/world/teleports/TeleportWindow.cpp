#include "game/world/teleports/TeleportWindow.h"

#include "engine/scene/Link.h"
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
#include "game/world/islands/IslandReach.h"
#include "game/world/islands/IslandsConfig.h"
#include "game/world/teleports/TeleportBuilding.h"

#include <charconv>

namespace {

bool IsBuilt(const MappedPipe& pipe) {
    return TeleportBuilding::IsBuiltInSave(pipe.island, pipe.floor);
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
std::pair<bool, int> Rank(const MappedPipe& teleport) {
    return {GameStatics::IsTeleportsIslandOpened(teleport.island), IslandNumber(teleport.island.value)};
}

std::string IslandOfCurrentTask() {
    const Ref<TasksManager> tasks = TasksManager::Instance();
    return tasks && tasks->GetCurrentTask() ? tasks->GetCurrentTask()->IslandID() : "";
}

} // namespace

bool GameStatics::IsTeleportsIslandOpened(const IslandID& islandId) {
    // Read from the map and the save, as the bridges may stand on an island that is not loaded.
    const std::vector<BridgeStart> bridges = IslandsMap::BridgesTo(islandId);
    return bridges.empty()
           || (std::ranges::find(bridges, BridgeStart::Shut) != bridges.end() && Bridge::IsOpenedInSave(islandId));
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

void TeleportPanel::SetData(MappedPipe teleport) {
    targetTeleport = std::move(teleport);
    elementText->SetText(TeleportBuilding::ElementNameOf(targetTeleport.island));
    titleText->SetText(IslandsConfig::NameOf(targetTeleport.island));
    goButton->SetInteractable(GameStatics::IsTeleportsIslandOpened(targetTeleport.island));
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
        floorsAvailableAmount[floor] =
            SavedInt(AvailableAmountSaveKey + std::to_string(floor), 0, Within(0, mostOfACount));
    tabsWidget->TabChanged.Subscribe(this, &TeleportWindow::OnTabChanged);
}

void TeleportWindow::OnOpen() {
    int floorsWithPads = 0, floorWithPads = lastOpenedTab;
    for (int floor = 0; floor < FloorsAmount; ++floor) {
        const std::vector<MappedPipe> teleports = IslandsMap::Pipes(floor);
        floorsWithPads += !teleports.empty();
        if (!teleports.empty())
            floorWithPads = floor;
        const auto built = std::ranges::count_if(teleports, IsBuilt);
        if (!teleports.empty() && floorsAvailableAmount[floor].Value() < built)
            tabsWidget->ShowTabNotification(floor);
        tabsWidget->SetTabAvailability(floor, !teleports.empty());
    }
    // A tab of its own only where there is another to choose: else the second would be a bare lock.
    tabsWidget->Object().SetActive(floorsWithPads > 1);
    // Without the tabs nothing could switch to the one floor that has pads, as on a second floor of its own.
    tabsWidget->ChooseTab(floorsWithPads == 1 ? floorWithPads : lastOpenedTab);
}

void TeleportWindow::OnTabChanged(int floor) {
    lastOpenedTab = floor;
    scrollRect->SetNormalizedPosition(1);
    floorsAvailableAmount.at(floor).SetValue(static_cast<int>(IslandsMap::Pipes(floor).size()));
    tabsWidget->HideTabNotification(floor);
    ShowDestinations(floor);
}

void TeleportWindow::ShowDestinations(int floor) {
    std::vector<MappedPipe> destinations = IslandsMap::Pipes(floor);
    std::erase_if(destinations, [this](const MappedPipe& teleport) {
        return !IsBuilt(teleport) || (instigator && teleport.path == instigator->Object().Path());
    });
    std::ranges::stable_sort(destinations, std::greater(), Rank);

    ShowRows(currentPanels, destinations.size(), panelPrefab, container,
             [this](TeleportPanel& panel) { panel.Clicked.Subscribe(this, &TeleportWindow::OnPanelClicked); });
    emptyHint->SetActive(destinations.empty());
    FitListTo(destinations.size());
    const std::string starred = IslandOfCurrentTask();
    for (std::size_t i = 0; i < destinations.size(); ++i) {
        currentPanels[i]->SetData(destinations[i]);
        if (destinations[i].island == starred)
            currentPanels[i]->MarkStarred();
    }
}

void TeleportWindow::FitListTo(std::size_t rows) {
    // The rows of windows/teleports/TeleportPanel and the list's spacing; the empty hint needs the tallest list.
    constexpr float rowHeight = 180, rowSpacing = 16, mostRowsInView = 3.5f, emptyHeight = 660;
    if (rows == 0)
        Rect::Of(scrollRect->Object()).SetHeight(emptyHeight);
    else
        FitListHeight(scrollRect->Object(), rows, rowHeight, rowSpacing, mostRowsInView);
}

void TeleportWindow::OnPanelClicked(const MappedPipe& target) {
    // The goal's island may be away; its pipe must be there to take the hero in.
    if (const Ref<IslandReach> reach = IslandReach::Instance())
        reach->Bring(target.island);
    // A hero that has fallen on the pad is about to be moved by its respawn.
    const Ref<TeleportBuilding> destination = Link<TeleportBuilding>(target.path, {}).Get();
    if (PCM::Instance()->Current()->IsAlive() && destination) {
        instigator->SetDestinationTeleport(destination);
        instigator->Teleport();
    }
    Close();
}
