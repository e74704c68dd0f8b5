/*
 * Turns one currency's transaction log into a CSV table with a row for each block of minutes and a
 * column for each source. A first pass over the log finds the last minute and the sources, a
 * second one sums the amounts by block and source. The sources are then sorted into income and
 * spending columns, two header rows and the blocks are written to out.csv, and a Python script is
 * started once the file is flushed.
 */
#include "engine/base/Log.h"
#include "game/simulators/economy/Simulator.h"

#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <locale>
#include <map>
#include <set>
#include <stdexcept>

namespace {

constexpr std::string_view incomeKind = "приход";
constexpr std::string_view spendingKind = "траты";

/// To two decimals, halves to even, as short as it reads back.
std::string Cell(double value) {
    const double rounded = std::nearbyint(value * 100) / 100;
    // A small negative such as -0.001 rounds to negative zero, which would print with a minus
    // sign; it is replaced by plain zero.
    return fmt::format("{}", rounded == 0 ? 0.0 : rounded);
}

/// A cell never holds the separator.
std::string Clean(std::string_view text) {
    std::string cleaned(text);
    // The rows are joined with semicolons, so one inside a name would shift the cells after it:
    // "a;b" becomes "a,b".
    std::ranges::replace(cleaned, ';', ',');
    return cleaned;
}

} // namespace

void Simulator::WriteDownCurrencyFlowToCSV(Currency currency, int periodSize) {
    // The period is a divisor below, so zero must not get through.
    if (periodSize < 1)
        throw std::invalid_argument("periodSize must be > 0 (Parameter 'periodSize')");
    const std::vector<Transaction>* log = transactions->Find(currency);
    // With nothing logged the method ends before opening the file, so an earlier out.csv stays as
    // it is.
    if (!log || log->empty()) {
        Log::Warning("Нет транзакций для {}", EnumName(currency));
        return;
    }

    int lastMinute = 0;
    // The sets, and later the blocks and columns, hold views of the sources' text, which has to
    // stay alive and unchanged until the last row is written.
    std::set<std::string_view> earning, all;
    for (const Transaction& transaction : *log) {
        lastMinute = std::max(lastMinute, transaction.minute);
        all.insert(transaction.source);
        if (transaction.amount > 0)
            earning.insert(transaction.source);
    }
    // With a last minute of 125 and a period of 60 this is 125 / 60 + 1 = 3 blocks, the last
    // covering minutes 120 to 179.
    const int blockCount = lastMinute / periodSize + 1;
    struct Block {
        std::map<std::string_view, double> income, spending;
        bool isUsed = false;
    };
    std::vector<Block> blocks(static_cast<std::size_t>(blockCount));
    for (const Transaction& transaction : *log) {
        Block& block = blocks[static_cast<std::size_t>(transaction.minute / periodSize)];
        // An amount of zero also marks its block as used, though it goes into neither sum.
        block.isUsed = true;
        if (transaction.amount > 0)
            block.income[transaction.source] += transaction.amount;
        else if (transaction.amount < 0)
            block.spending[transaction.source] += transaction.amount;
    }
    std::vector<std::string> missing;
    // A block without transactions is only reported; it still gets its row, filled with zeros, so
    // the time steps stay even.
    for (int index = 0; index < blockCount; ++index)
        if (!blocks[static_cast<std::size_t>(index)].isUsed)
            missing.push_back(std::to_string(index));
    if (!missing.empty())
        Log::Warning("[CurrencyFlowCSV] Пропущены блоки: {}", fmt::join(missing, ", "));

    // Income sources first, then spending ones, each in the order of the locale's text comparison.
    const auto& collate = std::use_facet<std::collate<char>>(std::locale());
    const auto byName = [&](std::string_view a, std::string_view b) {
        return collate.compare(a.data(), a.data() + a.size(), b.data(), b.data() + b.size()) < 0;
    };
    // A source that earned even once is an income column. The others, including those with nothing
    // but zero amounts, go to the spending side, so each source has exactly one column.
    std::vector<std::string_view> columns(earning.begin(), earning.end()), spent;
    for (const std::string_view source : all)
        if (!earning.contains(source))
            spent.push_back(source);
    std::ranges::stable_sort(columns, byName);
    std::ranges::stable_sort(spent, byName);
    const std::size_t incomeCount = columns.size();
    columns.insert(columns.end(), spent.begin(), spent.end());

    // The two farms are checked before the sets, and a source found in several sets takes the
    // first in this order. An empty result means that the name gets no prefix.
    const auto categoryOf = [this](std::string_view source) -> std::string_view {
        if (source == "playerFarm" || source == "mineFarm")
            return "Farm";
        const std::string name(source);
        for (const auto& [category, set] :
             {std::pair<std::string_view, const std::set<std::string>*>{"stats", &statsProjectSet},
              {"waterStats", &waterStatsProjectSet},
              {"items", &itemsProjectSet},
              {"research", &researchProjectSet}})
            if (set->contains(name))
                return category;
        return {};
    };

    // Both header rows start with three cells, for the time, the total income and the total
    // spending, matching the first three cells of every block's row.
    std::vector<std::string> kinds{fmt::format("время (шаг {})", periodSize), std::string(incomeKind),
                                   std::string(spendingKind)};
    std::vector<std::string> names{"", "общий приход", "общие траты"};
    for (std::size_t index = 0; index < columns.size(); ++index) {
        kinds.emplace_back(index < incomeCount ? incomeKind : spendingKind);
        const std::string_view category = categoryOf(columns[index]);
        names.push_back(category.empty() ? Clean(columns[index])
                                         : fmt::format("[{}] {}", category, Clean(columns[index])));
    }

    const std::filesystem::path path = std::filesystem::path(ReportFolder()) / "out.csv";
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
        throw std::runtime_error(fmt::format("cannot write {}", path.string()));
    file << fmt::format("{}\n{}\n", fmt::join(kinds, ";"), fmt::join(names, ";"));
    for (int index = 0; index < blockCount; ++index) {
        const Block& block = blocks[static_cast<std::size_t>(index)];
        double income = 0, spending = 0;
        for (const auto& [source, amount] : block.income)
            income += amount;
        for (const auto& [source, amount] : block.spending)
            spending += amount;
        std::vector<std::string> cells{fmt::format("{}->{}", index * periodSize, index * periodSize + periodSize - 1),
                                       Cell(income), Cell(spending)};
        for (const std::string_view source : columns) {
            const auto earned = block.income.find(source);
            const auto paid = block.spending.find(source);
            // A source with both signs shows its net here: 10 earned and 4 paid give 6, while the
            // totals count 10 as income and -4 as spending.
            cells.push_back(Cell((earned == block.income.end() ? 0 : earned->second)
                                 + (paid == block.spending.end() ? 0 : paid->second)));
        }
        file << fmt::format("{}\n", fmt::join(cells, ";"));
    }
    // Output is buffered, so a failed write may show only after the flush; it also hands all rows
    // over before the script starts.
    file.flush();
    if (!file)
        throw std::runtime_error(fmt::format("cannot write {}", path.string()));
    RunPythonScript("Features/GD/SimulatorStuff/Test.py");
}
