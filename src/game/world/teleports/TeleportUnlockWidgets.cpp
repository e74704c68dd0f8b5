/*
 * Draws a teleport's task and turns a click into its completion. A widget is given its task first
 * and refreshed afterwards, because Refresh and OnClick dereference the task without a check. The
 * base covers kinds that need only readiness; the Gold page replaces both its refresh and its
 * click, since it has to take a payment.
 */
#include "game/world/teleports/TeleportUnlockWidgets.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/inventory/Inventory.h"
#include "game/ui/widgets/ProgressBar.h"
#include "game/ui/widgets/WasteButton.h"
#include "game/ui/windows/ShortfallOffers.h"

void ATeleportUnlockWidget::Describe(Fields<ATeleportUnlockWidget>& fields) {
    fields.Required("completeButton", &ATeleportUnlockWidget::completeButton);
    fields.Required("buttonText", &ATeleportUnlockWidget::buttonText);
}

void ATeleportUnlockWidget::OnCreate() {
    completeButton->OnClick().Subscribe(this, &ATeleportUnlockWidget::OnClick);
}

void ATeleportUnlockWidget::Refresh() {
    completeButton->SetInteractable(task->IsReady());
    completeButton->SetState(task->IsReady());
}

// Readiness is asked again here, as it may have changed since the last Refresh set the button.
void ATeleportUnlockWidget::OnClick() {
    if (task->IsReady())
        task->Complete();
}

REGISTER_COMPONENT(InventoryTaskSlotWidget) {
    fields.Required("elementText", &InventoryTaskSlotWidget::elementText);
    fields.Required("tierText", &InventoryTaskSlotWidget::tierText);
    fields.Required("correctIcon", &InventoryTaskSlotWidget::correctIcon);
    fields.Required("wrongIcon", &InventoryTaskSlotWidget::wrongIcon);
}

// A slot that leaves its element or tier open shows an empty text for it. Exactly one of the two
// icons is on.
void InventoryTaskSlotWidget::SetData(const InventoryTeleportTask::SlotInfo& info, bool isCorrect) {
    elementText->SetText(info.isSpecificElement ? Tools::SpriteTag(info.element) : "");
    tierText->SetText(info.isSpecificTier ? EnumName(info.tier) : "");
    correctIcon->SetActive(isCorrect);
    wrongIcon->SetActive(!isCorrect);
}

REGISTER_COMPONENT(InventoryTeleportUnlockWidget) {
    fields.Base<ATeleportUnlockWidget>();
    fields.Required("slot1Widget", &InventoryTeleportUnlockWidget::slot1Widget);
    fields.Required("slot2Widget", &InventoryTeleportUnlockWidget::slot2Widget);
    fields.Required("slot3Widget", &InventoryTeleportUnlockWidget::slot3Widget);
}

void InventoryTeleportUnlockWidget::Refresh() {
    ATeleportUnlockWidget::Refresh();
    // TaskAs casts to a reference, so a task of another kind throws std::bad_cast instead of
    // giving null.
    const auto& slots = TaskAs<InventoryTeleportTask>();
    slot1Widget->SetData(slots.Slot1(), slots.IsSlot1Ready());
    slot2Widget->SetData(slots.Slot2(), slots.IsSlot2Ready());
    slot3Widget->SetData(slots.Slot3(), slots.IsSlot3Ready());
}

REGISTER_COMPONENT(ReaperTeleportUnlockWidget) {
    fields.Base<ATeleportUnlockWidget>();
    fields.Required("progressBar", &ReaperTeleportUnlockWidget::progressBar);
}

void ReaperTeleportUnlockWidget::Refresh() {
    ATeleportUnlockWidget::Refresh();
    const auto& souls = TaskAs<PaySoulsTeleportTask>();
    progressBar->SetData(souls.CollectedSouls(), souls.RequiredSouls(), false);
}

REGISTER_COMPONENT(GoblinTeleportUnlockWidget) {
    fields.Base<ATeleportUnlockWidget>();
}

void GoblinTeleportUnlockWidget::OnFirstFrame() {
    // The missing Gold can be bought without leaving the pad.
    Inventory::Instance()->WalletChanged.Subscribe(this, [this] {
        // The wallet can change before this page has been given a task, and Refresh would then
        // dereference null.
        if (task)
            Refresh();
    });
}

void GoblinTeleportUnlockWidget::Refresh() {
    // The button stays clickable even when Gold is short, because that click opens the offer for
    // the rest. Only its state shows whether the price can be paid.
    completeButton->SetInteractable(true);
    completeButton->SetState(task->IsReady());
    buttonText->SetText(Tools::SpriteTag(KorvCurrencies::Gold)
                        + Tools::FormatNumber(TaskAs<PayGoldTeleportTask>().RequiredGold()));
}

// Complete itself takes nothing, so the price is subtracted here, just before it. When Gold is
// short, only the difference is offered: with a price of 500 and 320 in the wallet, the offer is
// for 180.
void GoblinTeleportUnlockWidget::OnClick() {
    const double price = TaskAs<PayGoldTeleportTask>().RequiredGold();
    if (task->IsReady()) {
        Inventory::Instance()->SubCurrency(KorvCurrencies::Gold, price);
        task->Complete();
    } else {
        ShortfallOffers::Instance()->OfferHeroGold(price - Inventory::Instance()->GetCurrency(KorvCurrencies::Gold));
    }
}
