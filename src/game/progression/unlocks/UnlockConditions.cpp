// The kinds of unlock condition. Only asset files name them.

#include "engine/base/Global.h"
#include "engine/base/Strings.h"
#include "engine/scene/Register.h"
#include "engine/scene/Scene.h"
#include "game/core/DataManager.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/locations/LocationsHandler.h"
#include "game/core/tools/Formatting.h"
#include "game/core/unlocks/AUnlockCondition.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/rewards/FlyingRewards.h"
#include "game/economy/rewards/IReward.h"
#include "game/progression/research/ResearchesConfig.h"
#include "game/progression/tasks/TasksManager.h"
#include "game/shop/vip/VipManager.h"
#include "game/ui/windows/WindowOpenButton.h"
#include "game/world/buildings/ABuilding.h"
#include "game/world/buildings/AFeatureBuilding.h"

/// The pattern that all kinds follow: look at the start and whenever the source changes, and keep the text current.
class WatchingCondition : public AUnlockCondition {
public:
    void Initialize(const std::string& newId) final {
        AUnlockCondition::Initialize(newId);
        Watch();
        if ((!IsCompleted() || CompletesAgainAtStart()) && IsMet())
            Complete();
        ShowDefaultText();
    }

    void Dispose() final {
        AUnlockCondition::Dispose();
        for (Subscription& source : std::exchange(sources, {}))
            source.Cancel();
    }

protected:
    template <class... Args>
    void Follow(Event<Args...>& source) {
        sources.push_back(source.Subscribe(this, &WatchingCondition::OnSourceChanged));
    }

    static std::string Localized(std::string_view key, const TextVariables& markers = {}) {
        return TMPLocalizeTextStyle::GetLocalizedString(key, markers);
    }

private:
    /// Follows the kind's sources.
    virtual void Watch() {}
    virtual bool IsMet() const = 0;
    /// Nothing leaves the text as it is.
    virtual std::optional<std::string> DefaultText() const = 0;
    virtual bool CompletesAgainAtStart() const { return false; }

    void OnSourceChanged() {
        if (IsCompleted())
            return;
        if (IsMet())
            Complete();
        ShowDefaultText();
    }

    void OnLanguageChanged() final {
        AUnlockCondition::OnLanguageChanged();
        ShowDefaultText();
    }

    void ShowDefaultText() {
        if (HasCustomDescription())
            return;
        if (std::optional<std::string> text = DefaultText())
            UpdateDescription(std::move(*text));
    }

    std::vector<Subscription> sources;
};

/// Met once a task is collected. One that the location lacks never blocks.
class TaskUnlockCondition : public WatchingCondition {
public:
    static void Describe(Fields<TaskUnlockCondition>& fields);

    TaskUnlockCondition() = default;
    explicit TaskUnlockCondition(std::string id) : taskId(std::move(id)) {}

    /// The task is the current one or the next.
    bool IsInSight() const override {
        const Ref<ATaskObjective> target = Target();
        const Ref<ATaskObjective> current = target ? TasksManager::Instance()->GetCurrentTask() : nullptr;
        return !current || target->Order() - current->Order() <= 1;
    }

protected:
    void Watch() override { Follow(*TasksManager::TaskCollected); }
    bool IsMet() const override { return !Target() || Target()->IsCollected(); }

private:
    bool CompletesAgainAtStart() const override { return true; }

    std::optional<std::string> DefaultText() const override {
        const Ref<ATaskObjective> target = Target();
        const Ref<ATaskObjective> current = target ? TasksManager::Instance()->GetCurrentTask() : nullptr;
        if (!current)
            return std::nullopt;
        const int left = target->Order() - current->Order();
        if (left == 0)
            return Localized("unlock.task_current");
        return Localized("unlock.task", {{"prefix", target->Prefix()}, {"order", target->Order()}, {"left", left}});
    }

    Ref<ATaskObjective> Target() const {
        const Ref<TasksManager> manager = TasksManager::Instance();
        return manager ? manager->FindTask(taskId) : nullptr;
    }

