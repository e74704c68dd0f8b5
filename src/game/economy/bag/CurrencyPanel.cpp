/*
 * Shows one view per currency, creating views from a template on demand and reusing them in later
 * calls.
 */
#include "game/economy/bag/CurrencyPanel.h"

#include "engine/scene/Register.h"
#include "game/economy/bag/CurrencyTrackView.h"
#include "game/types/Price.h"

REGISTER_COMPONENT(CurrencyPanel) {
    fields.Required("panelViewTemplate", &CurrencyPanel::panelViewTemplate);
}

void CurrencyPanel::SetData(const std::vector<Currency>& currencies) {
    while (panelViews.size() < currencies.size())
        panelViews.push_back(panelViewTemplate.Instantiate({.parent = &Object()}));
    // Spare views are hidden, not destroyed: after five currencies, a call with two leaves three
    // inactive for later use.
    for (std::size_t i = 0; i < panelViews.size(); ++i) {
        panelViews[i]->Object().SetActive(i < currencies.size());
        if (i < currencies.size())
            panelViews[i]->SetData(currencies[i]);
    }
}

void CurrencyPanel::SetData(const Price& price) {
    SetData(price.Currencies());
}
