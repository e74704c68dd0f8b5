/*
 * Replays a run once for each currency with that currency's factor replaced, and logs how the last
 * minute's damage and health compare with an unchanged run. It also finds the minutes an age spans
 * and logs what the currencies earned at a chosen point in it. The sweep runs Simulate itself,
 * while the earnings report reads the runInfo and transactions that an earlier run left, so it
 * needs a run that reached the minute asked for.
 */
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "game/simulators/economy/Simulator.h"

#include <fmt/format.h>

#include <cmath>

namespace {

/// The last minute's health of a run, 0 without one.
double LastHealth(const std::vector<PeriodInfo>& runInfo) {
    if (runInfo.empty())
        return 0;
    const auto& stats = runInfo.back().stats;
    const auto found = std::ranges::find(stats, StatType::Health, &SimStatInfo::type);
    return found == stats.end() ? 0 : found->value;
}

/// At most four decimals, without trailing zeros.
std::string Ratio(double value, double baseline) {
    // A zero baseline gives 0 whatever the value, so an empty first run causes no division by
    // zero.
    const double ratio = baseline == 0 ? 0 : value / baseline;
    // 1.25 is first written "1.2500" and 2 "2.0000"; the zeros go first, then a point left at the
    // end.
    std::string text = fmt::format("{:.4f}", std::round(ratio * 10000) / 10000);
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    // A tiny negative ratio rounds to negative zero, which ends up here as "-0".
    return text == "-0" ? "0" : text;
}

double ToThousandths(double value) {
    return Math::Round(value * 1000) / 1000;
}

} // namespace

void Simulator::RunIncomeImpactSweep(float minTimer, bool debugOn, int stepSeconds, Age maxAge, double addMultiplier) {
    Simulate(minTimer, debugOn, stepSeconds, maxAge);
    // Both baselines are copied out now, because the runs below clear runInfo.
    const double baseDps = runInfo.empty() ? 0 : runInfo.back().dps;
    const double baseHealth = LastHealth(runInfo);

    struct Outcome {
        Currency currency;
        double dps, health;
    };
    std::vector<Outcome> outcomes;
    for (auto& [currency, factors] : *CurrencyMultipliers) {
        // Put back also when the run fails, which ends the sweep.
        struct Restore {
            double& add;
            // Initialised from the reference above it, so the order of these two fields matters.
            double given = add;
            ~Restore() { add = given; }
        } restore{factors.add};
        factors.add = addMultiplier;
        Simulate(minTimer, debugOn, stepSeconds, maxAge);
        outcomes.push_back({currency, runInfo.empty() ? 0 : runInfo.back().dps, LastHealth(runInfo)});
    }
    // Logged after the last run, so that the runs' own log output does not split the table.
    for (const Outcome& outcome : outcomes)
        Log::Info("[IncomeImpact] {}: DPSx={} HPx={}", EnumName(outcome.currency), Ratio(outcome.dps, baseDps),
                  Ratio(outcome.health, baseHealth));
}

// Both bounds are inclusive. The search counts up from minute 0 and relies on ages not going back
// as minutes grow.
std::pair<int, int> Simulator::GetEpochBounds(Age epoch) {
    const int wanted = static_cast<int>(epoch);
    int start = 0;
    while (GetAgeByMin(start) < wanted && start < 8500)
        ++start;
    int end = start;
    while (GetAgeByMin(end + 1) == wanted)
        ++end;
    // An age that no minute has yields an empty stretch, with both bounds at the minute where the
    // search stopped.
    return {start, GetAgeByMin(start) == wanted ? end : start};
}

void Simulator::DebugResourcesRPMAt(Age epoch, EpochPercent percent, int rpmWindowMinutes) {
    const auto [start, end] = GetEpochBounds(epoch);
    const float offset = static_cast<float>(percent) / 100.f * static_cast<float>(end - start);
    // With bounds 100 and 200, 25 percent gives an offset of 25 and minute 125.
    const int minute = start + static_cast<int>(Math::Round(offset));
    if (std::ranges::find(runInfo, minute, &PeriodInfo::minute) == runInfo.end()) {
        Log::Info("[Simulator] Epoch={} min={}: нет данных периода (runInfo).", EnumName(epoch), minute);
        return;
    }
    std::vector<std::string> lines = {fmt::format("[Simulator] Epoch={} start={} end={} percent={}% -> minute={}",
                                                  EnumName(epoch), start, end, static_cast<int>(percent), minute)};
    // The window includes the minute itself: minute 10 with a window of 5 covers 6 to 10. A window
    // below 1 counts as 1.
    const int first = std::max(0, minute - std::max(1, rpmWindowMinutes) + 1);
    for (const auto& [currency, log] : *transactions) {
        double atMinute = 0, inWindow = 0;
        for (const Transaction& transaction : log) {
            if (transaction.amount <= 0)
                continue;
            if (transaction.minute == minute)
                atMinute += transaction.amount;
            if (transaction.minute >= first && transaction.minute <= minute)
                inWindow += transaction.amount;
        }
        atMinute = ToThousandths(atMinute);
        // Tested after rounding, so an amount that rounds to 0.000 is left out, as is a currency
        // that earned just in the rest of the window.
        if (atMinute <= 0)
            continue;
        if (rpmWindowMinutes <= 1)
            lines.push_back(fmt::format("{}: RPM={}", EnumName(currency), atMinute));
        else
            lines.push_back(fmt::format("{}: RPM(1m)={} | RPM({}m)={}", EnumName(currency), atMinute, rpmWindowMinutes,
                                        ToThousandths(inWindow)));
    }
    if (lines.size() == 1)
        lines.emplace_back("Нет ненулевых ресурсов на этой минуте.");
    Log::Info("{}", fmt::join(lines, "\n"));
}
