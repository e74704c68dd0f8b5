/*
 * Buys products through the booted game and checks that a payment ends in exactly one grant,
 * whatever interrupts it. A purchase passes from the store dialog to the backend, is announced to
 * a shop component, and is granted through the delivery journal. The component keeps its grants in
 * the save, which outlives a relaunch, and its announcements in a global that belongs to one
 * launch; comparing the two tells a repeated announcement from a repeated grant. The fixture
 * boots, quits or kills the game between steps, while faults in the store and held-back backend
 * answers decide where a purchase stops.
 */
#include "engine/platform/Preferences.h"
#include "engine/scene/Register.h"
#include "engine/ui/controls/Button.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/locations/LocationsHandler.h"
#include "game/services/backend/BackendApi.h"
#include "game/services/payments/DeliveryJournal.h"
#include "game/services/payments/IPaymentsService.h"
#include "game/services/payments/local/LocalStore.h"
#include "game/types/Shop.h"
#include "game/ui/info/PopupWindow.h"
#include "game/ui/settings/SettingsWindow.h"
#include "support/AnalyticsLog.h"
#include "support/Backend.h"
#include "support/GameTest.h"
#include "support/Interface.h"

using namespace Vandrel::Payments;
using StoreFaults::Fault;
using testing::Contains, testing::ElementsAre, testing::HasSubstr, testing::IsEmpty, testing::IsSupersetOf;

namespace {

constexpr const char* pack = "gems_pack_01";
constexpr const char* setStatus = "/api/orders/set-client-status";
constexpr const char* payButton = "LocalStore/Pay";

/// Counts what it grants in the save, and owes 10 VIP experience for each.
class CountingShop : public Component {
public:
    static void Describe(Fields<CountingShop>& fields);

    // Belongs to the current launch: after a restart that had nothing left to deliver it reads 0,
    // while the saved "Granted" keeps its sum.
    static inline Global<int> announcements;

private:
    void OnFirstFrame() override {
        // The subscription is tied to this component, so once its object is destroyed nobody
        // answers the announcement and the purchase stays ungranted.
        GameServices::Payments().OnPaymentPurchased().Subscribe(Vandrel::Disposer::Of(this), [](const auto& purchase) {
            // Counted ahead of the grant, so an announcement that the journal turns down still
            // shows up in the tests.
            ++*announcements;
            const auto count = [] { Preferences::SetInt("Granted", Preferences::GetInt("Granted") + 1); };
            // The journal decides whether the callback runs. For a purchase already granted it
            // returns false and leaves the count alone.
            DeliveryJournal::Grant(purchase, count, 10);
        });
    }
};

REGISTER_COMPONENT(CountingShop) {
    (void)fields;
}

/// The real boot scene, with locations that hold nothing but a shop.
class PaymentsTest : public GameTest {
protected:
    void SetUp() override {
        // Both locations carry a shop under the same name, so a purchase left ungranted in one can
        // be taken up by the shop of the next.
        for (const char* location : {"scenes/Location1", "scenes/Location2"})
            AddAsset(location, "- {name: Shop, CountingShop: }");
    }

    // The probes go in ahead of the boot, so they also record what the boot itself sends. A
    // restart comes through here again and replaces them, which is why requests and events read
    // after it belong to the new launch alone.
    void Start() {
        backend = BackendProbe::Install();
        analytics = AnalyticsLog::Install();
        Boot();
    }
    /// Until interrupted payments have had their turn.
    void StartAndSettle() {
        Start();
        Run(3);
    }
    // The orderly quit, as opposed to the kill below. Tests that need a purchase cut off between
    // two frames use the kill.
    void Restart() {
        EngineTest::Relaunch();
        StartAndSettle();
    }
    /// Comes back with only what had reached the disk.
    void CrashAndRestart() {
        KillAndLaunch();
        StartAndSettle();
    }

