#pragma once

#include "game/services/payments/IPaymentsService.h"

#include <functional>

/// What all that sell for real money ask of the store. In a location that runs without one, nothing is on sale.
namespace StoreFront {

/// Subscribes for as long as `seller` lives. `onPurchased` gets the purchases of every product.
inline void Follow(Ref<Component> seller, std::function<void()> onChanged,
                   std::function<void(const Vandrel::Payments::PurchaseArgs&)> onPurchased) {
    if (!GameServices::HasPayments())
        return;
    const Vandrel::Disposer scope = Vandrel::Disposer::Of(seller);
    GameServices::Payments().OnChanged().Subscribe(scope, std::move(onChanged));
    GameServices::Payments().OnPaymentPurchased().Subscribe(scope, std::move(onPurchased));
}

/// Nothing while the product is not available.
inline std::optional<std::string> PriceOf(const std::string& productId) {
    if (!GameServices::HasPayments() || !GameServices::Payments().IsAvailableToPurchase(productId))
        return std::nullopt;
    return GameServices::Payments().GetLocalizedPrice(productId);
}

inline bool IsOwned(const std::string& productId) {
    return GameServices::HasPayments() && GameServices::Payments().IsPurchased(productId);
}

/// Starts the purchase of a tap, which this launch then knows it began.
void Buy(const std::string& productId);

/// Hands over a purchase's goods through the delivery journal, once, with the product's VIP experience, and runs
/// `showGoods` after. False if it had been handed over already. `addGoods` may only change saved state.
bool Deliver(const Vandrel::Payments::PurchaseArgs& purchase, const std::function<void()>& addGoods,
             const std::function<void()>& showGoods);

} // namespace StoreFront
