// The kinds of task about places and buildings. Only asset files name them.

#include "engine/animation/Tween.h"
#include "engine/base/Strings.h"
#include "engine/scene/Register.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/tools/Formatting.h"
#include "game/progression/tasks/objectives/CountingObjective.h"
#include "game/progression/tasks/views/TaskWindow.h"
#include "game/types/Ids.h"
#include "game/world/buildings/ABuilding.h"
#include "game/world/farms/Farm.h"
#include "game/world/islands/IslandsConfig.h"
#include "game/world/islands/PlayerZoneTracker.h"
#include "game/world/mines/AgeMapBuildings.h"
#include "game/world/placement/BuilderPad.h"
#include "game/world/placement/Building.h"
#include "game/world/placement/PlacementManager.h"
#include "game/world/teleports/TeleportBuilding.h"

/// Set foot on an island.
class VisitIslandTaskObjective : public CountingObjective {
public:
    static void Describe(Fields<VisitIslandTaskObjective>& fields);

    std::string IslandID() const override { return islandID.value; }

private:
    void Listen() override {
        Count(PlayerZoneTracker::ZoneVisited, [this](const std::string& zone) { return zone == IslandID(); });
    }
    std::string DefaultLocKey() const override { return "task.visit_island"; }
    std::string BuildDescription(const std::string& text) const override {
        return Fill(text, "Visit <n>", {{"n", IslandsConfig::NameOf(islandID)}});
    }

    ::IslandID islandID;
};

REGISTER_TYPE(VisitIslandTaskObjective) {
    fields.Base<ATaskObjective>();
    fields.Required("islandID", &VisitIslandTaskObjective::islandID);
    // An island that no zone carries would hold the chain up for good.
    fields.Rule([](const VisitIslandTaskObjective& task, const Checker& checker) {
        IslandsConfig::CheckIsListed(task.islandID, checker);
    });
}

/// Pay for a building spot.
class BuildBuildingTaskObjective : public CountingObjective {
public:
    static void Describe(Fields<BuildBuildingTaskObjective>& fields);

    Ref<TaskTarget> WorldTarget() const override { return building.Get(); }
    std::optional<Vec3> WorldTargetPosition() const override { return PlaceOf(building); }

    void PostInitialize() override {
        CountingObjective::PostInitialize();
        // A spot that was built quietly, or before a prestige, never says so. The wait lets the spots start first.
        Tweens::Delay(this, 0, TimeKind::Real, [this] {
            const Ref<ABuilding> spot = building.Get();
            if (Progress() == 0 && spot && spot->IsBuilt())
                UpdateProgress(1);
        });
    }

private:
    void Listen() override {
        Count(ABuilding::OnBuilt, [this](const Ref<ABuilding>& built) { return building.Is(built.Get()); });
    }
    std::string DefaultLocKey() const override { return "task.build_building"; }
    std::string BuildDescription(const std::string& text) const override {
        const std::string filled = Fill(text, "Build <n>", {{"n", Name()}});
        const Ref<ABuilding> spot = building.Get();
        if (!spot)
            return filled;
        // The age map's buildings are paid from the bag. A price's text ends in a blank, which would stand before the
        // bracket.
        if (const auto ageMap = dynamic_cast<const AAgeMapBuilding*>(spot.Get()))
            return filled + TotalCost(std::string(Strings::Trim(ageMap->UnlockPrice().ToString())));
        // A port is never paid for.
        if (spot->TotalPrice() <= 0)
            return filled;
        return filled + TotalCost(Text::Format(R"x({0}<sprite="Gold" index=0>)x", spot->TotalPrice()));
    }

    static std::string TotalCost(const std::string& cost) {
        return TMPLocalizeTextStyle::GetLocalizedString("task.total_cost", {{"cost", cost}});
    }

    /// The spot's own name, the last step of its path.
    std::string Name() const {
        const std::string& path = building.Path();
        const std::string name = path.substr(path.rfind('/') + 1);
        if (name == "Forge")
            return name + ' ' + Tools::SpriteTag("Incubator");
        if (name == "Merge")
            return name + ' ' + Tools::SpriteTag("Breeder");
        return name;
    }

    Link<ABuilding> building;
};

REGISTER_TYPE(BuildBuildingTaskObjective) {
    fields.Base<ATaskObjective>();
    fields.Required("building", &BuildBuildingTaskObjective::building);
}

/// Travel from one teleport.
class UseTeleportTaskObjective : public CountingObjective {
public:
    static void Describe(Fields<UseTeleportTaskObjective>& fields);

    Ref<TaskTarget> WorldTarget() const override { return building.Get(); }
    std::optional<Vec3> WorldTargetPosition() const override { return PlaceOf(building); }

private:
    void Listen() override {
        Count(TeleportBuilding::OnUse, [this](const Ref<TeleportBuilding>& used) { return building.Is(used.Get()); });
    }
    std::string DefaultLocKey() const override { return "task.use_teleport"; }
    std::string BuildDescription(const std::string& text) const override { return Fill(text, "Travel using the Pipe"); }