    // Returns void because googletest's fatal assertions return from the function they stand in.
    void OpenDialog(const char* productId = pack) {
        GameServices::StartPurchase(productId);
        ASSERT_TRUE(RunUntil([] { return IsVisible(payButton); }));
    }
    void Pay(const char* productId = pack) {
        OpenDialog(productId);
        Tap(payButton);
    }
    // Leaves time for delivery but does not check for it, so tests with a fault in place can use
    // it to leave a purchase half done.
    void Buy(const char* productId = pack) {
        Pay(productId);
        Run(1);
    }

    static IPaymentsService& Payments() { return GameServices::Payments(); }
    static int Granted() { return Preferences::GetInt("Granted"); }

    std::vector<std::string> Bodies(std::string_view path) const {
        std::vector<std::string> bodies;
        for (const HttpRequest& request : backend->requests)
            if (request.url.ends_with(path))
                bodies.push_back(request.body.value_or(""));
        return bodies;
    }
    /// Like "AppMetrica purchase".
    std::vector<std::string> Reported() const {
        std::vector<std::string> names;
        for (const std::string& event : analytics->events)
            names.push_back(event.substr(0, event.find(" {")));
        return names;
    }

    std::shared_ptr<BackendProbe> backend;
    std::shared_ptr<AnalyticsLog> analytics;
};

struct Store {
    const char *installer, *provider, *price;
};

// Runs its tests once for each store listed below, expecting that store's provider name and price.
class EitherStoreTest : public PaymentsTest, public testing::WithParamInterface<Store> {
protected:
    void SetUp() override {
        PaymentsTest::SetUp();
        // Set before the relaunch, so the game that the test boots afterwards already sees it. The
        // boot is left to the test, which may want faults in place first.
        options.installerName = GetParam().installer;
        EngineTest::Relaunch();
    }
};

// The lambda puts the provider's name at the end of each test's name, in place of an index.
INSTANTIATE_TEST_SUITE_P(Payments, EitherStoreTest,
                         testing::Values(Store{"", "BrivantIAP", "1.99 USD"},
                                         Store{"ru.vk.store", "RuStore", "179 RUB"}),
                         [](const auto& info) { return info.param.provider; });

TEST_P(EitherStoreTest, SignsInAndSellsOverRealHttpWhileGameTimeStands) {
    // Has to stand before the restart, whose boot signs in, and serves until the end of the test.
    const LoopbackBackend server;
    Restart();
    EXPECT_TRUE(Vandrel::Backend::BackendApi::IsLoggedIn());
    EXPECT_EQ(Payments().GetLocalizedPrice(pack), GetParam().price);

    // With the scale at 0 a purchase that waited on scaled time would never finish.
    Time::SetScale(0);
    // Drops the traffic of the boot. The checks below use ElementsAre, which allows no extra entry
    // and no other order.
    backend->requests.clear();
    analytics->events.clear();
    OpenDialog();
    EXPECT_THAT(
        VisibleTexts(),
        IsSupersetOf({"Handful of gems", "This is only a test store. Nothing is charged, and no real money moves."}));
    EXPECT_THAT(AuditInterface(), IsEmpty());
    Tap(payButton);
    ASSERT_TRUE(RunUntil([] { return Granted() == 1; }));

    // The order is created first and the Delivered status goes out before the goods are granted: a
    // test below holds back that answer and finds nothing granted.
    EXPECT_THAT(backend->Paths(), ElementsAre("/api/user/update-attributes", "/api/orders/create",
                                              "/api/rewards/get-all-unclaimed", setStatus));
    EXPECT_THAT(Bodies(setStatus), ElementsAre(R"({"productSku":"gems_pack_01","status":"Delivered"})"));
    // The local stores are sandboxes, which earn no revenue.
    EXPECT_THAT(Reported(),
                ElementsAre("AppMetrica payment_initiated", "AppMetrica payment_pending", "AppMetrica purchase"));
    // The purchase event is the last one, as the list above has just shown, so the provider is
    // read from it.
    EXPECT_THAT(analytics->events.back(), HasSubstr(fmt::format(R"("provider":"{}")", GetParam().provider)));

    // Claiming the reward is not among the four requests above; it follows later, so time has to
    // pass before it is counted. The wait also shows that the purchase is not announced a second
    // time.
    Run(11);
    EXPECT_EQ(backend->Count("/api/rewards/set-claimed"), 1);
    EXPECT_EQ(*CountingShop::announcements, 1);
}

// Each round makes a new purchase and kills the game one frame later than the round before, until
// a round gets its goods before the kill. In round 4 the save already holds 4 grants. If it still
// holds 4 after 4 frames, the restart must announce the purchase once and bring the count to 5; if
// it holds 5, the restart must announce nothing.
TEST_P(EitherStoreTest, ACrashOnAnyFrameAfterPayingDeliversExactlyOnce) {
    StartAndSettle();
    bool wasDelivered = false;
    for (int frames = 0; !wasDelivered; ++frames) {
        // Ends the test if delivery never overtakes the kill, as the loop would otherwise run
        // forever.
        ASSERT_LT(frames, 30);
        OpenDialog();
        // Raised directly, which leaves the number of frames after the click to Step alone.
        Get<Button>(payButton)->Clicked.Raise();
        Step(frames);
        wasDelivered = Granted() > frames;
        CrashAndRestart();
        ASSERT_EQ(Granted(), frames + 1) << "crashed " << frames << " frames after paying";
        EXPECT_EQ(*CountingShop::announcements, wasDelivered ? 0 : 1);
    }
}

TEST_P(EitherStoreTest, AQuitWhileAnyStepHangsDeliversExactlyOnce) {
    // The last two capture this and not the probe, because each restart replaces the probe and the
    // hang has to reach the current one.
    const std::function<void()> hangs[] = {
        [] { StoreFaults::Set(StoreStep::Pay, Fault::LoseAnswer); },
        [] { StoreFaults::Set(StoreStep::Confirm, Fault::Hang); },
        [] { StoreFaults::Set(StoreStep::Confirm, Fault::LoseAnswer); },
        [this] { backend->Hang("/api/rewards/get-all-unclaimed"); },
        [this] { backend->LoseAnswer(setStatus, BackendProbe::always); },
    };
    StartAndSettle();
    int paid = 0;
    for (const auto& hang : hangs) {
        SCOPED_TRACE(paid);
        hang();
        Buy();
        // Compares with the old count and then adds the new payment: the first round expects 0
        // grants before the quit and 1 after the restart.
        ASSERT_EQ(Granted(), paid++);
        Restart();
        ASSERT_EQ(Granted(), paid);
        // The restarted game finishes the old order. One status and no new order show that it
        // resumed the purchase and did not buy again.
        EXPECT_THAT(Bodies(setStatus), ElementsAre(HasSubstr("Delivered")));
        EXPECT_EQ(backend->Count("/api/orders/create"), 0);
    }
    // With all five settled, one more start has nothing to announce.
    Restart();
    EXPECT_EQ(*CountingShop::announcements, 0);
}

TEST_P(EitherStoreTest, AQuitBeforePayingDeliversNothingAndHoldsNothingUp) {
    StartAndSettle();
    OpenDialog();
    Restart();
    // An order that was opened but not paid leaves no entry behind for later starts to work
    // through.
    EXPECT_THAT(DeliveryJournal::Entries(), IsEmpty());

    // This payment goes through but the game never hears of it. The single grant after the restart
    // belongs to it, so the abandoned dialog neither blocks it nor adds a grant.
    StoreFaults::Set(StoreStep::Pay, Fault::LoseAnswer);
    Buy("gems_pack_02");
    Restart();
    EXPECT_EQ(Granted(), 1);
}

TEST_P(EitherStoreTest, CancellingAndFailingTellTheBackendAndGrantNothing) {
    StartAndSettle();
    OpenDialog();
    Tap("LocalStore/Cancel");
    Run(1);
    Play("fault store Pay Fail");
    // Started directly, since OpenDialog insists on a visible pay button and this payment is set
    // to fail.
    GameServices::StartPurchase(pack);
    Run(1);

    // Both outcomes reach the backend in the order they happened, the failure together with its
    // reason. Cancelling has an event of its own and does not count towards the failure warning
    // below.
    EXPECT_THAT(Bodies(setStatus), ElementsAre(HasSubstr(R"("Cancelled")"),
                                               HasSubstr(R"("StoreUnavailable: The store is out of order")")));
    EXPECT_THAT(Reported(), ElementsAre("AppMetrica payment_provider_init", "AppMetrica payment_initiated",
                                        "AppMetrica payment_user_cancelled", "AppMetrica payment_initiated",
                                        "AppMetrica payment_failed"));
    EXPECT_EQ(LogWatch::TakeWarnings("payment_failed: productId=gems_pack_01"), 1);
    EXPECT_EQ(Granted(), 0);
}

TEST_P(EitherStoreTest, FailingStepsAreTriedAgain) {
    // Armed before the boot, so the first two attempts at each step fail, including those the boot
    // makes by itself.
    for (const StoreStep step : {StoreStep::Products, StoreStep::Purchases, StoreStep::Confirm})
        StoreFaults::Set(step, Fault::Fail, 2);
    Start();
    Run(5);
    backend->Answer(setStatus, 500, "", 4);
    Pay();
    // Waits for the grant and not for a fixed time, because the refused status calls are repeated
    // before the goods come.
    EXPECT_TRUE(RunUntil([] { return Granted() == 1; }));
}

TEST_P(EitherStoreTest, ANonConsumableStaysOwnedAndIsSoldOnce) {
    StartAndSettle();
    Buy("no_ads");
    Restart();
    EXPECT_TRUE(Payments().IsPurchased("no_ads"));
    EXPECT_FALSE(Payments().IsAvailableToPurchase("no_ads"));

    // Neither restoring nor asking to buy again may add a grant, so the count below stays at 1.
    Perform(Payments().RestorePurchases());
    GameServices::StartPurchase("no_ads");
    Run(1);
    EXPECT_EQ(LogWatch::TakeWarnings("reason=NonConsumable product no_ads is already purchased"), 1);
    EXPECT_EQ(Granted(), 1);

    // Restoring reads the store's list of purchases; when that fails the caller gets an exception
    // and not an empty success.
    StoreFaults::Set(StoreStep::Purchases, Fault::Fail);
    EXPECT_THROW(Perform(Payments().RestorePurchases()), PaymentFailedException);
}

TEST_P(EitherStoreTest, OverlappingPurchasesOfOneProductAreEachDeliveredOnce) {
    StartAndSettle();
    // Holds the first purchase after it is paid. A product counts as in progress while its
    // purchase is in the store, so the second dialog can open here and the third request is
    // refused.
    backend->Hang(setStatus);
    Buy();
    OpenDialog();
    GameServices::StartPurchase(pack);
    Run(1);
    // The first ends while the second is still in the store; the third was refused.
    backend->Heal();
    Run(1);
    Tap(payButton);
    Run(2);
    EXPECT_EQ(LogWatch::TakeWarnings("reason=Purchase for gems_pack_01 is already in progress"), 1);
    EXPECT_EQ(*CountingShop::announcements, 2);
    EXPECT_EQ(Granted(), 2);
}

TEST_F(PaymentsTest, ADamagedJournalIsSetAsideOnceAndTheNextPurchaseStartsANewOne) {
    // Some of these do not parse at all, others are well-formed rows with a value the journal
    // rejects, such as stage 9. Each must be copied aside unchanged.
    const std::string damaged[] = {"garbage", "", R"([{"transactionId":"","stage":0}])",
                                   R"([{"transactionId":"t1","stage":9}])"};
    for (const std::string& journal : damaged) {
        SCOPED_TRACE(journal);
        Preferences::SetString("DeliveryJournal", journal);
        Restart();
        EXPECT_THAT(DeliveryJournal::Entries(), IsEmpty());
        EXPECT_EQ(LogWatch::TakeWarnings("'DeliveryJournal'"), 1);
        EXPECT_EQ(Preferences::GetString("DeliveryJournal.damaged-1"), journal);
        Buy();
        EXPECT_EQ(Granted(), 1);
        // The journal written by the new purchase reads back without a warning and does not grant
        // that purchase again.
        Restart();
        EXPECT_EQ(LogWatch::TakeWarnings("'DeliveryJournal'"), 0);
        EXPECT_EQ(Granted(), 1);
        LogWatch::TakeWarnings();
        // Removing the copy and zeroing the count lets the next journal be held to the same
        // expectations.
        Preferences::DeleteKey("DeliveryJournal.damaged-1");
        Preferences::SetInt("Granted", 0);
    }
}

// One bad row costs only itself: the others are kept, each owed sum within what one purchase brings, and the row
// that does not read is set aside.
TEST_F(PaymentsTest, ADamagedRowOfTheJournalIsSetAsideAndTheSoundOnesAreKept) {
    StartAndSettle();
    Buy();
    ASSERT_EQ(Granted(), 1);
    const std::string sound = Preferences::GetString("DeliveryJournal");
    ASSERT_EQ(sound.front(), '[');
    const std::string bad = R"({"transactionId":"","stage":3})";
    // Cuts the closing bracket off the real journal and appends three rows, giving four in all.
    // The bad one is dropped, which leaves three entries; of the others, 1e30 is lowered to the
    // most one purchase brings and -1 is raised to 0.
    Preferences::SetString("DeliveryJournal", sound.substr(0, sound.size() - 1) + "," + bad
                                                  + R"(,{"transactionId":"t2","stage":3,"owedExperience":1e30})"
                                                  + R"(,{"transactionId":"t3","stage":3,"owedExperience":-1}])");
    Restart();
    EXPECT_EQ(LogWatch::TakeWarnings("'DeliveryJournal'"), 1);
    EXPECT_EQ(Preferences::GetString("DeliveryJournal.damaged-1"), "[" + bad + "]");
    const std::vector<DeliveryJournal::Entry> entries = DeliveryJournal::Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].stage, DeliveryJournal::Stage::Granted);
    EXPECT_EQ(entries[1].owedExperience, mostVipExperienceOfAPurchase);
    EXPECT_EQ(entries[2].owedExperience, 0);
    // The purchase kept in the journal is not granted again, and the next start finds nothing to mend.
    Restart();
    EXPECT_EQ(Granted(), 1);
    EXPECT_EQ(LogWatch::TakeWarnings("'DeliveryJournal'"), 0);
    LogWatch::TakeWarnings();
}

