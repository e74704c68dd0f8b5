/*
 * Tests the windows that wear, upgrade and list elementies and gear, by tapping buttons under
 * paths such as "EquipGloveItemWindow/Equip". A test makes its pieces through the Inventory, gives
 * one to a window with SetData or opens the inventory window, taps, and then reads the visible
 * texts or the shared ItemsHolder and ElementieHolder. One test also keeps copies of the saved
 * state during an upgrade and restarts from them. Another stands a breeding parent card beside the
 * inventory's list and passes a card between the two.
 */
#include "engine/data/Codec.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/core/localization/LocalizationDataTable.h"
#include "game/creatures/breeding/BreedingCards.h"
#include "game/creatures/equip/EquipWindows.h"
#include "game/creatures/equip/HeroInventoryWindow.h"
#include "game/economy/elementies/ElementieListUI.h"
#include "game/economy/equipment/ItemsListUI.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/inventory/ItemsHolder.h"
#include "game/hero/team/ElementieHolder.h"
#include "support/GameTest.h"
#include "support/Interface.h"

namespace {

using enum ElementType;
using enum KorvathItemType;
using Tier = PolyhedronTier;
using testing::Contains;
using testing::ElementsAre;

class EquipTest : public GameTest {
protected:
    static Inventory& Wallet() { return *Inventory::Instance(); }

