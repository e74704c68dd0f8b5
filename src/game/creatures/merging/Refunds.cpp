/*
 * Works out what the levels of a merged parent cost, hands that amount back and removes the
 * parent. OfLevels gives the amount, Pay adds it to the wallet and Queue puts it among the rewards
 * to show; the two are separate calls, so a caller needs both to pay and to show it.
 */
#include "game/creatures/merging/Refunds.h"

#include "game/balance/hero/ElementieBalance.h"
#include "game/balance/hero/EquipmentBalance.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/inventory/ItemsHolder.h"
#include "game/economy/rewards/RewardInfos.h"
#include "game/economy/rewards/RewardWindow.h"
#include "game/hero/team/ElementieHolder.h"

namespace Refunds {

Amount OfLevels(const ElementieItem& elementie) {
    Amount amount{elementie.GetPriceCurrency()};
    // Level 1 costs nothing: an elementie at level 4 sums the costs of levels 2, 3 and 4, and one
    // at level 1 yields 0, which Pay and Queue skip.
    for (int level = 2; level <= elementie.Level(); ++level)
        amount.value += KorvathBalance::GetElementieLevelUpCost(elementie.tier, level);
    return amount;
}

Amount OfLevels(const AEquipmentItem& item) {
    Amount amount{item.GetPriceCurrency()};
    for (int level = 2; level <= item.Level(); ++level)
        amount.value +=
            KorvathBalance::GetEquipmentItemCost(item.korvathItemType, item.rarity, level, item.elementType);
    return amount;
}

void Pay(const Amount& amount) {
    if (amount.value > 0)
        Inventory::Instance()->AddCurrency(amount.currency, amount.value);
}

void Queue(const Amount& amount) {
    if (amount.value > 0)
        RewardWindow::Instance()->SetRewardInfo(
            std::make_shared<KorvCurrenciesRewardInfo>(amount.currency, amount.value));
}

void Consume(const std::shared_ptr<ElementieItem>& elementie) {
    if (const Ref<ElementieHolder> team = ElementieHolder::Instance())
        team->RemoveElementieFromSlot(*elementie);
    Inventory::Instance()->RemoveElementy(elementie);
}

void Consume(const std::shared_ptr<AEquipmentItem>& item) {
    // Compares the very object, so another item of the same type that the hero has active stays in
    // its slot.
    if (const Ref<ItemsHolder> holder = ItemsHolder::Instance();
        holder && holder->ActiveItem(item->korvathItemType) == item)
        holder->ClearItem(item->korvathItemType);
    Inventory::Instance()->RemoveItem(item);
}

} // namespace Refunds
