#pragma once

#include "engine/scene/Component.h"
#include "game/core/saves/SavedVar.h"

class Label;

/// A toll in the world: paying its gold switches its object off, with whatever that blocks. The payment is saved
/// with the gold it took, so a quit or an island that unloads never asks for it again; a prestige clears it.
class UnlockButton : public Component {
public:
    static constexpr const char* PaidSaveKey = "TollPaid";
    static void Describe(Fields<UnlockButton>& fields);

    int Cost() const { return cost; }
    /// Opens the way for good, the gold already taken.
    void MarkPaid();

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    bool IsAffordable() const;
    void TryUnlock();

    int cost = 0;
    Ref<Label> costText;
    SavedBool isPaid;
};
