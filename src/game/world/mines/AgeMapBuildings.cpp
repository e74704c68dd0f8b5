/*
 * Ties the hero's steps on and off a building's pad to windows: the building's own once it is
 * built, the build prompt while it is only unlocked. The base class makes that choice, and the
 * subclasses supply OpenWindow and CloseWindow.
 */
#include "game/world/mines/AgeMapBuildings.h"

#include "engine/scene/Register.h"
#include "game/progression/research/ResearchCenterWindow.h"
#include "game/world/mines/BuildWindow.h"
#include "game/world/mines/MineWindow.h"
#include "game/world/mines/StarGateGemWindow.h"

void AAgeMapBuilding::Describe(Fields<AAgeMapBuilding>& fields) {
    fields.Base<ABuilding>();
    fields.Optional("unlockPrice", &AAgeMapBuilding::unlockPrice);
    fields.Optional("activateWindowAfterBuild", &AAgeMapBuilding::activateWindowAfterBuild);
}

// A building that is neither built nor unlocked opens nothing.
void AAgeMapBuilding::OnTriggerAreaEntered() {
    ABuilding::OnTriggerAreaEntered();
    if (IsBuilt())
        OpenWindow();
    else if (IsUnlocked())
        BuildWindow::Instance()->Open(this, unlockPrice);
}

// The state is read afresh, as the building may have been built while the hero stood here. The
// exit then closes its own window; the build prompt has already closed itself after the purchase.
void AAgeMapBuilding::OnTriggerAreaExited() {
    ABuilding::OnTriggerAreaExited();
    if (IsBuilt())
        CloseWindow();
    else if (IsUnlocked())
        BuildWindow::Instance()->Close();
}

void AAgeMapBuilding::Build() {
    ABuilding::Build();
    if (activateWindowAfterBuild)
        OpenWindowAfterBuild([this] { OpenWindow(); });
}

void AAgeMineBuilding::Describe(Fields<AAgeMineBuilding>& fields) {
    fields.Base<AAgeMapBuilding>();
}

// The mines share one window, so the currency tells it which mine to show.
void AAgeMineBuilding::OpenWindow() {
    MineWindow::Instance()->Open(MainCurrency());
}

void AAgeMineBuilding::CloseWindow() {
    MineWindow::Instance()->Close();
}

#define REGISTER_AGE_MINE(Class)                                                                                       \
    REGISTER_COMPONENT(Class) {                                                                                        \
        fields.Base<AAgeMineBuilding>();                                                                               \
    }

REGISTER_AGE_MINE(CopperMineBuilding)
REGISTER_AGE_MINE(FishingBuilding)
REGISTER_AGE_MINE(IronMineBuilding)
REGISTER_AGE_MINE(LibraryBuilding)
REGISTER_AGE_MINE(WoodMineBuilding)

REGISTER_COMPONENT(GemMineBuilding) {
    fields.Base<AAgeMapBuilding>();
}

// Claim destroys the object of an older gem mine, if another is still registered, and puts this
// one in its place.
void GemMineBuilding::OnCreate() {
    AAgeMapBuilding::OnCreate();
    Claim(this);
}

void GemMineBuilding::OpenWindow() {
    StarGateGemWindow::Instance()->Open();
}

void GemMineBuilding::CloseWindow() {
    StarGateGemWindow::Instance()->Close();
}

REGISTER_COMPONENT(ResearchAltarBuilding) {
    fields.Base<AAgeMapBuilding>();
}

// The base sets itself up first, then Claim removes an older altar.
void ResearchAltarBuilding::OnCreate() {
    AAgeMapBuilding::OnCreate();
    Claim(this);
}

void ResearchAltarBuilding::OpenWindow() {
    ResearchCenterWindow::Instance()->Open();
}

void ResearchAltarBuilding::CloseWindow() {
    ResearchCenterWindow::Instance()->Close();
}