TEST_F(PaymentsTest, AJournalledPaymentThatTheStoreDisownsHoldsUpNoOther) {
    StartAndSettle();
    // Written straight into the journal, so the store has no record of this payment. The single
    // grant at the end comes from the real purchase below.
    DeliveryJournal::Open({.productId = pack, .transactionId = "refunded", .providerName = "BrivantIAP"});
    StoreFaults::Set(StoreStep::Pay, Fault::LoseAnswer);
    Buy();
    Restart();
    EXPECT_EQ(Granted(), 1);
}

TEST_F(PaymentsTest, APurchaseThatNobodyGrantsIsOfferedInTheNextLocationWithoutBeingReportedAgain) {
    StartAndSettle();
    // The purchase also outlives the one who began it.
    Vandrel::AwaitableEx::Forget(Payments().Purchase(pack), Object("Shop"));
    Object("Shop")->Destroy();
    Run(1);
    Tap(payButton);
    Run(1);
    EXPECT_EQ(Granted(), 0);

    // The first load announces the waiting purchase and the shop there grants it. The second
    // proves that it is not offered again, so the count is 1 both times.
    for (int prestige = 0; prestige < 2; ++prestige) {
        LocationsHandler::Instance()->LoadNext();
        AwaitLocation();
        EXPECT_EQ(*CountingShop::announcements, 1);
    }
    EXPECT_EQ(Granted(), 1);
    EXPECT_THAT(Reported(), Contains("AppMetrica purchase").Times(1));
}

