#pragma once

#include "engine/scene/Prefab.h"
#include "game/types/Currencies.h"

class CurrencyTrackView;
class Price;

/// A row of counters for the currencies that a window spends.
class CurrencyPanel : public Component {
public:
    static void Describe(Fields<CurrencyPanel>& fields);

    /// One counter for each, in that order.
    void SetData(const std::vector<Currency>& currencies);
    void SetData(const Price& price);
    void SetData(Currency currency) { SetData(std::vector{currency}); }

private:
    Prefab<CurrencyTrackView> panelViewTemplate;
    std::vector<Ref<CurrencyTrackView>> panelViews;
};
