#pragma once

#include "engine/base/Enum.h"

/// Who dealt a hit.
NAMED_ENUM(AttackSource, Player, Companion, Enemy);

/// The first two are out of combat; the last two belong to the death sequence.
NAMED_ENUM(PlayerState, Idle, Running, GoingToEnemy, Attacking, Death, Spawning);

NAMED_ENUM(EnemyState, FreePatrolling, Idle, Chasing, Attacking, ReturningToSpawn, Death, Spawning);

/// The kind of group that a spawner holds.
NAMED_ENUM(EnemyStatsPresetType, Single, Duo, Triple, Quadro, Penta, FastAndFurious, Boss, Vampire, CritGuy,
           SideBossDefender, BossVampire, Mammoth, BossWithDrop, Byki, Idol);

NAMED_ENUM(AuraType, None, HealBuff, AttackBuff, AttackAggroRadiusBuff);

/// A weapon's family of attack animations.
NAMED_ENUM(AttackAnimationState, Unarmed, Melee, ThrowSpear, Bow, Handgun, Hammer, ThrowingAxe, Rapier, Naginata, Kunai,
           DoublePistol, Rifle, AssaultRifle);