    std::string taskId;
};

REGISTER_TYPE(TaskUnlockCondition) {
    fields.Base<AUnlockCondition>();
    fields.Required("taskId", &TaskUnlockCondition::taskId);
    fields.Rule([](const TaskUnlockCondition& condition, const Checker& checker) {
        TasksManager::CheckLockLater(checker, condition.taskId);
    });
}

/// Met once the player has owned elementies of that many elements.
class ElementsUnlockCondition : public WatchingCondition {
public:
    static void Describe(Fields<ElementsUnlockCondition>& fields);

private:
    void Watch() override { Follow(Inventory::Instance()->ElementUnlocked); }
    bool IsMet() const override { return Left() <= 0; }
    bool CompletesAgainAtStart() const override { return true; }
    std::optional<std::string> DefaultText() const override {
        return Localized("unlock.elements", {{"amount", elementsAmount}, {"left", Left()}});
    }

    int Left() const { return elementsAmount - static_cast<int>(Inventory::Instance()->UnlockedElements().size()); }

    int elementsAmount = 0;
};

REGISTER_TYPE(ElementsUnlockCondition) {
    fields.Base<AUnlockCondition>();
    fields.Required("elementsAmount", &ElementsUnlockCondition::elementsAmount);
}

/// Met once that many of the listed spots are built.
class BuildingsUnlockCondition : public WatchingCondition {
public:
    static void Describe(Fields<BuildingsUnlockCondition>& fields);

    BuildingsUnlockCondition() = default;
    explicit BuildingsUnlockCondition(Ref<ABuilding> building) : lockBuildings{std::move(building)} {}

    /// Building is the player's own choice, which no task announces: a menu button comes with its spot built.
    bool IsInSight() const override { return false; }

private:
    void Watch() override {
        for (const Ref<ABuilding>& building : lockBuildings)
            Follow(building->Built);
    }
    bool IsMet() const override { return Left() <= 0; }
    bool CompletesAgainAtStart() const override { return true; }
    std::optional<std::string> DefaultText() const override {
        return Localized("unlock.buildings", {{"amount", requiredAmount}, {"left", Left()}});
    }

    int Left() const {
        return requiredAmount - static_cast<int>(std::ranges::count_if(lockBuildings, &ABuilding::IsBuilt));
    }

    std::vector<Ref<ABuilding>> lockBuildings;
    int requiredAmount = 1;
};

REGISTER_TYPE(BuildingsUnlockCondition) {
    fields.Base<AUnlockCondition>();
    fields.Required("lockBuildings", &BuildingsUnlockCondition::lockBuildings);
    fields.Optional("requiredAmount", &BuildingsUnlockCondition::requiredAmount);
}

namespace {

bool FliesTo(const IReadOnlyReward& reward, FlyingRewardTargetType type) {
    const std::shared_ptr<IRewardInfo> info = reward.GetInfo();
    if (!info)
        return false;
    std::vector<std::shared_ptr<IRewardInfo>> cards = info->Cards();
    if (cards.empty())
        cards.push_back(info);
    return std::ranges::any_of(cards, [&](const auto& card) { return card && card->FlyingRewardTarget() == type; });
}

/// The feature spots of the running scenes, some gone since. The menu buttons ask one after another as a location is
/// created, and each search goes through every object, so the answer holds until another spot is made.
struct FoundSpots {
    std::optional<std::uint64_t> made;
    std::vector<Ref<AFeatureBuilding>> spots;
};
Global<FoundSpots> found;

const std::vector<Ref<AFeatureBuilding>>& FeatureSpots() {
    if (found->made != AFeatureBuilding::Made()) {
        found->spots = Scenes::FindAll<AFeatureBuilding>(Search::IncludeInactive);
        found->made = AFeatureBuilding::Made();
    }
    return found->spots;
}

/// Met once a task is collected or a spot is built, whichever comes first: a player who built a feature's spot
/// before the task that teaches it uses its button at once.
class TaskOrBuildingUnlockCondition final : public TaskUnlockCondition {
public:
    TaskOrBuildingUnlockCondition(std::string taskId, Ref<ABuilding> spot)
        : TaskUnlockCondition(std::move(taskId)), spot(std::move(spot)) {}

private:
    void Watch() override {
        TaskUnlockCondition::Watch();
        Follow(spot->Built);
    }
    bool IsMet() const override { return spot->IsBuilt() || TaskUnlockCondition::IsMet(); }