TEST_F(PaymentsTest, GoodsAndExperienceAreEachHandedOverOnce) {
    StartAndSettle();
    Buy();
    CrashAndRestart();
    int calls = 0;
    const auto count = [&] { ++calls; };
    // The shop granted this before the crash, so the journal refuses and the callback does not
    // run. The one call counted at the end comes from settling the experience.
    EXPECT_FALSE(DeliveryJournal::Grant(DeliveryJournal::Entries().at(0).purchase, count));

    const auto debt = DeliveryJournal::ExperienceOwed().at(0);
    EXPECT_EQ(debt.productId, pack);
    EXPECT_EQ(debt.amount, 10);
    EXPECT_TRUE(DeliveryJournal::SettleExperience(debt.transactionId, count));
    // The kill follows at once, so the settlement must already be on disk or the same debt could
    // be paid twice.
    CrashAndRestart();
    EXPECT_FALSE(DeliveryJournal::SettleExperience(debt.transactionId, count));
    EXPECT_THAT(DeliveryJournal::ExperienceOwed(), IsEmpty());
    EXPECT_EQ(calls, 1);
}

TEST_F(PaymentsTest, AnAccountInRoublesBuysThroughTheRegionalStoreAndItsProxy) {
    PrivateFile("services.yaml").Write("localStoreCurrency: RUB");
    Restart();
    EXPECT_EQ(Payments().Region(), StoreRegion::Ru);
    EXPECT_THAT(Vandrel::Backend::BackendApi::BaseUrl(), HasSubstr("proxy"));

    // The purchase is finished by the next launch, whose event must still carry the currency,
    // price and provider of the payment.
    StoreFaults::Set(StoreStep::Confirm, Fault::LoseAnswer);
    Buy();
    Restart();
    EXPECT_THAT(analytics->events.back(), HasSubstr(R"("currency":"RUB","price":179,"provider":"RuStore")"));
    EXPECT_EQ(Granted(), 1);
}

