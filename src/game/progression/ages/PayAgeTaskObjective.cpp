// The task that teaches paying for an age. Only asset files name it.

#include "engine/scene/Register.h"
#include "game/core/targets/TaskTarget.h"
#include "game/progression/ages/AgeTaskPanel.h"
#include "game/progression/tasks/objectives/CountingObjective.h"

/// Pay the quests window's price for the next age.
class PayAgeTaskObjective : public CountingObjective {
public:
    static void Describe(Fields<PayAgeTaskObjective>& fields);

    Ref<TaskTarget> UITarget() const override { return TaskTarget::GetUITarget(TaskTargetType::QuestsUI); }

private:
    void Listen() override {
        Count(AgeTaskPanel::AgePaid, [](Age) { return true; });
    }
    std::string DefaultLocKey() const override { return "task.pay_age"; }
    std::string BuildDescription(const std::string& text) const override {
        return Fill(text, "Pay for the next age in the quests");
    }
};

REGISTER_TYPE(PayAgeTaskObjective) {
    fields.Base<ATaskObjective>();
}
