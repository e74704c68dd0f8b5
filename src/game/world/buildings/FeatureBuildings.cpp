/*
 * Gives kinds of feature spots their save keys and, where they differ, their own way to build or
 * to open a window. Stepping onto the pad of a built spot calls the virtual OpenWindow, and Build
 * calls it after a delay if the hero is still there. The exchanger and the market set up their
 * window in OpenWindow before the base opens it. Keys end in the floor, or in the variant for
 * kinds told apart that way, and decide which saved progress a spot picks up.
 */
#include "game/world/buildings/FeatureBuildings.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "game/core/abtests/ABTestsManager.h"
#include "game/economy/coins/CoinsExchanger.h"
#include "game/economy/loot/DropManager.h"
#include "game/shop/market/GoblinsMarketWindow.h"
#include "game/ui/windows/AWindow.h"
#include "game/world/mines/MineWindow.h"

namespace {

std::string Keyed(std::string_view base, auto suffix) {
    return fmt::format("{}_{}", base, suffix);
}

} // namespace

void AFeatureBuilding::Describe(Fields<AFeatureBuilding>& fields) {
    fields.Base<ABuilding>();
    fields.Optional("window", &AFeatureBuilding::window);
    fields.Optional("activateWindowAfterBuild", &AFeatureBuilding::activateWindowAfterBuild);
}

void AFeatureBuilding::OnTriggerAreaEntered() {
    ABuilding::OnTriggerAreaEntered();
    if (IsBuilt())
        OpenWindow();
}

void AFeatureBuilding::OnTriggerAreaExited() {
    ABuilding::OnTriggerAreaExited();
    // A spot without a window only takes payment, so there is nothing to close.
    if (IsBuilt() && window)
        window->Close();
}

void AFeatureBuilding::Build() {
    ABuilding::Build();
    if (activateWindowAfterBuild)
        OpenWindowAfterBuild([this] { OpenWindow(); });
}

void AFeatureBuilding::OpenWindow() {
    if (window)
        window->Open();
}

REGISTER_COMPONENT(IncubatorBuilding) {
    fields.Base<AFeatureBuilding>();
}

std::string IncubatorBuilding::SaveKey() const {
    return Keyed("incubator", Floor());
}

REGISTER_COMPONENT(BreederBuilding) {
    fields.Base<AFeatureBuilding>();
}

// On floor 2 this gives "breeder_2", which ABuilding puts after its prefixes, so the built state
// is saved under "BuildingStatebreeder_2". With another name or floor, the spot would no longer
// find its saved progress.
std::string BreederBuilding::SaveKey() const {
    return Keyed("breeder", Floor());
}

REGISTER_COMPONENT(PotionsBuilding) {
    fields.Base<AFeatureBuilding>();
}

std::string PotionsBuilding::SaveKey() const {
    return Keyed("potions", Floor());
}

REGISTER_COMPONENT(MineBuilding) {
    fields.Base<AFeatureBuilding>();
}

void MineBuilding::OpenWindow() {
    // Kept in the base's field so that OnTriggerAreaExited closes it when the hero steps off.
    window = MineWindow::Instance();
    MineWindow::Instance()->Open(Currency::Gold);
}

REGISTER_COMPONENT(HealZoneBuilding) {
    fields.Base<AFeatureBuilding>();
    fields.Required("panel", &HealZoneBuilding::panel);
}

std::string HealZoneBuilding::SaveKey() const {
    return Keyed("HealZone", Floor());
}

void HealZoneBuilding::Build() {
    AFeatureBuilding::Build();
    panel->SetEnabled(false);
}

REGISTER_COMPONENT(CoinsExchangerBuilding) {
    fields.Base<AFeatureBuilding>();
    fields.Optional("coinParentsType", &CoinsExchangerBuilding::coinParentsType);
}

// Exchangers are told apart by coin type: two of one type have the same key, whatever their
// floors.
std::string CoinsExchangerBuilding::SaveKey() const {
    return Keyed("exchanger", EnumName(coinParentsType));
}

void CoinsExchangerBuilding::OnFirstFrame() {
    // The base runs first, so the saved state is settled, and Built raised if it applies, before
    // test variant B switches a Gen1UniCoins exchanger off.
    AFeatureBuilding::OnFirstFrame();
    if (coinParentsType == CoinParentsType::Gen1UniCoins
        && ABTestsManager::GetTestVariant(ABTestsKeys::ElementalCoins) == ABTestsVariants::B)
        Object().SetActive(false);
}

void CoinsExchangerBuilding::OpenWindow() {
    // One window serves every exchanger, each with its own kind of rows.
    if (const Ref<CoinsExchangerWindow> exchanger = window ? window->Object().Get<CoinsExchangerWindow>() : nullptr)
        exchanger->SetupCoinParentsType(coinParentsType);
    // Opened only after the type is set, as the shared window may still hold the type of the
    // exchanger used before.
    AFeatureBuilding::OpenWindow();
}

REGISTER_COMPONENT(CombineElementiesBuilding) {
    fields.Base<AFeatureBuilding>();
}

std::string CombineElementiesBuilding::SaveKey() const {
    return Keyed("combine_elementies", Floor());
}

REGISTER_COMPONENT(CombineItemsBuilding) {
    fields.Base<AFeatureBuilding>();
}

std::string CombineItemsBuilding::SaveKey() const {
    return Keyed("combine_items", Floor());
}

REGISTER_COMPONENT(MergeElementiesBuilding) {
    fields.Base<AFeatureBuilding>();
}

std::string MergeElementiesBuilding::SaveKey() const {
    return Keyed("merge_elementies", Floor());
}

// Skips AFeatureBuilding::Build and repeats its window step after opening the drop, so a change
// there has to be made here too. A drop that is already open is left alone.
void MergeElementiesBuilding::Build() {
    ABuilding::Build();
    if (const Ref<DropManager> drops = DropManager::Instance(); drops && !drops->IsElementiesDropOpen())
        drops->OpenDrop(DropType::Elementies);
    if (activateWindowAfterBuild)
        OpenWindowAfterBuild([this] { OpenWindow(); });
}

REGISTER_COMPONENT(DailyRewardBuilding) {
    fields.Base<AFeatureBuilding>();
}

std::string DailyRewardBuilding::SaveKey() const {
    return Keyed("DailyRewardBuilding", Floor());
}

REGISTER_COMPONENT(GoblinsMarketBuilding) {
    fields.Base<AFeatureBuilding>();
    fields.Optional("generation", &GoblinsMarketBuilding::generation);
}

std::string GoblinsMarketBuilding::SaveKey() const {
    return Keyed("goblinsmarket", EnumName(generation));
}

void GoblinsMarketBuilding::OnFirstFrame() {
    AFeatureBuilding::OnFirstFrame();
    wasOpenedWithElementy = SavedBool(SaveKey() + "wasOpenedWithElementy", false);
    wasOpenedWithRing = SavedBool(SaveKey() + "wasOpenedWithRing", false);
}

void GoblinsMarketBuilding::OpenWindow() {
    wasOpenedWithRing.SetValue(true);
    // The window is reached through its shared instance, so it has to learn this spot's generation
    // before the base opens it.
    if (const Ref<GoblinsMarketWindow> market = GoblinsMarketWindow::Instance())
        market->SetData(generation);
    AFeatureBuilding::OpenWindow();
}
