/*
 * Fills the prestige window with localized bullet lists and hands the player's consent to the
 * portal that opened it. The portal calls SetData before Open, and the click then goes back to
 * that same portal. Texts are built anew at each opening, since the gold and the prestige level in
 * them can change in between.
 */
#include "game/progression/prestige/AscensionWindow.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/locations/LocationsHandler.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/inventory/Inventory.h"
#include "game/progression/prestige/PrestigePortal.h"
#include "game/ui/widgets/TextBulletsPanel.h"

namespace {

// Looks up the keys in the order given, one line for each; every lookup receives the same markers.
std::vector<std::string> Localized(std::initializer_list<const char*> keys, const TextVariables& markers = {}) {
    std::vector<std::string> lines;
    for (const char* key : keys)
        lines.push_back(TMPLocalizeTextStyle::GetLocalizedString(key, markers));
    return lines;
}

} // namespace

REGISTER_COMPONENT(AscensionWindow) {
    fields.Base<AWindow>();
    fields.Required("getSectionBullets", &AscensionWindow::getSectionBullets);
    fields.Required("saveSectionBullets", &AscensionWindow::saveSectionBullets);
    fields.Required("loseSectionBullets", &AscensionWindow::loseSectionBullets);
    fields.Required("buttonText", &AscensionWindow::buttonText);
    fields.Required("ascendButton", &AscensionWindow::ascendButton);
}

void AscensionWindow::OnAwake() {
    Service<AscensionWindow>::Replace(this);
    AWindow::OnAwake();
    ascendButton->Clicked.Subscribe(this, &AscensionWindow::OnClick);
}

void AscensionWindow::OnOpen() {
    // The gold held right now, shown among the things that the prestige takes.
    const std::string gold = Tools::FormatNumber(Inventory::Instance()->GetCurrency(KorvCurrencies::Gold));
    getSectionBullets->SetupBullets(Localized({"AscensionGetCoins", "AscensionGetLocations", "AscensionGetTimers"}));
    saveSectionBullets->SetupBullets(
        Localized({"AscensionKeepItems", "AscensionKeepUpgrades", "AscensionKeepBuildings", "AscensionKeepOther"}));
    loseSectionBullets->SetupBullets(
        Localized({"AscensionLoseUpgrades", "AscensionLoseElementies", "AscensionLoseOther"}, {{"gold", gold}}));
    // The button names the level being entered: with 2 saved it says 3. Widening before the
    // addition keeps it from overflowing an int.
    const std::int64_t level = std::int64_t{LocationsHandler::SavedPrestige()} + 1;
    buttonText->SetText(TMPLocalizeTextStyle::GetLocalizedString("AscensionGo", {{"level", level}}));
}

void AscensionWindow::OnClick() {
    // Needs the portal from SetData. The portal ignores repeated calls, so a second click starts
    // nothing new.
    instigator->SuckPlayer();
    Close();
}
