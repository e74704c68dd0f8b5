/*
 * Keeps three things in step for one place in the team: the saved id, the item it stands for and
 * the shape in the scene. SetData must come first, as it binds the id to its save key and sets the
 * holder that the other methods use. The first frame brings a saved elementie back from the
 * inventory, and later wallet changes empty the slot once its elementie is gone.
 */
#include "game/hero/team/ElementieSlot.h"

#include "engine/scene/Register.h"
#include "game/economy/inventory/Inventory.h"
#include "game/hero/team/ElementieHolder.h"
#include "game/hero/team/Polyhedron.h"

REGISTER_COMPONENT(ElementieSlot) {}

void ElementieSlot::SetData(Ref<ElementieHolder> holder, int index) {
    elementieHolder = holder;
    slotId = index;
    usedElementieId =
        SavedInt(ElementieHolder::savablePetsString + std::to_string(index), noPet, Within(noPet, mostRecordId));
}

void ElementieSlot::OnFirstFrame() {
    Inventory::Instance()->WalletChanged.Subscribe(this, &ElementieSlot::DropIfGone);
    // This must come before the lookup below, where at() would throw for an id that the inventory
    // no longer has.
    DropIfGone();
    // A slot filled by SetNewPet before its first frame already has its item and shape, and would
    // otherwise get a second shape.
    if (!IsUsed() || elementieItem)
        return;
    elementieItem = Inventory::Instance()->ElementieItemList().at(UsedElementieId());
    TakeShape();
    elementieHolder->onPolyhedronListChange.Raise();
}

void ElementieSlot::DropIfGone() {
    if (IsUsed() && !Inventory::Instance()->ElementieItemList().contains(UsedElementieId()))
        RemovePet();
}

void ElementieSlot::SetNewPet(std::shared_ptr<ElementieItem> item) {
    // The old shape has to go before the new one takes its place in polyhedronGO. Listeners
    // therefore hear of two changes, the first with the slot empty.
    RemovePet();
    elementieItem = item;
    TakeShape();
    usedElementieId.SetValue(item->petId);
    elementieHolder->onPolyhedronListChange.Raise();
    ElementTypeEquipped->Raise(item->elementType);
}

void ElementieSlot::RemovePet() {
    usedElementieId.SetValue(noPet);
    elementieItem = nullptr;
    if (polyhedronGO)
        std::exchange(polyhedronGO, nullptr)->Destroy();
    elementieHolder->onPolyhedronListChange.Raise();
}

void ElementieSlot::TakeShape() {
    const ElementieHolder& holder = *elementieHolder;
    const ElementType element = elementieItem->elementType;
    const Ref<Polyhedron> shape = GetGOByTier(elementieItem->tier).Instantiate({.parent = &Object()});
    polyhedronGO = &shape->Object();
    shape->SetData(slotId, elementieItem, holder.elementColorData->colorsData.At(element),
                   holder.elementsAttackData->table.At(element), holder.player);
}

const Prefab<Polyhedron>& ElementieSlot::GetGOByTier(PolyhedronTier tier) const {
    return elementieHolder->tierFormData->FormOf(tier);
}
