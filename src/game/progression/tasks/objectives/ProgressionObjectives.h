/*
 * Declares two counting tasks that differ in the event they listen to and the filter they put on
 * it, and that both point the player to the roadmap button.
 */
#pragma once

#include "game/progression/tasks/objectives/CountingObjective.h"
#include "game/types/Elements.h"
#include "game/types/Ids.h"

/// Buy a level of one elemental upgrade.
class MakeElementalUpgradeTaskObjective : public CountingObjective {
public:
    static void Describe(Fields<MakeElementalUpgradeTaskObjective>& fields);

    const ElementalUpgradeID& UpgradeId() const { return upgradeId; }
    Ref<TaskTarget> UITarget() const override;

private:
    void Listen() override;
    std::string DefaultLocKey() const override { return "task.make_elemental_upgrade"; }

    ElementalUpgradeID upgradeId;
};

/// Collect the roadmap's reward for discovering an element, any or a given one.
class CollectRoadmapRewardTaskObjective : public CountingObjective {
public:
    static void Describe(Fields<CollectRoadmapRewardTaskObjective>& fields);

    Ref<TaskTarget> UITarget() const override;

private:
    void Listen() override;
    // Catches a reward that was gathered before this task became active; it acts only when a
    // specific element is asked for.
    void OnActivate() override;
    std::string DefaultLocKey() const override { return "task.collect_roadmap_reward"; }
    std::string BuildDescription(const std::string& text) const override;

    bool isSpecificElement = false;
    // Read only while isSpecificElement is set; otherwise any element counts and this default has
    // no effect.
    ElementType element = ElementType::Fire;
};
