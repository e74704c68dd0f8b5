// The kinds of task that count what the hero does. Only asset files name them.

#include "engine/base/Strings.h"
#include "engine/scene/Register.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/inventory/ItemsHolder.h"
#include "game/hero/controllers/Player.h"
#include "game/hero/enemies/Enemy.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/hero/stats/HeroStats.h"
#include "game/hero/stats/Stat.h"
#include "game/progression/tasks/TasksManager.h"
#include "game/progression/tasks/objectives/CountingObjective.h"
#include "game/world/islands/IslandsConfig.h"
#include "game/world/islands/LocationMap.h"

/// Collect that many tasks, those before it included.
class CompleteTasksTaskObjective : public CountingObjective {
public:
    static void Describe(Fields<CompleteTasksTaskObjective>& fields);

private:
    void Listen() override { Count(TasksManager::TaskCollected, std::identity()); }
    std::string DefaultLocKey() const override { return "task.complete_tasks"; }
    std::string BuildDescription(const std::string& text) const override {
        return Fill(text, TMPLocalizeTextStyle::GetLocalizedString("Task_Complete_All"));
    }
};

REGISTER_TYPE(CompleteTasksTaskObjective) {
    fields.Base<ATaskObjective>();
}

/// Deal that much damage. No damage has an element, so an elemental task never advances.
class MakeDamageTaskObjective : public CountingObjective {
public:
    static void Describe(Fields<MakeDamageTaskObjective>& fields);

private:
    void Listen() override {
        Count(Enemy::DamageApplied, [this](double damage) { return isElemental ? 0 : damage; });
    }
    std::string DefaultLocKey() const override { return "task.make_damage"; }
    std::string BuildDescription(const std::string& text) const override {
        return Fill(text, "Deal <v><t> damage", {{"v", Amount()}, {"t", isElemental ? Tools::SpriteTag(type) : ""}});
    }

    bool isElemental = false;
    ElementType type = ElementType::Fire;
};

REGISTER_TYPE(MakeDamageTaskObjective) {
    fields.Base<ATaskObjective>();
    fields.Optional("isElemental", &MakeDamageTaskObjective::isElemental);
    fields.Optional("element", &MakeDamageTaskObjective::type);
}

/// Earn that much of the hero's Gold; task rewards count too.
class EarnGoldTaskObjective : public CountingObjective {
public:
    static void Describe(Fields<EarnGoldTaskObjective>& fields);

private:
    void Listen() override { Count(Inventory::GoldEarned, std::identity()); }
    std::string DefaultLocKey() const override { return "task.earn_gold"; }
    std::string BuildDescription(const std::string& text) const override {
        return Fill(text, R"(Earn <v> coins<sprite="Gold" index=0>)", {{"v", Amount()}});
    }
};

REGISTER_TYPE(EarnGoldTaskObjective) {
    fields.Base<ATaskObjective>();
}

/// Meet a foe that is too strong: it counts the hero's falls against that spawner, except at sea.
class TryKillSpawnTaskObjective : public CountingObjective {
public:
    static void Describe(Fields<TryKillSpawnTaskObjective>& fields);

    Ref<TaskTarget> WorldTarget() const override { return spawner.Get(); }
    std::optional<Vec3> WorldTargetPosition() const override { return PlaceOf(spawner); }
    std::string IslandID() const override {
        const Ref<EnemySpawner> found = spawner.Get();
        return found ? found->islandID.value : IslandsMap::IslandOf(spawner.Path());
    }

private:
    void Listen() override {
        Count(Player::KilledBySpawn, [this](const Ref<EnemySpawner>& killer) { return spawner.Is(killer.Get()); });
    }
    std::string DefaultLocKey() const override { return "task.try_kill_spawn"; }
    std::string BuildDescription(const std::string& text) const override {
        return Fill(text, "Defeat the boss at <n>", {{"n", IslandsConfig::NameOf(IslandID())}});
    }

    Link<EnemySpawner> spawner;
};

REGISTER_TYPE(TryKillSpawnTaskObjective) {
    fields.Base<ATaskObjective>();
    fields.Required("spawner", &TryKillSpawnTaskObjective::spawner);
}

/// Put on a glove or a ring of one element.
class EquipElementalItemTaskObjective : public CountingObjective {
public:
    static void Describe(Fields<EquipElementalItemTaskObjective>& fields);

    Ref<TaskTarget> UITarget() const override { return TaskTarget::GetUITarget(TaskTargetType::InventoryUI); }

private:
    void Listen() override {
        Count(ItemsHolder::ElementTypeEquipped, [this](ElementType element) { return element == elementType; });
    }
    std::string DefaultLocKey() const override { return "task.equip_elemental_item"; }
    std::string BuildDescription(const std::string& text) const override {
        return Fill(text, R"x(Equip <n> element Item (<sprite="InventoryMenuIcon" index=0>))x",
                    {{"n", Tools::SpriteTag(elementType)}});
    }

    ElementType elementType = ElementType::None;
};

REGISTER_TYPE(EquipElementalItemTaskObjective) {
    fields.Base<ATaskObjective>();
    fields.Required("elementType", &EquipElementalItemTaskObjective::elementType);
}

/// Raise one stat that many times.
class UpgradeStatTaskObjective : public CountingObjective {
public:
    static void Describe(Fields<UpgradeStatTaskObjective>& fields);

    Ref<TaskTarget> UITarget() const override {
        // A stat that the upgrades window does not sell, such as a religion's perk, is bought in a window that the
        // task's own text names: the upgrades button would point the wrong way.
        const Ref<Stat> stat = HeroStats::OnFoot().TryGetValue(statType);
        if (stat && stat->Visibility() != StatVisibility::UpgradeWindow)
            return nullptr;
        return TaskTarget::GetUITarget(TaskTargetType::UpgradeUI);
    }

private:
    void Listen() override {
        Count(Stat::StatUpgradedStatic, [this](StatType upgraded) { return upgraded == statType; });
    }
    std::string DefaultLocKey() const override { return "task.upgrade_stat"; }
    std::string BuildDescription(const std::string& text) const override {
        // The name as the upgrades window gives it, in the player's language; the icon goes by the spaced name, which
        // the sprite sheet holds.
        const std::string name = Tools::AddSpace(EnumName(statType));
        const std::string shown = TMPLocalizeTextStyle::GetLocalizedString(
            Strings::Replace(HeroStats::OnFoot().Data().At(statType).name, " ", ""));
        return Fill(text, R"(Upgrade<sprite="UpgradeMenuIcon" index=0> player's stat <n> <t> times)",
                    {{"n", shown + Tools::SpriteTag(name)}, {"t", Destination()}});
    }

    StatType statType = StatType::Health;
};

REGISTER_TYPE(UpgradeStatTaskObjective) {
    fields.Base<ATaskObjective>();
    fields.Required("statType", &UpgradeStatTaskObjective::statType);
}
