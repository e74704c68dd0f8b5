#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Singleton.h"
#include "game/types/Buildings.h"
#include "game/ui/windows/AWindow.h"
#include "game/ui/windows/AWindowTab.h"

class CurrencyPanel;
class TabsWidget;

namespace RTSBuildingSystem {
class Building;
class BuildingCard;
} // namespace RTSBuildingSystem

namespace Features::Buildings::Farm {

/// One page of the building window: a card for each building of its group.
class BuildingsTab : public AWindowTab {
public:
    static void Describe(Fields<BuildingsTab>& fields);

    void OnOpen() override;
    void Initialize();

private:
    std::vector<Ref<RTSBuildingSystem::BuildingCard>> cardsListUI;
    Ref<SceneObject> container;
    Prefab<RTSBuildingSystem::BuildingCard> cardTemplate;
    BuildingGroup buildingsGroup = BuildingGroup::PeopleHouses;
};

} // namespace Features::Buildings::Farm

/// The catalogue of the buildings that the player places, in three tabs: farms, houses and research. It also holds the
/// buildings' templates.
class BuildingWindow : public AWindow, public Singleton<BuildingWindow> {
public:
    using Dictionary = OrderedMap<BuildingType, Prefab<RTSBuildingSystem::Building>>;

    static void Describe(Fields<BuildingWindow>& fields);

    const Dictionary& BuildingsDict() const { return buildingsDict; }
    int CurrentTab() const { return currentIndexTab; }
    void OnTabClicked(int index);

private:
    void OnAwake() override;
    void OnStart() override;
    void OnOpen() override;

    Ref<TabsWidget> tabsWidget;
    Ref<CurrencyPanel> currencyPanel;
    Ref<Features::Buildings::Farm::BuildingsTab> farmsTab, peopleTab, researchTab;
    Dictionary buildingsDict;
    int currentIndexTab = 0;
};
