/*
 * Offers a list of elemental upgrades as a reward and remembers which one was picked. Get hands
 * the list to the shared choice window, and the pick comes back through a lambda that stores it
 * before running the caller's callback. The window itself raises the upgrade's level; this class
 * only keeps the id for display.
 */
#include "game/progression/elemental/ElementalUpgradeReward.h"

#include "engine/data/Fields.h"
#include "game/economy/rewards/RewardWidget.h"
#include "game/progression/elemental/ElementalUpgradeRewardWindow.h"
#include "game/progression/elemental/ElementalUpgradesConfig.h"

REGISTER_TYPE(ElementalUpgradeReward) {
    fields.Required("upgradeForChoose", &ElementalUpgradeReward::upgradeForChoose);
    // GetInfo and the window both read the first entry without checking for one.
    fields.Rule([](const ElementalUpgradeReward& reward, const Checker& checker) {
        if (reward.upgradeForChoose.empty())
            checker.Fault("upgradeForChoose offers nothing");
    });
}

void ElementalUpgradeReward::Get(OwnedCallback callback) {
    const Ref<ElementalUpgradeRewardWindow> window = ElementalUpgradeRewardWindow::Instance();
    // The reward passes itself as the owner, so the window drops the lambda, with its raw pointer,
    // once the reward is gone.
    window->SetData(upgradeForChoose, this, [this, callback](const ElementalUpgradeID& id) {
        // Stored first, so that GetResultInfo already gives the pick if the callback asks.
        chosenUpgrade = id;
        callback();
    });
    window->Open();
}

std::shared_ptr<IRewardInfo> ElementalUpgradeReward::GetInfo() const {
    return std::make_shared<ElementalUpgradeRewardInfo>(upgradeForChoose.at(0));
}

std::shared_ptr<IRewardInfo> ElementalUpgradeReward::GetResultInfo() {
    return chosenUpgrade ? std::make_shared<ElementalUpgradeRewardInfo>(*chosenUpgrade) : GetInfo();
}

// No callback is passed, so nothing can be chosen or granted here.
bool ElementalUpgradeReward::TryPreview() const {
    const Ref<ElementalUpgradeRewardWindow> window = ElementalUpgradeRewardWindow::Instance();
    window->SetDataPreview(upgradeForChoose);
    window->Open();
    return true;
}

void ElementalUpgradeRewardInfo::SetupWidget(RewardWidget& widget) const {
    const ElementalUpgradeData& data = ElementalUpgradesConfig::DataOf(id);
    widget.SetElementalUpgrade(data.icon, data.name.Localized());
}
