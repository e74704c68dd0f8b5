#pragma once

#include "game/economy/loot/CoinTransfer.h"
#include "game/economy/rewards/Rewards.h"

class TriggerArea;

/// A spot that sells one glove or ring to the hero who stands on its pad, and is then gone for good. A part of the
/// price outlasts a restart but not a prestige. Its position is its save key.
class BuyableItem : public Component, public CoinTransfer {
public:
    static constexpr const char* BoughtStateSaveKey = "buyableitemstate";
    static constexpr const char* CurrencyReceivedSaveKey = "buyableitemreceived";

    static void Describe(Fields<BuyableItem>& fields);

    /// Completes the purchase, once.
    void GiveItem();

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnCoinLanded() override;

    void OnTriggerAreaEntered();
    void OnHeroCameClose();

    KorvathItemReward item;
    Ref<TriggerArea> triggerArea;
    Ref<SceneObject> pricePanel, iconTransform;
    Ref<Label> infoText;
    SavedBool isBought;
};
