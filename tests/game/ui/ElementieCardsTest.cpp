/*
 * Shows elementie cards, team slots, breeding and equipment cards and the damage share bar, then
 * reads back their order, badges, texts and fill. Items come from the real Inventory, so gold,
 * levels and ids behave as in play. The card tests put one widget on the screen and find it as
 * "Part", the showcase tests load ready scenes, and the bar gets a location with a hero whose
 * stats are set by hand.
 */
#include "engine/ui/Graphics.h"
#include "game/balance/hero/ElementieBalance.h"
#include "game/creatures/breeding/BreedingCards.h"
#include "game/economy/elementies/ElementieListUI.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/inventory/RarityColorData.h"
#include "game/hero/team/ElementieDPSShareBar.h"
#include "game/hero/team/ElementieHolder.h"
#include "game/ui/widgets/NotificationTag.h"
#include "support/HeroTest.h"
#include "support/WidgetTest.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Card = ElementieInventoryItemCard;
using Badge = NotificationTag::TagState;
using enum ElementType;
using enum PolyhedronTier;

class ElementieCardsTest : public WidgetTest {
protected:
    Ref<ElementieListUI> ShowList() { return Show<ElementieListUI>("prefab: windows/elementies/ElementieList"); }

    /// Their ids count from 0.
    static ElementieListUI::Item Make(ElementType element, PolyhedronTier tier, Gender gender = Gender::Male) {
        return Inventory::Instance()->CreateElementy(element, tier, gender);
    }

    // Reads the cards in the order of the hierarchy, which is the order on the screen. Hidden
    // cards kept for reuse are passed over, so the result tells both what is shown and where.
    static std::vector<int> ShownIds() {
        std::vector<int> ids;
        for (const Ref<Card>& card : Object("Part")->GetAllInChildren<Card>())
            ids.push_back(card->Item()->petId);
        return ids;
    }

    // The tag is searched for among inactive objects too, since a disabled badge may be hidden.
    static Badge BadgeOf(const Component& card) {
        return card.Object().GetInChildren<NotificationTag>(Search::IncludeInactive)->State();
    }
};

TEST_F(ElementieCardsTest, TheListSortsByTierOrElementWithBlockedCardsLast) {
    const auto list = ShowList();
    list->CreateCards({Make(Fire, C), Make(Water, C), Make(Wind, A)});
    // By tier, C comes before A, and Water goes before Fire where the tiers are equal. By element,
    // Wind moves in between them and the button's text changes to "Element".
    EXPECT_THAT(ShownIds(), ElementsAre(1, 0, 2));
    Tap("Rarity");
    EXPECT_THAT(ShownIds(), ElementsAre(1, 2, 0));
    EXPECT_THAT(VisibleTexts(), testing::Contains("Element"));
    Tap("Sort");
    // Card 1 led both earlier orders. UpdateStates only marks it as locked, and the SortCards that
    // follows moves it to the end.
    list->UpdateStates(
        [](const Card& card) { return card.Item()->petId == 1 ? Card::State::Locked : Card::State::Default; });
    list->SortCards();
    EXPECT_THAT(ShownIds(), ElementsAre(0, 2, 1));

    std::vector<int> clicked;
    list->CardClickedEvent.Subscribe(list, [&](int id) { clicked.push_back(id); });
    // A locked card still reports its click, so it is up to the listener to refuse it.
    Tap("Locked");
    EXPECT_THAT(clicked, ElementsAre(1));
}

TEST_F(ElementieCardsTest, CardsAreReusedAndANewcomerTakesTheLatestGap) {
    const auto list = ShowList();
    const auto first = Make(Fire, A), second = Make(Fire, A), third = Make(Fire, A);
    // The first item is given twice but gets a single card: four entries make three cards, with
    // ids 0, 1 and 2.
    list->CreateCards({first, second, third, first});
    list->RemoveCard(first);
    list->RemoveCard(third);
    // An id that has no card is ignored.
    list->RemoveCard(99);
    EXPECT_THAT(ShownIds(), ElementsAre(1));
    EXPECT_EQ(list->Count(), 1);

    // Cards 0 and 2 were removed in that order, so the newcomer, id 3, takes the place of 2, the
    // latest gap. The first item then returns to the place left over, which gives 0, 1, 3 without
    // a fourth card being made.
    list->CreateCard(Make(Fire, A));
    list->CreateCard(first);
    EXPECT_THAT(ShownIds(), ElementsAre(0, 1, 3));
    EXPECT_EQ(list->Cards().size(), 3u);
    list->RemoveAllCards();
    EXPECT_THAT(ShownIds(), IsEmpty());
    EXPECT_THAT(list->GetAllItems(), IsEmpty());
}

