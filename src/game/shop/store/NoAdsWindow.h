#pragma once

#include "engine/scene/Singleton.h"
#include "game/ui/windows/AWindow.h"
#include "game/ui/windows/WindowOpenButton.h"

class RewardWidget;
namespace Vandrel::Payments {
struct PurchaseArgs;
}

/// Sells the no-ads product that the shop's card sells, with the same bundle. The card grants it, wherever it was
/// bought, so that a player is promised one offer.
class NoAdsWindow : public AWindow, public Singleton<NoAdsWindow> {
public:
    static void Describe(Fields<NoAdsWindow>& fields);

private:
    void OnAwake() override;
    void OnStart() override;
    void OnOpen() override;

    void Initialize();
    void OnPurchased(const Vandrel::Payments::PurchaseArgs& purchase);

    Ref<Label> priceText;
    Ref<Button> button;
    std::vector<Ref<RewardWidget>> rewardWidgets;
    std::string productId;
};

/// The no-ads window's button, which removes itself as soon as the player has no-ads, from wherever.
class NoAdsOpenButton : public WindowOpenButton, public Singleton<NoAdsOpenButton> {
public:
    static void Describe(Fields<NoAdsOpenButton>& fields);

private:
    void OnCreate() override;
    bool RemoveIfOwned();
};
