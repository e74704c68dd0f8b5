#pragma once

#include "game/economy/rewards/IReward.h"
#include "game/types/Ids.h"

#include <optional>

/// A choice among elemental upgrades. The callback of Get runs once the player has chosen.
class ElementalUpgradeReward : public IReward {
public:
    static void Describe(Fields<ElementalUpgradeReward>& fields);

    void Get(OwnedCallback callback = {}) override;
    std::string Description() const override { return "Elemental Upgrades"; }
    /// The first of the offer.
    std::shared_ptr<IRewardInfo> GetInfo() const override;
    /// The chosen one; until there is one, the first of the offer, which the window preselects.
    std::shared_ptr<IRewardInfo> GetResultInfo() override;
    bool TryPreview() const override;

private:
    std::vector<ElementalUpgradeID> upgradeForChoose;
    std::optional<ElementalUpgradeID> chosenUpgrade;
};

/// The icon and the name of an elemental upgrade.
class ElementalUpgradeRewardInfo : public IRewardInfo {
public:
    explicit ElementalUpgradeRewardInfo(ElementalUpgradeID id) : id(std::move(id)) {}

    void SetupWidget(RewardWidget& widget) const override;
    FlyingRewardTargetType FlyingRewardTarget() const override { return FlyingRewardTargetType::None; }

private:
    ElementalUpgradeID id;
};
