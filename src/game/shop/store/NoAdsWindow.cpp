/*
 * Sells the no-ads product in a window of its own and runs the button that leads there. The window
 * reads its price through StoreFront and borrows its bundle from the shop's card. A purchase sets
 * the flag in Advertising, whose change event makes the button destroy itself; the bundle's goods
 * are paid out by the card.
 */
#include "game/shop/store/NoAdsWindow.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/economy/rewards/RewardWidget.h"
#include "game/services/payments/IPaymentsService.h"
#include "game/shop/ads/Advertising.h"
#include "game/shop/store/ShopItems.h"
#include "game/shop/store/ShopWindows.h"
#include "game/shop/store/StoreFront.h"

using namespace Vandrel::Payments;

REGISTER_COMPONENT(NoAdsWindow) {
    fields.Base<AWindow>();
    fields.Required("priceText", &NoAdsWindow::priceText);
    fields.Required("button", &NoAdsWindow::button);
    fields.Required("rewardWidgets", &NoAdsWindow::rewardWidgets);
    fields.Required("productId", &NoAdsWindow::productId);
}

void NoAdsWindow::OnAwake() {
    Service<NoAdsWindow>::Replace(this);
    AWindow::OnAwake();
    StoreFront::Follow(this, [this] { Initialize(); }, [this](const PurchaseArgs& purchase) { OnPurchased(purchase); });
    Initialize();
}

void NoAdsWindow::OnStart() {
    button->Clicked.Subscribe(this, [this] { GameServices::StartPurchase(productId); });
}

void NoAdsWindow::OnOpen() {
    const Ref<ShopWindow> shop = ShopWindow::Instance();
    // The refresh has to come first: ShowBundle reads the reward that it sets on the card, so the
    // widgets would otherwise show an older bundle or none.
    shop->RefreshNoAdsBundle();
    shop->NoAdsItem()->ShowBundle(rewardWidgets);
}

void NoAdsWindow::Initialize() {
    priceText->SetText(StoreFront::PriceOf(productId).value_or("ERROR"));
}

void NoAdsWindow::OnPurchased(const PurchaseArgs& purchase) {
    if (purchase.confirmedPayment.productId != productId)
        return;
    Advertising::Instance()->SetNoAds(true);
    Close();
}

REGISTER_COMPONENT(NoAdsOpenButton) {
    fields.Base<WindowOpenButton>();
}

void NoAdsOpenButton::OnCreate() {
    // An owner's button leaves before it registers as the service or subscribes, so neither refers
    // to an object about to go.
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
