#pragma once

#include "engine/animation/Tween.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Prefab.h"
#include "game/core/saves/SavedVar.h"
#include "game/types/Currencies.h"

class Label;

/// The part of a spot that the hero pays by standing on its pad. The price leaves the wallet in growing portions, each
/// saved as it leaves and flown over as a coin. A portion is a share of the price, so any price takes about as long.
class CoinTransfer {
public:
    static void Describe(Fields<CoinTransfer>& fields);

    virtual ~CoinTransfer() = default;

    bool IsPlayerInTrigger() const { return isPlayerInTrigger; }
    double TotalPrice() const { return price; }
    /// The last coin may still be in the air.
    bool IsPaid() const { return currencyReceived.Value() >= price; }
    KorvCurrencies PriceCurrency() const { return currency; }
    /// What is still to be paid; 0 once paid.
    double Remainder() const { return std::max(0.0, price - currencyReceived.Value()); }

protected:
    /// At creation; `key` is where the paid amount is saved.
    void CreateTransfer(std::string key);
    void StepOnPad();
    void StepOffPad();
    /// Every frame until the spot is done. Coins fly to `spot`, the component that this is a part of.
    void Transfer(Component& spot, bool isAccepting = true);

    void ShowRemainder() const;
    /// Tells the player that the wallet is empty.
    void FlashPrice();
    /// Shakes what the coin has hit, with a sound.
    void ShowCoinLanding(SceneObject& target);

    KorvCurrencies currency = KorvCurrencies::Gold;
    double price = 0;
    Ref<Label> priceText;
    SavedDouble currencyReceived;

private:
    virtual void OnCoinLanded() = 0;

    double Balance() const;
    void PayPortion();
    void SendCoin(Component& spot);

    Prefab<> goldParticlePrefab;
    float goldTransferRate = 0.5f;
    float timeToMaximumRate = 1;
    float goldParticleSendDelay = 0.1f;
    float goldTransferBeginDelay = 0.35f;

    bool isPlayerInTrigger = false;
    float currentDelay = 0;
    float goldTransferingTimer = 0;
    float goldParticlesTimer = 0;
    Tween flash, shake;
    Sound buildCoinSound{"coinbuilding", Output::Building};
};
