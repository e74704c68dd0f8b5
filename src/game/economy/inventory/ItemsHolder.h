#pragma once

#include "engine/base/Global.h"
#include "engine/base/OrderedMap.h"
#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"
#include "game/core/saves/SavedVar.h"
#include "game/economy/inventory/AEquipmentItem.h"

class ParticleEffect;

/// The hero's glove slot and ring slot, and the objects on the model that show what is worn. A prestige keeps both.
class ItemsHolder : public Component, public Singleton<ItemsHolder> {
public:
    static inline Global<Event<ElementType>> ElementTypeEquipped;

    static void Describe(Fields<ItemsHolder>& fields);

    bool IsUnlocked(KorvathItemType type) const { return slotsUnlockStates.At(type).Value(); }
    void Unlock(KorvathItemType type);

    bool IsActiveItem(KorvathItemType type) const { return ActiveItem(type) != nullptr; }
    /// Null for an empty slot, and for one whose item has left the inventory.
    std::shared_ptr<AEquipmentItem> ActiveItem(KorvathItemType type) const;
    template <class T>
    std::shared_ptr<T> ActiveItem() const {
        const auto type = std::same_as<T, RingItem> ? KorvathItemType::Ring : KorvathItemType::Glove;
        return std::dynamic_pointer_cast<T>(ActiveItem(type));
    }

    /// Does nothing without an item, or while its slot is locked.
    /// An attack with the worn glove: below Rare its points are added, from Rare on its factor multiplies.
    double WithWornGlove(double attack) const;
    /// An elementie's blow with the worn ring, whose factor raises the elementies of its own element alone.
    double WithWornRing(double damage, ElementType elementie) const;
    void SetItem(const std::shared_ptr<AEquipmentItem>& item);
    void ClearItem(KorvathItemType type);

    Event<> Equipped;
    Event<> Unlocked;

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void Show(KorvathItemType type, bool isWorn);

    OrderedMap<KorvathItemType, std::vector<Ref<ParticleEffect>>> itemsBuffFx;
    OrderedMap<KorvathItemType, std::vector<Ref<SceneObject>>> itemsObjects;

    OrderedMap<KorvathItemType, SavedInt> activeItemsIds;
    OrderedMap<KorvathItemType, SavedBool> slotsUnlockStates;
};
