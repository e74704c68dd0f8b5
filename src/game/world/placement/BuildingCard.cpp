/*
 * A card shows the price of one building template and, when pressed, hands itself to the placement
 * manager. SetData fills it for a template, and SetPrices splits the price into people and the
 * rest and sets the button by what the bag can pay. The press works the price out again, because
 * the bag may have changed since the card was drawn.
 */
#include "game/world/placement/BuildingCard.h"

#include "engine/base/Enum.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/bag/Bag.h"
#include "game/ui/widgets/WasteButton.h"
#include "game/world/placement/Building.h"
#include "game/world/placement/BuildingWindow.h"
#include "game/world/placement/PlacementManager.h"

namespace RTSBuildingSystem {

REGISTER_COMPONENT(BuildingCard) {
    fields.Optional("building", &BuildingCard::building);
    fields.Required("button", &BuildingCard::button);
    fields.Required("peopleCostText", &BuildingCard::peopleCostText);
    fields.Required("peopleCost", &BuildingCard::peopleCost);
    fields.Required("costText", &BuildingCard::costText);
    fields.Required("typeImage", &BuildingCard::typeImage);
    fields.Required("nameText", &BuildingCard::nameText);
}

void BuildingCard::OnCreate() {
    button->OnClick().Subscribe(this, &BuildingCard::OnClick);
}

void BuildingCard::OnFirstFrame() {
    // A card whose template is set in its data gets its prices here, without a call of SetData.
    if (building)
        SetPrices(building.Original().Type());
}

void BuildingCard::SetData(const Prefab<Building>& offered) {
    building = offered;
    const BuildingType type = building.Original().Type();
    SetPrices(type);
    typeImage->SetText(Tools::SpriteTag(type));
    nameText->SetText(TMPLocalizeTextStyle::GetLocalizedString("Building_" + std::string(EnumName(type))));
}

namespace {

/// Outside a location with a plot, as for a first building.
Price PlacePrice(BuildingType type) {
    const Ref<PlacementManager> manager = PlacementManager::Instance();
    return manager ? manager->PlacePrice(type) : Balance::Buildings::PlacePrice(type, {});
}

} // namespace

void BuildingCard::SetPrices(BuildingType buildingType) {
    const Price price = PlacePrice(buildingType);
    // In the currencies' own order, whatever the table's, so that every card of the window reads alike.
    Price others;
    // A price of 3 People and 50 Gem puts the 3 into peopleCostText and the 50 into costText.
    for (const Currency currency : EnumValues<Currency>())
        if (currency != Currency::People && price.Contains(currency))
            others.Set(currency, price[currency]);
    // Set both ways, as the window reuses a card for other types: one hidden for a price without
    // people has to come back for a price with them.
    peopleCost->SetActive(price.Contains(Currency::People));
    if (price.Contains(Currency::People))
        peopleCostText->SetText(Price(Currency::People, price[Currency::People], true).ToString());
    costText->SetText(others.ToString());
    button->SetState(Bag::Instance()->CanWaste(price));
}

bool BuildingCard::IsAffordable() const {
    return building && Bag::Instance()->CanWaste(PlacePrice(building.Original().Type()));
}

void BuildingCard::OnClick() {
    // The manager selects the card in Choose and releases it in Cancel, so a second press during
    // placement changes nothing.
    if (selected)
        return;
    // Its grey look has said so already.
    if (!IsAffordable())
        return;
    Clicked.Raise();
    // The manager keeps this card after the window has closed and reads its template for the ghost
    // and for the placed copy.
    if (const Ref<PlacementManager> manager = PlacementManager::Instance())
        manager->Choose(this);
    BuildingWindow::Instance()->Close();
}

void BuildingCard::Select(bool select) {
    selected = select;
}

} // namespace RTSBuildingSystem
