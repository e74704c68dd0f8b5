/*
 * Puts the creature windows into set states, one WINDOW_SAMPLE for a window type and a named
 * state. The bodies first stock the shared inventory, holders and hero stats, then hand the window
 * its data, and some also open it or click its cards. The helpers create through the single
 * Inventory instance, so a piece counts as owned from the moment it is made.
 */
#include "game/creatures/breeding/BreedingWindow.h"
#include "game/creatures/dismantle/DismantleWindows.h"
#include "game/creatures/equip/EquipWindows.h"
#include "game/creatures/equip/HeroInventoryWindow.h"
#include "game/creatures/incubator/IncubatorTab.h"
#include "game/creatures/incubator/IncubatorWindow.h"
#include "game/creatures/merging/ElementieMerging.h"
#include "game/creatures/merging/ItemMerging.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/inventory/ItemsHolder.h"
#include "game/hero/stats/HeroStats.h"
#include "game/hero/team/ElementieHolder.h"
#include "game/progression/elemental/BreedChanceAltar.h"
#include "support/WindowSample.h"

namespace {

using enum ElementType;
using Tier = PolyhedronTier;

Inventory& Wallet() {
    return *Inventory::Instance();
}

// The gender is fixed to Female, so a sample that needs a breeding pair has to create its male
// directly.
std::shared_ptr<ElementieItem> Elementie(ElementType element, Tier tier, int level = 1) {
    const auto elementie = Wallet().CreateElementy(element, tier, Gender::Female);
    elementie->SetLevel(level);
    return elementie;
}

std::shared_ptr<AEquipmentItem> Item(KorvathItemType type, ElementType element, ItemRarity rarity, int level = 1) {
    return Wallet().CreateItem(type, element, rarity, level);
}

// Leaves six elementies and five items: the Fire ones of tier A differ in level (1, 2, 3), the
// three gloves are alike, and the two rings share neither element nor rarity.
void FillCollection() {
    for (int i = 0; i < 3; ++i)
        Elementie(Fire, Tier::A, 1 + i);
    Elementie(Water, Tier::C);
    Elementie(Earth, Tier::H, 4);
    // This one also takes a team slot, so the lists hold a piece in use beside the free ones.
    ElementieHolder::Instance()->AddPetToSlot(Elementie(Scorch, Tier::B));
    for (int i = 0; i < 3; ++i)
        Item(KorvathItemType::Glove, Fire, ItemRarity::Rare);
    Item(KorvathItemType::Ring, Water, ItemRarity::Epic, 3);
    Item(KorvathItemType::Ring, Lava, ItemRarity::Legendary);
}

} // namespace

// On the altar's page, which the design leaves empty, slots lent three of the hero's other stats: ranks bought and
// one at its last, the element's coins paying one, the universal coin helping with another.
WINDOW_SAMPLE(BreedingWindow, Altar) {
    // The levels and coins below belong to these pairs: Wood's stat gets level 10, Scorch's gets
    // level 3 and 200 coins, Boil's gets no level and 30 coins.
    window.Altar().BuildSlots(
        {{Wood, StatType::TotemChance}, {Boil, StatType::FlashChance}, {Scorch, StatType::RebirthChance}});
    HeroStats::OnFoot()[StatType::TotemChance].SetLevel(10);
    HeroStats::OnFoot()[StatType::RebirthChance].SetLevel(3);
    Wallet().AddCurrency(KorvCurrencies::ScorchCoin, 200);
    Wallet().AddCurrency(KorvCurrencies::BoilCoin, 30);
    Wallet().AddCurrency(KorvCurrencies::UniversalGen2, 12'400);
    window.Open();
}

WINDOW_SAMPLE(BreedingWindow, Pair) {
    FillCollection();
    const auto male = Wallet().CreateElementy(Fire, Tier::B, Gender::Male);
    const auto female = Wallet().CreateElementy(Wind, Tier::A, Gender::Female);
    window.Open();
    // The clicks go straight to the tab's handler by petId, after the window has opened.
    window.Breeding().OnCardClicked(male->petId);
    window.Breeding().OnCardClicked(female->petId);
}

// From rank 3 the altar page opens, with elementies to offer.
WINDOW_SAMPLE(IncubatorWindow, Altar) {
    FillCollection();
    window.Incubator().SetCurrentIncubatorLevel(3);
}

WINDOW_SAMPLE(MergeElementiesWindow, Full) {
    FillCollection();
}

WINDOW_SAMPLE(CombineElementiesWindow, Full) {
    FillCollection();
}

WINDOW_SAMPLE(MergeItemsWindow, Rings) {
    FillCollection();
    // The stock holds two rings for this view, Epic at level 3 and Legendary at level 1.
    window.OpenByType(KorvathItemType::Ring);
}

WINDOW_SAMPLE(CombineItemsWindow, Full) {
    FillCollection();
}

WINDOW_SAMPLE(KORVATHInventoryWindow, Full) {
    FillCollection();
    const auto glove = Item(KorvathItemType::Glove, Wind, ItemRarity::Uncommon, 4);
    ItemsHolder::Instance()->SetItem(glove);
}

WINDOW_SAMPLE(EquipGloveItemWindow, Multiplier) {
    // CreateItem returns the base type, so the cast gives null unless the item type named here
    // matches the window's.
    window.SetData(std::dynamic_pointer_cast<GloveItem>(Item(KorvathItemType::Glove, Fire, ItemRarity::Epic, 3)));
}

WINDOW_SAMPLE(EquipRingItemWindow, Capped) {
    window.SetData(std::dynamic_pointer_cast<RingItem>(Item(KorvathItemType::Ring, Water, ItemRarity::Common, 1)));
}

WINDOW_SAMPLE(EquipElementyWindow, HighTier) {
    window.SetData(Elementie(Lightning, Tier::J, 5));
}

WINDOW_SAMPLE(ResetElementyWindow, Levelled) {
    window.SetData(Elementie(Fire, Tier::B, 4), {});
}

WINDOW_SAMPLE(ResetItemWindow, Levelled) {
    window.SetData(Item(KorvathItemType::Glove, Earth, ItemRarity::Rare, 6), {});
}

WINDOW_SAMPLE(DismantleBaseElementyWindow, Fire) {
    window.SetData(Elementie(Fire, Tier::C), {});
}

WINDOW_SAMPLE(DismantleBaseItemWindow, Ring) {
    window.SetData(Item(KorvathItemType::Ring, Wind, ItemRarity::Epic), {});
}

WINDOW_SAMPLE(DismantleElementyWindow, Scorch) {
    window.SetData(Elementie(Scorch, Tier::B), {});
}

WINDOW_SAMPLE(DismantleItemWindow, Lava) {
    window.SetData(Item(KorvathItemType::Glove, Lava, ItemRarity::Epic), {});
}
