#pragma once

#include "engine/base/Global.h"
#include "engine/scene/Prefab.h"
#include "game/core/saves/SavedVar.h"

class ElementieHolder;
class ElementieItem;
class Polyhedron;

/// One place in the hero's team. It remembers its elementie until a prestige, or until that leaves the inventory.
class ElementieSlot : public Component {
public:
    static constexpr int noPet = -1;

    /// An elementie of that element has been put into a slot.
    static inline Global<Event<ElementType>> ElementTypeEquipped;

    static void Describe(Fields<ElementieSlot>& fields);

    void SetData(Ref<ElementieHolder> holder, int index);

    int UsedElementieId() const { return usedElementieId.Value(); }
    bool IsUsed() const { return UsedElementieId() != noPet; }
    /// Null while it is empty, and before its first frame.
    const std::shared_ptr<ElementieItem>& Item() const { return elementieItem; }

    void SetNewPet(std::shared_ptr<ElementieItem> item);
    void RemovePet();

private:
    void OnFirstFrame() override;

    void DropIfGone();
    void TakeShape();
    const Prefab<Polyhedron>& GetGOByTier(PolyhedronTier tier) const;

    Ref<ElementieHolder> elementieHolder;
    int slotId = 0;
    SavedInt usedElementieId;
    std::shared_ptr<ElementieItem> elementieItem;
    Ref<SceneObject> polyhedronGO;
};