TEST_F(ElementieCardsTest, BadgesNeedAFilterAndSurviveAFillBeforeTheFirstShowing) {
    // The list starts inactive, so its cards are filled before it has been shown for the first
    // time.
    const auto list = Show<ElementieListUI>("prefab: windows/elementies/ElementieList, active: false");
    list->CreateInventoryCard(Make(Fire, A), nullptr);
    EXPECT_EQ(BadgeOf(*list->GetCard(0)), Badge::Disabled);
    // The filter picks the items that deserve a badge. The Fire card came without one and stays
    // disabled, while the Ice card matches and must keep its badge once the list is switched on.
    list->CreateInventoryCards({Make(Ice, A)}, nullptr,
                               [](const ElementieItem& item) { return item.elementType == Ice; });
    list->Object().SetActive(true);
    EXPECT_EQ(BadgeOf(*list->GetCard(0)), Badge::Disabled);
    EXPECT_EQ(BadgeOf(*list->GetCard(1)), Badge::Main);
}

TEST_F(ElementieCardsTest, ATierBeyondTheRaritiesTakesTheHighestColour) {
    Show<Card>("prefab: windows/elementies/ElementieCard")->SetData(Make(Lava, Z, Gender::Eternal));
    Step();
    EXPECT_THAT(VisibleTexts(), testing::IsSupersetOf({"Z", "[Lava]", "[Eternal]", "1 lvl"}));
    EXPECT_TRUE(IsVisible("Substrate"));
    // Tiers run on to Z but rarities stop earlier, so the colour is capped at the highest rarity.
    EXPECT_EQ(Get<Panel>("Face")->GetColor(), RarityColorData::Get()->GetRarityColor(ItemRarity::Max));
    EXPECT_THAT(AuditInterface(), IsEmpty());
}

TEST_F(ElementieCardsTest, ATeamSlotRemindsOfAnAffordableLevel) {
    const auto slot = Show<ElementieActiveCard>("prefab: windows/elementies/ActiveCard");
    std::vector<int> clicked;
    slot->Clicked.Subscribe(slot, [&](int id) { clicked.push_back(id); });
    // Tapping an empty slot reports nothing: the list of clicks checked further down holds just
    // the later tap on the card.
    Tap("Free");

    const auto elementie = Make(Fire, C);
    slot->SetData(elementie);
    EXPECT_EQ(BadgeOf(*slot), Badge::Disabled);
    // Gold equal to the price is enough, with nothing to spare. SetData is called again after each
    // change so that the badge is worked out from the new gold and level.
    Inventory::Instance()->SetCurrency(KorvCurrencies::Gold, elementie->GetPriceByNextLevel());
    slot->SetData(elementie);
    EXPECT_EQ(BadgeOf(*slot), Badge::Reminder);
    Tap("Face");
    EXPECT_THAT(clicked, ElementsAre(0));
    // At the highest level there is nothing left to buy, so no amount of gold brings the reminder
    // back.
    elementie->SetLevel(KorvathBalance::GetMaxElementyLevel(C));
    Inventory::Instance()->SetCurrency(KorvCurrencies::Gold, 1e30);
    slot->SetData(elementie);
    EXPECT_EQ(BadgeOf(*slot), Badge::Disabled);

    slot->SetLockedState();
    // Locking hides the face but keeps the id of the elementie. Clearing sets it to -1, since 0 is
    // a valid id.
    EXPECT_EQ(slot->PetId(), 0);
    EXPECT_FALSE(IsVisible("Face"));
    slot->ClearData();
    EXPECT_EQ(slot->PetId(), -1);
}

using WidgetShowcaseTest = EngineTest;

TEST_F(WidgetShowcaseTest, ItPlaysWithoutAFlaw) {
    LoadScene("- include: scenes/showcase/Widgets");
    Tap("ElementieCard");
    Tap("Spin");
    // Gives the spin time to come to rest, as the chosen tier is marked only then.
    Run(7);
    EXPECT_TRUE(IsVisible("Tiers/Chosen"));
    // A parent card picked from no list only empties.
    Tap("Pair/Mother");
    EXPECT_FALSE(Get<BreedingParentCard>("Pair/Mother")->IsTaken());
    EXPECT_TRUE(Get<BreedingParentCard>("Pair/Father")->IsTaken());
    EXPECT_THAT(AuditInterface(), IsEmpty());
}

