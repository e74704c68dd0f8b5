/*
 * A passive display that the arena drives: it is shown when a try starts, refreshed after each
 * spawner beaten and hidden when the try ends.
 */
#include "game/hero/arena/ArenaBossesProgressBar.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "game/types/Price.h"
#include "game/ui/widgets/ProgressBar.h"

REGISTER_COMPONENT(ArenaBossesProgressBar) {
    fields.Required("progressBar", &ArenaBossesProgressBar::progressBar);
    fields.Required("rewardText", &ArenaBossesProgressBar::rewardText);
}

// Registers before hiding, since the arena reaches it through Instance().
void ArenaBossesProgressBar::OnCreate() {
    Service<ArenaBossesProgressBar>::Set(this);
    Hide();
}

void ArenaBossesProgressBar::Show() const {
    Object().SetActive(true);
}

void ArenaBossesProgressBar::Hide() const {
    Object().SetActive(false);
}

// The arena passes a share from 0 to 1 and a maximum of 1, not health points.
void ArenaBossesProgressBar::UpdateProgress(double currentBossesHp, double maxBossesHp, const Price& currentReward,
                                            const Price& maxReward) const {
    progressBar->SetData(currentBossesHp, maxBossesHp);
    rewardText->SetText(currentReward.ToString() + "/" + maxReward.ToString());
}
