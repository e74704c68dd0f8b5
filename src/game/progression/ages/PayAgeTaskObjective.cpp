// The task that teaches paying for an age. Only asset files name it.

#include "engine/animation/Tween.h"
#include "engine/scene/Register.h"
#include "game/core/DataManager.h"
#include "game/core/targets/TaskTarget.h"
#include "game/progression/ages/AgeTaskPanel.h"
#include "game/progression/tasks/objectives/CountingObjective.h"

#include <optional>

/// Pay the quests window's price for the next age.
class PayAgeTaskObjective : public CountingObjective {
public:
    static void Describe(Fields<PayAgeTaskObjective>& fields);

    Ref<TaskTarget> UITarget() const override { return TaskTarget::GetUITarget(TaskTargetType::QuestsUI); }

    void PostInitialize() override {
        CountingObjective::PostInitialize();
        // A prestige keeps the age, so a hero who comes in an age already bought finds its price paid; so does one
        // whose game ended between the payment and its count. The saved age is known here; the wait lets an age
        // still owed come first: a claim cut short by a quit, and the mend of a damaged age, follow every task's start.
        Tweens::Delay(this, 0, TimeKind::Real, [this] {
            if (age && !IsCollected() && Progress() == 0 && DataManager::Instance()->Age() >= *age)
                UpdateProgress(1);
        });
    }

protected:
    // It counts only its age's purchase, whose new age reaches the disk before the count.
    bool MayHaveProgress() const override {
        const Ref<DataManager> data = DataManager::Instance();
        return !age || !data || data->Age() >= *age;
    }

private:
    void Listen() override {
        // Every task listens from the chain's start, so a later age's price counts only its own age.
        Count(AgeTaskPanel::AgePaid, [this](Age bought) { return !age || bought == *age; });
    }
    std::string DefaultLocKey() const override { return "task.pay_age"; }
    std::string BuildDescription(const std::string& text) const override {
        return Fill(text, "Pay for the next age in the quests");
    }

    /// The age that it buys, where a hero may come in having bought it before. Without it, any age bought counts.
    std::optional<Age> age;
};

REGISTER_TYPE(PayAgeTaskObjective) {
    fields.Base<ATaskObjective>();
    fields.Optional("age", &PayAgeTaskObjective::age);
}
