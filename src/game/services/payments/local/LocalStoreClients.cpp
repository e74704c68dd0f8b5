/*
 * Puts two LocalStore instances behind the callback interfaces that the payment providers expect.
 * The controller turns the result of each coroutine into an event or, for a restore, a call of
 * `done`, while the pay client hands it to a Reply on a short-lived thread. In both, a Refusal
 * thrown anywhere in a request is caught in one place, Attempt or Serve, and becomes the failure
 * answer; other exceptions are not caught there. The two stores write to different ledger files,
 * so a sale in one is unknown to the other.
 */
#include "game/services/payments/local/LocalStoreClients.h"

#include "game/services/ServiceSettings.h"
#include "game/services/payments/local/LocalStore.h"

#include <thread>

namespace Vandrel::Payments {

using namespace RuStore;
using Refusal = LocalStore::Refusal;
using Sale = LocalStore::Sale;

namespace {

class LocalStoreController final : public IStoreController, public Owner {
public:
    StorePlatform Platform() const override { return StorePlatform::Android; }
    /// The connection never drops.
    Async<> Connect(ReconnectionPolicy) override { return store.Reach(StoreStep::Connect); }

    void FetchProducts(std::vector<StoreProductDefinition> definitions) override {
        Serve(ListProducts(std::move(definitions)),
              [this](auto failure) { ProductsFetchFailed.Raise(failure.details); });
    }
    void FetchPurchases() override {
        Serve(ListOrders(), [this](auto failure) { PurchasesFetchFailed.Raise(failure); });
    }
    void Purchase(const StoreProductDefinition& product) override {
        // A paid sale is raised as pending, not confirmed: the game still has to call Confirm. The
        // order given here serves only for reporting a failure and has no transaction id, as no
        // sale may exist yet.
        Transact(store.Sell(product.storeSpecificId), PurchasePending,
                 {.productId = product.id, .storeSpecificId = product.storeSpecificId});
    }
    void Confirm(const StoreOrder& order) override {
        Transact(store.Confirm(order.transactionId), PurchaseConfirmed, order);
    }
    void RestoreTransactions(std::function<void(bool, std::string)> done) override {
        Serve(Restore(done), [done](auto failure) { done(false, failure.details); });
    }

private:
    using OnFailure = std::function<void(StoreFailure)>;

    static StoreOrder ToOrder(const Sale& sale) {
        // The sale's id becomes the transaction id, which Confirm later hands back to the store to
        // find the sale.
        return {sale.sku, sale.sku, sale.id, {"LocalStore", sale.id, ToJsonText(sale)}, true};
    }

    // The parameters are taken by value because the coroutine outlives the call that starts it.
    static Async<> Attempt(Async<> request, OnFailure onFailure) {
        try {
            co_await request;
        } catch (const Refusal& refusal) {
            onFailure({refusal.reason, refusal.what()});
        }
    }

    // A Refusal leaves through the co_await before anything is raised, so a request ends in either
    // the success event or the failure handler of Attempt. The event is held by reference and has
    // to outlive the request; the callers pass members of this controller.
    static Async<> Announce(Async<Sale> request, Event<StoreOrder>& success) {
        success.Raise(ToOrder(co_await request));
    }

    void Serve(Async<> request, OnFailure onFailure) {
        StartRoutine(this, Attempt(std::move(request), std::move(onFailure)));
    }

    void Transact(Async<Sale> request, Event<StoreOrder>& success, StoreOrder order) {
        // The order is copied into the handler, since the caller's own may be gone when the store
        // refuses.
        Serve(Announce(std::move(request), success),
              [this, order](auto failure) { PurchaseFailed.Raise(order, failure); });
    }

    Async<> ListProducts(std::vector<StoreProductDefinition> definitions) {
        co_await store.Reach(StoreStep::Products);
        std::vector<StoreProduct> products;
        // A product that the store has no price for is left out of the list without an error.
        for (const StoreProductDefinition& definition : definitions)
            if (const auto price = store.PriceOf(definition.storeSpecificId))
                products.push_back({definition, true, *price, store.Currency(), store.PriceLabel(*price)});
        ProductsFetched.Raise(products);
    }

