#pragma once

#include "game/progression/tasks/ATaskObjective.h"

/// The last task of a location, which opens its portal. It never finishes: the prestige resets the chain.
class FinishPrestigeTaskObjective : public ATaskObjective {
public:
    static void Describe(Fields<FinishPrestigeTaskObjective>& fields);

    void OnActivate() override;
    Ref<TaskTarget> WorldTarget() const override;
    std::string IslandID() const override;

private:
    void OnComplete() override;
    std::string DefaultLocKey() const override { return "task.finish_prestige"; }
    std::string BuildDescription(const std::string& text) const override;
};
