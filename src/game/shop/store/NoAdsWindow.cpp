#include "game/shop/store/NoAdsWindow.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/rewards/RewardInfos.h"
#include "game/economy/rewards/RewardWidget.h"
#include "game/economy/rewards/RewardWindow.h"
#include "game/services/payments/DeliveryJournal.h"
#include "game/shop/ads/Advertising.h"
#include "game/shop/store/StoreFront.h"

using namespace Vandrel::Payments;

REGISTER_COMPONENT(NoAdsWindow) {
    fields.Base<AWindow>();
    fields.Required("priceText", &NoAdsWindow::priceText);
    fields.Required("button", &NoAdsWindow::button);
    fields.Required("rewardWidgets", &NoAdsWindow::rewardWidgets);
    fields.Required("productId", &NoAdsWindow::productId);
    fields.Required("rewards", &NoAdsWindow::rewards);
    fields.Rule([](const NoAdsWindow& self, const Checker& checker) {
        if (self.rewards.size() != self.rewardWidgets.size())
            checker.Fault("every reward needs one widget");
    });
}

void NoAdsWindow::OnAwake() {
    Service<NoAdsWindow>::Replace(this);
    AWindow::OnAwake();
    StoreFront::Follow(this, [this] { Initialize(); }, [this](const PurchaseArgs& purchase) { OnPurchased(purchase); });
    Initialize();
}

void NoAdsWindow::OnStart() {
    button->Clicked.Subscribe(this, &NoAdsWindow::OnClick);
    for (std::size_t i = 0; i < rewards.size(); ++i)
        rewards[i]->GetInfo()->SetupWidget(*rewardWidgets.at(i));
}

void NoAdsWindow::Initialize() {
    priceText->SetText(StoreFront::PriceOf(productId).value_or("ERROR"));
}

void NoAdsWindow::OnClick() {
    wasClicked = true;
    GameServices::StartPurchase(productId);
}

void NoAdsWindow::OnPurchased(const PurchaseArgs& purchase) {
    if (purchase.confirmedPayment.productId != productId)
        return;
    Advertising::Instance()->SetNoAds(true);
    if (wasClicked)
        Grant(purchase);
    Close();
}

void NoAdsWindow::Grant(const PurchaseArgs& purchase) const {
    std::vector<std::shared_ptr<IRewardInfo>> infos{std::make_shared<GenericRewardInfo>(Tools::SpriteTag("NoAds"))};
    const auto addGoods = [&] {
        for (const auto& reward : rewards)
            infos.push_back(reward->Grant());
    };
    if (DeliveryJournal::Grant(purchase, addGoods))
        for (const auto& info : infos)
            RewardWindow::Show(info);
}

REGISTER_COMPONENT(NoAdsOpenButton) {
    fields.Base<WindowOpenButton>();
}

void NoAdsOpenButton::OnCreate() {
    if (RemoveIfOwned())
        return;
    Service<NoAdsOpenButton>::Replace(this);
    WindowOpenButton::OnCreate();
    Advertising::Instance()->NoAdsChanged.Subscribe(this, [this] { RemoveIfOwned(); });
}

bool NoAdsOpenButton::RemoveIfOwned() {
    if (!Advertising::Instance()->IsNoAds())
        return false;
    // So that it gets no first frame while it waits to go.
    Object().SetActive(false);
    Object().Destroy();
    return true;
}
