#pragma once

#include "game/world/buildings/AFeatureBuilding.h"

/// The coin exchanger. Under variant B of the elemental coins test the one for first-generation universal coins is
/// gone.
class CoinsExchangerBuilding : public AFeatureBuilding {
public:
    static void Describe(Fields<CoinsExchangerBuilding>& fields);
    std::string SaveKey() const override;

protected:
    void OnFirstFrame() override;
    void OpenWindow() override;

private:
    CoinParentsType coinParentsType = CoinParentsType::Gen1CoinsAndGen2UniCoins;
};