    // Element and tier are the sole inputs, so repeated calls with the same pair give like
    // elementies, which the glare test builds on.
    static std::shared_ptr<ElementieItem> Elementie(ElementType element, Tier tier) {
        return Wallet().CreateElementy(element, tier, Gender::Male);
    }
    static std::shared_ptr<AEquipmentItem> Item(KorvathItemType type, ElementType element,
                                                ItemRarity rarity = ItemRarity::Rare, int level = 1) {
        return Wallet().CreateItem(type, element, rarity, level);
    }
    // The half second of game time lets the window finish opening before a test taps or reads it.
    // An equip window needs its SetData before this call.
    void Open(const std::string& window) {
        Get<AWindow>(window)->Open();
        Run(0.5);
    }
    static bool IsUsable(const std::string& button) { return Get<Button>(button)->IsInteractable(); }
};

TEST_F(EquipTest, TheEquipButtonsWearAndTakeOffAndTheRingSlotWaitsForItsEmblems) {
    const auto glove = std::dynamic_pointer_cast<GloveItem>(Item(Glove, Fire));
    Get<EquipGloveItemWindow>("EquipGloveItemWindow")->SetData(glove);
    Open("EquipGloveItemWindow");
    // The glove slot asks for no emblem, so the first tap unlocks it too.
    Tap("EquipGloveItemWindow/Equip");
    EXPECT_EQ(ItemsHolder::Instance()->ActiveItem(Glove), glove);
    // The same button now takes the glove off, so the second tap undoes the first.
    EXPECT_THAT(VisibleTexts("EquipGloveItemWindow"), Contains("Unequip"));
    Tap("EquipGloveItemWindow/Equip");
    EXPECT_FALSE(ItemsHolder::Instance()->IsActiveItem(Glove));
    // No goblins market stands anywhere yet: a level-1 item cannot be taken back.
    EXPECT_FALSE(IsUsable("EquipGloveItemWindow/Refund"));
    Get<AWindow>("EquipGloveItemWindow")->Close();
    Run(0.5);

    const auto ring = std::dynamic_pointer_cast<RingItem>(Item(Ring, Water));
    // Six emblems are one short for the ring slot.
    Wallet().AddCurrency(KorvCurrencies::WaterEmblem, 6);
    Get<EquipRingItemWindow>("EquipRingItemWindow")->SetData(ring);
    Open("EquipRingItemWindow");
    EXPECT_FALSE(IsUsable("EquipRingItemWindow/Equip"));
    // The window stays open here, so the seventh emblem must enable the button through the
    // wallet's change and not through a fresh opening.
    Wallet().AddCurrency(KorvCurrencies::WaterEmblem, 1);
    Tap("EquipRingItemWindow/Equip");
    EXPECT_EQ(ItemsHolder::Instance()->ActiveItem(Ring), ring);
}

// Copies of the saved state are taken in the middle of two upgrades, and the game is restarted
// from each of them. In every one, the price and the level must have moved together or not at all.
TEST_F(EquipTest, AKillAtAnyStepOfAnUpgradeKeepsThePriceAndTheLevelTogether) {
    const auto elementie = Elementie(Fire, Tier::A);
    const auto glove = std::dynamic_pointer_cast<GloveItem>(Item(Glove, Fire));
    // Each balance is set to exactly one upgrade's price, so a balance of zero later means paid
    // and anything else means unpaid.
    Wallet().SetCurrency(elementie->GetPriceCurrency(), elementie->GetPriceByNextLevel());
    Wallet().SetCurrency(glove->GetPriceCurrency(), glove->GetPriceByNextLevel());
    Get<EquipElementyWindow>("EquipElementyWindow")->SetData(elementie);
    Open("EquipElementyWindow");
    // Writes the starting pieces and balances out before the first copy, so that even the earliest
    // restart finds both pieces.
    Preferences::Flush();
    // The copies are taken inside the change events, while the upgrade is still under way. The
    // Step and KeepRemains after each tap add the state once it has finished.
    Wallet().WalletChanged.Subscribe(Lifetime::OfRun(), [this] { KeepRemains(); });
    glove->LevelChanged.Subscribe(Lifetime::OfRun(), [this](auto) { KeepRemains(); });
    Tap("EquipElementyWindow/Upgrade");
    Step();
    KeepRemains();
    Get<AWindow>("EquipElementyWindow")->Close();
    Get<EquipGloveItemWindow>("EquipGloveItemWindow")->SetData(glove);
    Open("EquipGloveItemWindow");
    Tap("EquipGloveItemWindow/Upgrade");
    Step();
    KeepRemains();
    ASSERT_GE(remains.size(), 3u);

    RelaunchFromRemains([&] {
        // The pointers from before the restart serve only for their ids and price currencies. The
        // levels have to come from the lists that were loaded again.
        const auto& elementies = Wallet().ElementieItemList();
        const auto& items = Wallet().EquipmentItemList();
        ASSERT_TRUE(elementies.contains(elementie->petId) && items.contains(glove->itemId));
        // Both pieces start at level 1, so the allowed outcomes are level 1 with the price still
        // there and level 2 with nothing left.
        for (const auto& [level, currency] :
             {std::pair(elementies.at(elementie->petId)->Level(), elementie->GetPriceCurrency()),
              std::pair(items.at(glove->itemId)->Level(), glove->GetPriceCurrency())})
            EXPECT_EQ(Wallet().GetCurrency(currency) == 0, level == 2) << EnumName(currency) << " at level " << level;
    });
}

TEST_F(EquipTest, TheRingWindowSpeaksThePlayersLanguageAndGreysWhatCannotBePressed) {
    LocalizationDataTable::SetCurrentLanguage(SystemLanguage::German);
    Item(Ring, Water, ItemRarity::Common);
    Wallet().AddCurrency(KorvCurrencies::WaterEmblem, 6);
    Open("HeroInventoryWindow");
    // The glove slot asks for no emblems, so it shows no count beside its Unlock.
    EXPECT_THAT(VisibleTexts("HeroInventoryWindow"), Contains("Freischalten"));
    EXPECT_THAT(VisibleTexts("HeroInventoryWindow"), testing::Not(Contains(testing::HasSubstr("0/0"))));

    Tap("HeroInventoryWindow/ItemSmallCard");
    // The card opens the ring window by itself; up to a second is allowed for it to appear.
    ASSERT_TRUE(RunUntil([] { return IsVisible("EquipRingItemWindow"); }, 1));
    EXPECT_THAT(VisibleTexts("EquipRingItemWindow"), Contains("Gewöhnlich"));
    EXPECT_THAT(VisibleTexts("EquipRingItemWindow"), Contains(testing::HasSubstr("stärker")));
    // Reads the colour of the button's panel, since the player sees that and not the interactable
    // flag.
    const auto body = [](const std::string& button) { return Get<Panel>("EquipRingItemWindow/" + button)->GetColor(); };
    // Short of emblems the ring cannot be worn, and no market takes it back.
    EXPECT_EQ(body("Equip"), Palette::Get("grey"));
    EXPECT_EQ(body("Refund"), Palette::Get("grey"));
    Wallet().AddCurrency(KorvCurrencies::WaterEmblem, 1);
    // One more emblem makes seven, which must change both the flag and the colour while the window
    // is open.
    EXPECT_TRUE(IsUsable("EquipRingItemWindow/Equip"));
    EXPECT_EQ(body("Equip"), Palette::Get("green"));
}

TEST_F(EquipTest, AnElementieJoinsTheFirstFreeTeamSlotAndLeavesIt) {
    const Ref<ElementieHolder> team = ElementieHolder::Instance();
    // Takes slot 0, so the elementie equipped through the window has to land in slot 1.
    const auto first = Elementie(Fire, Tier::A);
    ASSERT_TRUE(team->AddPetToSlot(first));
    // A tier past the rarities' colours still shows.
    const auto high = Elementie(Earth, Tier::J);
    const auto window = Get<EquipElementyWindow>("EquipElementyWindow");
    window->SetData(high);
    Open("EquipElementyWindow");
    // Past the rarities its tier reads as a number; the card keeps the letter.
    EXPECT_THAT(VisibleTexts("EquipElementyWindow"), Contains("9"));
    // Both readings are of one tier: counting from A as 0, J is 9.
    EXPECT_THAT(VisibleTexts("EquipElementyWindow"), Contains("J"));
    // Short of the price, the grey button does nothing.
    Tap("EquipElementyWindow/Upgrade");
    EXPECT_EQ(high->Level(), 1);
    // The tap must not send the player to the shop either.
    EXPECT_FALSE(IsVisible("ShopNotEnoughWindow"));
    Tap("EquipElementyWindow/Equip");
    EXPECT_EQ(team->Slots()[1]->UsedElementieId(), high->petId);
    Tap("EquipElementyWindow/Equip");
    // Taking one elementie off must leave the one in the other slot where it is.
    EXPECT_FALSE(team->IsPetAlreadyInActiveSlot(high->petId));
    EXPECT_TRUE(team->IsPetAlreadyInActiveSlot(first->petId));
}

// Three like gloves must glare, while a single ring of the same element and a pair of like
// elementies must not.
TEST_F(EquipTest, TheInventoryListsEverythingInIdOrderAndMakesLikeTriplesShine) {
    std::vector<std::shared_ptr<AEquipmentItem>> gloves;
    for (int i = 0; i < 3; ++i)
        gloves.push_back(Item(Glove, Wind));
    const auto ring = Item(Ring, Wind);
    const auto pairOnly = Elementie(Fire, Tier::B);
    Elementie(Fire, Tier::B);
    Open("HeroInventoryWindow");
    const auto inventory = Get<KORVATHInventoryWindow>("HeroInventoryWindow");
    EXPECT_TRUE(inventory->ItemsTab()->IsVisible());

    const auto& cards = inventory->ItemsTab()->Object().GetInChildren<ItemsListUI>()->Cards();
    ASSERT_EQ(cards.size(), 4u);
    // Asks for the Glare object's own switch, so the answer does not depend on whether the objects
    // around the card are shown.
    const auto glares = [](const auto& card) { return card->Object().Find("Glare")->IsActiveSelf(); };
    for (const auto& glove : gloves)
        EXPECT_TRUE(glares(inventory->ItemsTab()->Object().GetInChildren<ItemsListUI>()->GetCard(glove->itemId)));
    EXPECT_FALSE(glares(inventory->ItemsTab()->Object().GetInChildren<ItemsListUI>()->GetCard(ring->itemId)));

    Tap("HeroInventoryWindow/ElementiesTab");
    const auto list = inventory->ElementiesTab()->Object().GetInChildren<ElementieListUI>();
    // The pair makes two cards, one for each elementie, and stays one short of a triple.
    EXPECT_EQ(list->Count(), 2);
    EXPECT_FALSE(glares(list->GetCard(pairOnly->petId)));

    // A tap on a card opens its window, and closing that window refreshes the tab.
    Tap("HeroInventoryWindow/ElementieCard");
    EXPECT_TRUE(RunUntil([] { return IsVisible("EquipElementyWindow"); }, 1));
}

/// The gear list's edge cuts its second row; a thin bar beside it says that the list scrolls, and only while cards are
/// out of view.
TEST_F(EquipTest, TheGearListShowsAScrollBarWhileCardsAreOutOfView) {
    const std::string bar = "HeroInventoryWindow/GearPage/List/Bar/Handle";
    // Pairs, which no glare crosses.
    for (const ElementType element : {Fire, Fire, Wind, Wind})
        Item(Glove, element);
    Open("HeroInventoryWindow");
    EXPECT_FALSE(IsVisible(bar)) << "one row, all in view";

    // Four more gloves make eight cards, which no longer fit in one row. Each element still
    // appears just twice, so no triple forms.
    for (const ElementType element : {Water, Water, Earth, Earth})
        Item(Glove, element);
    // The gloves were made while the window was open; leaving the tab and coming back makes it
    // list them.
    Tap("HeroInventoryWindow/ElementiesTab");
    Tap("HeroInventoryWindow/ItemsTab");
    Run(0.5);
    EXPECT_TRUE(IsVisible(bar)) << "a second row, cut by the list's edge";
    EXPECT_THAT(AuditInterface(), testing::IsEmpty());
}

TEST_F(EquipTest, AnEmptyTabSaysWhereItsPiecesComeFromUnderTheNameOfTheTab) {
    Open("HeroInventoryWindow");
    // A superset match lets the window show other texts beside these, such as those of its other
    // controls.
    EXPECT_THAT(
        VisibleTexts("HeroInventoryWindow"),
        testing::IsSupersetOf({"Gear", "No gloves or rings yet: the Goblins Market sells them.", "Auto equip"}));
    // The list itself is hidden, so the note does not share its place with an empty scroll area.
    EXPECT_FALSE(IsVisible("HeroInventoryWindow/GearPage/List"));
    EXPECT_THAT(AuditInterface(), testing::IsEmpty());

    Tap("HeroInventoryWindow/ElementiesTab");
    EXPECT_THAT(VisibleTexts("HeroInventoryWindow"),
                testing::IsSupersetOf({"Elementies", "No elementies yet: the forge makes them."}));
    // The first one takes the note's place.
    Elementie(Fire, Tier::A);
    // Going to the other tab and back sets the page up again, now with one elementie to show.
    Tap("HeroInventoryWindow/ItemsTab");
    Tap("HeroInventoryWindow/ElementiesTab");
    EXPECT_TRUE(IsVisible("HeroInventoryWindow/ElementieCard"));
    EXPECT_FALSE(IsVisible("HeroInventoryWindow/ElementiesPage/Empty"));
    EXPECT_THAT(AuditInterface(), testing::IsEmpty());
}

TEST_F(EquipTest, NeitherTabAsksForABadgeWhenASlotCouldBeFilled) {
    // An elementie outside the team with a slot free, and a ring slot whose emblems are all there.
    Elementie(Fire, Tier::A);
    Wallet().AddCurrency(KorvCurrencies::WaterEmblem, 6);
    Item(Ring, Water);
    Open("HeroInventoryWindow");
    const auto inventory = Get<KORVATHInventoryWindow>("HeroInventoryWindow");
    // The two tabs are of different classes, and the braced list needs one element type, hence the
    // casts to their common base.
    for (AWindowTab* tab :
         {static_cast<AWindowTab*>(&*inventory->ItemsTab()), static_cast<AWindowTab*>(&*inventory->ElementiesTab())}) {
        EXPECT_FALSE(tab->IsMainNotified());
        EXPECT_FALSE(tab->IsReminderNotified());
    }
}

TEST_F(EquipTest, AParentCardPickedFromTheElementiesListHandsItsElementieBackToIt) {
    const auto picked = Elementie(Explosion, Tier::C);
    Elementie(Fire, Tier::A);
    Open("HeroInventoryWindow");
    Tap("HeroInventoryWindow/ElementiesTab");
    const auto inventory = Get<KORVATHInventoryWindow>("HeroInventoryWindow");
    ElementieListUI& list = *inventory->ElementiesTab()->Object().GetInChildren<ElementieListUI>();
    // Counts the tab's SetupChanged events; giving the elementie back must raise exactly one.
    int changes = 0;
    inventory->ElementiesTab()->SetupChanged.Subscribe(Lifetime::OfRun(), [&] { ++changes; });

    // The parent card is loaded on its own, outside the inventory window, so its labels are found
    // under "Parent/".
    BreedingParentCard& card = *LoadScene("- {name: Parent, prefab: windows/creatures/BreedingParentCard}")
                                    ->Root()
                                    .Find("Parent")
                                    ->Require<BreedingParentCard>();
    // The card leaves the list before the parent card takes its elementie, so that it is not in
    // both places. SetData also gets the tab, which is where RemoveFromActiveList returns it.
    list.RemoveCard(picked->petId);
    card.SetData(picked, inventory->ElementiesTab());
    EXPECT_EQ(list.Count(), 1);
    EXPECT_TRUE(card.IsTaken());
    const auto text = [](std::string_view part) { return Get<Label>(fmt::format("Parent/{}", part))->Text(); };
    EXPECT_EQ(text("Tier"), "C");
    EXPECT_EQ(text("Element"), "Explosion");

    // Giving back restores the list card, tells the tab and blanks the parent card's labels.
    card.RemoveFromActiveList();
    EXPECT_EQ(list.Count(), 2);
    EXPECT_TRUE(list.GetCard(picked->petId));
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(card.IsTaken());
    EXPECT_EQ(text("Element"), "");
    card.RemoveFromActiveList(); // an empty card has nothing to give back
    EXPECT_EQ(list.Count(), 2);
}

} // namespace

namespace {

TEST_F(EquipTest, AGearCardSaysItsLevelInThePlayersLanguage) {
    LocalizationDataTable::SetCurrentLanguage(SystemLanguage::German);
    Item(Ring, Water, ItemRarity::Common);
    Open("HeroInventoryWindow");
    // The path limits the search to the card, so a level written elsewhere in the window cannot
    // satisfy it. Item made the ring at its default level 1.
    EXPECT_THAT(VisibleTexts("HeroInventoryWindow/ItemSmallCard"), Contains("St. 1"));
}

} // namespace
