/*
 * Sells one item for coins that leave the wallet in portions while the hero stands on a pad.
 * OnFrame drives the payment in the CoinTransfer base until the item is bought, and landing coins
 * come back through OnCoinLanded, which calls GiveItem once the price is met. Payment is booked
 * when a coin leaves, not when it lands, so being paid and being bought are separate states.
 */
#include "game/economy/loot/BuyableItem.h"

#include "engine/base/Text.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "game/balance/hero/EquipmentBalance.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/rewards/RewardWindow.h"
#include "game/ui/widgets/FloatingLabel.h"
#include "game/world/Proximity.h"
#include "game/world/TriggerArea.h"

REGISTER_COMPONENT(BuyableItem) {
    fields.Base<CoinTransfer>();
    fields.Required("item", &BuyableItem::item);
    fields.Required("triggerArea", &BuyableItem::triggerArea);
    fields.Required("pricePanel", &BuyableItem::pricePanel);
    fields.Required("infoText", &BuyableItem::infoText);
    fields.Required("iconTransform", &BuyableItem::iconTransform);
    fields.Rule([](const BuyableItem& spot, const Checker& checker) {
        if (spot.price <= 0)
            checker.Fault("a buyable item needs a price");
        // Both saved values are keyed by position, so two spots at one place would share them.
        if (checker.IsInScene())
            checker.Unique("buyable item position", Text::PositionKey(spot.Object().Position()));
    });
}

void BuyableItem::OnCreate() {
    const std::string prefix = Text::PositionKey(Object().Position());
    isBought = SavedBool(prefix + BoughtStateSaveKey).Persistent();
    CreateTransfer(prefix + CurrencyReceivedSaveKey);
    if (isBought.Value())
        Object().Destroy();
}

void BuyableItem::OnFirstFrame() {
    FloatingLabel::Hide(*pricePanel);
    ShowRemainder();
    const double damage = KorvathBalance::GetGloveItemDamage(item.Rarity(), item.Level(), item.Element());
    infoText->SetText(Tools::SpriteTag("Attack") + "+" + Tools::FormatNumber(damage));
    triggerArea->Entered.Subscribe(this, &BuyableItem::OnTriggerAreaEntered);
    triggerArea->Exited.Subscribe(this, [this] { StepOffPad(); });
    WatchProximity(*this, [this] { OnHeroCameClose(); }, [this] { FloatingLabel::Shrink(*pricePanel); });

    // The game was quit while the last coin was in the air.
    if (IsPaid())
        GiveItem();
}

void BuyableItem::OnHeroCameClose() {
    if (!IsPaid())
        FloatingLabel::Grow(*pricePanel);
}

void BuyableItem::OnTriggerAreaEntered() {
    StepOnPad();
    // Transfer returns early on an empty wallet, before its own flash, so a hero who arrives with
    // nothing is told here.
    if (Inventory::Instance()->GetCurrency(currency) <= 0)
        FlashPrice();
}

void BuyableItem::OnFrame() {
    if (!isBought.Value())
        Transfer(*this);
}

void BuyableItem::OnCoinLanded() {
    // By default a coin flies for 0.25 s and the next leaves after about 0.1 s, so several can be
    // in the air. The first to land after the final payment completes the purchase, and a later
    // one stops here.
    if (isBought.Value())
        return;
    ShowCoinLanding(*iconTransform);
    if (IsPaid())
        GiveItem();
}

void BuyableItem::GiveItem() {
    if (isBought.Value())
        return;
    isBought.SetValue(true);
    RewardWindow::Show(item.Grant());
    Object().Destroy();
}
