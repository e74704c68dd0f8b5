#pragma once

#include "engine/scene/Link.h"
#include "game/progression/research/Research.h"
#include "game/progression/tasks/objectives/CountingObjective.h"

class ABuilding;

/// Buy a level of a research, or of any when none is named.
class LearnResearchTaskObjective : public CountingObjective {
public:
    static void Describe(Fields<LearnResearchTaskObjective>& fields);

    Ref<TaskTarget> WorldTarget() const override;
    std::optional<Vec3> WorldTargetPosition() const override;
    void PostInitialize() override;
    /// Empty for any.
    const ResearchID& ResearchId() const { return research; }

private:
    void Listen() override;
    std::string DefaultLocKey() const override;
    std::string BuildDescription(const std::string& text) const override;
    bool IsLearned() const;
    std::string Name() const;

    ResearchID research;
    /// Where it is learned, for the pointer and the compass.
    Link<ABuilding> building;
};
