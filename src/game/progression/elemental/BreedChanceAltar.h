#pragma once

#include "engine/scene/Prefab.h"
#include "game/types/Currencies.h"
#include "game/types/Elements.h"
#include "game/ui/windows/AWindowTab.h"

#include <vector>

class Label;
class Stat;
class WasteButton;

/// The row of one combined element on the breed-chance altar: the pair that makes it, and the hero's chance of getting
/// it from that pair, which grows with the rank of the element's breed-chance stat.
class AltarSlot : public Component {
public:
    static void Describe(Fields<AltarSlot>& fields);

    void SetData(ElementType shown);
    void UpdateDescription();
    /// No rank is on sale yet: the breeder makes a pair's element every time, so the chance has nowhere to grow.
    void UpdateCosts();

    ElementType Element() const { return element; }

private:
    Ref<Label> childElementText, leftParentElementText, rightParentElementText, levelText, descriptionText, costText;
    Ref<WasteButton> buyButton;

    ElementType element = ElementType::Blaze;
    Ref<Stat> breedStat;
};

/// The breeder's second page: a slot for each second- and third-generation element that has a breed chance.
class AltarTab : public AWindowTab {
public:
    static void Describe(Fields<AltarTab>& fields);

    void OnStart() override;
    void OnOpen() override;

    const std::vector<Ref<AltarSlot>>& Slots() const { return currentSlots; }

private:
    Prefab<AltarSlot> slotTemplate;
    Ref<SceneObject> container;
    std::vector<Ref<AltarSlot>> currentSlots;
};
