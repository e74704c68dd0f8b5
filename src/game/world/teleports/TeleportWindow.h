#pragma once

#include "engine/scene/Prefab.h"
#include "engine/scene/Singleton.h"
#include "game/core/saves/SavedVar.h"
#include "game/types/Ids.h"
#include "game/ui/windows/AWindow.h"
#include "game/world/islands/LocationMap.h"

#include <array>

class Button;
class Label;
class ScrollView;
class TabsWidget;
class TeleportBuilding;

namespace GameStatics {

/// Whether the player has opened a bridge to the island, or it has none. A bridge that was never shut does not count.
bool IsTeleportsIslandOpened(const IslandID& islandId);

} // namespace GameStatics

/// One destination in the teleport window, which need not be loaded.
class TeleportPanel : public Component {
public:
    static void Describe(Fields<TeleportPanel>& fields);

    /// Also takes the star off.
    void SetData(MappedPipe teleport);
    void MarkStarred();

    Event<MappedPipe> Clicked;

private:
    void OnCreate() override;

    Ref<Label> elementText, titleText;
    Ref<SceneObject> starredIcon;
    Ref<Button> goButton;
    MappedPipe targetTeleport;
};

/// Lists the built teleports of the location, a floor to a tab, loaded or not, and sends the hero to the chosen one.
class TeleportWindow : public AWindow, public Singleton<TeleportWindow> {
public:
    static constexpr int FloorsAmount = 2;
    static constexpr const char* AvailableAmountSaveKey = "TeleportsAvailableAmount";

    static void Describe(Fields<TeleportWindow>& fields);

    /// The teleport that the hero stands at.
    void SetData(Ref<TeleportBuilding> teleport) { instigator = teleport; }

private:
    void OnAwake() override;
    void OnOpen() override;
    void OnTabChanged(int floor);
    void ShowDestinations(int floor);
    void OnPanelClicked(const MappedPipe& target);
    /// As tall as its rows, up to a few, so that one destination does not sit in a large blank panel.
    void FitListTo(std::size_t rows);

    Prefab<TeleportPanel> panelPrefab;
    Ref<SceneObject> container;
    Ref<ScrollView> scrollRect;
    Ref<TabsWidget> tabsWidget;
    /// Stands in for an empty list.
    Ref<SceneObject> emptyHint;

    Ref<TeleportBuilding> instigator;
    /// How many teleports each floor had when its tab was last seen.
    std::array<SavedInt, FloorsAmount> floorsAvailableAmount;
    std::vector<Ref<TeleportPanel>> currentPanels;
    int lastOpenedTab = 0;
};
