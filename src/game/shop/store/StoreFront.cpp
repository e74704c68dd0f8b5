#include "game/shop/store/StoreFront.h"

#include "engine/base/Global.h"
#include "game/services/payments/DeliveryJournal.h"
#include "game/shop/vip/VipBalance.h"
#include "game/shop/vip/VipPopup.h"

#include <set>

using namespace Vandrel::Payments;

namespace StoreFront {
namespace {

/// Products whose purchase a tap of this launch began, once for each.
Global<std::multiset<std::string>> startedPurchases;

} // namespace

void Buy(const std::string& productId) {
    startedPurchases->insert(productId);
    GameServices::StartPurchase(productId);
}

bool Deliver(const PurchaseArgs& purchase, const std::function<void()>& addGoods,
             const std::function<void()>& showGoods) {
    const std::string& productId = purchase.confirmedPayment.productId;
    const double vipExperience = VipBalance::GetExpForIap(productId);
    if (!DeliveryJournal::Grant(purchase, addGoods, vipExperience))
        return false;
    showGoods();
    // One that a quit interrupted is finished in a later launch, which began no purchase: its experience is settled at
    // once, as what is owed at the start of a launch is.
    const std::string& transactionId = purchase.confirmedPayment.transactionId;
    if (const auto started = startedPurchases->find(productId); started != startedPurchases->end()) {
        startedPurchases->erase(started);
        VipPopup::Instance()->ShowAfterReward(vipExperience, productId, transactionId);
    } else {
        VipPopup::Instance()->ShowOwed(vipExperience, productId, transactionId);
    }
    return true;
}

} // namespace StoreFront
