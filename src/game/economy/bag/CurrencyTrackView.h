#pragma once

#include "engine/scene/Component.h"
#include "game/types/Ages.h"
#include "game/types/Currencies.h"

#include <optional>

class Label;

/// How much of one currency the bag holds, kept up to date.
class CurrencyTrackView : public Component {
public:
    static void Describe(Fields<CurrencyTrackView>& fields);

    void SetData(Currency newCurrency);

private:
    void OnFirstFrame() override;
    void Refresh();

    Currency currency = Currency::Gold;
    Ref<Label> amountText;
    /// If set, it shows the currency's icon.
    Ref<Label> typeText;
    /// For a counter of a currency that is seldom held, which would only stand in the way at 0.
    bool isHiddenWhileEmpty = false;
    /// For a later age's currency: shown from that age, and before it while the bag holds some, so that what pays it
    /// early (the arena's Iron) has a counter to fly to.
    std::optional<Age> shownFromAge;
};
