/*
 * Keeps one worn item per item type as a saved id and looks that id up in the inventory on each
 * query, so an item removed there reads as an empty slot. OnCreate has to bind the saved ids and
 * lock states before OnFirstFrame puts the saved items back on through SetItem. The attack and
 * damage helpers go through the same lookup.
 */
#include "game/economy/inventory/ItemsHolder.h"

#include "engine/effects/ParticleEffect.h"
#include "engine/scene/Register.h"
#include "game/economy/inventory/Inventory.h"

namespace {

// Inventory ids count up from 0, so this one matches no item.
constexpr int noItem = -1;

} // namespace

REGISTER_COMPONENT(ItemsHolder) {
    fields.Optional("itemsBuffFx", &ItemsHolder::itemsBuffFx);
    fields.Optional("itemsObjects", &ItemsHolder::itemsObjects);
}

void ItemsHolder::OnCreate() {
    Service<ItemsHolder>::Set(this);
    for (const KorvathItemType type : EnumValues<KorvathItemType>()) {
        const std::string number = std::to_string(static_cast<int>(type));
        // The save keys end in the enumerator's number, so renumbering KorvathItemType would cut
        // players off from their saved slots.
        activeItemsIds.Set(
            type, SavedInt("itemsholderactiveitemid" + number, noItem, Within(noItem, mostRecordId)).Persistent());
        slotsUnlockStates.Set(type, SavedBool("itemsholderslocklockstate" + number).Persistent());
    }
}

void ItemsHolder::OnFirstFrame() {
    for (const auto& [type, id] : activeItemsIds) {
        if (const auto item = ActiveItem(type)) {
            SetItem(item);
            continue;
        }
        if (id.Value() != noItem)
            Log::Warning("The {} slot names the missing item {} and is empty", type, id.Value());
        Show(type, false);
    }
}

void ItemsHolder::Unlock(KorvathItemType type) {
    slotsUnlockStates.At(type).SetValue(true);
    Unlocked.Raise();
}

std::shared_ptr<AEquipmentItem> ItemsHolder::ActiveItem(KorvathItemType type) const {
    const auto& items = Inventory::Instance()->EquipmentItemList();
    const auto found = items.find(activeItemsIds.At(type).Value());
    return found == items.end() ? nullptr : found->second;
}

double ItemsHolder::WithWornGlove(double attack) const {
    const auto glove = ActiveItem<GloveItem>();
    if (!glove)
        return attack;
    // With an attack of 100 and a glove value of 3, a glove below Rare gives 103 and a Rare one
    // 300.
    const double value = glove->GetDamageByCurrentLevel();
    return glove->rarity < ItemRarity::Rare ? attack + value : attack * value;
}

double ItemsHolder::WithWornRing(double damage, ElementType elementie) const {
    const auto ring = ActiveItem<RingItem>();
    return ring && ring->elementType == elementie ? damage * ring->GetElementiesBuffByCurrentLevel() : damage;
}

void ItemsHolder::SetItem(const std::shared_ptr<AEquipmentItem>& item) {
    if (!item || !IsUnlocked(item->korvathItemType))
        return;
    // The id is stored before the events go out, so a listener that asks for ActiveItem gets the
    // new item.
    activeItemsIds.At(item->korvathItemType).SetValue(item->itemId);
    Show(item->korvathItemType, true);
    ElementTypeEquipped->Raise(item->elementType);
    Equipped.Raise();
}

// Works on a locked slot too, and raises no event.
void ItemsHolder::ClearItem(KorvathItemType type) {
    activeItemsIds.At(type).SetValue(noItem);
    Show(type, false);
}

void ItemsHolder::Show(KorvathItemType type, bool isWorn) {
    if (!isWorn)
        for (const Ref<ParticleEffect>& effect : itemsBuffFx.GetOr(type, {}))
            effect->Stop();
    for (const Ref<SceneObject>& object : itemsObjects.GetOr(type, {}))
        object->SetActive(isWorn);
}
