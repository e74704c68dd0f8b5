/*
 * Checks the economy simulation's wallet, the part-payment of prices and the clock text. The
 * wallet tests credit and spend through static Simulator state, then compare the balance with the
 * transaction log, because the two are rounded differently. The fixture sets only the step length
 * and the minute before a test, and each wallet test works on currencies of its own.
 */
#include "game/simulators/economy/Simulator.h"
#include "game/types/Price.h"

#include <gmock/gmock.h>

namespace {

class WalletSimTest : public testing::Test {
protected:
    WalletSimTest() {
        Simulator::run->StepSeconds = 1;
        Simulator::run->GlobalMin = 7;
    }

    // Static, so the captureless lambdas given to EXPECT_THAT can call it. The reference makes Add
    // and Waste act on the shared wallet itself.
    static WalletCurrency& Wallet(Currency currency) { return (*Simulator::wallet)[currency]; }
    static std::vector<double> Logged(Currency currency) {
        std::vector<double> amounts;
        for (const Transaction& transaction : Simulator::transactions->GetOrAdd(currency))
            amounts.push_back(transaction.amount);
        return amounts;
    }
};

TEST_F(WalletSimTest, CreditsScaleWithTheStepAndAreLoggedRounded) {
    Wallet(Currency::Food).Add(0, "playerFarm");
    EXPECT_EQ(Wallet(Currency::Food).amount, 0);
    // A credit is multiplied by the step, so 2 at a step of 5 adds 10.
    Simulator::run->StepSeconds = 5;
    Wallet(Currency::Food).Add(2, "mineFarm");
    EXPECT_EQ(std::pair(Wallet(Currency::Food).amount, Wallet(Currency::Food).amountTotal), std::pair(10.0, 10.0));
    Simulator::run->StepSeconds = 1;
    Wallet(Currency::Food).Add(0.0125, "mineFarm");
    // Even the zero credit leaves an entry, and 0.0125 is logged as 0.012 while the balance keeps
    // it in full.
    EXPECT_EQ(Logged(Currency::Food), (std::vector<double>{0, 10, 0.012}));
    EXPECT_DOUBLE_EQ(Wallet(Currency::Food).amount, 10.0125);

    const Transaction& last = Simulator::transactions->GetOrAdd(Currency::Food).back();
    EXPECT_EQ(std::tuple(last.minute, last.source), std::tuple(7, std::string_view("mineFarm")));
    EXPECT_EQ(Simulator::transactions->Keys(), std::vector{Currency::Food});
    EXPECT_THAT([] { Wallet(Currency::Food).Add(-1, "x"); },
                testing::ThrowsMessage<std::invalid_argument>("Amount to add must be greater than zero."));
}

TEST_F(WalletSimTest, SpendingTakesTheFactorAndNeverGoesBelowZero) {
    Wallet(Currency::Stone).Add(6, "playerFarm");
    Simulator::CurrencyMultipliers->GetOrAdd(Currency::Stone).waste = 2;
    // The factor of 2 turns 3 into a charge of 6, which may empty the balance exactly. amountTotal
    // stays at 6 because spending does not lower it.
    Wallet(Currency::Stone).Waste(3, "Stat Attack");
    EXPECT_EQ(std::pair(Wallet(Currency::Stone).amount, Wallet(Currency::Stone).amountTotal), std::pair(0.0, 6.0));
    EXPECT_EQ(Logged(Currency::Stone), (std::vector<double>{6, -6}));
    EXPECT_THAT([] { Wallet(Currency::Stone).Waste(0.5, "Stat Attack"); },
                testing::ThrowsMessage<std::logic_error>("Not enough currency to subtract."));
    // The refused 0.5 would have cost 1; a spend that throws leaves no entry.
    EXPECT_EQ(Logged(Currency::Stone).size(), 2);
    EXPECT_THAT([] { Wallet(Currency::Stone).Waste(-1, "x"); },
                testing::ThrowsMessage<std::invalid_argument>("Amount to subtract must be greater than zero."));

    // People has no factors, which count as 1; currencies outside the ten are not in the wallet.
    Wallet(Currency::People).Add(3, "houses");
    Wallet(Currency::People).Waste(3, "builders");
    EXPECT_EQ(Wallet(Currency::People).amount, 0);
    EXPECT_THROW(Wallet(Currency::Gem), std::out_of_range);
}

TEST_F(WalletSimTest, PricesArePaidInPartsAndShareTheirList) {
    EXPECT_TRUE(PriceSim(Price()).IsPaid());
    PriceSim price(Price{{Currency::Food, 10}, {Currency::Wood, 2}});
    // Payment is capped at the 10 due, and Gold is ignored because the price does not ask for it.
    // Wood is still at 0 of 2, so the price stays unpaid.
    price.AddResource(Currency::Food, 25);
    price.AddResource(Currency::Gold, 5);
    EXPECT_EQ(price.costs->at(0).currentAmount, 10);
    EXPECT_EQ(price.costs->at(0).ResourceLeft(), 0);
    EXPECT_FALSE(price.IsPaid());
    // Built from the same costs pointer, so Wood paid through price also settles twin.
    const PriceSim twin(price.costs);
    price.AddResource(Currency::Wood, 2);
    EXPECT_TRUE(twin.IsPaid());
    price.Clear();
    // An empty list counts as paid, so false here means Clear keeps the entries and takes back
    // only the payments.
    EXPECT_FALSE(twin.IsPaid());

    PriceSim doubled(
        std::make_shared<std::vector<CostSim>>(std::vector{CostSim(Currency::Food, 1), CostSim(Currency::Food, 1)}));
    // Only the first Food entry is credited; the 4 left over do not move on to the second.
    doubled.AddResource(Currency::Food, 5);
    EXPECT_EQ(std::pair(doubled.costs->at(0).currentAmount, doubled.costs->at(1).currentAmount), std::pair(1.0, 0.0));
    EXPECT_THROW(PriceSim().IsPaid(), std::logic_error);
}

TEST_F(WalletSimTest, TheClockReadsMinutesAndSeconds) {
    // Minutes come from globalSec, not from the fixture's GlobalMin of 7, and run past 59 without
    // hours: 125.5 seconds read as 2 minutes and 5.5 seconds.
    for (const auto& [seconds, text] : {std::pair(59.5f, "[0:59.5]"), {3600.f, "[60:0]"}, {125.5f, "[2:5.5]"}}) {
        Simulator::run->globalSec = seconds;
        EXPECT_EQ(Simulator::GlobalTime(), text);
    }
}

} // namespace
