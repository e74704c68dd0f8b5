#include "game/balance/hero/ElementTables.h"
#include "game/balance/hero/LiveBalance.h"
#include "game/core/locations/LocationsHandler.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/elementies/ElementieCards.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/rewards/RewardWindow.h"
#include "game/hero/stats/HeroStats.h"
#include "game/progression/tasks/TasksManager.h"
#include "game/shop/market/GoblinsMarketWindow.h"
#include "game/shop/starter/StarterPacks.h"
#include "game/shop/vip/VipManager.h"
#include "game/shop/vip/VipPerksWindow.h"
#include "game/types/Currencies.h"
#include "game/ui/windows/WindowsController.h"
#include "game/world/buildings/ABuilding.h"
#include "support/GameTest.h"
#include "support/Interface.h"
#include "support/RoadBot.h"

#include <fmt/ranges.h>

#include <map>

namespace {

/// What the goblins' market and the exchanger cost to build in the second location.
constexpr double marketPrice = 200, exchangerPrice = 150;
/// The daily gift walks through the hero's currencies in their order, and this claim pays second-generation roll
/// tickets.
constexpr int ticketsClaim = static_cast<int>(KorvCurrencies::RollTicket2Gen) + 1;

/// A newcomer on a fresh save who pays: the road bot plays, and each offer is taken with taps where the road first
/// brings it, up to the goblins' market of the second location.
class ShopRoadTest : public GameTest {
protected:
    void PlayUntil(const std::function<bool()>& isDone, double minutes) {
        try {
            Perform(bot.Play(isDone, minutes));
        } catch (const std::exception& failure) {
            FAIL() << failure.what() << "\n" << fmt::format("{}", fmt::join(bot.Journal(), "\n"));
        }
    }

    void Collect() {
        ASSERT_TRUE(RunUntil([] { return IsVisible("RewardWindow/Collect"); }, 20));
        while (RewardWindow::Instance()->IsVisible())
            Play("wait 0.3\ntap RewardWindow/Collect");
    }

    /// Through the local store, as a player pays, and on until the VIP experience has been shown.
    void Pay() {
        Play("wait-visible LocalStore/Pay\ntap LocalStore/Pay");
        Collect();
        Play("wait-visible VipPopup/Root\nwait-hidden VipPopup/Root");
    }

    static bool IsTheCurrentTask(int prestige, const std::string& id) {
        const Ref<ATaskObjective> task = TasksManager::Instance()->GetCurrentTask();
        return LocationsHandler::SavedPrestige() == prestige && task && task->ID() == id
               && !WindowsController::Instance()->IsAnyWindowOpened();
    }

    /// Pays for a spot by standing on it: well inside its pad, which reaches 0.85 m from its middle, from whichever
    /// side the hero comes.
    /// A reward that comes up on the way covers the joystick: it is collected, as a player would, and the walk goes
    /// on.
    void Walk(const std::string& script) {
        for (int tries = 0;; ++tries) {
            try {
                Play(script);
                return;
            } catch (const std::exception&) {
                if (tries == 2 || !IsVisible("RewardWindow/Collect"))
                    throw;
                Collect();
            }
        }
    }

    void Build(const std::string& spot) {
        const Ref<ABuilding> building = Object(spot)->GetInChildren<ABuilding>();
        // The chain's own task may have built it; its pad would only open its window.
        if (building->IsBuilt())
            return;
        Walk(fmt::format("steer {}/Pad 0.5", spot));
        ASSERT_TRUE(RunUntil([&] { return building->IsBuilt(); }, 30))
            << spot << ", with " << Held(KorvCurrencies::Gold) << " coins left";
    }

    /// A built spot opens its window when the hero steps on its pad again.
    void Visit(const std::string& spot, const std::string& window) {
        const Vec3 pad = Object(spot + "/Pad")->Position();
        Walk(fmt::format("steer-to {} {} 1\nsteer {}/Pad 0.5", pad.x + 3, pad.z, spot));
        Play(fmt::format("wait-visible {}", window));
    }

    void Dismiss() {
        if (RunUntil([] { return IsVisible("RewardWindow/Collect"); }, 5))
            Collect();
    }

    /// An ad break covers the whole screen for a few seconds after its warning: a player lets it run out before
    /// tapping what lies under it. The ad comes up a frame after its warning goes.
    void Tap(const std::string& path) {
        Play(fmt::format("wait-hidden InterstitialPanel/Warning\nwait 0.1\nwait-hidden LocalAd/Placeholder\ntap {}",
                         path));
    }

    /// The daily gift of today, then the clock moves on to the next UTC day.
    void ClaimTheDailyGift(int claims) {
        Play("wait-visible DailyRewardButton/Badge");
        Tap("DailyRewardButton");
        Tap("DailyRewardWindow/Claim");
        Collect();
        Tap("DailyRewardWindow/Close");
        Play(fmt::format("expect-saved daily_reward_count {}\nclock 1d\nwait 2", claims));
    }

