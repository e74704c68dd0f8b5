#pragma once

#include "game/services/payments/stores/IRuStorePayClient.h"
#include "game/services/payments/stores/IStoreController.h"

/// The two stores of a desktop: each is a LocalStore behind the interface of the real one. All they sell is sandbox.
namespace Vandrel::Payments {

/// Charges in the currency that the ServiceSettings name.
std::shared_ptr<IStoreController> MakeLocalStoreController();
/// Charges in roubles, and answers from another thread.
std::shared_ptr<RuStore::IRuStorePayClient> MakeLocalRuStorePayClient();

} // namespace Vandrel::Payments
