/*
 * Builds rewards from authored text, grants them, and checks that the wallets, the reward card and
 * the flying targets agree. Authored turns text into a reward, Look draws an info on the one card
 * in the scene and returns it as a string, and Newest fetches what a grant has just added. That
 * way a random roll can be compared with what was shown without knowing it beforehand. Bag and
 * Inventory are reached as singletons, and what is granted piles up in them over a test. The last
 * test needs no scene and builds its infos directly.
 */
#include "game/economy/rewards/Rewards.h"

#include "engine/ui/Graphics.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/rewards/RewardInfos.h"
#include "game/economy/rewards/RewardWidget.h"
#include "support/CoreTest.h"

namespace {

class RewardKinds : public CoreTest {
protected:
    RewardKinds() { LoadScene("- {name: Card, prefab: windows/rewards/RewardWidget}"); }

    template <class Kind>
    Kind Authored(std::string text) {
        // The counter gives every call a path of its own, data/Reward1, then data/Reward2, so a
        // second reward in the same test does not collide with the first one's asset.
        const std::string path = fmt::format("data/Reward{}", ++count);
        AddAsset(path, std::move(text));
        // The test gets its own copy of the loaded asset, which is why Kind has to be copyable.
        return *Asset<Kind>(path);
    }

    /// The texts and the colours that an info puts on the card.
    static std::string Look(const IRewardInfo& info) {
        // All looks share the one card, so the string has to be complete before the next info is
        // set up. Infos are therefore compared as strings and not as widgets.
        info.SetupWidget(*Get<RewardWidget>("Card"));
        std::string look;
        for (const Ref<Label>& label : Object("Card")->GetAllInChildren<Label>())
            look += label->Text() + "|";
        // Only red and green go into the string, so two infos whose panels differ in blue alone
        // look the same here.
        for (const Ref<Panel>& panel : Object("Card")->GetAllInChildren<Panel>())
            look += fmt::format("{} {}|", panel->GetColor().r, panel->GetColor().g);
        return look;
    }

    // Takes the entry with the greatest key, which is the newest one only as long as ids grow. The
    // list must not be empty, as there would be no last entry to dereference.
    static const auto& Newest(const auto& things) { return *things.rbegin()->second; }

