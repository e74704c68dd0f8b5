/*
 * Checks how payments pass from a store client through a provider to the service that continues
 * them, with a scripted RuStore client and a local store in place of real ones. A provider lists
 * what its store holds, the service continues the paid ones, and a confirmation is remembered so
 * that the same payment is not continued twice. The fixture's service stops at a gate, which lets
 * a test look at an operation that is still under way.
 */
#include "engine/platform/Preferences.h"
#include "game/services/backend/BackendRecords.h"
#include "game/services/local/Catalogue.h"
#include "game/services/payments/BackendPaymentsService.h"
#include "game/services/payments/PaymentReporters.h"
#include "game/services/payments/local/LocalStore.h"
#include "game/services/payments/local/LocalStoreClients.h"
#include "game/services/payments/providers/BrivantIapPaymentsProvider.h"
#include "game/services/payments/providers/PaymentWithAlternativesProvider.h"
#include "game/services/payments/providers/RuStorePaymentsProvider.h"
#include "support/AnalyticsLog.h"
#include "support/EngineTest.h"
#include "support/Interface.h"

using namespace Vandrel::Payments;
using namespace Vandrel::Payments::RuStore;
using testing::ElementsAre, testing::IsEmpty, testing::SizeIs;
using Vandrel::Disposer;

namespace {

// One product with a sku of its own in each store; RuStore purchases name ru_pack and must be led
// back to pack.
const std::vector<ProductDefinition> catalogue = {
    {.productId = "pack", .googlePlaySku = "gems_pack_01", .ruStoreSku = "ru_pack"}};

/// Answers at once with what the test has put in.
struct ScriptedPayClient : IRuStorePayClient {
    void GetPurchaseAvailability(Reply<bool> reply) override { reply.succeed(isAvailable); }
    // Prices come in hundredths, so 14950 is read as 149.5. The second product is not in the
    // catalogue.
    void GetProducts(std::vector<std::string>, Reply<std::vector<PayProduct>> reply) override {
        reply.succeed({{"ru_pack", 14950, "RUB", ""}, {"other", 100, "RUB", ""}});
    }
    void GetPurchases(Reply<std::vector<PayPurchase>> reply) override { reply.succeed(purchases); }
    void Purchase(std::string, Reply<PayPurchase> reply) override { reply.fail({"Declined", "No funds"}); }
    void Acknowledge(std::string purchaseId, Reply<> reply) override {
        acknowledged.push_back(purchaseId);
        reply.succeed();
    }

    bool isAvailable = true;
    std::vector<PayPurchase> purchases;
    std::vector<std::string> acknowledged;
};

/// A service without a backend or goods, whose operations wait until the test opens the gate.
struct BareService : BasePaymentsService {
    explicit BareService(std::shared_ptr<IPaymentsProvider> provider) : BasePaymentsService(std::move(provider)) {}
    using BasePaymentsService::RaisePaymentPurchased;

    Async<std::vector<ProductDefinition>> GetProducts() override { co_return catalogue; }
    Async<PurchaseArgs> PurchaseInternal(std::string, std::optional<std::vector<Vandrel::Reward>>) override {
        co_await gate;
        co_return {};
    }
    // The id is noted before the gate, so continued tells which continuations have begun, not
    // which have ended. The payment is confirmed with the provider after it.
    Async<PurchaseArgs> ContinuePaymentInternal(PendingPaymentPtr payment) override {
        continued.push_back(payment->transactionId);
        co_await gate;
        co_return {.confirmedPayment = co_await provider->Confirm(payment)};
    }

    Completion<> gate;
    std::vector<std::string> continued;
};

// Drops the result of an operation, for Perform where just the end or the exception matters.
template <class T>
Async<> Awaited(Async<T> operation) {
    co_await operation;
}

class PaymentProvidersTest : public EngineTest {
protected:
    // Members are built in the order they are declared, and that order matters: the provider takes
    // scope and client, and the service takes the provider.
    const Disposer scope = Disposer::WhileAppRunning();
    const std::shared_ptr<ScriptedPayClient> client = std::make_shared<ScriptedPayClient>();
    const std::shared_ptr<IPaymentsProvider> ruStore = std::make_shared<RuStorePaymentsProvider>(scope, client, true);
    BareService service{ruStore};

    // Uses the name as both purchase and invoice id, and lists the store's purchases anew, since
    // the provider learns of one by asking.
    void TurnUp(const std::string& payment) {
        client->purchases.push_back({payment, payment, "", "ru_pack"});
        Perform(ruStore->RestorePurchases());
    }

