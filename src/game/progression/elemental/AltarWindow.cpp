/*
 * Shows one element's upgrades at a time in a single shared tab, under a veil while that element's
 * boss is undefeated. AltarBuilding sets the generation and opens the window; OnOpen chooses the
 * remembered tab, and OnTabClicked then fills the page. The generation and currentIndex together
 * name the element, for the page as well as for the veil's button, which turns the camera to the
 * boss and closes the window.
 */
#include "game/progression/elemental/AltarWindow.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/balance/hero/BossBalance.h"
#include "game/balance/hero/ElementTables.h"
#include "game/hero/bosses/EmblemBossManager.h"
#include "game/hero/camera/CameraStateController.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/progression/elemental/ElementalUpgradeWindows.h"
#include "game/ui/widgets/TabsWidget.h"

#include <stdexcept>

namespace {

// The veil and its button both ask here, so they mean the same boss.
EmblemBossID PageBoss(ElementType element) {
    return KorvathBalance::GetNewAltarPageCondition(element);
}

bool IsDefeated(EmblemBossID boss) {
    const Ref<EmblemBossManager> bosses = EmblemBossManager::Instance();
    // Without a boss manager no boss counts as defeated, so the pages stay veiled.
    return bosses && bosses->IsBossDefeated(boss);
}

} // namespace

REGISTER_COMPONENT(AltarWindow) {
    fields.Base<AWindow>();
    fields.Required("upgradeTab", &AltarWindow::upgradeTab);
    fields.Required("tabsWidget", &AltarWindow::tabsWidget);
    fields.Required("notEnoughEmblemsGO", &AltarWindow::notEnoughEmblemsGO);
    fields.Required("notEnoughEmblemsText", &AltarWindow::notEnoughEmblemsText);
    fields.Required("showBossButton", &AltarWindow::showBossButton);
}

const std::vector<ElementType>& AltarWindow::ElementsOf(ElementGeneration generation) {
    switch (generation) {
    case ElementGeneration::First: return KorvathBalance::baseElementTypeList;
    case ElementGeneration::Second: return KorvathBalance::gen2ElementTypeList;
    case ElementGeneration::Third: return KorvathBalance::gen3ElementTypeList;
    }
    // Reached only by a value outside the three named generations.
    throw std::out_of_range(fmt::format("No altar pages for the generation {}", static_cast<int>(generation)));
}

void AltarWindow::OnAwake() {
    Service<AltarWindow>::Replace(this);
    AWindow::OnAwake();
    tabsWidget->TabChanged.Subscribe(this, &AltarWindow::OnTabClicked);
    showBossButton->Clicked.Subscribe(this, &AltarWindow::OnShowClick);
}

// The index outlives a change of altar: after page 1 of the first generation, an altar of the
// third opens on the second element of its own list.
void AltarWindow::OnOpen() {
    // Choosing the tab turns the page.
    tabsWidget->ChooseTab(currentIndex);
}

void AltarWindow::OnClose() {
    upgradeTab->OnClose();
}

void AltarWindow::OnTabClicked(int index) {
    // One tab serves all the pages, so it is closed on the old element before it gets the new one,
    // and opened again at the end. This also runs as the window opens, so the tab's OnClose must
    // bear a call with no page open.
    upgradeTab->OnClose();
    const std::vector<ElementType>& elements = ElementsOf(generation);
    currentIndex = index;
    const ElementType element = elements.at(index);
    upgradeTab->SetData(element, true, {});
    // The tabs are shared by the generations, so their names are set again on each turn.
    for (int i = 0; i < std::ssize(elements); ++i)
        tabsWidget->SetTabName(i, elements[i]);
    const EmblemBossID boss = PageBoss(element);
    const bool isVeiled = !IsDefeated(boss);
    notEnoughEmblemsGO->SetActive(isVeiled);
    if (const Ref<EmblemBossManager> bosses = EmblemBossManager::Instance(); isVeiled && bosses) {
        notEnoughEmblemsText->SetText(bosses->GetCounterText(boss));
        // A chain that does not stand in this location has nobody to show; one on an island away is brought in.
        showBossButton->Object().SetActive(bosses->HasBossToShow(boss.elementType));
    }
    upgradeTab->OnOpen();
}

void AltarWindow::OnShowClick() {
    const EmblemBossID boss = PageBoss(ElementsOf(generation).at(currentIndex));
    const Ref<EmblemBossManager> bosses = EmblemBossManager::Instance();
    // Without a spawner the camera stays where it is, but the window closes all the same.
    const Ref<EnemySpawner> spawner = bosses ? bosses->BringCurrentBossSpawner(boss.elementType) : nullptr;
    if (spawner && CameraStateController::Instance())
        CameraStateController::Instance()->FocusOnIgnoring(&spawner->Object(), {}, 2, true, true,
                                                           spawner->islandID.value);
    Close();
}

REGISTER_COMPONENT(AltarBuilding) {
    fields.Base<AFeatureBuilding>();
    fields.Optional("generation", &AltarBuilding::generation);
}

std::string AltarBuilding::SaveKey() const {
    // The floor tells the altars apart: floor 3 gives altar_3. Another format would no longer
    // match keys already saved.
    return fmt::format("altar_{}", Floor());
}

void AltarBuilding::OpenWindow() {
    if (const Ref<AltarWindow> altar = AltarWindow::Instance()) {
        // Comes before Open, which picks the page from the generation; the other way round, the
        // page would come from the altar used before.
        altar->SetGeneration(generation);
        altar->Open();
    }
}
