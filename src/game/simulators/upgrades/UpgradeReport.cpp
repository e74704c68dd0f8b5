/*
 * Turns the minute records in runInfo into a semicolon-separated table on disk and then starts a
 * Python script on it. One list, built by Columns(), fixes both the header line and the cells
 * under it, so the two can't drift apart. The records were already rounded by RoundWholeValues
 * when Simulate stored them, and the ratio columns are worked out from those rounded figures. The
 * folder chosen by ReportFolder decides both where the table lands and which script is run, and
 * the table has to be closed before that script starts.
 */
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/platform/ChildProcess.h"
#include "game/simulators/economy/Simulator.h"
#include "game/simulators/upgrades/UpgradeStatsSimulator.h"

#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>

using USS = UpgradeStatsSimulator;

namespace {

constexpr std::string_view reportFile = "out.csv";
constexpr std::string_view reportScript = "Test.py";

/// A number as the sheets read it: as short as reads back, with a point, and no thousands separators.
std::string Number(double value) {
    // NaN and infinity are spelled out here because the formatter would write them as "nan" and
    // "inf".
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    // Negative zero equals 0, so this swaps it for plain zero; otherwise a cell could show a minus
    // sign before a zero.
    return fmt::format("{}", value == 0 ? 0.0 : value);
}

// Keeps two decimals by rounding hundredths: 100 / 3 becomes 3333.3, then 3333, then 33.33.
double Ratio(double numerator, double denominator) {
    // A zero denominator stays NaN or infinite in the sheet: the designers read it as "not yet".
    return Math::Round(numerator / denominator * 100) / 100;
}

struct Column {
    std::string_view header;
    // Gives the finished text of one cell. The writer adds no quotes, so a text must hold no
    // semicolon or line break.
    std::function<std::string(const USS::PeriodInfo&)> cell;
};

// Makes a cell reader from a pointer to a member and picks the conversion at compile time from the
// field's type. A float is widened to double before it is formatted: whole minutes stay exact,
// while 0.1f would come out as 0.10000000149011612.
template <class T>
std::function<std::string(const USS::PeriodInfo&)> Of(T USS::PeriodInfo::* field) {
    return [field](const USS::PeriodInfo& record) {
        if constexpr (std::same_as<T, std::string>)
            return record.*field;
        else if constexpr (std::integral<T>)
            return std::to_string(record.*field);
        else
            return Number(static_cast<double>(record.*field));
    };
}

// The order of the entries is the order of columns in the sheet, and a new entry brings its header
// and its cell together. The list is built on the first call and shared afterwards.
const std::vector<Column>& Columns() {
    using P = USS::PeriodInfo;
    static const std::vector<Column> columns{
        {"Минута", Of(&P::minute)},
        {"DPS", Of(&P::dps)},
        {"PlayerDPS", Of(&P::playerDps)},
        {"PetDPS", Of(&P::petDPS)},
        {"PetDpsShare", [](const P& r) { return Number(Ratio(r.petDPS, r.dps)); }},
        {"Health", Of(&P::health)},
        {"Regen", Of(&P::regen)},
        {"FullHPAfterNSec", [](const P& r) { return Number(Ratio(r.health, r.regen)); }},
        {"PetsMaxAmount", Of(&P::petsMaxAmount)},
        {"elementieTier1", Of(&P::elementieTier1)},
        {"elementieLevel1", Of(&P::elementieLevel1)},
        {"elementieTier2", Of(&P::elementieTier2)},
        {"elementieLevel2", Of(&P::elementieLevel2)},
        {"elementieTier3", Of(&P::elementieTier3)},
        {"elementieLevel3", Of(&P::elementieLevel3)},
        {"GlovesRarity", Of(&P::glovesRarity)},
        {"GlovesLevel", Of(&P::glovesLevel)},
        {"GlovesAttack", Of(&P::glovesAttack)},
        {"RingRarity", Of(&P::ringRarity)},
        {"RingLevel", Of(&P::ringLevel)},
        {"RingValue", Of(&P::ringValue)},
        {"ActualGen", Of(&P::actualGen)},
        {"GenPower", Of(&P::genPower)},
        {"Gen1StatsSpend", Of(&P::firstGenStatsSpend)},
        {"Gen1GlovesSpend", Of(&P::firstGenGlovesSpend)},
        {"FirstGenCoinsTotal", Of(&P::firstGenCoinsTotal)},
        {"FirstGenCoins", Of(&P::firstGenCoins)},
        {"SecondGenCoinsTotal", Of(&P::secondGenCoinsTotal)},
        {"SecondGenCoins", Of(&P::secondGenCoins)},
        {"farmingShare", Of(&P::farmingShare)},
        {"totalGold", Of(&P::totalGold)},
        {"StatsUpgradeAmount", Of(&P::statsUpgradeAmount)},
        {"SpendOnPlayerAttackStats", Of(&P::spendOnPlayerAttackStats)},
        {"SpendOnPetsAttackTotal", Of(&P::spendOnPetsAttack)},
        {"PetsAttackSpendsShare",
         [](const P& r) {
             // Pet spending as a part of all attack spending: 30 on pets and 90 on the player give
             // 30 / 120 = 0.25. While both are 0 the cell is NaN.
             return Number(Ratio(r.spendOnPetsAttack, r.spendOnPlayerAttackStats + r.spendOnPetsAttack));
         }},
        {"altarAttackFlatValue", Of(&P::altarAttackFlatValue)},
        {"altarAttackPercentValue", Of(&P::altarAttackPercentValue)},
        {"altarCritChanceValue", Of(&P::altarCritChanceValue)},
        {"altarCritDamageValue", Of(&P::altarCritDamageValue)},
        {"altarHealthFlatValue", Of(&P::altarHealthFlatValue)},
        {"altarHealthPercentValue", Of(&P::altarHealthPercentValue)},
        {"altarHealthRegenFlatValue", Of(&P::altarHealthRegenFlatValue)},
        {"altarHealthRegenPercentValue", Of(&P::altarHealthRegenPercentValue)},
        {"firstGenObstacleTotalIncome", Of(&P::firstGenObstacleTotalIncome)},
        {"firstGenBossesTotalIncome", Of(&P::firstGenEmblemBossesTotalIncome)},
        {"secondGenObstacleTotalIncome", Of(&P::secondGenObstacleTotalIncome)},
        {"secondGenBossesTotalIncome", Of(&P::secondGenEmblemBossesTotalIncome)},
        {"secondGenFromConvert", Of(&P::secondGenIncomeFromFirstGenConvert)},
        {"firstGenSpendOnRings", Of(&P::firstGenRingsSpend)},
        {"secondGenSpendOnRings", Of(&P::secondGenRingsSpend)},
        {"secondGenSpendOnGloves", Of(&P::secondGenGlovesSpend)},
        {"secondGenSpendOnStats", Of(&P::secondGenStatsSpend)},
        {"petAttackValue", Of(&P::petsAttackValue)},
        {"firstGenDoubloons", Of(&P::firstGenDoubloons)},
        {"totalFirstGenDoubloons", Of(&P::totalFirstGenDoubloons)},
        {"secondGenDoubloons", Of(&P::secondGenDoubloons)},
        {"totalSecondGenDoubloons", Of(&P::totalSecondGenDoubloons)},
        {"thirdGenDoubloons", Of(&P::thirdGenDoubloons)},
        {"totalThirdGenDoubloons", Of(&P::totalThirdGenDoubloons)},
        {"gloveAmountGen1", Of(&P::gloveAmountGen1)},
        {"elementyAmountGen1", Of(&P::elementyAmountGen1)},
        {"ringAmountGen1", Of(&P::ringAmountGen1)},
        {"gloveAmountGen2", Of(&P::gloveAmountGen2)},
        {"elementyAmountGen2", Of(&P::elementyAmountGen2)},
        {"ringAmountGen2", Of(&P::ringAmountGen2)},
    };
    return columns;
}

} // namespace

