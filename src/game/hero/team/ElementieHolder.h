#pragma once

#include "engine/scene/Singleton.h"
#include "game/hero/team/ElementieSlot.h"
#include "game/hero/team/TeamData.h"

#include <span>

class Player;

/// The hero's team: slots whose elementies wheel behind the hero on foot and fight beside it.
class ElementieHolder : public Component, public Singleton<ElementieHolder> {
public:
    /// The start of each slot's save key.
    static constexpr const char* savablePetsString = "Pet index in active slot_";

    static void Describe(Fields<ElementieHolder>& fields);

    // These look only at the slots that are available

    int GetActiveSlotAmountAvailable() const { return activeSlotAvailable; }
    /// False when there is no room.
    bool AddPetToSlot(std::shared_ptr<ElementieItem> item);
    /// -1 for none.
    int GetFirstEmptySlot() const;
    bool IsThereEmptySlot() const { return EmptySlotsCount() > 0; }
    int EmptySlotsCount() const;

    // These look at all of them

    std::span<const Ref<ElementieSlot>> Slots() const { return elementieSlots; }
    bool IsPetAlreadyInActiveSlot(int petId) const;
    bool IsAnElementIsActiveSlot(ElementType element) const;
    void RemoveElementieFromSlot(const ElementieItem& item);
    void RemoveAllElementiesFromSlot();
    /// The objects of the used slots.
    std::vector<Ref<SceneObject>> GetActivePetsGO() const;
    /// The object of the slot that holds it, if one does.
    Ref<SceneObject> GetGOByPetItem(const ElementieItem& item) const;

    /// Lines up to three used slots up in a row, from which they swing back into the formation.
    void RecalculatePetsPositions() const;
    /// From the hero to each place of the formation, at this moment.
    std::vector<Vec3> CalculateOffsets(int positionsAmount, float spacing) const;

    /// A slot has got or lost a shape.
    Event<> onPolyhedronListChange;

private:
    friend class ElementieSlot;

    void OnCreate() override;
    void OnLateFrame() override { MoveSlots(); }

    void MoveSlots() const;
    std::span<const Ref<ElementieSlot>> AvailableSlots() const;

    Asset<ElementColorData> elementColorData;
    Asset<ElementsAttackData> elementsAttackData;
    Asset<TierFormData> tierFormData;
    Ref<Player> player;
    Prefab<ElementieSlot> slotPrefab;
    int slotsAmount = 3;
    /// How many, counted from the first, may be filled.
    int activeSlotAvailable = 0;
    /// The wheel's radius is this times the root of two.
    float distance = 0;
    /// The wheel's hub, in the hero's axes.
    Vec3 baseOffset{0, 2, -1.5f};

    std::vector<Ref<ElementieSlot>> elementieSlots;
};
