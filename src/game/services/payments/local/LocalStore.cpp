/*
 * Plays an app store by keeping a list of sales in memory and in a ledger file. Sell and Confirm
 * first pass through Travel, then change and save the list, and only then await the way back, so
 * an answer that gets lost leaves the sale recorded. A sale goes from open to paid to confirmed.
 * Planned faults are kept per step, not per store, so two stores draw on the same ones.
 */
#include "game/services/payments/local/LocalStore.h"

#include "engine/platform/Application.h"
#include "game/services/ServiceSettings.h"
#include "game/services/local/LocalBackend.h"
#include "game/services/payments/local/LocalStoreDialog.h"

namespace Vandrel::Payments {

using enum StoreFailureReason;
using StoreFaults::Fault;

namespace {

/// How long an invoice stays open whose dialog was lost to a quit.
constexpr Ticks invoiceLife = 20 * Clock::minute;

struct PlannedFault {
    Fault fault = Fault::Fail;
    int times = 0;
};

Global<OrderedMap<StoreStep, PlannedFault>> plannedFaults;

/// The way of a request to the store. The result is the way back, to be awaited before answering.
Async<Completion<>> Travel(StoreStep step) {
    co_await NextFrame();
    const Completion<> wayBack;
    PlannedFault& planned = plannedFaults->GetOrAdd(step);
    if (planned.times <= 0) {
        wayBack.Succeed();
        co_return wayBack;
    }
    // Each spoiled request uses up one turn: after Set(StoreStep::Pay, Fault::Fail, 2) two
    // payments are refused and the third gets through.
    --planned.times;
    if (planned.fault == Fault::Fail)
        throw LocalStore::Refusal(StoreUnavailable, "The store is out of order");
    // Nothing else holds wayBack yet, so this wait has no end and the caller's work is not begun.
    if (planned.fault == Fault::Hang)
        co_await wayBack;
    // For LoseAnswer the completion goes back unfulfilled: the caller does its work and then waits
    // on it for good.
    co_return wayBack;
}

} // namespace

void StoreFaults::Set(StoreStep step, Fault fault, int times) {
    plannedFaults->Set(step, {fault, times});
}

LocalStore::LocalStore(std::string name, const std::string& ledgerFile, std::string currency)
    : name(std::move(name)),
      currency(std::move(currency)),
      ledger(ledgerFile),
      sales(ledger.ReadRecord<std::vector<Sale>>()) {
    // An unpaid invoice opened 21 minutes ago is dropped, one opened 19 minutes ago stays, and a
    // paid sale stays at any age. The file still lists the dropped ones until the next Save.
    std::erase_if(sales,
                  [](const Sale& sale) { return !sale.isPaid && sale.openedAt < Clock::UtcNow() - invoiceLife; });
}

std::optional<Decimal> LocalStore::PriceOf(const std::string& sku) const {
    const Catalogue::Product* product = catalogue->products.Find(sku);
    return product ? std::optional(currency == "RUB" ? product->rub : product->usd) : std::nullopt;
}

std::string LocalStore::PriceLabel(const Decimal& price) const {
    return currency == "RUB" ? price.ToString() + " ₽" : '$' + price.ToString();
}

Async<> LocalStore::Reach(StoreStep step) {
    // The inner await ends when the request arrives, the outer one when its answer is back.
    co_await co_await Travel(step);
}

Async<std::vector<LocalStore::Sale>> LocalStore::ListSales() {
    co_await Reach(StoreStep::Purchases);
    // Filtering a copy leaves confirmed consumables in the ledger, where Confirm can still find
    // them.
    std::vector<Sale> listed = sales;
    std::erase_if(listed, [this](const Sale& sale) { return sale.isConfirmed && !IsKeptForGood(sale); });
    co_return listed;
}

Async<LocalStore::Sale> LocalStore::Sell(std::string sku) {
    const Completion<> wayBack = co_await Travel(StoreStep::Pay);
    Sale sale = OpenInvoice(sku);
    const LocalStoreDialog::Offer offer{name, catalogue->products.At(sku).title, PriceLabel(*PriceOf(sku))};
    if (!co_await LocalStoreDialog::Instance()->Ask(offer)) {
        std::erase_if(sales, [&](const Sale& other) { return other.id == sale.id; });
        Save();
        throw Refusal(UserCancelled, "The dialog was closed");
    }
    // Looked up again by id, because other requests may have changed the list while the dialog was
    // open.
    sale.isPaid = SaleOf(sale.id).isPaid = true;
    Save();
    if (ServiceSettings::Get().useLocalBackend)
        Backend::LocalBackend::Instance()->NotifyPaid(sku);
    co_await wayBack;
    co_return sale;
}

LocalStore::Sale LocalStore::OpenInvoice(const std::string& sku) {
    if (!PriceOf(sku))
        throw Refusal(ProductUnavailable, "The store does not sell " + sku);
    // Only a paid, non-consumable sale stands in the way; an open invoice for the same sku does
    // not.
    if (std::ranges::any_of(sales, [&](const Sale& sale) { return sale.sku == sku && IsKeptForGood(sale); }))
        throw Refusal(AlreadyOwned, sku + " has been bought before");
    sales.push_back({.id = Application::NewGuid(), .sku = sku, .openedAt = Clock::UtcNow()});
    Save();
    return sales.back();
}

Async<LocalStore::Sale> LocalStore::Confirm(std::string id) {
    const Completion<> wayBack = co_await Travel(StoreStep::Confirm);
    if (!SaleOf(id).isPaid)
        throw Refusal(Declined, "The invoice has not been paid");
    SaleOf(id).isConfirmed = true;
    Save();
    co_await wayBack;
    co_return SaleOf(id);
}

bool LocalStore::IsKeptForGood(const Sale& sale) const {
    const Catalogue::Product* product = catalogue->products.Find(sale.sku);
    return sale.isPaid && product && !product->isConsumable;
}

// The reference points into the vector, so it must not be held across a co_await or a push_back.
LocalStore::Sale& LocalStore::SaleOf(const std::string& id) {
    const auto sale = std::ranges::find(sales, id, &Sale::id);
    if (sale == sales.end())
        throw Refusal(Unknown, "There is no such sale");
    return *sale;
}

void LocalStore::Save() const {
    ledger.Write(ToJsonText(sales));
}

} // namespace Vandrel::Payments
