/*
 * Declares the elementie side of the workbenches: a parent slot, the traits that fit the shared
 * bench template to elementies, two benches and the windows that host them. The template asks a
 * bench for its slots, its counter key, its tests and the making of the child. The merging bench
 * sits on a page inside its window, while the combining window holds its bench directly; in both
 * cases the host keeps the list and the wallet subscription.
 */
#pragma once

#include "engine/scene/Singleton.h"
#include "game/creatures/merging/MergeBench.h"
#include "game/economy/elementies/ElementieListUI.h"
#include "game/economy/inventory/Inventory.h"
#include "game/ui/windows/AWindowTab.h"

class BreedingChildSlot;
class ElementieItem;

/// A parent's place on an elementie workbench, shown with an elementie's card.
class ElementieMergingParentSlot : public AParentSlot<ElementieItem> {
public:
    static void Describe(Fields<ElementieMergingParentSlot>& fields);

    // Updates the visible card together with the parent that the base class keeps.
    void SetData(std::shared_ptr<ElementieItem> parent) override;

private:
    Ref<ElementieInventoryItemCard> card;
};

// The compile-time link between the bench template and elementies; the item benches plug in a
// matching set of their own.
struct ElementieBenchTraits {
    using Thing = ElementieItem;
    using List = ElementieListUI;
    using Slot = ElementieMergingParentSlot;

    // Returns the wallet's own collection by reference, with entries of id and elementie, so
    // nothing is copied.
    static const auto& Owned(const Inventory& wallet) { return wallet.ElementieItemList(); }
    static void Consume(const std::shared_ptr<ElementieItem>& elementie);
};

/// Three elementies of one element and tier make one of the next tier.
class ElementiesMergingBlock : public AMergeBench<ElementieBenchTraits> {
public:
    static void Describe(Fields<ElementiesMergingBlock>& fields);

private:
    std::vector<Ref<Slot>> Slots() const override;
    // Differs from the combining bench's key, so the two totals do not mix.
    const char* CounterKey() const override { return "Total Merging Elementies Amount"; }
    bool Fits(std::size_t index, const ElementieItem& elementie) const override;
    Card::State Filter(const Card& card) const override;
    void Make() override;

    Ref<Slot> slotLeft, slotMiddle, slotRight;
};

/// Two base elementies of one tier make one of the element that they form together.
class ElementiesCombineBlock : public AMergeBench<ElementieBenchTraits> {
public:
    static void Describe(Fields<ElementiesCombineBlock>& fields);

    // Called by the hosting window as it closes; a reveal still under way is finished before the
    // base class closes.
    void OnClose();

private:
    std::vector<Ref<Slot>> Slots() const override;
    const char* CounterKey() const override { return "Total Combine Elementies Amount"; }
    bool Fits(std::size_t index, const ElementieItem& elementie) const override;
    Card::State Filter(const Card& card) const override;
    void Make() override;

    Ref<Slot> slotLeft, slotRight;
    // Plays the reveal before the rewards open. The merging bench has no such slot and goes
    // straight to the rewards.
    Ref<BreedingChildSlot> childSlot;
};

/// The page of the merging window that holds the list and the workbench.
class MergingElementiesTab : public AWindowTab {
public:
    static void Describe(Fields<MergingElementiesTab>& fields);

    void OnStart() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void OnCardClicked(int petId);

    Ref<ElementieListUI> listUI;
    Ref<ElementiesMergingBlock> block;
    // Held while the page is open: renewed in OnOpen and cancelled in OnClose.
    Subscription walletChanged;
};

class MergeElementiesWindow : public AWindow, public Singleton<MergeElementiesWindow> {
public:
    static void Describe(Fields<MergeElementiesWindow>& fields);

private:
    void OnAwake() override;
    void OnStart() override;
    void OnOpen() override;
    void OnClose() override;

    Ref<MergingElementiesTab> tab;
};

// Window and page in one: it handles the clicks and the wallet subscription itself, with no tab in
// between.
class CombineElementiesWindow : public AWindow, public Singleton<CombineElementiesWindow> {
public:
    static void Describe(Fields<CombineElementiesWindow>& fields);

private:
    void OnAwake() override;
    void OnStart() override;
    void OnOpen() override;
    void OnClose() override;
    void OnCardClicked(int petId);

    Ref<ElementieListUI> listUI;
    Ref<ElementiesCombineBlock> block;
    Subscription walletChanged;
};
