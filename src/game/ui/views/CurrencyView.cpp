/*
 * Writes a currency's sprite tag and a formatted amount into two labels; the numbers are not
 * stored, so a changed amount needs another SetData.
 */
#include "game/ui/views/CurrencyView.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "game/core/tools/Formatting.h"

REGISTER_COMPONENT(CurrencyView) {
    fields.Required("iconText", &CurrencyView::iconText);
    fields.Required("valueText", &CurrencyView::valueText);
}

void CurrencyView::SetData(Currency currency, double value) {
    iconText->SetText(Tools::SpriteTag(currency));
    valueText->SetText(Tools::FormatNumber(value));
}
