#pragma once

#include "engine/scene/Component.h"
#include "game/types/Currencies.h"

class Bag;
class Inventory;
class Label;

/// How much of one currency the hero's wallet holds, kept up to date.
class ResourceListItem : public Component {
public:
    static void Describe(Fields<ResourceListItem>& fields);

    KorvCurrencies GetCurrency() const { return currency; }
    void SetData(KorvCurrencies newCurrency);

private:
    void OnFirstFrame() override;
    void UpdateValue();

    Ref<Label> value;
    KorvCurrencies currency = KorvCurrencies::Gold;
    /// Bound by the first SetData.
    Ref<Inventory> wallet;
};

/// How much of one currency the bag held when it was last asked, as a whole number.
class ResourceView : public Component {
public:
    static void Describe(Fields<ResourceView>& fields);

    /// With `withType` the currency's icon follows the number.
    void Initialize(bool withType = false, Currency newCurrency = Currency::Food);
    void UpdateResourceAmountText();

private:
    void OnFirstFrame() override { Initialize(writeTypeToAmount, currency); }

    Ref<Label> amountText;
    /// If set, it shows the currency's icon.
    Ref<Label> typeText;
    Currency currency = Currency::Food;
    bool writeTypeToAmount = false;
    /// Bound by Initialize.
    Ref<Bag> bag;
};
