#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/base/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"
#include "game/core/saves/SavedVar.h"
#include "game/types/Elements.h"
#include "game/types/Items.h"

/// One kind of drop for one element: whether it is open, and how many more the present period allows.
/// Every change is saved.
class ElementDropData {
public:
    ElementDropData(SavedString record, int refreshMinutes);

    bool State() const { return state; }
    void SetState(bool isOpen);
    float DropByPeriodLeft() const { return dropByPeriodLeft; }
    void SetDropByPeriodLeft(float count);
    /// The end of the period, in UTC.
    Ticks NextRefreshTime() const { return nextRefreshTime; }
    void SetNextRefreshTime(Ticks moment);

    void SetNewTime();
    void RefreshDropCounter();
    /// Starts a period with a full allowance.
    void Refresh();
    bool IsItTimeToRefresh() const;

    /// Rolls for a drop, and counts it. The chance rises as the period runs out with drops to spare.
    bool TryDrop();

    void SaveData();

private:
    int DropChancePercent() const;

    SavedString savedData;
    int refreshMinutes;
    float dropByPeriodLeft = 0;
    Ticks nextRefreshTime = 0;
    bool state = false;
};

/// One kind of drop, with a record for each element.
struct DropData {
    /// The length of a period in minutes.
    int GetRefreshTime() const { return dropType == DropType::ElementalCoin ? 6 : 60; }

    DropType dropType{};
    OrderedMap<ElementType, ElementDropData> dropDataDict;
};

/// Remembers which element-bound drops the player has opened. Only a prestige closes them again.
class DropManager : public Component, public Singleton<DropManager> {
public:
    static void Describe(Fields<DropManager>& fields);

    /// For every element.
    void OpenDrop(DropType dropType);
    /// Does nothing for None and Error.
    void OpenDrop(DropType dropType, ElementType elementType);

    /// These three ask for any element.
    bool IsGlovesDropOpen() const { return IsAnyOpen(DropType::Gloves); }
    bool IsElementiesDropOpen() const { return IsAnyOpen(DropType::Elementies); }
    bool IsRingDropOpen() const { return IsAnyOpen(DropType::Ring); }
    /// Throws for None and Error.
    bool IsElementalCoinDropOpen(ElementType elementType) const;
    /// Rolls for a drop of that kind and element while it is open, and counts it against the period.
    bool TryDrop(DropType dropType, ElementType elementType);

    ItemRarity GetDroppedGloveRarity() const { return ItemRarity::Common; }
    PolyhedronTier GetDroppedElementieTier() const { return PolyhedronTier::A; }

private:
    void OnCreate() override;
    bool IsAnyOpen(DropType dropType) const;

    OrderedMap<DropType, DropData> dropDataDict;
};
