#include "game/progression/tasks/objectives/ProgressionObjectives.h"

#include "engine/scene/Register.h"
#include "game/core/targets/TaskTarget.h"
#include "game/core/tools/Formatting.h"
#include "game/progression/elemental/ElementalUpgradeWindows.h"
#include "game/progression/roadmap/RoadmapWindow.h"

REGISTER_TYPE(MakeElementalUpgradeTaskObjective) {
    fields.Base<ATaskObjective>();
    fields.Required("upgradeId", &MakeElementalUpgradeTaskObjective::upgradeId);
}

Ref<TaskTarget> MakeElementalUpgradeTaskObjective::UITarget() const {
    return TaskTarget::GetUITarget(TaskTargetType::RoadmapUI);
}

void MakeElementalUpgradeTaskObjective::Listen() {
    Count(ElementalUpgradeCard::Upgraded, [this](const ElementalUpgradeID& id) { return id == upgradeId; });
}

REGISTER_TYPE(CollectRoadmapRewardTaskObjective) {
    fields.Base<ATaskObjective>();
    fields.Optional("isSpecificElement", &CollectRoadmapRewardTaskObjective::isSpecificElement);
    fields.Optional("element", &CollectRoadmapRewardTaskObjective::element);
}

Ref<TaskTarget> CollectRoadmapRewardTaskObjective::UITarget() const {
    return TaskTarget::GetUITarget(TaskTargetType::RoadmapUI);
}

void CollectRoadmapRewardTaskObjective::Listen() {
    Count(ElementRoadmapButton::RewardGathered,
          [this](ElementType gathered) { return !isSpecificElement || gathered == element; });
}

void CollectRoadmapRewardTaskObjective::OnActivate() {
    // The flag is saved when the reward is taken, the event only when the player confirms it: a quit between the two
    // would leave this task waiting for a reward that can never be taken again.
    if (isSpecificElement && !IsFinished() && ElementRoadmapButton::IsGathered(element))
        UpdateProgress(Destination() - Progress());
}

std::string CollectRoadmapRewardTaskObjective::BuildDescription(const std::string& text) const {
    return Fill(text, R"(Get <sprite="RoadmapMenuIcon" index=0> reward for unlocking <e>)",
                {{"e", isSpecificElement ? Tools::SpriteTag(element) : std::string()}});
}
