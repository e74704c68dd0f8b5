/*
 * Takes gold once to switch its object off, and reads the saved payment back in OnCreate, so that
 * a paid toll is gone before its first frame. TryUnlock takes the gold and ends in MarkPaid, which
 * takes none itself.
 */
#include "game/world/gates/UnlockButton.h"

#include "engine/base/Time.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/inventory/Inventory.h"

namespace {

constexpr int framesBetweenChecks = 15;
constexpr Color affordableColor{119 / 255.f, 221 / 255.f, 110 / 255.f, 1};
constexpr Color tooDearColor{1, 105 / 255.f, 97 / 255.f, 1};

} // namespace

REGISTER_COMPONENT(UnlockButton) {
    fields.Required("cost", &UnlockButton::cost);
    fields.Required("costText", &UnlockButton::costText);
    fields.Action("TryUnlock", &UnlockButton::TryUnlock);
}

void UnlockButton::OnCreate() {
    isPaid = SavedBool(PaidSaveKey + Object().Path(), false);
    if (isPaid.Value())
        Object().SetActive(false);
}

void UnlockButton::OnFirstFrame() {
    costText->SetText(Tools::FormatNumber(cost));
}

bool UnlockButton::IsAffordable() const {
    return Inventory::Instance()->CanWaste(KorvCurrencies::Gold, cost);
}

void UnlockButton::OnFrame() {
    // The colour is polled, so it may lag behind the wallet by up to 15 frames; TryUnlock
    // therefore tests the gold again.
    if (Time::FrameCount() % framesBetweenChecks == 0)
        costText->SetColor(IsAffordable() ? affordableColor : tooDearColor);
}

void UnlockButton::TryUnlock() {
    if (!IsAffordable())
        return;
    // Both writes go into the same frame's commit.
    Inventory::Instance()->SubCurrency(KorvCurrencies::Gold, cost);
    MarkPaid();
}

void UnlockButton::MarkPaid() {
    isPaid.SetValue(true);
    Object().SetActive(false);
}