TEST_F(PaymentsTest, TheGameStartsWithoutTheBackendAndTheShopOpensOnceItAnswers) {
    // Start would install the probe and boot in one go, leaving no moment to arrange the outage,
    // so this test does both itself.
    const auto outage = BackendProbe::Install();
    outage->Answer("/api/auth/login/guest", 503, "", BackendProbe::always);
    Boot();
    Run(3);
    EXPECT_FALSE(Payments().IsAvailableToPurchase(pack));
    // Products are not requested until the sign-in has succeeded.
    EXPECT_EQ(outage->Count("/api/products/get"), 0);

    outage->Heal();
    EXPECT_TRUE(RunUntil([] { return Payments().IsAvailableToPurchase(pack); }));
}

TEST_F(GameTest, SettingsSayWhetherPurchasesWereRestored) {
    const auto restore = [this] {
        Tap("SettingsWindow/Restore");
        Run(1);
        return VisibleTexts();
    };
    const auto text = [](const char* key) { return TMPLocalizeTextStyle::GetLocalizedString(key); };
    SettingsWindow::Instance()->Open();
    Run(1);
    EXPECT_THAT(restore(), Contains(text("Popup_Purchased_Restored_Description")));

    // Closes the first answer, so the second tap finds the settings window as the first one did.
    PopupWindow::Instance()->Close();
    Run(1);
    StoreFaults::Set(StoreStep::Restore, Fault::Fail);
    EXPECT_THAT(restore(), Contains(text("Popup_Purchased_Failed_Restored_Description")));
}

} // namespace