    Async<> ListOrders() {
        std::vector<StoreOrder> confirmed, pending;
        // Open invoices are skipped, as an order here stands for a payment. A paid sale counts as
        // pending until it is confirmed.
        for (const Sale& sale : co_await store.ListSales())
            if (sale.isPaid)
                (sale.isConfirmed ? confirmed : pending).push_back(ToOrder(sale));
        PurchasesFetched.Raise(confirmed, pending);
    }

    // Reports only that the request got through. The restored purchases themselves come from a
    // FetchPurchases afterwards.
    Async<> Restore(std::function<void(bool, std::string)> done) {
        co_await store.Reach(StoreStep::Restore);
        done(true, "");
    }

    LocalStore store{"Korvath Store", "local-store.json", ServiceSettings::Get().localStoreCurrency};
};

class LocalRuStorePayClient final : public IRuStorePayClient, public Owner {
public:
    void GetPurchaseAvailability(Reply<bool> reply) override { StartRoutine(this, Serve(IsOpen(), reply)); }
    void GetProducts(std::vector<std::string> skus, Reply<std::vector<PayProduct>> reply) override {
        StartRoutine(this, Serve(ListProducts(std::move(skus)), reply));
    }
    void GetPurchases(Reply<std::vector<PayPurchase>> reply) override {
        StartRoutine(this, Serve(ListPurchases(), reply));
    }
    void Purchase(std::string sku, Reply<PayPurchase> reply) override { StartRoutine(this, Serve(Sell(sku), reply)); }
    void Acknowledge(std::string purchaseId, Reply<> reply) override {
        // The store answers with the Sale, but an acknowledgement carries no value, so the
        // wrapping reply drops it and passes failures on unchanged.
        StartRoutine(this, Serve(store.Confirm(purchaseId), {[reply](Sale) { reply.succeed(); }, reply.fail}));
    }

private:
    // Being paid and being confirmed go to separate fields: a sale that is paid but not yet
    // confirmed has the status Confirmed with isAcknowledged false. Open invoices are reported
    // too, as InvoiceCreated.
    static PayPurchase ToPurchase(const Sale& sale) {
        return {.purchaseId = sale.id,
                .invoiceId = "invoice-" + sale.id,
                .sku = sale.sku,
                .isSandbox = true,
                .status = sale.isPaid ? PurchaseStatus::Confirmed : PurchaseStatus::InvoiceCreated,
                .isAcknowledged = sale.isConfirmed};
    }

    /// The thread is joined at once, so that the answer arrives on the same frame in every run.
    template <class Result>
    static Async<> Serve(Async<Result> request, Reply<Result> reply) {
        // The calling thread blocks in join until the reply has returned, so a reply must not wait
        // for that thread. An exception that escapes a reply would end the program, since it runs
        // on a std::thread.
        try {
            std::thread(reply.succeed, co_await request).join();
        } catch (const Refusal& refusal) {
            std::thread(reply.fail, PayError{EnumName(refusal.reason), refusal.what()}).join();
        }
    }

    Async<bool> IsOpen() {
        co_await store.Reach(StoreStep::Connect);
        co_return true;
    }

    Async<std::vector<PayProduct>> ListProducts(std::vector<std::string> skus) {
        co_await store.Reach(StoreStep::Products);
        std::vector<PayProduct> products;
        for (const std::string& sku : skus)
            if (const auto price = store.PriceOf(sku))
                products.push_back({sku, price->ToMinorUnits(), store.Currency(), store.PriceLabel(*price)});
        co_return products;
    }

    Async<std::vector<PayPurchase>> ListPurchases() {
        std::vector<PayPurchase> purchases;
        for (const Sale& sale : co_await store.ListSales())
            purchases.push_back(ToPurchase(sale));
        co_return purchases;
    }

    Async<PayPurchase> Sell(std::string sku) { co_return ToPurchase(co_await store.Sell(sku)); }

    LocalStore store{"RuStore", "local-rustore.json", "RUB"};
};

} // namespace

// Each controller loads its own copy of the sales and saves that copy whole, so two alive at once
// would overwrite each other's entries.
std::shared_ptr<IStoreController> MakeLocalStoreController() {
    return std::make_shared<LocalStoreController>();
}

std::shared_ptr<IRuStorePayClient> MakeLocalRuStorePayClient() {
    return std::make_shared<LocalRuStorePayClient>();
}

} // namespace Vandrel::Payments