TEST_F(WidgetShowcaseTest, AnEquipmentCardShowsItsItemAndATapTakesItsBadgeOff) {
    LoadScene("- include: scenes/showcase/Equipment");
    Run(0.5);
    EXPECT_THAT(AuditInterface(), IsEmpty());
    const std::string card = "Equipment/Slot/View/Card";
    EXPECT_THAT(VisibleTexts(card), testing::IsSupersetOf({"7 lvl", "[Water]"}));
    EXPECT_TRUE(IsVisible(card + "/Face/Badge"));
    EXPECT_FALSE(IsVisible(card + "/Locked"));
    EXPECT_TRUE(IsVisible("LockedRing/Locked")) << "a locked one is veiled";
    EXPECT_TRUE(IsVisible("Equipment/Slot/States/Rare"));
    EXPECT_FALSE(IsVisible("Equipment/Slot/States/Common"));
    Tap(card);
    EXPECT_FALSE(IsVisible(card + "/Face/Badge"));
}

class DPSShareBarTest : public HeroTest {
protected:
    DPSShareBarTest() {
        LoadLocation("- {name: Screen, Canvas: , children: [{name: Share, prefab: windows/elementies/DPSShareBar}]}");
        // Without critical hits the hero's damage is simply attack times the power coefficient,
        // which keeps the shares below easy to work out.
        SetStat(StatType::CritChance, 0);
    }
    static float Fill() { return Get<FilledGraphic>("Share/Fill")->FillAmount(); }
};

TEST_F(DPSShareBarTest, ItShowsTheTeamsPartOfTheDamageAFewTimesASecond) {
    SetStat(StatType::Attack, 0);
    Run(0.2);
    // With no attack and an empty team both sides of the division are zero, and the bar must show
    // 0 instead of a value that is not a number.
    EXPECT_EQ(Fill(), 0) << "nobody deals damage";

    const auto fire = Inventory::Instance()->CreateElementy(Fire, B, Gender::Male);
    const auto wind = Inventory::Instance()->CreateElementy(Wind, A, Gender::Male);
    ElementieHolder::Instance()->AddPetToSlot(fire);
    ElementieHolder::Instance()->AddPetToSlot(wind);
    const double team = fire->DPS() + wind->DPS();
    // With a team damage of T the hero deals 1.5T * 2 = 3T, so the team's share is T / (T + 3T) =
    // 0.25.
    SetStat(StatType::Attack, team * 1.5);
    SetStat(StatType::BonusPowerCoef, 2);
    Time::SetScale(0);
    Run(1);
    EXPECT_EQ(Fill(), 0) << "it stands still while game time does";
    Time::SetScale(1);
    // Stops at the frame in which the bar has just refreshed, so the two short runs below are
    // measured from the start of a new pause.
    ASSERT_TRUE(RunUntil([] { return Fill() > 0; }));
    EXPECT_FLOAT_EQ(Fill(), 0.25f);

    // The hero now deals 1.5T, which makes the share 1 / 2.5 = 0.4. The bar still shows 0.25 after
    // 0.1 seconds and has caught up after 0.2, so the pause lies between the two.
    SetStat(StatType::BonusPowerCoef, 1);
    Run(0.1);
    EXPECT_FLOAT_EQ(Fill(), 0.25f) << "it looks again only after a pause";
    Run(0.1);
    EXPECT_FLOAT_EQ(Fill(), 0.4f);
}

TEST_F(DPSShareBarTest, CriticalHitsAddTheirShareToTheHerosDamage) {
    SetStat(StatType::Attack, 100);
    SetStat(StatType::BonusPowerCoef, 2);
    SetStat(StatType::CritChance, 50);
    SetStat(StatType::CritDamage, 300);
    // A normal hit deals 100 * 2 = 200. Critical damage of 300 percent adds twice that on top, in
    // half of the hits, so the expected value is 200 + 200 = 400.
    EXPECT_DOUBLE_EQ(Get<ElementieDPSShareBar>("Share")->GetPlayerDPS(), 200 + 0.5 * 200 * 2);
}

} // namespace
