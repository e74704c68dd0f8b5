#pragma once

#include "engine/base/OwnedCallback.h"
#include "engine/scene/Singleton.h"
#include "game/creatures/merging/Refunds.h"
#include "game/ui/windows/AWindow.h"

#include <memory>

class AEquipmentItem;
class Button;
class ElementieInventoryItemCard;
class ElementieItem;
class ItemSmallCard;
class Label;

/// Base of the windows that ask whether to take back what an elementie or an item is worth. The caller hands over the
/// subject and what to do afterwards, then opens the window; only its button changes anything.
template <class Thing, class Card, class Self>
class ATakeBackWindow : public AWindow, public Singleton<Self> {
public:
    static void Describe(Fields<ATakeBackWindow>& fields);

    void SetData(std::shared_ptr<Thing> newSubject, OwnedCallback then);

protected:
    void OnAwake() override;
    /// Fills the window for `subject`.
    virtual void Show() = 0;
    /// Changes the wallet and the inventory, in one save.
    virtual void Confirm() = 0;

    Ref<Card> card;
    std::shared_ptr<Thing> subject;

private:
    void OnClick();

    Ref<Button> actionButton;
    OwnedCallback callback;
};

/// Sets one back to level 1 and pays its levels back.
template <class Thing, class Card, class Self>
class AResetWindow : public ATakeBackWindow<Thing, Card, Self> {
public:
    static void Describe(Fields<AResetWindow>& fields);

    Refunds::Amount CalculateReturnedAmount() const;

private:
    void Show() override;
    void Confirm() override;

    Ref<Label> levelText, returnText;
};

/// Takes one of a base element and pays the goblins' price for it in doubloons.
template <class Thing, class Card, class Self>
class ADismantleBaseWindow : public ATakeBackWindow<Thing, Card, Self> {
public:
    static void Describe(Fields<ADismantleBaseWindow>& fields);

private:
    void Show() override;
    void Confirm() override;

    Ref<Label> coinText, returnedAmountText;
    double price = 0;
    KorvCurrencies buyCurrency = KorvCurrencies::UniversalGen1Doubloon;
};

/// Takes one of a combined element and gives the two of its base elements back.
template <class Thing, class Card, class Self>
class ADismantleWindow : public ATakeBackWindow<Thing, Card, Self> {
public:
    static void Describe(Fields<ADismantleWindow>& fields);

private:
    void Show() override;
    void Confirm() override;

    Ref<Card> parentLeftCard, parentRightCard;
};

class ResetElementyWindow : public AResetWindow<ElementieItem, ElementieInventoryItemCard, ResetElementyWindow> {
public:
    static void Describe(Fields<ResetElementyWindow>& fields);
};

class ResetItemWindow : public AResetWindow<AEquipmentItem, ItemSmallCard, ResetItemWindow> {
public:
    static void Describe(Fields<ResetItemWindow>& fields);
};

class DismantleBaseElementyWindow
    : public ADismantleBaseWindow<ElementieItem, ElementieInventoryItemCard, DismantleBaseElementyWindow> {
public:
    static void Describe(Fields<DismantleBaseElementyWindow>& fields);
};

class DismantleBaseItemWindow : public ADismantleBaseWindow<AEquipmentItem, ItemSmallCard, DismantleBaseItemWindow> {
public:
    static void Describe(Fields<DismantleBaseItemWindow>& fields);
};

class DismantleElementyWindow
    : public ADismantleWindow<ElementieItem, ElementieInventoryItemCard, DismantleElementyWindow> {
public:
    static void Describe(Fields<DismantleElementyWindow>& fields);
};

class DismantleItemWindow : public ADismantleWindow<AEquipmentItem, ItemSmallCard, DismantleItemWindow> {
public:
    static void Describe(Fields<DismantleItemWindow>& fields);
};

/// Opens the reset window for a subject above level 1, else the dismantle window that fits its element. `refresh` is
/// for a reset, `close` for a dismantle, which takes the subject away.
void OpenTakeBackWindow(const std::shared_ptr<ElementieItem>& elementie, OwnedCallback refresh, OwnedCallback close);
void OpenTakeBackWindow(const std::shared_ptr<AEquipmentItem>& item, OwnedCallback refresh, OwnedCallback close);
