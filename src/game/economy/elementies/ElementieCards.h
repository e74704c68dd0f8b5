#pragma once

#include "engine/scene/Component.h"
#include "game/types/Elements.h"

#include <memory>

class AWindowTab;
class Button;
class ElementieItem;
class Glare;
class Graphic;
class Label;
class NotificationTag;
class WasteButton;

/// Base of the cards that show an elementie's tier, element, gender and level in a frame of its rarity's colour.
class AElementieCard : public Component {
public:
    static void Describe(Fields<AElementieCard>& fields);

    /// The one that it showed last; null if there has been none.
    const std::shared_ptr<ElementieItem>& Item() const { return elementieItem; }

    void ShowGlare();
    void HideGlare();
    /// For a window where the gender plays no part, as what it gives back does not depend on it.
    void HideGender();

protected:
    void Bind(std::shared_ptr<ElementieItem> item);
    void ShowSummary(int level, ElementType element, PolyhedronTier tier);
    /// Makes a click raise `event` with the id of Item(), if there is one.
    void ReportClicksTo(Event<int>& event);

    Ref<NotificationTag> notificationTag;
    Ref<AWindowTab> inventoryUI;

private:
    Ref<Label> tierText, elementTypeText, genderText, levelText;
    Ref<Graphic> cardFrameImage;
    /// Sets the eternal ones apart.
    Ref<SceneObject> genderSubstrate;
    Ref<Button> button;
    Ref<Glare> glare;

    std::shared_ptr<ElementieItem> elementieItem;
};

/// The card of one elementie in a list. An overlay says why it cannot be chosen.
class ElementieInventoryItemCard : public AElementieCard {
public:
    /// In the order in which a list shows them.
    enum class State { Default, NotUpgraded, NotUpgraded2, Locked };

    static void Describe(Fields<ElementieInventoryItemCard>& fields);

    void SetData(std::shared_ptr<ElementieItem> petItem);
    /// A preview of one that does not exist yet: the element, the level and the frame alone.
    void SetData(int level, ElementType element, int rarity);
    /// Leaves the damage as it is.
    void SetDataForInventoryCard(std::shared_ptr<ElementieItem> petItem, Ref<AWindowTab> tab);

    State CardState() const { return state; }
    void SetState(State value);
    void ShowNotification();
    void HideNotification();

    /// Carries the elementie's id.
    Event<int> ClickedEvent;

private:
    void OnCreate() override { ReportClicksTo(ClickedEvent); }

    Ref<Label> dpsText;
    Ref<SceneObject> lockPanel, notUpgradedPanel, notUpgradedPanel2;
    State state = State::Default;
};

/// The card of one slot of the hero's team: an elementie, a free slot, one to buy or a locked one.
class ElementieActiveCard : public AElementieCard {
public:
    static void Describe(Fields<ElementieActiveCard>& fields);

    void Initialize(Ref<AWindowTab> tab);

    /// Its badge reminds of a level that the wallet can pay for.
    void SetData(std::shared_ptr<ElementieItem> petItem);
    void ClearData();
    /// These two change only the look; a taken slot stays taken.
    void SetBuyState() { Show(buyPanel); }
    void SetLockedState() { Show(lockPanel); }

    /// -1 while the slot is not taken.
    int PetId() const;
    /// For the owner to price and to listen to.
    WasteButton& BuyButton() const;

    /// Carries the id of the elementie that it showed last.
    Event<int> Clicked;

private:
    void OnCreate() override;
    void Show(Ref<SceneObject> panel);

    Ref<SceneObject> elementyPanel, freePanel, buyPanel, lockPanel;
    Ref<WasteButton> buyButton;
    bool isSlotTaken = false;
    bool hasState = false;
};
