#pragma once

#include "engine/base/Global.h"
#include "engine/base/OrderedMap.h"
#include "engine/scene/Component.h"
#include "game/types/Ages.h"
#include "game/types/Price.h"

class CurrencyPanel;
class Label;
class WasteButton;

/// Pays the bag's currencies for the next age. The price of leaving each age is authored; an age without one
/// cannot be left this way.
class AgeTaskPanel : public Component {
public:
    static void Describe(Fields<AgeTaskPanel>& fields);

    void SetData(const Price& newPrice);
    /// False for a panel without a price.
    bool CanEvolve() const;
    const Price& CurrentPrice() const { return price; }

    /// After the age has been paid for.
    Event<> Completed;
    /// Any panel's payment, with the new age.
    static inline Global<Event<Age>> AgePaid;

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnAge(Age age);
    void ShowAffordable();
    void Give();

    Ref<Label> needText;
    Ref<WasteButton> giveButton;
    /// Shows the balances of what the price asks.
    Ref<CurrencyPanel> currencyPanel;
    /// Shown while there is a price, and while there is none.
    Ref<SceneObject> pricedObject, unpricedObject;
    /// Shown in the last age, in place of the unpriced one.
    Ref<SceneObject> lastObject;
    OrderedMap<Age, Price> leavePrices;
    Price price;
    bool isLastAge = false;
};
