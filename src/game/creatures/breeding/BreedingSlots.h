#pragma once

#include "engine/base/OwnedCallback.h"
#include "engine/scene/Component.h"
#include "game/creatures/merging/ChildReveal.h"
#include "game/types/Elements.h"

#include <memory>

class Button;
class ElementieInventoryItemCard;
class ElementieItem;
class Label;

/// A parent's place on a breeding block: the male side, or the female one. Eternal elementies fit either.
class BreedingParentSlot : public Component {
public:
    static void Describe(Fields<BreedingParentSlot>& fields);

    void SetData(std::shared_ptr<ElementieItem> elementie);
    void Clear();
    /// Only whether a tap on it counts.
    void Lock();
    void Unlock();

    bool IsMale() const { return isMale; }
    bool IsBusy() const { return isBusy; }
    const std::shared_ptr<ElementieItem>& Pet() const { return pet; }

    /// A tap on the slot.
    Event<Ref<BreedingParentSlot>> InteractedEvent;

private:
    void OnCreate() override;

    Ref<ElementieInventoryItemCard> card;
    Ref<SceneObject> emptyPanel;
    Ref<Button> interactButton;
    bool isMale = true;

    std::shared_ptr<ElementieItem> pet;
    bool isBusy = false;
};

/// Where a breeding block shows what its pair will make, and then the child itself.
class BreedingChildSlot : public AChildRevealSlot {
public:
    static void Describe(Fields<BreedingChildSlot>& fields);

    /// Reveals the child, then runs `callback`. The card shows the gender either way.
    void SetPetData(std::shared_ptr<ElementieItem> child, OwnedCallback callback, bool withoutGender = false);

private:
    SceneObject& CardObject() const override;

    Ref<ElementieInventoryItemCard> card;
};
