/*
 * Moves parents from the list to the slots and turns them into a child. A tap in the list goes to
 * AddParent, which fills a slot, takes the card off the list and enables the merge button once no
 * slot is empty; a tap on a filled slot sends its card back through OnSlotClick. OnButtonClicked
 * locks the slots, makes the child and consumes the parents, and Finish later empties the slots
 * for the next round. SetData must come first, since the other steps use the wallet, the list and
 * the saved counter that it sets.
 */
#pragma once

// The definitions of MergeBench.h, for the files that make its workbenches.

#include "engine/platform/Preferences.h"
#include "engine/scene/Register.h"
#include "engine/ui/controls/Button.h"
#include "game/creatures/merging/MergeBench.h"
#include "game/economy/inventory/Inventory.h"

#include <algorithm>

template <class Thing>
void AParentSlot<Thing>::Describe(Fields<AParentSlot>& fields) {
    fields.Required("cardObject", &AParentSlot::cardObject);
    fields.Required("interactButton", &AParentSlot::interactButton);
}

template <class Thing>
void AParentSlot<Thing>::OnCreate() {
    // A slot that got its parent before this ran keeps it; an unfilled one takes on the empty
    // look.
    if (!isBusy)
        Clear();
    interactButton->Clicked.Subscribe(this, [this] { InteractedEvent.Raise(this, false); });
}

template <class Thing>
void AParentSlot<Thing>::SetData(std::shared_ptr<Thing> newParent) {
    parent = std::move(newParent);
    isBusy = true;
    cardObject->SetActive(true);
    interactButton->SetInteractable(true);
}

template <class Thing>
void AParentSlot<Thing>::Clear() {
    parent.reset();
    isBusy = false;
    cardObject->SetActive(false);
    interactButton->SetInteractable(false);
}

template <class Thing>
void AParentSlot<Thing>::Lock() {
    interactButton->SetInteractable(false);
}

template <class Thing>
void AParentSlot<Thing>::Unlock() {
    interactButton->SetInteractable(true);
}

template <class Traits>
void AMergeBench<Traits>::Describe(Fields<AMergeBench>& fields) {
    fields.Required("mergeButton", &AMergeBench::mergeButton);
}

template <class Traits>
void AMergeBench<Traits>::OnCreate() {
    mergeButton->Clicked.Subscribe(this, &AMergeBench::OnButtonClicked);
    for (const Ref<Slot>& slot : Slots())
        slot->InteractedEvent.Subscribe(this, &AMergeBench::OnSlotClick);
}

template <class Traits>
void AMergeBench<Traits>::SetData(Ref<Inventory> newWallet, Ref<List> newList) {
    wallet = newWallet;
    listUI = newList;
    // The key comes from a virtual method, so the counter takes its place in the save here and not
    // at construction.
    totalAmount = SavedInt(CounterKey(), 0, Within(0, mostOfACount));
}

template <class Traits>
int AMergeBench<Traits>::TotalAmount() const {
    totalAmount.ForceRestore();
    return totalAmount.Value();
}

template <class Traits>
void AMergeBench<Traits>::SetTotalAmount(int value) {
    totalAmount.SetValue(value);
}

template <class Traits>
void AMergeBench<Traits>::AddParent(int id) {
    if (id < 0 || isRunning)
        return;
    const auto found = Traits::Owned(*wallet).find(id);
    if (found == Traits::Owned(*wallet).end())
        return;
    const std::shared_ptr<Thing>& thing = found->second;
    const auto slots = Slots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i]->IsBusy())
            continue;
        // A thing that does not fit ends the call with its card still in the list; later slots are
        // not tried.
        if (i > 0 && !Fits(i, *thing))
            return;
        slots[i]->SetData(thing);
        // Just the card goes. The thing stays in the inventory until the merge consumes it, so
        // emptying the slot needs no more than a new card.
        listUI->RemoveCard(id);
        CheckReadiness();
        ApplyFilters();
        return;
    }
}

template <class Traits>
void AMergeBench<Traits>::OnOpen() {
    mergeButton->SetInteractable(false);
    CheckReadiness();
    ApplyFilters();
}

template <class Traits>
void AMergeBench<Traits>::OnClose() {
    for (const Ref<Slot>& slot : Slots()) {
        // While it runs, the parents in the slots have left the inventory already.
        if (isRunning)
            slot->Clear();
        else
            OnSlotClick(slot, false);
    }
}

template <class Traits>
void AMergeBench<Traits>::OnWalletChanged() {
    CheckReadiness();
}

template <class Traits>
void AMergeBench<Traits>::OnButtonClicked() {
    if (isRunning || !AreAllFilled())
        return;
    isRunning = true;
    for (const Ref<Slot>& slot : Slots())
        slot->Lock();
    mergeButton->SetInteractable(false);

    // Lives to the end of the method, so the child, the refund, the counter and the loss of the
    // parents share one batch.
    const Preferences::Batch batch;
    Make();
    SetTotalAmount(TotalAmount() + 1);
    // Reads the parents from the slots, so Make must not reach Finish before it returns: Finish
    // clears the slots, and Consume would be handed empty pointers.
    for (const Ref<Slot>& slot : Slots())
        Traits::Consume(slot->Parent());
}

template <class Traits>
void AMergeBench<Traits>::Finish(const std::shared_ptr<Thing>& child) {
    listUI->CreateCard(child);
    // Clear leaves each slot's button off, and SetData turns it on for the next parent, so no
    // Unlock is needed here.
    for (const Ref<Slot>& slot : Slots())
        slot->Clear();
    isRunning = false;
    mergeButton->SetInteractable(false);
    ApplyFilters();
}

template <class Traits>
bool AMergeBench<Traits>::AreAllFilled() const {
    return std::ranges::all_of(Slots(), [](const Ref<Slot>& slot) { return slot->IsBusy(); });
}

template <class Traits>
void AMergeBench<Traits>::OnSlotClick(Ref<AParentSlot<Thing>> slot, bool isDeleted) {
    if (!slot->IsBusy())
        return;
    // Has to precede Clear, which drops the slot's pointer to the parent.
    if (isDeleted)
        Traits::Consume(slot->Parent());
    else
        listUI->CreateCard(slot->Parent());
    slot->Clear();
    mergeButton->SetInteractable(false);
    ApplyFilters();
}

template <class Traits>
void AMergeBench<Traits>::CheckReadiness() {
    // Can turn the button on but not off: whatever empties a slot or starts a merge has to disable
    // it itself.
    if (!isRunning && AreAllFilled())
        mergeButton->SetInteractable(true);
}

template <class Traits>
void AMergeBench<Traits>::ApplyFilters() {
    if (!listUI)
        return;
    listUI->UpdateStates([this](const Card& card) { return Filter(card); });
    listUI->SortCards();
}
