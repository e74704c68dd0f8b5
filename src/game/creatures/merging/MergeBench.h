#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "game/core/saves/SavedVar.h"

#include <memory>
#include <vector>

class Button;
class Inventory;

/// One place for a parent on a workbench, showing a card of it. A tap on the filled place raises InteractedEvent.
template <class Thing>
class AParentSlot : public Component {
public:
    static void Describe(Fields<AParentSlot>& fields);

    virtual void SetData(std::shared_ptr<Thing> parent);
    virtual void Clear();
    void Lock();
    void Unlock();

    const std::shared_ptr<Thing>& Parent() const { return parent; }
    bool IsBusy() const { return isBusy; }

    /// The slot, and whether its parent is to leave the inventory.
    Event<Ref<AParentSlot>, bool> InteractedEvent;

protected:
    void OnCreate() override;

    Ref<SceneObject> cardObject;
    Ref<Button> interactButton;

private:
    std::shared_ptr<Thing> parent;
    bool isBusy = false;
};

/// A workbench that turns two or three parents from a list into one child. Its window or tab hands it the wallet and
/// the list, and passes opening, closing, the wallet's changes and the list's taps on.
///
/// The child is made, the parents leave the inventory and the refund is paid at once, in one save, so a quit at any
/// moment neither loses a parent's worth nor lets one be used twice. The slots stay locked until the child's reward
/// entry is collected.
template <class Traits>
class AMergeBench : public Component {
public:
    using Thing = typename Traits::Thing;
    using List = typename Traits::List;
    using Slot = typename Traits::Slot;
    using Card = typename List::Card;

    static void Describe(Fields<AMergeBench>& fields);

    void SetData(Ref<Inventory> newWallet, Ref<List> newList);
    /// Into the first slot that takes it; nothing while the bench runs or for an id below 0.
    void AddParent(int id);
    void OnOpen();
    void OnClose();
    void OnWalletChanged();
    void OnButtonClicked();

    bool IsRunning() const { return isRunning; }
    /// Read from the save every time.
    int TotalAmount() const;
    void SetTotalAmount(int value);

protected:
    void OnCreate() override;

    /// In the order in which they are filled.
    virtual std::vector<Ref<Slot>> Slots() const = 0;
    virtual const char* CounterKey() const = 0;
    /// Whether `thing` may go into the slot of that index, the ones before it being filled.
    virtual bool Fits(std::size_t index, const Thing& thing) const = 0;
    virtual typename Card::State Filter(const Card& card) const = 0;
    /// Makes the child and pays the refund; the parents are taken away after it. Calls Finish once the child's
    /// reward entry is collected.
    virtual void Make() = 0;
    /// For the child that the reward window showed.
    void Finish(const std::shared_ptr<Thing>& child);
    const Thing& Left() const { return *Slots().front()->Parent(); }
    bool IsFilled(std::size_t index) const { return Slots()[index]->IsBusy(); }
    bool AreAllFilled() const;

    Ref<Inventory> wallet;
    Ref<List> listUI;
    Ref<Button> mergeButton;

private:
    void OnSlotClick(Ref<AParentSlot<Thing>> slot, bool isDeleted);
    void CheckReadiness();
    void ApplyFilters();

    mutable SavedInt totalAmount;
    bool isRunning = false;
};
