#pragma once

#include "engine/base/Event.h"
#include "game/core/saves/SavedVar.h"
#include "game/types/Elements.h"

class TeleportBuilding;
template <class T>
class Fields;

/// What a teleport asks for in place of a price. Completing it builds the teleport, and outlasts a prestige.
class ATeleportTask : public Owner {
public:
    /// Whether the player could complete it now.
    virtual bool IsReady() const = 0;
    /// `id` is its save key.
    virtual void Initialize(const std::string& id, Ref<TeleportBuilding> owner);
    /// Once everything in the location has started.
    virtual void PostInitialize() { lastReadinessState = IsReady(); }

    bool IsCompleted() const { return isCompleted.IsCreated() && isCompleted.Value(); }
    void Complete();
    void CheckReadinessUpdate();

    Event<> Completed;
    Event<bool> ReadinessStateChanged;

protected:
    Ref<TeleportBuilding> teleport;

private:
    SavedBool isCompleted;
    bool lastReadinessState = false;
};

/// Shows three slots for elementies. They count as filled whatever the hero owns, and nothing is taken.
class InventoryTeleportTask : public ATeleportTask {
public:
    /// What one slot asks for.
    struct SlotInfo {
        static void Describe(Fields<SlotInfo>& fields);

        bool isSpecificElement = true;
        bool isSpecificTier = false;
        ElementType element = ElementType::Fire;
        PolyhedronTier tier = PolyhedronTier::A;
    };

    static void Describe(Fields<InventoryTeleportTask>& fields);

    InventoryTeleportTask() = default;
    InventoryTeleportTask(SlotInfo first, SlotInfo second, SlotInfo third)
        : slot1(first), slot2(second), slot3(third) {}

    bool IsReady() const override { return IsSlot1Ready() && IsSlot2Ready() && IsSlot3Ready(); }
    bool IsSlot1Ready() const { return true; }
    bool IsSlot2Ready() const { return true; }
    bool IsSlot3Ready() const { return true; }
    const SlotInfo& Slot1() const { return slot1; }
    const SlotInfo& Slot2() const { return slot2; }
    const SlotInfo& Slot3() const { return slot3; }

private:
    SlotInfo slot1, slot2, slot3;
};

/// Asks for the hero's Gold, all at once. Its widget takes the payment.
class PayGoldTeleportTask : public ATeleportTask {
public:
    static void Describe(Fields<PayGoldTeleportTask>& fields);

    explicit PayGoldTeleportTask(double gold = 0) : requiredGold(gold) {}

    bool IsReady() const override;
    void PostInitialize() override;
    double RequiredGold() const { return requiredGold; }

private:
    double requiredGold;
};

/// Asks for kills on the teleport's island, which count while the teleport is unlocked.
class PaySoulsTeleportTask : public ATeleportTask {
public:
    static void Describe(Fields<PaySoulsTeleportTask>& fields);

    explicit PaySoulsTeleportTask(int souls = 0) : requiredSouls(souls) {}

    bool IsReady() const override { return CollectedSouls() >= requiredSouls; }
    void Initialize(const std::string& id, Ref<TeleportBuilding> owner) override;
    void PostInitialize() override;
    int RequiredSouls() const { return requiredSouls; }
    int CollectedSouls() const { return collectedSouls.Value(); }

private:
    void OnEnemyKilled();

    int requiredSouls;
    SavedInt collectedSouls;
};