USS::PeriodInfo& USS::PeriodInfo::RoundWholeValues() {
    // The loop takes double pointers, so a float or int field can't simply be added to this list.
    for (double* value : {&dps, &playerDps, &petDPS, &goldAmount, &totalGold, &spendOnStats, &firstGenCoins,
                          &firstGenCoinsTotal, &secondGenCoins, &secondGenCoinsTotal, &thirdGenCoins,
                          &thirdGenCoinsTotal, &spendOnPlayerAttackStats, &spendOnPetsAttack, &health, &regen})
        *value = Math::Round(*value);
    return *this;
}

std::string USS::ReportFolder() const {
    return reportFolderPath.empty() ? Simulator::ReportFolder() : reportFolderPath;
}

// Throws if the table can't be opened or fully written, and in that case the script is not
// started, so it never reads a half-written table from this call.
void USS::WriteDownMinuteStatsToCSV() {
    const std::filesystem::path folder = ReportFolder();
    // A folder of the designer's own holds their script; the simulators' folder gets ours.
    if (reportFolderPath.empty())
        Simulator::ProvideScripts();
    {
        // Binary mode keeps each line end a single byte on Windows too, and truncation drops the
        // rows of an earlier run.
        std::ofstream file(folder / reportFile, std::ios::binary | std::ios::trunc);
        if (!file)
            throw std::runtime_error(fmt::format("Cannot write {}", (folder / reportFile).string()));
        // The last column gets its semicolon as well, in the header and in the rows alike, so both
        // hold the same number of separators.
        for (const Column& column : Columns())
            file << column.header << ';';
        file << '\n';
        for (const PeriodInfo& record : runInfo) {
            for (const Column& column : Columns())
                file << column.cell(record) << ';';
            file << '\n';
        }
        // Closing flushes what is still buffered, so a full disk may show up no earlier than here;
        // that is why the stream is tested once more afterwards.
        file.close();
        if (!file)
            throw std::runtime_error(fmt::format("Cannot write {}", (folder / reportFile).string()));
    }
    Log::Info("The upgrade simulator's report holds {} minutes", runInfo.size());
    RunPythonScript((folder / reportScript).string());
}

void USS::RunPythonScript(const std::string& scriptPath) const {
    ChildProcess process(pythonInterpreterPath, {scriptPath});
    // Output is read before the wait: a child that has filled an unread pipe stops, and waiting
    // for it first could then hang.
    const ChildProcess::Output output = process.ReadAll();
    std::cout << output.out << '\n' << output.error << '\n' << std::flush;
    process.Wait();
}
