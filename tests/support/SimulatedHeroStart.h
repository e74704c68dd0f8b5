#pragma once

#include "game/simulators/upgrades/UpgradeStatsSimulator.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class ATaskObjective;

/// The elemental location as a player who followed its tasks stands at a minute of the upgrade simulator's run.
struct HeroRoadAt {
    int minute = 0;
    /// Every task to the last one that asks for a boss of that minute or before, in the chain's order.
    std::vector<std::string> collected;
    /// The first task after them; empty when none is left.
    std::string next;
    /// Every task after them, which a save of the present chain holds the unset mark of, written at its first start.
    std::vector<std::string> later;
    /// The save key of each boss chain those tasks went into, and how many of its bosses fell.
    std::map<std::string, int> chainPlaces;
    /// The emblem chains among them, by element, and how many of their bosses fell.
    std::map<ElementType, int> emblems;
    /// The damage dealt to that minute by a hero of the record's damage a second, who fights all the time as the
    /// road's player does, where the simulated one farms a share of each second.
    double damage = 0;
};

/// The upgrade simulator's run of the elemental location to the last of `minutes`, as the tool runner makes it: each
/// minute's record, the road at each of `minutes`, and for each task of `upTo` the road at its minute as that task
/// comes up: every task before it collected and the bosses they asked for beaten.
struct SimulatedHeroRun {
    std::vector<UpgradeStatsSimulator::PeriodInfo> records;
    std::map<int, HeroRoadAt> roads;
    std::map<std::string, HeroRoadAt> roadsTo;
};
SimulatedHeroRun SimulateHeroRun(const std::vector<int>& minutes,
                                 const std::vector<std::pair<int, std::string>>& upTo = {});

/// Before a launch: the record's levels of the stats that the upgrade window sells and of the upgrades, the altar's
/// experience, the road's tasks collected and its chains' bosses beaten, in the elemental location.
void WriteSimulatedHeroSave(const UpgradeStatsSimulator::PeriodInfo& record, const HeroRoadAt& road);

/// Loads the island of the task's world target if it is away, so that the target can be found.
void BringTheTarget(const ATaskObjective& task);

/// What a player who came that way holds beside the simulator's record, which the save holds only when asked: the
/// forge's boosts and the pets' coins that the collected tasks paid, which the road never spends, the pets they gave,
/// the levels of the elemental upgrades they asked for and the foes they asked to beat, beaten once. The hero stretches
/// start without them, as their schedules were measured so.
enum class HeroRoadGoods { Left, Held };

/// In the launched location of that save: the hero stands on the second floor once a boss there fell, the buildings
/// of the collected tasks stand (the fusion machine with its panels restored), the tasks that count damage hold the
/// road's, the wallet holds the record's Gold, coins and doubloons and the emblems of the beaten bosses, whose
/// elements' coins drop, and the bag the record's gloves, rings and elementies, the worn ones worn, the elementies that
/// the collected tasks paid and that their breeds made, the roadmap's reward of each element whose upgrades the record
/// levelled, and the team the strongest elementie of each element that its open slots hold. The caller relaunches, so
/// that the bridges of the tasks open.
void FillSimulatedHeroLocation(const UpgradeStatsSimulator::PeriodInfo& record, const HeroRoadAt& road,
                               HeroRoadGoods goods = HeroRoadGoods::Left);
