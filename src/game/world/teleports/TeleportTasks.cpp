/*
 * Runs the tasks that a teleport can ask for: each kind supplies its own test of readiness, while
 * the base keeps the saved completion and the events. Initialize must come before PostInitialize,
 * which already reads saved progress through IsReady and looks up the island through the teleport.
 * From then on wallet changes or kills lead to CheckReadinessUpdate.
 */
#include "game/world/teleports/TeleportTasks.h"

#include "engine/scene/Register.h"
#include "game/economy/inventory/Inventory.h"
#include "game/world/islands/Island.h"
#include "game/world/teleports/TeleportBuilding.h"

void ATeleportTask::Initialize(const std::string& id, Ref<TeleportBuilding> owner) {
    teleport = owner;
    isCompleted = SavedBool(id, false).Persistent();
}

// The flag is saved before the event goes out, so a subscriber that asks IsCompleted already gets
// true.
void ATeleportTask::Complete() {
    isCompleted.SetValue(true);
    Completed.Raise();
}

// Stores the new state and compares it with the old one, so only a change is reported. With 3
// souls required, the first two kills raise nothing and the third raises true.
void ATeleportTask::CheckReadinessUpdate() {
    const bool isReady = IsReady();
    if (std::exchange(lastReadinessState, isReady) != isReady)
        ReadinessStateChanged.Raise(isReady);
}

void InventoryTeleportTask::SlotInfo::Describe(Fields<SlotInfo>& fields) {
    fields.Optional("isSpecificElement", &SlotInfo::isSpecificElement);
    fields.Optional("element", &SlotInfo::element);
    fields.Optional("isSpecificTier", &SlotInfo::isSpecificTier);
    fields.Optional("tier", &SlotInfo::tier);
}

REGISTER_TYPE(InventoryTeleportTask) {
    fields.Required("slot1", &InventoryTeleportTask::slot1);
    fields.Required("slot2", &InventoryTeleportTask::slot2);
    fields.Required("slot3", &InventoryTeleportTask::slot3);
}

REGISTER_TYPE(PayGoldTeleportTask) {
    fields.Optional("requiredGold", &PayGoldTeleportTask::requiredGold);
}

bool PayGoldTeleportTask::IsReady() const {
    return Inventory::Instance()->CanWaste(KorvCurrencies::Gold, requiredGold);
}

void PayGoldTeleportTask::PostInitialize() {
    ATeleportTask::PostInitialize();
    Inventory::Instance()->WalletChanged.Subscribe(this, [this] { CheckReadinessUpdate(); });
}

REGISTER_TYPE(PaySoulsTeleportTask) {
    fields.Required("requiredSouls", &PaySoulsTeleportTask::requiredSouls);
}

void PaySoulsTeleportTask::Initialize(const std::string& id, Ref<TeleportBuilding> owner) {
    ATeleportTask::Initialize(id, owner);
    collectedSouls = SavedInt(id + "souls", 0, Within(0, mostOfACount)).Persistent();
}

void PaySoulsTeleportTask::PostInitialize() {
    ATeleportTask::PostInitialize();
    if (const Ref<Island> island = Island::Find(teleport->LinkedIsland()))
        island->EnemyKilled.Subscribe(this, &PaySoulsTeleportTask::OnEnemyKilled);
}

void PaySoulsTeleportTask::OnEnemyKilled() {
    // Kills past the goal are dropped, so the count stops at requiredSouls.
    if (!teleport->IsUnlocked() || IsReady())
        return;
    collectedSouls.Add(1);
    CheckReadinessUpdate();
}
