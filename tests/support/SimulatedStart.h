#pragma once

#include "engine/base/Event.h"
#include "game/simulators/economy/PeriodInfo.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

/// The economy simulator's whole run of a location's scene, as the tool runner makes it, to the last of `minutes`:
/// the records of those minutes.
std::map<int, PeriodInfo> SimulatedRecords(const std::string& scene, const std::vector<int>& minutes);

/// Before a launch: what a player who reached the record's minute in the location of `prestige` holds across a
/// start, its age, the stat levels and the researches.
void WriteSimulatedSave(const PeriodInfo& record, int prestige);

/// In the launched location of that save: the tasks of every age before the record's, from `arrival`, the location's
/// first, are collected (the caller relaunches, so that their bridges open), the buildings they built stand, so does
/// the first location's altar in a later one, and the bag holds the record's wallet and items, the worn ones worn, and
/// the rich obstacles open by the record's minute, or opening with it, have been cleared once, but for those that a
/// task still to come asks to break, the caches of arms among them; the bag holds the arms of a break of those caches
/// that open with it. With `untilTask`, every task before that one is collected too, as by a player who has walked the
/// record's age that far.
void FillSimulatedLocation(const PeriodInfo& record, Age arrival, std::string_view untilTask = {});

/// Each currency's income from a moment on, as the bag's balances rise, and the kills of the spawners that the
/// simulator counts as income, those of its minute `countsFrom` or later and its obstacles, as it counts a location's
/// own.
class IncomeWatch {
public:
    explicit IncomeWatch(int countsFrom);
    ~IncomeWatch();
    IncomeWatch(const IncomeWatch&) = delete;
    IncomeWatch& operator=(const IncomeWatch&) = delete;

    std::map<Currency, double> earned;
    int countedKills = 0, kills = 0;

private:
    std::map<Currency, double> balances;
    std::vector<Subscription> watches;
};
