#pragma once

#include "engine/base/Enum.h"
#include "engine/platform/PrivateFile.h"
#include "game/services/local/Catalogue.h"
#include "game/services/payments/stores/IStoreController.h"

namespace Vandrel::Payments {

NAMED_ENUM(StoreStep, Connect, Products, Purchases, Pay, Confirm, Restore);

/// Spoils requests to the local stores, until shut-down at the latest. A play script reaches it with `fault store`.
namespace StoreFaults {

/// Fail; Hang: the request never arrives; LoseAnswer: it is carried out, but the game never hears so, as if it had
/// quit just then.
NAMED_ENUM(Fault, Fail, Hang, LoseAnswer);

/// For the next `times` requests of that step; 0 heals it.
void Set(StoreStep step, Fault fault, int times = 1);

} // namespace StoreFaults

/// An app store on this machine. It sells the Catalogue through the LocalStoreDialog, takes no money, and keeps a
/// ledger of its own beside the save. Every request ends on a later frame, with its result or a Refusal.
class LocalStore {
public:
    struct Sale {
        JSON_FIELDS(id, sku, openedAt, isPaid, isConfirmed);
        std::string id, sku;
        Ticks openedAt = 0;
        bool isPaid = false;
        bool isConfirmed = false;
    };

    struct Refusal : std::runtime_error {
        Refusal(StoreFailureReason reason, const std::string& details) : runtime_error(details), reason(reason) {}
        StoreFailureReason reason;
    };

    /// `currency` is "USD" or "RUB".
    LocalStore(std::string name, const std::string& ledgerFile, std::string currency);

    const std::string& Currency() const { return currency; }
    /// None for what it does not sell.
    std::optional<Decimal> PriceOf(const std::string& sku) const;
    /// In the store's own wording.
    std::string PriceLabel(const Decimal& price) const;

    /// A request that only has to get through.
    Async<> Reach(StoreStep step);
    /// Open invoices, unconfirmed payments and what is owned for good.
    Async<std::vector<Sale>> ListSales();
    Async<Sale> Sell(std::string sku);
    /// Succeeds again for a sale that it has confirmed, and never for an unpaid one.
    Async<Sale> Confirm(std::string id);

private:
    bool IsKeptForGood(const Sale& sale) const;
    Sale OpenInvoice(const std::string& sku);
    Sale& SaleOf(const std::string& id);
    void Save() const;

    const std::string name, currency;
    const Asset<Catalogue> catalogue = Catalogue::Get();
    const PrivateFile ledger;
    std::vector<Sale> sales;
};

} // namespace Vandrel::Payments
