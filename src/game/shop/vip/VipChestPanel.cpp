/*
 * Drives one chest's button, timer, reward table and claim panel from what VipManager reports.
 * Refresh derives the visible state from two questions, whether the chest is cooling down and
 * whether it is locked, and Claim asks both again before it grants anything. The widgets of a
 * claim wait in spawnedRewards until CloseRewards sends them to their counters. IsCoolingDown,
 * IsLocked and Claim need a VipManager, while Refresh and OnFrame do nothing without one.
 */
#include "game/shop/vip/VipChestPanel.h"

#include "engine/animation/Tween.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Register.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/rewards/FlyingRewards.h"
#include "game/economy/rewards/IReward.h"
#include "game/economy/rewards/RewardWidget.h"
#include "game/shop/vip/VipManager.h"

namespace {

constexpr float showSeconds = 0.15f, hideSeconds = 0.1f;

} // namespace

REGISTER_COMPONENT(VipChestRewardRow) {
    fields.Required("levelTmp", &VipChestRewardRow::levelTmp);
    fields.Required("rewardsTmp", &VipChestRewardRow::rewardsTmp);
}

void VipChestRewardRow::Setup(int level, const std::vector<std::shared_ptr<IReward>>& rewards) {
    levelTmp->SetText(TMPLocalizeTextStyle::GetLocalizedString("VipChestRowLevel", {{"level", level}}));
    std::string text;
    // Descriptions are joined with nothing between them, so a separator has to come from the
    // description itself.
    for (const std::shared_ptr<IReward>& reward : rewards)
        text += reward->Description();
    rewardsTmp->SetText(text);
}

REGISTER_COMPONENT(VipChestPanel) {
    fields.Optional("chestType", &VipChestPanel::chestType);
    fields.Required("chestButton", &VipChestPanel::chestButton);
    fields.Required("infoButton", &VipChestPanel::infoButton);
    fields.Required("infoCloseButton", &VipChestPanel::infoCloseButton);
    fields.Required("claimRewardsButton", &VipChestPanel::claimRewardsButton);
    fields.Required("timerText", &VipChestPanel::timerText);
    fields.Required("unlocksText", &VipChestPanel::unlocksText);
    fields.Optional("notificationRoot", &VipChestPanel::notificationRoot);
    fields.Required("glowRoot", &VipChestPanel::glowRoot);
    fields.Required("lockRoot", &VipChestPanel::lockRoot);
    fields.Required("infoPanel", &VipChestPanel::infoPanel);
    fields.Required("rewardPanel", &VipChestPanel::rewardPanel);
    fields.Required("infoRows", &VipChestPanel::infoRows);
    fields.Required("rewardsContainer", &VipChestPanel::rewardsContainer);
    fields.Required("rewardWidget", &VipChestPanel::rewardWidget);
}

void VipChestPanel::OnCreate() {
    // The rows are laid out in the scene, not created here, so their number limits how many levels
    // Refresh can list.
    for (const Ref<SceneObject>& child : infoRows->Children())
        if (const Ref<VipChestRewardRow> row = child->Get<VipChestRewardRow>())
            rows.push_back(row);
    chestButton->Clicked.Subscribe(this, &VipChestPanel::Claim);
    infoButton->Clicked.Subscribe(this, &VipChestPanel::OpenInfo);
    infoCloseButton->Clicked.Subscribe(this, &VipChestPanel::CloseInfo);
    claimRewardsButton->Clicked.Subscribe(this, &VipChestPanel::CloseRewards);
    infoPanel->Object().SetActive(false);
    rewardPanel->Object().SetActive(false);
}

void VipChestPanel::OnFrame() {
    // Only the text is renewed here. Whether the timer can be seen is decided in Refresh.
    if (const Ref<VipManager> vip = VipManager::Instance())
        timerText->SetText(
            Tools::SpriteTag("Hourglass") + " "
            + TimeLocalizer::GetFormatTime(static_cast<float>(vip->GetChestCooldownRemaining(chestType)), false));
}

// Closes both panels at once, without a fade, so that the window comes back with them shut.
// Widgets still waiting are destroyed without flying, which loses no reward, because Claim has
// already granted them.
void VipChestPanel::OnDisable() {
    DestroyRewardWidgets();
    rewardPanel->Object().SetActive(false);
    infoPanel->Object().SetActive(false);
}

bool VipChestPanel::IsCoolingDown() const {
    return VipManager::Instance()->ClaimedChestToday(chestType);
}

bool VipChestPanel::IsLocked() const {
    const VipManager& vip = *VipManager::Instance();
    // With a minimum of 4, level 3 is locked and level 4 is not.
    return vip.CurrentLevel() < vip.GetMinimalLevelForChest(chestType);
}

