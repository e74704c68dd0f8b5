/*
 * Fills a list of built ports and sends the hero out to sea from the chosen one. OnOpen reads the
 * port registry afresh, so ports built since the last opening appear. A button click travels from
 * the card's Clicked event, which carries its port, to OnCardClicked, which moves the hero and
 * closes the window.
 */
#include "game/world/ports/PortWindow.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/hero/controllers/PCM.h"
#include "game/ui/widgets/Rows.h"
#include "game/world/ports/PortBuilding.h"

#include <ranges>

REGISTER_COMPONENT(PortWindowCard) {
    fields.Required("titleText", &PortWindowCard::titleText);
    fields.Required("goButton", &PortWindowCard::goButton);
}

void PortWindowCard::OnCreate() {
    // The port is read at the click, not at subscription, so a card given another port by SetData
    // raises the new one.
    goButton->Clicked.Subscribe(this, [this] { Clicked.Raise(targetPort); });
}

void PortWindowCard::SetData(Ref<PortBuilding> port) {
    targetPort = port;
    // The age's name also forms a text key: a name of IceAge looks up IceAge_Title.
    const std::string age(EnumName(port->PortAge()));
    titleText->SetText(TMPLocalizeTextStyle::GetLocalizedString(
        "Port_Card_Title", {{"port_age", age}, {"age", TMPLocalizeTextStyle::GetLocalizedString(age + "_Title")}}));
}

REGISTER_COMPONENT(PortWindow) {
    fields.Base<AWindow>();
    fields.Required("panelPrefab", &PortWindow::panelPrefab);
    fields.Required("container", &PortWindow::container);
    fields.Required("scrollRect", &PortWindow::scrollRect);
}

void PortWindow::OnAwake() {
    Service<PortWindow>::Replace(this);
    AWindow::OnAwake();
}

void PortWindow::OnOpen() {
    scrollRect->SetNormalizedPosition(1);
    std::vector<Ref<PortBuilding>> ports;
    // The registry is ordered by age; the newest comes first.
    for (const auto& [age, port] : PortBuilding::Instances() | std::views::reverse)
        if (port && port->IsBuilt() && port != instigator)
            ports.push_back(port);
    ShowRows(currentCards, ports.size(), panelPrefab, container,
             [this](PortWindowCard& card) { card.Clicked.Subscribe(this, &PortWindow::OnCardClicked); });
    // Counts by ports, not by cards, since currentCards can also hold inactive ones, which Cards
    // leaves out.
    for (std::size_t i = 0; i < ports.size(); ++i)
        currentCards[i]->SetData(ports[i]);
    // The cards of windows/ports/PortWindowCard and the list's spacing.
    constexpr float cardHeight = 180, cardSpacing = 16, mostCardsInView = 3.5f;
    FitListHeight(scrollRect->Object(), ports.size(), cardHeight, cardSpacing, mostCardsInView);
}

std::vector<Ref<PortWindowCard>> PortWindow::Cards() const {
    std::vector<Ref<PortWindowCard>> active;
    for (const Ref<PortWindowCard>& card : currentCards)
        if (card->Object().IsActiveSelf())
            active.push_back(card);
    return active;
}

void PortWindow::OnCardClicked(Ref<PortBuilding> port) {
    // A hero that has fallen on the pad is about to be moved by its respawn.
    if (PCM::Instance()->Current()->IsAlive())
        port->MoveToSea();
    // The click closes the window even when a fallen hero was not moved.
    Close();
}
