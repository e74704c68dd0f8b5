// The task that teaches research. Only asset files name it.

#include "game/progression/research/LearnResearchTaskObjective.h"

#include "engine/animation/Tween.h"
#include "engine/scene/Register.h"
#include "game/core/DataManager.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/progression/research/ResearchesConfig.h"
#include "game/world/buildings/ABuilding.h"

namespace {

// Null while there is no DataManager or it has no config. The table stays inside the config, so
// callers merely borrow the pointer.
const ResearchesConfig::Researches* Table() {
    const Ref<DataManager> data = DataManager::Instance();
    return data && data->researchesConfig ? &data->researchesConfig->researches : nullptr;
}

} // namespace

REGISTER_TYPE(LearnResearchTaskObjective) {
    fields.Base<ATaskObjective>();
    fields.Optional("research", &LearnResearchTaskObjective::research);
    fields.Optional("building", &LearnResearchTaskObjective::building);
}

Ref<TaskTarget> LearnResearchTaskObjective::WorldTarget() const {
    // A finished objective gives no target, which leaves the pointer nothing to lead to.
    return IsFinished() ? nullptr : Ref<TaskTarget>(building.Get());
}

std::optional<Vec3> LearnResearchTaskObjective::WorldTargetPosition() const {
    return IsFinished() ? std::nullopt : PlaceOf(building);
}

void LearnResearchTaskObjective::PostInitialize() {
    CountingObjective::PostInitialize();
    // Levels outlast a prestige, so what was learned before counts once. The wait lets the researches start first.
    Tweens::Delay(this, 0, TimeKind::Real, [this] {
        // The zero test keeps an objective that already has progress from being advanced again by
        // the same old level.
        if (Progress() == 0 && IsLearned())
            UpdateProgress(1);
    });
}

void LearnResearchTaskObjective::Listen() {
    // Research::LevelUp raises this event. A timed level that Research::Update completes raises
    // just Upgraded, so it is not counted here.
    Count(Research::LevelBought,
          [this](const ResearchID& bought) { return research.value.empty() || bought == research; });
}

std::string LearnResearchTaskObjective::DefaultLocKey() const {
    return research.value.empty() ? "task.learn_any_research" : "task.learn_research";
}

std::string LearnResearchTaskObjective::BuildDescription(const std::string& text) const {
    // The name is empty when no research is named, and the fallback text for that case has no
    // place for it.
    return Fill(text, research.value.empty() ? "Learn a research" : "Learn <n>", {{"n", Name()}});
}

bool LearnResearchTaskObjective::IsLearned() const {
    const ResearchesConfig::Researches* table = Table();
    if (!table)
        return false;
    // A named research must itself be above level 0, and one that the table lacks counts as not
    // learned. With none named, a single research above 0 is enough.
    if (!research.value.empty()) {
        const auto* found = table->Find(research);
        return found && (*found)->Level() > 0;
    }
    return std::ranges::any_of(*table, [](const auto& entry) { return entry.second->Level() > 0; });
}

std::string LearnResearchTaskObjective::Name() const {
    const ResearchesConfig::Researches* table = Table();
    // An unnamed or unknown research ends in an empty string.
    const auto* found = table && !research.value.empty() ? table->Find(research) : nullptr;
    if (!found)
        return {};
    std::string key = (*found)->Name();
    // The text key is the name without its blanks, so Long Bow looks up LongBow, the same rule as
    // in Research::LocalizedName.
    std::erase(key, ' ');
    return TMPLocalizeTextStyle::GetLocalizedString(key);
}
