#pragma once

#include "engine/scene/Singleton.h"
#include "game/ui/windows/AWindow.h"
#include "game/ui/windows/WindowOpenButton.h"

class IReward;
class RewardWidget;
namespace Vandrel::Payments {
struct PurchaseArgs;
}

/// Sells the no-ads product with rewards of its own and no VIP experience. The shop sells it too: this window grants a
/// purchase only if it was the last of the two to be clicked.
class NoAdsWindow : public AWindow, public Singleton<NoAdsWindow> {
public:
    static void Describe(Fields<NoAdsWindow>& fields);

    bool WasClicked() const { return wasClicked; }
    void ForgetClick() { wasClicked = false; }

private:
    void OnAwake() override;
    void OnStart() override;

    void Initialize();
    void OnClick();
    void OnPurchased(const Vandrel::Payments::PurchaseArgs& purchase);
    void Grant(const Vandrel::Payments::PurchaseArgs& purchase) const;

    Ref<Label> priceText;
    Ref<Button> button;
    std::vector<Ref<RewardWidget>> rewardWidgets;
    std::string productId;
    std::vector<std::shared_ptr<IReward>> rewards;

    bool wasClicked = false;
};

/// The no-ads window's button, which removes itself as soon as the player has no-ads, from wherever.
class NoAdsOpenButton : public WindowOpenButton, public Singleton<NoAdsOpenButton> {
public:
    static void Describe(Fields<NoAdsOpenButton>& fields);

private:
    void OnCreate() override;
    bool RemoveIfOwned();
};