void VipChestPanel::Refresh() {
    const Ref<VipManager> vip = VipManager::Instance();
    if (!vip)
        return;
    // isVip holds back only the mark and the timer. The glow and the button go by cooldown and
    // lock alone.
    const bool isCooling = IsCoolingDown(), isLocked = IsLocked(), isVip = vip->CurrentLevel() > 0;
    // Only a chest that can be claimed now is marked: the perks chest stays shut below its own level.
    if (notificationRoot)
        notificationRoot->SetActive(!isCooling && !isLocked && isVip);
    timerText->Object().SetActive(isCooling && isVip);
    glowRoot->SetActive(!isCooling && !isLocked);
    chestButton->SetInteractable(!isCooling && !isLocked);
    unlocksText->Object().Require<TMPLocalizeTextStyle>()->SetVariable("minimal_level",
                                                                       vip->GetMinimalLevelForChest(chestType));
    unlocksText->Object().SetActive(isLocked);
    lockRoot->SetActive(isLocked);

    const auto table = VipManager::GetAllChestRewards(chestType);
    // Scene rows and table lines may differ in number: spare rows are hidden, and lines beyond the
    // last row are not shown.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i]->Object().SetActive(i < table.size());
        if (i < table.size())
            rows[i]->Setup(table[i].level, table[i].rewards);
    }
}

void VipChestPanel::Claim() {
    VipManager& vip = *VipManager::Instance();
    // The button is only as current as the last Refresh, so both conditions are asked again at the
    // tap.
    if (IsCoolingDown() || IsLocked())
        return;
    // Looked up before anything changes: if the level has no rewards, the panel stays closed and
    // no cooldown starts.
    const auto rewards = vip.GetChestRewards(chestType);
    if (!rewards)
        return;
    ShowPanel(rewardPanel, true);
    // ShowPanel turns input on, so this has to come after it. The panel then takes no input until
    // every reward is granted.
    rewardPanel->SetInteractable(false);
    {
        // The rewards and the cooldown reach the disk together.
        const Preferences::Batch batch;
        for (std::size_t i = 0; i < rewards->size(); ++i) {
            const std::shared_ptr<IReward>& reward = (*rewards)[i];
            reward->Get();
            const Ref<RewardWidget> widget = rewardWidget.Instantiate({.parent = rewardsContainer});
            // The flag is true for the fourth widget, the eighth and so on: of five rewards, only
            // the one at index 3.
            widget->SetReward(reward.get(), i % 4 == 3);
            spawnedRewards.push_back({widget, reward->GetInfo()->FlyingRewardTarget()});
        }
        vip.ClaimChest(chestType);
    }
    rewardPanel->SetInteractable(true);
    // Has to follow ClaimChest, so that it sees the new cooldown and shuts the button.
    Refresh();
}

void VipChestPanel::CloseRewards() {
    // Flying needs the widgets alive, so this comes before DestroyRewardWidgets. RewardsClosed is
    // raised last, when the list is already empty for whoever listens.
    if (const Ref<FlyingRewards> flying = FlyingRewards::Instance())
        for (const auto& [widget, target] : spawnedRewards)
            if (widget)
                flying->PushReward(target, widget->Object());
    ShowPanel(rewardPanel, false);
    Refresh();
    DestroyRewardWidgets();
    RewardsClosed.Raise();
}

void VipChestPanel::OpenInfo() {
    ShowPanel(infoPanel, true);
}

void VipChestPanel::CloseInfo() {
    ShowPanel(infoPanel, false);
}

void VipChestPanel::ShowPanel(const Ref<CanvasGroup>& panel, bool isShown) {
    // Without this an earlier fade would go on writing the alpha, and a pending hide would switch
    // off a panel that has just been opened again.
    Tweens::Kill(panel);
    if (isShown) {
        panel->Object().SetActive(true);
        panel->SetAlpha(0);
        panel->SetInteractable(true);
        Tweens::Property(panel, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, 1, showSeconds).Unscaled();
        return;
    }
    // Input ends at once, but the object stays active until the fade is over, or there would be no
    // fade to see.
    panel->SetInteractable(false);
    Tweens::Property(panel, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, 0, hideSeconds)
        .Unscaled()
        .OnComplete(this, [panel] { panel->Object().SetActive(false); });
}

void VipChestPanel::DestroyRewardWidgets() {
    for (const ShownReward& shown : spawnedRewards)
        if (shown.widget)
            shown.widget->Object().Destroy();
    // Emptied so that a second call, as when OnDisable follows CloseRewards, finds nothing left to
    // destroy.
    spawnedRewards.clear();
}