    static double Held(KorvCurrencies currency) { return Inventory::Instance()->GetCurrency(currency); }
    static VipManager& Vip() { return *VipManager::Instance(); }

    RoadBot bot;
};

TEST_F(ShopRoadTest, APayingNewcomerTakesEveryOfferWhereTheRoadBringsIt) {
    // The first crossing to the homestead offers the Ice Age's pack; the Stone Age's, offered on the way, waits.
    PlayUntil([] { return StarterPacksController::Instance()->Pack(Age::IceAge)->isStartedOffer.Value(); }, 40);
    if (HasFatalFailure())
        return;
    if (!RunUntil([] { return IsVisible("StarterPackWindow/Cheap/Buy"); }, 3))
        Play("tap StarterPackButton");
    Play("wait-visible StarterPackWindow/Cheap/Buy\naudit\ntap StarterPackWindow/Cheap/Buy");
    Pay();
    // Its great pack stays on offer.
    Play("tap StarterPackWindow/Close\nwait-hidden StarterPackWindow\ntap VipButton\nwait-settled "
         "VipWindow\nexpect-text \"VIP 1\" VipWindow/Header\naudit\n"
         "tap VipWindow/Chest/Open\nwait-visible VipWindow/ChestRewards\ntap VipWindow/ChestRewards/Claim\n"
         "wait-hidden VipWindow/ChestRewards\ntap VipWindow/Close\nwait-hidden VipWindow");
    EXPECT_TRUE(Vip().ClaimedChestToday(VipChestType::Regular));

    // Gems take the buyer to the VIP level of the perks, which the perks chest's runes upgrade.
    Play("tap ShopButton\ntap Gems5/Buy");
    Pay();
    Play("tap ShopWindow/Close\nwait-hidden ShopWindow");
    ASSERT_GE(Vip().CurrentLevel(), Vip().LevelForUnlockPerks());
    Play("tap VipPerksButton\nwait-visible VipPerksWindow\naudit\ntap VipPerksWindow/Chest/Open\n"
         "wait-visible VipPerksWindow/ChestRewards\ntap VipPerksWindow/ChestRewards/Claim\n"
         "wait-hidden VipPerksWindow/ChestRewards");
    const VipBenefitItem& first = *VipPerksWindow::SortedPerks().front();
    Play("tap VipPerksWindow/VipPerkRow/Upgrade\ntap VipPerksWindow/Close\nwait-hidden VipPerksWindow");
    EXPECT_EQ(VipManager::GetPerkLevel(first), 1);

    // The daily gift, today and on the next UTC day.
    for (const int claims : {1, 2})
        ClaimTheDailyGift(claims);

    // The goblins' market of the second location opens once the creatures' chain has paid its last pad. Doubloons
    // come from taking a creature apart at the built market, which the chain has hatched.
    PlayUntil([] { return IsTheCurrentTask(2, "20"); }, 60);
    if (HasFatalFailure())
        return;
    PlayUntil(
        [] { return Held(KorvCurrencies::Gold) >= marketPrice && !WindowsController::Instance()->IsAnyWindowOpened(); },
        20);
    if (HasFatalFailure())
        return;
    Build("Base2/GoblinsMarket");

    // Only an elementie of a base element gives doubloons, and the chain has bred combined ones by now: the player
    // picks the first base card, and takes its levels back first if the road has levelled it.
    const std::size_t elementies = Inventory::Instance()->ElementieItemList().size();
    Play("tap HeroInventoryButton\ntap HeroInventoryWindow/ElementiesTab\nwait-visible "
         "HeroInventoryWindow/ElementieCard");
    std::shared_ptr<ElementieItem> elementie;
    int place = 0;
    for (const auto& card : Object("HeroInventoryWindow")->GetAllInChildren<ElementieInventoryItemCard>()) {
        if (!card->Object().IsActive() || card->Object().Name() != "ElementieCard")
            continue;
        ++place;
        if (card->Item() && KorvathBalance::IsBaseElement(card->Item()->elementType)) {
            elementie = card->Item();
            break;
        }
    }
    ASSERT_TRUE(elementie) << "no base elementie among " << place << " cards";
    const ElementType element = elementie->elementType;
    const KorvCurrencies doubloon = KorvathBalance::GetElementDoubloon(element);
    Play(fmt::format("tap HeroInventoryWindow/ElementieCard#{}\ntap EquipElementyWindow/Refund", place));
    ASSERT_TRUE(RunUntil(
        [] { return IsVisible("ResetElementyWindow") || IsVisible("DismantleBaseElementyWindow/Dismantle"); }, 5));
    if (IsVisible("ResetElementyWindow")) {
        Play("tap ResetElementyWindow/Reset");
        Dismiss();
        EXPECT_EQ(elementie->Level(), 1);
        Play("wait-hidden ResetElementyWindow\ntap EquipElementyWindow/Refund");
    }
    Play("tap DismantleBaseElementyWindow/Dismantle");
    Dismiss();
    Play("wait-hidden EquipElementyWindow\ntap HeroInventoryWindow/Close\nwait-hidden HeroInventoryWindow");
    EXPECT_EQ(Inventory::Instance()->ElementieItemList().size(), elementies - 1);
    const double doubloons = Held(doubloon);
    ASSERT_GT(doubloons, 0);

    // The rate-us prompt comes when the road has given enough, over whatever is open; it is put off as a player would.
    const auto putOffTheRating = [this] {
        if (IsVisible("RateUsWindow"))
            Play("tap RateUsWindow/Close\nwait-hidden RateUsWindow");
    };

    // They buy a glove at the market, on the tab of the element they came from.
    Visit("Base2/GoblinsMarket", "GoblinsMarketWindow");
    const auto& elements = *GoblinsMarketWindow::Elements(ElementGeneration::First);
    const auto tab = std::ranges::find(elements, element) - elements.begin() + 1;
    const std::size_t items = Inventory::Instance()->EquipmentItemList().size();
    Play(fmt::format("tap GoblinsMarketWindow/Tab{}\nwait 0.3\naudit\ntap GoblinsMarketWindow/CommonGlove/Buy", tab));
    Dismiss();
    EXPECT_LT(Held(doubloon), doubloons);
    EXPECT_EQ(Inventory::Instance()->EquipmentItemList().size(), items + 1);
    // The prompt may have come up over the market, whose close it covers.
    putOffTheRating();
    Play("tap GoblinsMarketWindow/Close\nwait-hidden GoblinsMarketWindow");

    // The prestige began the daily gifts again; coming back day after day brings roll tickets, and the exchanger's
    // button says that they buy a spin.
    for (int claims = 1; claims <= ticketsClaim; ++claims)
        ClaimTheDailyGift(claims);
    ASSERT_GT(Held(KorvCurrencies::RollTicket2Gen), 0);
    const auto secondCoins = [] {
        using enum KorvCurrencies;
        double sum = 0;
        for (const KorvCurrencies coin : {UniversalGen2, BoilCoin, ExplosionCoin, WoodCoin, ScorchCoin, MagnetCoin})
            sum += Held(coin);
        return sum;
    };
    // The exchanger's button comes with its spot, which the player builds once the road has paid for it:
    // the bot fights on meanwhile, and the tickets are spun after.
    PlayUntil(
        [] {
            return Held(KorvCurrencies::Gold) >= exchangerPrice && !WindowsController::Instance()->IsAnyWindowOpened();
        },
        20);
    if (HasFatalFailure())
        return;
    EXPECT_FALSE(IsVisible("ExchangerButton"));
    Build("Base2/Exchanger");
    // Off its pad, away from the building, which closes the window that the build opened. An ad break's reward may
    // have come up meanwhile and held the hero there until that window opened, with its dimmer over the joystick: the
    // player collects the reward and closes the window first.
    if (RunUntil([] { return IsVisible("RewardWindow/Collect"); }, 1))
        Collect();
    if (IsVisible("ExchangeWindow/Close"))
        Play("tap ExchangeWindow/Close\nwait-hidden ExchangeWindow");
    const Vec3 pad = Object("Base2/Exchanger/Pad")->Position();
    const Vec3 away = pad + 3.f * glm::normalize(pad - Object("Base2/Exchanger")->Position());
    Walk(fmt::format("steer-to {} {} 1\nwait-hidden ExchangeWindow", away.x, away.z));
    putOffTheRating();

    const double unspent = Held(KorvCurrencies::RollTicket2Gen), coins = secondCoins();
    ASSERT_GT(unspent, 0);
    Play("wait-visible ExchangerButton/Badge\ntap ExchangerButton\nwait-visible ExchangeWindow\naudit\n"
         "tap ExchangeWindow/Gen2/Spin");
    Collect();
    EXPECT_EQ(Held(KorvCurrencies::RollTicket2Gen), unspent - 1);
    EXPECT_GT(secondCoins(), coins);
    putOffTheRating();
    Play("expect-saved exchanger_attempts2 0\ntap ExchangeWindow/Close\nwait-hidden ExchangeWindow");

    // From VIP 3 a share of what the kills pay into the bag is put by for a day. The player closes the game and comes
    // back the next day: its first start shows what was put by, and closing the window pays it, once.
    ASSERT_GT(HeroStats::OnFoot()[StatType::Cashback].GetValueByCurrentLevel(), 0);
    Relaunch(Clock::day);
    Play("wait-settled CashbackWindow/Claim\naudit");
    Bag& bag = *Bag::Instance();
    std::map<Currency, double> pool, held;
    for (const auto& [currency, amount] : bag.GetCashback())
        if (amount.Value() > 0) {
            pool[currency] = amount.Value();
            held[currency] = bag.GetCurrency(currency);
        }
    ASSERT_FALSE(pool.empty()) << "the kills put nothing by";
    Tap("CashbackWindow/Claim");
    Play("wait-hidden CashbackWindow");
    for (const auto& [currency, amount] : pool)
        EXPECT_EQ(bag.GetCurrency(currency), held[currency] + amount) << EnumName(currency);
    EXPECT_FALSE(bag.HasCashback());
}

} // namespace
