/*
 * Moves a price from the wallet to a spot in timed portions. StepOnPad and StepOffPad switch the
 * payment on and off, and Transfer, called each frame, waits out the delays, then books a portion
 * and sends a coin. The coin calls the spot's OnCoinLanded when its flight ends. CreateTransfer
 * must come first, because the paid amount it loads is what IsPaid and the price label work from.
 */
#include "game/economy/loot/CoinTransfer.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/inventory/Inventory.h"
#include "game/hero/controllers/Player.h"

namespace {

constexpr double portionFactor = 0.25;

constexpr Vec3 coinLift{0, 1, 0};
constexpr float coinJumpHeight = 3;
constexpr float coinSeconds = 0.25f;

constexpr Color flashColor{1, 0.3f, 0.3f, 1};
constexpr float flashSeconds = 0.2f;
// An even count of yoyo loops ends on the label's own colour: 6 loops of 0.2 s make three red
// flashes in 1.2 s.
constexpr int flashLoops = 6;

constexpr float longestShake = 0.2f;
constexpr float shakeStrength = 0.2f;

} // namespace

void CoinTransfer::Describe(Fields<CoinTransfer>& fields) {
    fields.Optional("currency", &CoinTransfer::currency);
    fields.Optional("price", &CoinTransfer::price);
    fields.Required("priceText", &CoinTransfer::priceText);
    fields.Required("goldParticlePrefab", &CoinTransfer::goldParticlePrefab);
    fields.Optional("goldTransferRate", &CoinTransfer::goldTransferRate);
    fields.Optional("timeToMaximumRate", &CoinTransfer::timeToMaximumRate);
    fields.Optional("goldParticleSendDelay", &CoinTransfer::goldParticleSendDelay);
    fields.Optional("goldTransferBeginDelay", &CoinTransfer::goldTransferBeginDelay);
}

void CoinTransfer::CreateTransfer(std::string key) {
    // Nothing pays past the price, so more is damage that would build the spot for free.
    currencyReceived = SavedDouble(std::move(key), 0, Within(0.0, std::max(price, 0.0)));
    // Starts full, so the send delay does not hold back the first coin.
    goldParticlesTimer = goldParticleSendDelay;
}

void CoinTransfer::StepOnPad() {
    currentDelay = 0;
    isPlayerInTrigger = true;
}

void CoinTransfer::StepOffPad() {
    isPlayerInTrigger = false;
    goldTransferingTimer = 0;
    goldParticlesTimer = 0;
}

void CoinTransfer::Transfer(Component& spot, bool isAccepting) {
    if (IsPaid())
        return;
    const float delta = Time::Delta();
    // Runs on while nobody pays, so a coin can leave as soon as the begin delay is over.
    goldParticlesTimer += delta;
    if (!isPlayerInTrigger || !isAccepting || Balance() <= 0)
        return;
    currentDelay += delta;
    if (currentDelay < goldTransferBeginDelay)
        return;
    goldTransferingTimer += delta;
    if (goldParticlesTimer < goldParticleSendDelay)
        return;

    PayPortion();
    SendCoin(spot);
    goldParticlesTimer = 0;
}

double CoinTransfer::Balance() const {
    return Inventory::Instance()->GetCurrency(currency);
}

void CoinTransfer::PayPortion() {
    // A timeToMaximumRate of 0 takes the second branch, which gives the full rate and avoids
    // dividing by zero.
    const float ramp = goldTransferingTimer < timeToMaximumRate ? goldTransferingTimer / timeToMaximumRate : 1;
    const double remainder = price - currencyReceived.Value();
    // For a price of 1000 at the default rate, a full ramp gives 1000 * 0.5 * 0.25 = 125, and a
    // ramp of 0.1 gives 12.5, rounded up to 13. Rounding up also lets a price of 3 move by 1 at a
    // time.
    const double portion = std::ceil(price * (goldTransferRate * ramp) * portionFactor);
    const double amount = std::min({portion, remainder, Balance()});
    // The final portion stores the price itself instead of a sum, as a rounding error just below
    // it would keep IsPaid false.
    currencyReceived.SetValue(amount < remainder ? currencyReceived.Value() + amount : price);
    Inventory::Instance()->SubCurrency(currency, amount);
    if (Balance() <= std::numeric_limits<double>::denorm_min())
        FlashPrice();
    ShowRemainder();
}

// The spot must also be a CoinTransfer: the landing callback casts across from Component, and the
// reference cast throws if it is not.
void CoinTransfer::SendCoin(Component& spot) {
    const Vec3 start = Player::Instance()->Object().Position() + coinLift;
    const Ref<SceneObject> coin = goldParticlePrefab.Instantiate({.position = start, .rotation = Math::noRotation});
    // The coin owns the callback, so it also goes away when the spot has gone before it.
    Tweens::Jump(*coin, spot.Object().Position() + coinLift, coinJumpHeight, 1, coinSeconds)
        .OnComplete(coin, [coin, target = Ref<Component>(&spot)] {
            coin->Destroy();
            if (target)
                dynamic_cast<CoinTransfer&>(*target).OnCoinLanded();
        });
}

void CoinTransfer::ShowRemainder() const {
    priceText->SetText(Tools::SpriteTag(currency) + ' ' + Tools::FormatNumber(price - currencyReceived.Value()));
}

void CoinTransfer::FlashPrice() {
    flash.Complete(); // or the next one would take red for the label's own colour
    flash = Tweens::Property(priceText, &Label::GetColor, &Label::SetColor, flashColor, flashSeconds)
                .SetEase(Ease::InOutQuad)
                .SetLoops(flashLoops, LoopKind::Yoyo);
}

void CoinTransfer::ShowCoinLanding(SceneObject& target) {
    shake.Complete();
    // Lasts no longer than the gap between coins, so a steady stream gives each its own shake: 0.1
    // s by default, and at most 0.2 s.
    shake = Tweens::ShakeScale(target, std::min(goldParticleSendDelay, longestShake), shakeStrength);
    buildCoinSound.Play();
}
