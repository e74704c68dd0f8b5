#include "game/world/mines/BuildWindow.h"

#include "engine/platform/Preferences.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "game/core/DataManager.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/bag/CurrencyPanel.h"
#include "game/progression/research/ResearchesConfig.h"
#include "game/ui/widgets/WasteButton.h"
#include "game/ui/windows/ShortfallOffers.h"
#include "game/world/mines/AgeMapBuildings.h"
#include "game/world/mines/NaebBuilding.h"
#include "game/world/ports/PortBuilding.h"

namespace {

bool IsSailingLearned() {
    return DataManager::Instance()->researchesConfig->researches.At(ResearchID("sailing"))->Level() > 0;
}

/// The plane's asking price, which no bag holds. It reads as the label of an activation.
Price PlanePrice() {
    return Price(Currency::Gem, 9'999'999);
}

} // namespace

REGISTER_COMPONENT(BuildWindow) {
    fields.Base<AWindow>();
    fields.Required("buildingNameStyle", &BuildWindow::buildingNameStyle);
    fields.Required("descriptionStyle", &BuildWindow::descriptionStyle);
    fields.Required("priceText", &BuildWindow::priceText);
    fields.Required("currencyPanel", &BuildWindow::currencyPanel);
    fields.Required("buyButton", &BuildWindow::buyButton);
}

void BuildWindow::OnAwake() {
    Service<BuildWindow>::Replace(this);
    AWindow::OnAwake();
    buyButton->OnClick().Subscribe(this, &BuildWindow::OnClick);
}

void BuildWindow::OnOpen() {
    walletWatch = Bag::Instance()->CurrencyChanged.Subscribe(this, [this](Currency) { UpdateDynamicView(); });
}

void BuildWindow::OnClose() {
    walletWatch.Cancel();
}

void BuildWindow::Open(Ref<ABuilding> shown, const Price& asked) {
    building = shown;
    price = asked;
    priceText->SetText(price.ToString());
    buyButton->SetInteractable(true);
    if (const auto ageMap = dynamic_cast<AAgeMapBuilding*>(building.Get()))
        if (const std::string name = ageMap->PromptName(); !name.empty()) {
            SetBuildPrompt(name);
            if (const std::string description = ageMap->PromptDescription(); !description.empty())
                descriptionStyle->SetKey(description);
        }
    UpdateDynamicView();
    // A port is free, and can be built from its pad only once sailing is learned.
    if (dynamic_cast<PortBuilding*>(building.Get())) {
        price = GoPrice();
        buildingNameStyle->SetKey("Port");
        descriptionStyle->SetKey("Port_Description");
        buyButton->SetInteractable(IsSailingLearned());
        UpdateDynamicView();
    } else if (const auto teaser = dynamic_cast<NaebBuilding*>(building.Get())) {
        ShowTeaser(teaser->Kind());
    }
    AWindow::Open();
}

void BuildWindow::ShowTeaser(VidNaeba kind) {
    std::string name;
    if (kind == VidNaeba::Portal) {
        price = ActivatePrice();
        name = "Portal";
    } else if (NaebBuilding::IsLibrary(kind)) {
        price = RebuildPrice();
        name = "Library";
    } else if (kind == VidNaeba::Plane) {
        price = PlanePrice();
        name = "Plane";
    } else {
        return;
    }
    buildingNameStyle->SetKey(name);
    descriptionStyle->SetKey(name + "_Description");
    // What it teases cannot be had yet.
    buyButton->SetInteractable(false);
    UpdateDynamicView();
}

void BuildWindow::SetBuildPrompt(const std::string& name) {
    buildingNameStyle->SetKey(name);
    descriptionStyle->SetKey("Build_Description", {{"name", TMPLocalizeTextStyle::GetLocalizedString(name)}});
}

void BuildWindow::UpdateDynamicView() {
    // What the bag holds of each currency asked; a fixed label asks for none.
    const auto label = [&]() -> std::string {
        if (price == GoPrice())
            return "Building_Price_Go";
        // The plane keeps its label also when the bag changes.
        if (price == ActivatePrice() || price == PlanePrice())
            return "Building_Price_Activate";
        if (price == RebuildPrice())
            return "Building_Price_Rebuild";
        return {};
    }();
    currencyPanel->SetData(label.empty() ? price.Currencies() : std::vector<Currency>());
    if (!label.empty()) {
        priceText->SetText(TMPLocalizeTextStyle::GetLocalizedString(label));
        // Only the port's Go is ever pressed; it looks ready whenever it may be.
        buyButton->SetState(price == GoPrice());
        return;
    }
    priceText->SetText(price.ToString());
    buyButton->SetState(Bag::Instance()->CanWaste(price));
}

void BuildWindow::OnClick() {
    if (!building || building->IsBuilt())
        return;
    const bool isPaid = !(price == GoPrice());
    if (isPaid && !Bag::Instance()->CanWaste(price)) {
        ShortfallOffers::Instance()->OfferFor(price);
        return;
    }
    {
        // The price and the building reach the disk together, so a quit can neither lose nor repeat the payment.
        const Preferences::Batch together;
        if (isPaid)
            Bag::Instance()->WastePrice(price);
        building->ForceBuild();
    }
    Close();
}
