#pragma once

#include "engine/scene/Component.h"

#include <memory>
#include <string>

class Button;
class ElementieItem;
class ElementiesInventoryTab;
class Label;

/// A parent picked out of the hero inventory's list of elementies: its tier and element, until a tap hands it back.
class BreedingParentCard : public Component {
public:
    static void Describe(Fields<BreedingParentCard>& fields);

    /// The caller takes the elementie out of the tab's list.
    void SetData(std::shared_ptr<ElementieItem> elementie, Ref<ElementiesInventoryTab> inventoryTab);
    /// Hands the elementie back to the list it came from, then empties the card.
    void RemoveFromActiveList();
    void ClearData();

    bool IsTaken() const { return isTaken; }
    int PetId() const { return petId; }

private:
    void OnCreate() override;

    Ref<Label> tierText, elementText;
    Ref<Button> button;

    int petId = -1;
    std::shared_ptr<ElementieItem> pet;
    Ref<ElementiesInventoryTab> inventory;
    bool isTaken = false;
};

/// One line of a breeding's facts: a value beside its authored caption.
class BreedingInfoElement : public Component {
public:
    static void Describe(Fields<BreedingInfoElement>& fields);

    void SetData(const std::string& text);

private:
    Ref<Label> valueText;
};
