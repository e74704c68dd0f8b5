#pragma once

#include "game/services/payments/IPaymentsService.h"

/// Each of these tells somebody what happens to payments, until `disposer` ends, and returns the service it was given.
/// A purchase that is only announced again is not reported again.
namespace Vandrel::Payments {

/// Every event, and the revenue.
IPaymentsService& WithReportToAppMetrica(IPaymentsService& service, const Disposer& disposer,
                                         bool reportRevenueForSandboxPayments);
/// Purchases only.
IPaymentsService& WithReportToFirebase(IPaymentsService& service, const Disposer& disposer,
                                       bool reportRevenueForSandboxPayments);
IPaymentsService& WithReportToDebugLog(IPaymentsService& service, const Disposer& disposer);

} // namespace Vandrel::Payments