    Link<TeleportBuilding> building;
};

REGISTER_TYPE(UseTeleportTaskObjective) {
    fields.Base<ATaskObjective>();
    fields.Required("building", &UseTeleportTaskObjective::building);
}

/// Where the placement tasks lead: the pad that opens the catalogue, if the location has a plot.
Ref<TaskTarget> BuilderTarget() {
    const Ref<BuilderPad> pad = BuilderPad::Instance();
    return pad ? pad->Object().Get<TaskTarget>() : nullptr;
}

/// Finish a placed building of one type.
class CompleteBuildingTaskObjective : public CountingObjective {
public:
    static void Describe(Fields<CompleteBuildingTaskObjective>& fields);

    Ref<TaskTarget> WorldTarget() const override { return IsFinished() ? nullptr : BuilderTarget(); }
    BuildingType Building() const { return buildingType; }

    void PostInitialize() override {
        CountingObjective::PostInitialize();
        // One finished before a quit or a prestige may have been counted by nobody. The wait lets the plot restore.
        Tweens::Delay(this, 0, TimeKind::Real, [this] {
            const Ref<RTSBuildingSystem::PlacementManager> plot = RTSBuildingSystem::PlacementManager::Instance();
            if (Progress() != 0 || !plot)
                return;
            for (const Ref<RTSBuildingSystem::Building>& placed : plot->PlacedBuildings())
                if (placed && placed->IsBuilt() && placed->Type() == buildingType) {
                    UpdateProgress(1);
                    return;
                }
        });
    }

private:
    void Listen() override {
        Count(RTSBuildingSystem::Building::BuildingCompleted,
              [this](BuildingType type) { return type == buildingType; });
    }
    std::string DefaultLocKey() const override { return "task.complete_building"; }
    std::string BuildDescription(const std::string& text) const override {
        return Fill(text, R"(Build "<n>")", {{"n", buildingType}});
    }

    BuildingType buildingType{};
};

REGISTER_TYPE(CompleteBuildingTaskObjective) {
    fields.Base<ATaskObjective>();
    fields.Required("buildingType", &CompleteBuildingTaskObjective::buildingType);
}

/// Bring a farm of one type to exactly that level.
class UpgradeBuildingTaskObjective : public CountingObjective {
public:
    static void Describe(Fields<UpgradeBuildingTaskObjective>& fields);

private:
    void Listen() override {
        Count(Farm::LevelIncreased,
              [this](BuildingType type, int reached) { return type == buildingType && reached == level; });
    }
    std::string DefaultLocKey() const override { return "task.upgrade_building"; }
    std::string BuildDescription(const std::string& text) const override {
        return Fill(text, R"(Upgrade "<n>" to <t> level)", {{"n", buildingType}, {"t", level}});
    }

    BuildingType buildingType{};
    int level = 0;
};

REGISTER_TYPE(UpgradeBuildingTaskObjective) {
    fields.Base<ATaskObjective>();
    fields.Required("buildingType", &UpgradeBuildingTaskObjective::buildingType);
    fields.Required("level", &UpgradeBuildingTaskObjective::level);
}

/// Run a deal of a farm to its end and collect it.
class CollectDealTaskObjective : public CountingObjective {
public:
    static void Describe(Fields<CollectDealTaskObjective>& fields);

    Ref<TaskTarget> WorldTarget() const override { return IsFinished() ? nullptr : BuilderTarget(); }

private:
    void Listen() override {
        Count(Farm::DealCollected, [](BuildingType) { return true; });
    }
    std::string DefaultLocKey() const override { return "task.collect_deal"; }
    std::string BuildDescription(const std::string& text) const override {
        return Fill(text, "Run a deal of a farm and collect it");
    }
};

REGISTER_TYPE(CollectDealTaskObjective) {
    fields.Base<ATaskObjective>();
}

/// Collect the task that the counter of the task window shows.
class CollectPrestigeRewardTaskObjective : public CountingObjective {
public:
    static void Describe(Fields<CollectPrestigeRewardTaskObjective>& fields);

    Ref<TaskTarget> UITarget() const override { return TaskTarget::GetUITarget(TaskTargetType::TasksUI); }

private:
    void Listen() override {
        Count(TaskCounter::PrestigeTaskCollected, [] { return true; });
    }
    std::string DefaultLocKey() const override { return "task.collect_prestige_reward"; }
    std::string BuildDescription(const std::string& text) const override {
        return Fill(text, R"(Gather the tasks<sprite="TasksMenuIcon" index=0> completion reward!)");
    }
};

REGISTER_TYPE(CollectPrestigeRewardTaskObjective) {
    fields.Base<ATaskObjective>();
}