    std::shared_ptr<IPaymentsProvider> MakePrimary() const {
        return std::make_shared<BrivantIap::BrivantIapPaymentsProvider>(scope, MakeLocalStoreController(), false);
    }
};

TEST_F(PaymentProvidersTest, AnInvoiceIsListedButContinuedOnlyOnceItIsPaid) {
    // Neither status lets a payment be continued. Start and restore together announce the list
    // once.
    client->purchases = {{"p1", "i1", "", "ru_pack", false, PurchaseStatus::Processing},
                         {"p2", "i2", "", "ru_pack", false, PurchaseStatus::Refunded}};
    int listings = 0;
    ruStore->OnPaymentPending().Subscribe(scope, [&] { ++listings; });
    Perform(ruStore->InitializeAsync(catalogue));
    Perform(ruStore->RestorePurchases());
    EXPECT_EQ(ruStore->GetLocalizedPrice("pack"), "149.5 RUB");
    EXPECT_EQ(listings, 1);
    EXPECT_THAT(service.InterruptedPayments(), IsEmpty());

    // Once the store has it as confirmed, p1 is open to be continued, while the refunded p2 stays
    // out.
    client->purchases[0].status = PurchaseStatus::Confirmed;
    Perform(ruStore->RestorePurchases());
    ASSERT_THAT(service.InterruptedPayments(), SizeIs(1));
    const PendingPaymentPtr payment = service.InterruptedPayments()[0];
    EXPECT_EQ(payment->receipt.payload,
              R"({"purchaseId":"p1","invoiceId":"i1","orderId":"","productId":"ru_pack","sandbox":false})");

    // The store goes on listing it as unacknowledged.
    Perform(Awaited(ruStore->Confirm(payment)));
    Perform(ruStore->RestorePurchases());
    // Acknowledged once by Confirm and again when the listing still shows it, yet it does not
    // become pending again and its id is kept once.
    EXPECT_THAT(client->acknowledged, ElementsAre("p1", "p1"));
    EXPECT_THAT(ruStore->PendingPayments(), IsEmpty());
    EXPECT_EQ(Preferences::GetString("RuStore_CompletedPurchaseIds"), R"({"items":["p1"]})");
}

TEST_F(PaymentProvidersTest, ADamagedListOfCompletedPurchasesIsWarnedOfOnceAndSetAside) {
    const std::string key = "RuStore_CompletedPurchaseIds";
    const std::string damaged[] = {R"({"items":["p1",)", R"({"items":["p1",""]})", "", "7"};
    int asides = 0;
    for (const std::string& held : damaged) {
        // The four texts are a cut-off list, a list with an empty id, nothing and a bare number.
        // Each is set aside whole under a numbered key, so the second start finds nothing to warn
        // of. No id is salvaged from them, not even a readable p1.
        Preferences::SetString(key, held);
        for (const int start : {1, 2}) {
            Relaunch();
            RuStoreCompletedPurchaseStore completed;
            EXPECT_EQ(LogWatch::TakeWarnings("'" + key + "'"), start == 1 ? 1 : 0) << held << " in start " << start;
            EXPECT_FALSE(completed.Contains("p1")) << held;
        }
        EXPECT_EQ(Preferences::GetString(fmt::format("{}.damaged-{}", key, ++asides)), held);
    }
    RuStoreCompletedPurchaseStore().Add("p2");
    Relaunch();
    EXPECT_TRUE(RuStoreCompletedPurchaseStore().Contains("p2"));
    EXPECT_EQ(LogWatch::TakeWarnings(), 0);
}

TEST_F(PaymentProvidersTest, APaymentThatTurnsUpDuringAContinuationFollowsIt) {
    Perform(ruStore->InitializeAsync(catalogue));
    PaymentsServiceExtensions::ContinueInterruptedPaymentsAutomatically(&service, scope);
    // With the gate shut, the first continuation stays under way, so the second payment has to
    // wait its turn. An opened gate stays open, so one Succeed lets both through.
    TurnUp("first");
    TurnUp("second");
    EXPECT_THAT(service.continued, ElementsAre("first"));

    service.gate.Succeed();
    Run(1);
    EXPECT_THAT(service.continued, ElementsAre("first", "second"));
}

TEST_F(PaymentProvidersTest, APaymentIsHiddenUntilTheLastPurchaseOfItsProductEnds) {
    Perform(ruStore->InitializeAsync(catalogue));
    PaymentsServiceExtensions::ContinueInterruptedPaymentsAutomatically(&service, scope);
    Vandrel::AwaitableEx::Forget(service.Purchase("pack"));
    // The first purchase goes on waiting on the gate taken out here, and the second gets a new
    // one, so they can end apart.
    const Completion<> firstGate = std::exchange(service.gate, {});
    Vandrel::AwaitableEx::Forget(service.Purchase("pack"));
    firstGate.Succeed();
    // The first purchase has ended but the second of the same product has not, so the payment
    // stays hidden. When that one ends, it is continued at once, without a further frame.
    TurnUp("old");
    EXPECT_THAT(service.continued, IsEmpty());

    service.gate.Succeed();
    EXPECT_THAT(service.continued, ElementsAre("old"));
}

TEST_F(PaymentProvidersTest, ThePrimarySellsInItsRegionWhileNoAlternativeIsAvailable) {
    // Written before the store is made, as its currency decides the region: roubles make it Ru.
    PrivateFile("services.yaml").Write("localStoreCurrency: RUB");
    client->isAvailable = false;
    Providers::PaymentWithAlternativesProvider both(scope, MakePrimary(), {ruStore});
    auto products = catalogue;
    products.push_back({.productId = "unlisted"});
    Perform(both.InitializeAsync(products));

    // One error from each provider, as the product has a sku in neither store.
    EXPECT_EQ(LogWatch::TakeErrors("Product 'unlisted' has no"), 2);
    EXPECT_EQ(both.Region(), StoreRegion::Ru);
    EXPECT_EQ(both.Name(), "BrivantIAP");
    EXPECT_EQ(both.GetLocalizedPrice("pack"), "179 ₽");
    EXPECT_FALSE(both.IsAvailableToPurchase("unlisted"));
    EXPECT_THAT([&] { Perform(Awaited(ruStore->Purchase("pack"))); },
                testing::ThrowsMessage<PaymentFailedException>("RuStore payments are not available"));
}

TEST_F(PaymentProvidersTest, AFailedConnectionIsReportedAndLeavesTheAlternativesAlone) {
    StoreFaults::Set(StoreStep::Connect, StoreFaults::Fault::Fail);
    Providers::PaymentWithAlternativesProvider both(scope, MakePrimary(), {ruStore});
    std::string failed;
    both.OnProviderInitFailed().Subscribe(scope, [&](const auto& failure) { failed = failure.provider->Name(); });
    Perform(both.InitializeAsync(catalogue));

    EXPECT_EQ(LogWatch::TakeErrors("out of order"), 1);
    EXPECT_EQ(failed, "BrivantIAP");
    // The client would have answered that it is available, so ruStore being unavailable shows that
    // it was not started.
    EXPECT_FALSE(both.IsAvailable() || ruStore->IsAvailable());
}

TEST_F(PaymentProvidersTest, RevenueIsReportedExactlyAndWithTheStoresReceipt) {
    const auto log = AnalyticsLog::Install();
    WithReportToFirebase(WithReportToAppMetrica(service, scope, false), scope, false);
    const PaymentReceipt receipt{"GooglePlay", "t1", R"({"json":"order","signature":"sig"})"};
    // The price is a decimal because micros must be exact: 2.01 in binary floating point times a
    // million falls just short of 2010000 and would be cut to 2009999.
    service.RaisePaymentPurchased(
        {.confirmedPayment = {{"pack", "sku", "t1", receipt, "BrivantIAP"}, "USD", *Decimal::Parse("2.01")}});
    service.OfferUngrantedPurchases();

    EXPECT_THAT(
        log->events,
        ElementsAre(R"(AppMetrica revenue {"priceMicros":2010000,"currency":"USD","productId":"sku",)"
                    R"("receipt":{"data":"order","signature":"sig"}})",
                    R"(AppMetrica purchase {"key":"pack","store_product_id":"sku","transaction_id":"t1",)"
                    R"("currency":"USD","price":2.01,"provider":"BrivantIAP","reward_id":"","sandbox":"false"})",
                    R"(Firebase purchase {"product_ip":"pack","price":2.01,"currency":"USD","value":2.01})"));
}

TEST_F(PaymentProvidersTest, TheLocalStoreRefusesToConfirmAnUnpaidInvoice) {
    // The sale is in the ledger before the store is made, and lacks any mark of payment.
    const std::vector<LocalStore::Sale> sales = {{"open", "gems_pack_01", Clock::UtcNow()}};
    PrivateFile("ledger.json").Write(ToJsonText(sales));
    LocalStore store("Store", "ledger.json", "USD");
    EXPECT_THAT([&] { Perform(Awaited(store.Confirm("open"))); },
                testing::ThrowsMessage<LocalStore::Refusal>("The invoice has not been paid"));
}

// The store's price reads with the digits it is written with, and a store writes dollars in cents.
TEST_F(PaymentProvidersTest, EveryDollarPriceOfTheCatalogueReadsInCents) {
    // Takes 2.00 but neither 2.5, for want of a second decimal, nor 0.99, as the first digit may
    // not be zero.
    for (const auto& [id, product] : Catalogue::Get()->products)
        EXPECT_THAT(product.usd.ToString(), testing::MatchesRegex(R"([1-9][0-9]*\.[0-9]{2})")) << id;
}

TEST(ProductMapperTest, ReadsTheTypeInAnyCaseAndFallsBackToConsumable) {
    using Vandrel::Backend::ProductMapper::ToProductDefinition;
    EXPECT_EQ(ToProductDefinition({.productType = "NONCONSUMABLE"}).productType, ProductType::NonConsumable);
    // A type that the mapper does not know, like this one, is taken as Consumable.
    EXPECT_EQ(ToProductDefinition({.productType = "Subscription"}).productType, ProductType::Consumable);
}

} // namespace
