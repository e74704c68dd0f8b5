/*
 * Blanks the debug rows each frame and carries out the two buttons that change the hero's
 * balances. The rows are collected into a list on the first frame, and OnFrame walks that list.
 * Both buttons fetch the inventory on their own first frame, so GiveSomeMoney must not run before
 * it.
 */
#include "game/devtools/console/DebugPanel.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "game/economy/inventory/Inventory.h"

REGISTER_COMPONENT(DebugPanel) {
    fields.Required("row1", &DebugPanel::row1);
    fields.Required("row2", &DebugPanel::row2);
    fields.Required("row3", &DebugPanel::row3);
    fields.Required("row4", &DebugPanel::row4);
}

void DebugPanel::OnFirstFrame() {
    rowsList = {row1, row2, row3, row4};
}

void DebugPanel::OnFrame() {
    ClearInfo();
    ShowPlayersAttackStateInfo();
}

void DebugPanel::ClearInfo() const {
    for (const Ref<Label>& row : rowsList)
        row->SetText("");
}

REGISTER_COMPONENT(PlusButton) {
    fields.Optional("clearInstead", &PlusButton::clearInstead);
    fields.Optional("amount", &PlusButton::amount);
    fields.Action("GiveSomeMoney", &PlusButton::GiveSomeMoney);
}

void PlusButton::OnFirstFrame() {
    inventory = Inventory::Instance();
}

void PlusButton::GiveSomeMoney() const {
    // The amount is added to what is there: 200 with an amount of 500 becomes 700. With
    // clearInstead the balance becomes 0 and the amount plays no part.
    for (auto& [currency, balance] : inventory->currenciesData)
        balance.SetValue(clearInstead ? 0 : balance.Value() + amount);
}

REGISTER_COMPONENT(PlusButton1) {
    fields.Optional("clearInstead", &PlusButton1::clearInstead);
    fields.Optional("amount", &PlusButton1::amount);
    fields.Action("GiveSomeMoney", &PlusButton1::GiveSomeMoney);
}

void PlusButton1::OnFirstFrame() {
    inventory = Inventory::Instance();
}

void PlusButton1::GiveSomeMoney() const {
    SavedDouble& tickets = inventory->currenciesData.at(KorvCurrencies::RollTicket2Gen);
    tickets.SetValue(tickets.Value() + 8);
}
