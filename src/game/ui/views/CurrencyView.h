#pragma once

#include "engine/scene/Component.h"
#include "game/types/Currencies.h"

class Label;

/// A currency's icon and an amount that its owner sets.
class CurrencyView : public Component {
public:
    static void Describe(Fields<CurrencyView>& fields);

    void SetData(Currency currency, double value);

private:
    Ref<Label> iconText, valueText;
};
