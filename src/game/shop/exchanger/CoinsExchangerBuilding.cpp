/*
 * Ties one exchanger building to the kind of coins it trades: that kind goes into its save key,
 * decides whether the A/B test hides it, and is handed to the window.
 */
#include "game/shop/exchanger/CoinsExchangerBuilding.h"

#include "engine/scene/Register.h"
#include "game/core/abtests/ABTestsManager.h"
#include "game/economy/coins/CoinsExchanger.h"
#include "game/ui/windows/AWindow.h"

REGISTER_COMPONENT(CoinsExchangerBuilding) {
    DescribeWindowNamed(fields, "coinsExchangerWindow");
    fields.Optional("coinParentsType", &CoinsExchangerBuilding::coinParentsType);
}

// Renaming a coin kind in the enum changes this key.
std::string CoinsExchangerBuilding::SaveKey() const {
    return Keyed("exchanger", EnumName(coinParentsType));
}

void CoinsExchangerBuilding::OnFirstFrame() {
    AFeatureBuilding::OnFirstFrame();
    if (coinParentsType == CoinParentsType::Gen1UniCoins
        && ABTestsManager::GetTestVariant(ABTestsKeys::ElementalCoins) == ABTestsVariants::B)
        Object().SetActive(false);
}

void CoinsExchangerBuilding::OpenWindow() {
    // One window serves every exchanger, each with its own kind of rows.
    if (const Ref<CoinsExchangerWindow> exchanger = window ? window->Object().Get<CoinsExchangerWindow>() : nullptr)
        exchanger->SetupCoinParentsType(coinParentsType);
    // The kind is set before this call, so the window already has it when it opens.
    AFeatureBuilding::OpenWindow();
}
