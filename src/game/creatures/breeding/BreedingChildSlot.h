#pragma once

#include "game/creatures/merging/ChildReveal.h"

#include <memory>

class ElementieInventoryItemCard;
class ElementieItem;

/// Shows the elementie that breeding or combining has made.
class BreedingChildSlot : public AChildRevealSlot {
public:
    static void Describe(Fields<BreedingChildSlot>& fields);

    /// Calls back at the end of the reveal. The card always shows the gender.
    void SetPetData(std::shared_ptr<ElementieItem> child, OwnedCallback then, bool withoutGender);

private:
    SceneObject& CardObject() const override;

    Ref<ElementieInventoryItemCard> card;
};
