#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"

class Label;
class Price;
class ProgressBar;

/// Shows, during a try in the arena, how far the hero has got and what that has earned.
class ArenaBossesProgressBar : public Component, public Singleton<ArenaBossesProgressBar> {
public:
    static void Describe(Fields<ArenaBossesProgressBar>& fields);

    void Show() const;
    void Hide() const;
    void UpdateProgress(double currentBossesHp, double maxBossesHp, const Price& currentReward,
                        const Price& maxReward) const;

private:
    void OnCreate() override;

    Ref<ProgressBar> progressBar;
    Ref<Label> rewardText;
};
