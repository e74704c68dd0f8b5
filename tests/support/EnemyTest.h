#pragma once

#include "game/economy/bag/Bag.h"
#include "game/hero/enemies/Enemy.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "support/HeroTest.h"

/// A HeroTest with spawners, whose hero neither fights nor heals: the test deals the blows.
class EnemyTest : public HeroTest {
protected:
    /// A line of scene text: a spawner `z` metres ahead of the hero, with the prefab's parameters and other fields.
    static std::string SpawnerAt(std::string_view name, float z, std::string_view with = "",
                                 std::string_view fields = "", std::string_view prefab = "Spawner") {
        return fmt::format("- {{name: {}, prefab: prefabs/spawners/{}, position: [0, 0, {}], with: {{{}}}, "
                           "EnemySpawner: {{{}}}}}\n",
                           name, prefab, z, with, fields);
    }

    /// Steps until the units are on screen and have spawned.
    void Load(std::string sceneText) {
        LoadLocation(std::move(sceneText));
        Settle();
    }
    void Relaunch(Ticks away = 0) override {
        HeroTest::Relaunch(away);
        Settle();
    }

    static EnemySpawner& Spawner(std::string_view name) { return *Get<EnemySpawner>(name); }
    static int Alive(std::string_view name) { return static_cast<int>(Spawner(name).CurrentEnemies().size()); }
    static Ref<Enemy> Unit(std::string_view spawner) { return Spawner(spawner).CurrentEnemies().at(0); }
    static double Owned(Currency currency) { return Bag::Instance()->GetCurrency(currency); }

    static void Hit(Ref<Enemy> unit, double damage) {
        unit->GetDamage(AttackSource::Player, damage, false, false, nullptr);
    }
    /// Kills the spawner's first unit and waits for its pay-out.
    void Kill(std::string_view spawner) {
        const Ref<Enemy> unit = Unit(spawner);
        Hit(unit, unit->CurrentHealth());
        ASSERT_TRUE(RunUntil([&] { return !unit; }, 2));
    }
    /// Moves the calendar on, and lets the spawners notice.
    void Pass(Ticks time) {
        Clock::Shift(time);
        Run(0.4);
    }

private:
    void Settle() {
        SetStat(StatType::AttackRadius, -1);
        SetStat(StatType::HealthRegeneration, 0);
        Run(0.4);
    }
};