    Ref<ABuilding> spot;
};

/// The spot here whose window the button opens, for a button locked by design.
Ref<AFeatureBuilding> SpotOf(const WindowOpenButton& button) {
    if (button.IsLockedByDesign())
        for (const Ref<AFeatureBuilding>& spot : FeatureSpots())
            if (spot && spot->Window() && spot->Window() == button.TargetWindow())
                return spot;
    return nullptr;
}

/// The task that needs the button opens it as it comes up; a reward that lands on it opens it as it arrives.
std::shared_ptr<AUnlockCondition> TaughtBy(const WindowOpenButton& button) {
    const Ref<TasksManager> manager = TasksManager::Instance();
    if (!manager)
        return nullptr;
    const Ref<FlyingRewardTarget> landing = button.Object().Get<FlyingRewardTarget>();
    const TasksManager::TaskList& tasks = manager->Tasks();
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        if (button.TargetType() != TaskTargetType::Generic && tasks[i]->UITarget().Get() == &button) {
            if (i == 0)
                return nullptr;
            if (const Ref<AFeatureBuilding> spot = SpotOf(button))
                return std::make_shared<TaskOrBuildingUnlockCondition>(tasks[i - 1]->ID(), spot);
            return std::make_shared<TaskUnlockCondition>(tasks[i - 1]->ID());
        }
        if (landing && FliesTo(tasks[i]->Reward(), landing->Type())) {
            if (const Ref<AFeatureBuilding> spot = SpotOf(button))
                return std::make_shared<TaskOrBuildingUnlockCondition>(tasks[i]->ID(), spot);
            return std::make_shared<TaskUnlockCondition>(tasks[i]->ID());
        }
    }
    // A feature that no task teaches opens once the player has built its spot here, where its window would open.
    if (const Ref<AFeatureBuilding> spot = SpotOf(button))
        return std::make_shared<BuildingsUnlockCondition>(spot);
    return nullptr;
}

[[maybe_unused]] const bool teaches = (WindowOpenButton::TaughtBy = &TaughtBy, true);

} // namespace

/// Met from a prestige number on. It has no source, since a prestige loads the location anew.
class PrestigeUnlockCondition : public WatchingCondition {
public:
    static void Describe(Fields<PrestigeUnlockCondition>& fields);

    /// A later prestige is another location, whose display offers what this one does not.
    bool IsInSight() const override { return false; }

private:
    bool IsMet() const override { return LocationsHandler::SavedPrestige() >= requiredPrestige; }
    std::optional<std::string> DefaultText() const override {
        const std::int64_t left = std::int64_t{requiredPrestige} - LocationsHandler::SavedPrestige();
        return Localized("unlock.prestige", {{"level", requiredPrestige}, {"left", left}});
    }

    int requiredPrestige = 0;
};

REGISTER_TYPE(PrestigeUnlockCondition) {
    fields.Base<AUnlockCondition>();
    fields.Required("requiredPrestige", &PrestigeUnlockCondition::requiredPrestige);
}

/// Met once the hero's wallet holds that much. Nothing is taken. Its host may be on an island away, asleep or not yet
/// loaded, as the wallet changes: what the wallet held at once meanwhile counts, as it would have for a host awake.
class CurrencyUnlockCondition : public WatchingCondition {
public:
    static void Describe(Fields<CurrencyUnlockCondition>& fields);

private:
    void Watch() override { Follow(Inventory::Instance()->WalletChanged); }
    bool IsMet() const override { return Inventory::Instance()->MostHeld(currencyType) >= currencyAmount; }
    bool CompletesAgainAtStart() const override { return true; }
    std::optional<std::string> DefaultText() const override {
        return Text::Format("{0}{1}/{2}", Tools::SpriteTag(currencyType), Balance(), currencyAmount);
    }