    int count = 0;
};

TEST_F(RewardKinds, FixedOnesFillTheRightWalletAndCallBack) {
    int calls = 0;
    const OwnedCallback callback{Bag::Instance(), [&] { ++calls; }};
    Authored<CoinsReward>("{type: CoinsReward, amount: 1234}").Get(callback);
    Authored<KorvCurrenciesReward>("{type: KorvCurrenciesReward, currency: Gem, amount: 7}").Get(callback);
    Authored<CurrencyReward>("{type: CurrencyReward, price: {Gold: 11, Wood: 3}}").Get(callback);
    Authored<GenericReward>("{type: GenericReward, value: Hello}").Get(callback);
    auto shoes = Authored<ItemReward>("{type: ItemReward, itemType: Shoes, age: IceAge}");
    // The result is looked at before the grant, so Get has to hand out the item already rolled.
    // The bag is later compared with shoes.Item() itself.
    Look(*shoes.GetResultInfo());
    shoes.Get(callback);

    // One call for each of the five grants, GenericReward included, although no wallet is checked
    // for that one.
    EXPECT_EQ(calls, 5);
    // Both currency enums have a Gold. The 1234 coins belong in Inventory and the 11 from the
    // price in Bag, so a mix-up of the two wallets shows in the amounts.
    EXPECT_EQ(Inventory::Instance()->GetCurrency(KorvCurrencies::Gold), 1234);
    EXPECT_EQ(Inventory::Instance()->GetCurrency(KorvCurrencies::Gem), 7);
    EXPECT_EQ(Bag::Instance()->GetCurrency(Currency::Gold), 11);
    EXPECT_EQ(Bag::Instance()->GetCurrency(Currency::Wood), 3);
    EXPECT_THAT(Bag::Instance()->GetAllItems(), testing::ElementsAre(shoes.Item()));
    EXPECT_EQ(shoes.Item()->Type(), ItemType::Shoes);
}

TEST_F(RewardKinds, RandomOnesGrantWhatTheyShowedLast) {
    const Inventory& inventory = *Inventory::Instance();
    auto elementie = Authored<ElementieReward>("{type: ElementieReward}");
    auto ring = Authored<KorvathItemReward>("{type: KorvathItemReward, korvathItemType: Ring, element: Ice}");
    std::set<std::string> elements, tiers, genders, rarities;
    for (int i = 0; i < 60; ++i) {
        // The elementie's result is asked for before its grant, while the ring goes straight to
        // Grant. Either way the info that Grant returns must look like the entry just added.
        elementie.GetResultInfo();
        const std::string shown = Look(*elementie.Grant());
        EXPECT_EQ(shown, Look(ElementieRewardInfo(Newest(inventory.ElementieItemList()))));
        const std::string shownRing = Look(*ring.Grant());
        EXPECT_EQ(shownRing, Look(KorvathItemRewardInfo(Newest(inventory.EquipmentItemList()))));
        EXPECT_EQ(Newest(inventory.EquipmentItemList()).elementType, ElementType::Ice);
    }
    // Without a look at the result, each is rolled for itself.
    for (int i = 0; i < 60; ++i) {
        elementie.Get();
        ring.Get();
        const ElementieItem& granted = Newest(inventory.ElementieItemList());
        elements.insert(EnumName(granted.elementType));
        tiers.insert(EnumName(granted.tier));
        genders.insert(EnumName(granted.gender));
        rarities.insert(EnumName(Newest(inventory.EquipmentItemList()).rarity));
    }
    // The sets hold names, so they come out in alphabetical order. The exact lists also show that
    // nothing else was rolled in sixty tries, such as an Ice elementie or a tier beyond E.
    EXPECT_THAT(elements, testing::ElementsAre("Earth", "Fire", "Lightning", "Water", "Wind"));
    EXPECT_THAT(tiers, testing::ElementsAre("A", "B", "C", "D", "E"));
    EXPECT_THAT(genders, testing::ElementsAre("Female", "Male"));
    EXPECT_EQ(rarities.size(), 7);
    EXPECT_EQ(ring.Description(), "Item Ice");
}

TEST_F(RewardKinds, AnElementieWhoseTierIsNotSpecificRollsItYetShowsTheAuthoredOne) {
    auto reward = Authored<ElementieReward>("{type: ElementieReward, isSpecificElement: true, element: Wind, tier: H}");
    const std::string preview = Look(*reward.GetInfo());
    EXPECT_EQ(preview,
              Look(ElementieRewardInfo(ElementType::Wind, PolyhedronTier::H, Gender::Male, true, false, false)));
    // Guards the check above: if the card ignored the tier, the looks for A and H would be equal
    // and the match with H would prove nothing.
    EXPECT_NE(preview,
              Look(ElementieRewardInfo(ElementType::Wind, PolyhedronTier::A, Gender::Male, true, false, false)));
    EXPECT_EQ(reward.Description(), "Pet Wind");
    std::set<PolyhedronTier> tiers;
    for (int i = 0; i < 30; ++i) {
        reward.Get();
        const ElementieItem& granted = Newest(Inventory::Instance()->ElementieItemList());
        EXPECT_EQ(granted.elementType, ElementType::Wind);
        tiers.insert(granted.tier);
    }
    // The set is ordered by enum value, so its last entry is the highest tier rolled. It must stay
    // at or below E although H is authored, and more than one entry shows that the tier really
    // varies.
    EXPECT_LE(*tiers.rbegin(), PolyhedronTier::E);
    EXPECT_GT(tiers.size(), 1);
}

TEST_F(RewardKinds, APetHasAttackAndAsManyStatsAsItsRarityAllows) {
    // Rare and Legendary both give four, so the count no longer grows between them.
    const std::pair<const char*, int> cases[] = {{"Common", 2}, {"Uncommon", 3}, {"Rare", 4}, {"Legendary", 4}};
    for (const auto& [rarity, available] : cases) {
        // Doubled braces are the escape for a literal one: for Common the text becomes {type:
        // PetReward, rarity: Common}.
        auto reward = Authored<PetReward>(fmt::format("{{type: PetReward, rarity: {}}}", rarity));
        for (int i = 0; i < 15; ++i) {
            reward.Get();
            const Pet& pet = Newest(Inventory::Instance()->PetsItemList());
            EXPECT_EQ(std::ranges::count_if(pet.Stats(), &PetStat::IsAvailable), available) << rarity;
            EXPECT_TRUE(pet.Stats().front()->IsAvailable());
            // The string is not compared. The call only has to get through drawing the card for
            // whatever pet was rolled.
            Look(PetRewardInfo(pet));
        }
    }
}

TEST(RewardInfos, CurrenciesFlyToWhereTheyAreKept) {
    using enum KorvCurrencies;
    using Target = FlyingRewardTargetType;
    for (const KorvCurrencies currency : EnumValues<KorvCurrencies>()) {
        const std::string name = EnumName(currency);
        // The coin list counts the coins, the doubloons and the essences.
        const bool isListed = name.ends_with("Coin") || name.starts_with("Universal") || name.ends_with("Doubloon")
                              || name.ends_with("Essence");
        const Target target = KorvCurrenciesRewardInfo(currency, 1).FlyingRewardTarget();
        // Comparing two booleans checks both directions: a listed currency must fly to the button,
        // and one outside the list must not.
        EXPECT_EQ(target == Target::ResourcesButton, isListed) << name;
        EXPECT_EQ(target == Target::ExchangerButton, name.starts_with("RollTicket")) << name;
    }
    const std::pair<KorvCurrencies, Target> others[] = {{Gem, Target::GemsCounter},
                                                        {IncubatorBoost, Target::IncubatorButton},
                                                        {BreederBoost, Target::None},
                                                        {Gold, Target::None}};
    for (const auto& [currency, target] : others)
        EXPECT_EQ(KorvCurrenciesRewardInfo(currency, 1).FlyingRewardTarget(), target) << EnumName(currency);
    // Every age currency has a counter on the head-up display.
    const std::pair<Currency, Target> counters[] = {{Currency::Copper, Target::CopperCounter},
                                                    {Currency::Iron, Target::IronCounter},
                                                    {Currency::Coal, Target::CoalCounter},
                                                    {Currency::Oil, Target::OilCounter}};
    // Food shares the price, yet the target has to be the counter of the age currency beside it.
    for (const auto& [currency, counter] : counters)
        EXPECT_EQ(CurrencyRewardInfo({{currency, 1}, {Currency::Food, 1}}).FlyingRewardTarget(), counter)
            << EnumName(currency);
    // A price in People alone has no counter to fly to, and neither has an empty price, which must
    // be accepted all the same.
    EXPECT_EQ(CurrencyRewardInfo(Price(Currency::People, 1)).FlyingRewardTarget(), Target::None);
    EXPECT_EQ(CurrencyRewardInfo(Price()).FlyingRewardTarget(), Target::None);
}

} // namespace