    double Balance() const { return Inventory::Instance()->GetCurrency(currencyType); }

    KorvCurrencies currencyType = KorvCurrencies::Gold;
    int currencyAmount = 0;
};

REGISTER_TYPE(CurrencyUnlockCondition) {
    fields.Base<AUnlockCondition>();
    fields.Required("currencyType", &CurrencyUnlockCondition::currencyType);
    fields.Required("currencyAmount", &CurrencyUnlockCondition::currencyAmount);
}

/// Met from an age on, given by its number.
class AgeUnlockCondition : public WatchingCondition {
public:
    static void Describe(Fields<AgeUnlockCondition>& fields);

    int Age() const { return requiredAge; }
    std::optional<::Age> RequiredAge() const override { return static_cast<::Age>(requiredAge); }
    /// The age is the current one or the next.
    bool IsInSight() const override { return static_cast<int>(DataManager::Instance()->Age()) + 1 >= Age(); }

private:
    void Watch() override { Follow(DataManager::Instance()->AgeChanged); }
    bool IsMet() const override { return static_cast<int>(DataManager::Instance()->Age()) >= Age(); }
    std::optional<std::string> DefaultText() const override { return Localized("unlock.age"); }

    int requiredAge = 0;
};

REGISTER_TYPE(AgeUnlockCondition) {
    fields.Base<AUnlockCondition>();
    fields.Required("requiredAge", &AgeUnlockCondition::requiredAge);
}

/// Met from a VIP level on.
class VipCondition : public WatchingCondition {
public:
    static void Describe(Fields<VipCondition>& fields);

protected:
    int requiredVIPLevel = 1;

private:
    void Watch() override { Follow(VipManager::Instance()->LevelChanged); }
    bool IsMet() const override { return VipManager::Instance()->CurrentLevel() >= requiredVIPLevel; }
    std::optional<std::string> DefaultText() const override {
        return Localized("unlock.vip", {{"level", requiredVIPLevel}});
    }
};

REGISTER_TYPE(VipCondition) {
    fields.Base<AUnlockCondition>();
    fields.Optional("requiredVIPLevel", &VipCondition::requiredVIPLevel);
}

/// The same, with a text that names the zone that it guards.
class UnlockVipZoneCondition : public VipCondition {
public:
    static void Describe(Fields<UnlockVipZoneCondition>& fields);

private:
    std::optional<std::string> DefaultText() const override {
        const std::string zone = Localized(Strings::Replace(zoneName.key, " ", ""));
        return Localized("unlock.vip_zone", {{"zone", zone}, {"level", requiredVIPLevel}});
    }

    TextKey zoneName;
};

REGISTER_TYPE(UnlockVipZoneCondition) {
    fields.Base<VipCondition>();
    fields.Required("zoneName", &UnlockVipZoneCondition::zoneName);
}

/// Met once a research has a level.
class ResearchUnlockCondition : public WatchingCondition {
public:
    static void Describe(Fields<ResearchUnlockCondition>& fields);

private:
    void Watch() override { Follow(Target().Upgraded); }
    bool IsMet() const override { return Target().Level() > 0; }
    std::optional<std::string> DefaultText() const override {
        return Localized("unlock.research", {{"research", Target().LocalizedName()}});
    }

    Research& Target() const { return *DataManager::Instance()->researchesConfig->researches.At(researchId); }

    ResearchID researchId;
};

REGISTER_TYPE(ResearchUnlockCondition) {
    fields.Base<AUnlockCondition>();
    fields.Required("id", &ResearchUnlockCondition::researchId);
    fields.Rule([](const ResearchUnlockCondition& condition, const Checker& checker) {
        if (!ResearchesConfig().researches.Contains(condition.researchId))
            checker.Fault(fmt::format("there is no research '{}'", condition.researchId));
    });
}
