/*
 * Checks the minute report of the simulator at three levels: the static column table of each
 * group, the text a column's getter makes of a record, and the CSV file written from the collected
 * records. The first two need no scene, because they go through the static table and a hand-filled
 * record. Header marking and file writing need a simulator from an opened scene, and the file is
 * then read back from the report folder.
 */
#include "engine/base/Strings.h"
#include "game/simulators/economy/Simulator.h"
#include "support/EngineTest.h"

#include <filesystem>
#include <fstream>

namespace {

using Group = Simulator::ColumnGroup;

class MinuteReportTest : public EngineTest {
protected:
    /// The simulator of a scene with the research table, which draws nothing.
    Ref<Simulator> Open(std::string_view researches = ", researchesConfig: data/ResearchesConfig") {
        // The argument is spliced in after the interpreter path, so it must bring its own leading
        // comma; an empty one simply leaves the field out. The program /bin/true ignores its
        // arguments and exits with 0, so nothing is drawn.
        AddAsset("scenes/Simulated",
                 fmt::format("- {{name: Simulator, Simulator: {{builtInRows: data/EconomySimulatorRows, "
                             "pythonInterpreterPath: /bin/true{}}}}}",
                             researches));
        Scenes::Open("scenes/Simulated");
        return Get<Simulator>("Simulator");
    }

    static std::vector<std::string> Headers(const std::vector<Simulator::Column>& columns) {
        std::vector<std::string> headers;
        for (const Simulator::Column& column : columns)
            headers.push_back(column.header);
        return headers;
    }

    /// The cell of that column of the group for the record.
    static std::string Cell(Group group, std::string_view header, const PeriodInfo& record) {
        const auto& columns = Simulator::ColumnsOf(group);
        // Headers can repeat within a group, and the search stops at the first: "DPS" in the full
        // group gives column 1, not column 20.
        const auto found = std::ranges::find(columns, header, &Simulator::Column::header);
        // A misspelt header ends the test with its name instead of dereferencing the end iterator.
        if (found == columns.end())
            throw std::out_of_range(std::string(header));
        return found->getter(record);
    }

    // A file that can't be opened gives an empty list, not an error.
    static std::vector<std::string> Lines() {
        std::ifstream file(Simulator::ReportFolder() + "/out.csv");
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);)
            lines.push_back(line);
        return lines;
    }
};

TEST_F(MinuteReportTest, EachGroupHasItsColumnsFromTheMinuteOn) {
    for (const auto& [group, count] : {std::pair{Group::All, 118},
                                       {Group::Resources, 28},
                                       {Group::CombatStats, 46},
                                       {Group::Equipment, 86},
                                       {Group::WaterStats, 8},
                                       {Group::Research, 26},
                                       {Group::Stats, 10}}) {
        const auto& columns = Simulator::ColumnsOf(group);
        // Asserted rather than expected, so that a wrong count stops the test before the fixed
        // indices below are read.
        ASSERT_EQ(columns.size(), count) << EnumName(group);
        EXPECT_EQ(columns.front().header, "Минута");
    }
    const auto all = Headers(Simulator::ColumnsOf(Group::All));
    // Counts alone would miss a reordering, so single positions are pinned too; 117 is the last of
    // 118 columns.
    EXPECT_EQ(std::tuple(all[1], all[20], all[79], all[117]),
              std::tuple("DPS", "DPS", "Проект", "weaponFlatAttackImpact"));
    const auto equipment = Headers(Simulator::ColumnsOf(Group::Equipment));
    EXPECT_EQ(std::tuple(equipment[41], equipment[52], equipment[62]),
              std::tuple("ww2ItemsAmount", "stoneItemsIntegrity%", "bronzeFoodIncomeValue"));
}

TEST_F(MinuteReportTest, CellsAreRoundedAsTheDesignersReadThem) {
    PeriodInfo record;
    record.wallet.amount.Set(Currency::Food, 50);
    record.wallet.total.Set(Currency::Food, 200);
    // After the type come the value, the clean value, the level and the impact. LifeSteal is left
    // out on purpose: a stat without an entry must read "0".
    record.stats = {{StatType::CritChance, 0.15, 0.1236, 2, 0.5},
                    {StatType::CritDamage, 1.5, 1.006, 1, 0},
                    {StatType::Attack, 2.5, 3.5, 7, 0.001234}};
    record.researches = {{"iron_%_attack", 3, 0.25, true, 12.5, Age::IronAge, StatType::Attack}};
    record.hpDefRatio = 0.125;
    record.weapon.fill(-1);
    struct Expected {
        Group group;
        std::string_view header, cell;
    };
    // Ties go to the even digit: attack 2.5 gives "2" but 3.5 gives "4", and 0.125 gives "0.12".
    // Shares become percentages, so 50 of 200 food is "25", and a zero total gives "0" instead of
    // dividing. The same research value 12.5 is "12" in the full group but stays "12.5" among the
    // combat stats.
    for (const auto& [group, header, cell] : {
             Expected{Group::Resources, "food%", "25"},
             Expected{Group::Resources, "wood%", "0"},
             Expected{Group::Resources, "foodTotal", "200"},
             Expected{Group::All, "attack", "2"},
             Expected{Group::All, "attackClean", "4"},
             Expected{Group::All, "hpDefRatio", "0.12"},
             Expected{Group::All, "critChance", "0.15"},
             Expected{Group::All, "critChanceClean", "0.124"},
             Expected{Group::All, "critDamage", "1.5"},
             Expected{Group::All, "critDamageClean", "1.01"},
             Expected{Group::All, "attackLevel", "7"},
             Expected{Group::All, "lifeSteal", "0"},
             Expected{Group::All, "stoneWeapon", "-1"},
             Expected{Group::All, "currentWeaponAttack", "-1"},
             Expected{Group::All, "ironAttackValue", "12"},
             Expected{Group::All, "ironAttackResearchImpact", "25"},
             Expected{Group::All, "meAttackValue", "0"},
             Expected{Group::CombatStats, "ironAttackValue", "12.5"},
             Expected{Group::CombatStats, "ironAttackLevel", "3"},
             Expected{Group::CombatStats, "bronzeCritChanceValue", "0"},
             Expected{Group::CombatStats, "attackImpact", "0.12"},
             Expected{Group::CombatStats, "critChanceImpact", "50"},
         })
        EXPECT_EQ(Cell(group, header, record), cell) << EnumName(group) << " " << header;
}

// The static table holds plain headers; the simulator's own method adds a trailing "%" to the
// attack columns of ages whose attack research is a percentage in its research table.
TEST_F(MinuteReportTest, PercentAttackResearchesMarkTheirHeaders) {
    const Ref<Simulator> simulator = Open();
    const auto all = Headers(simulator->GetColumnsForGroup(Group::All));
    // Contains compares the whole header, so "meAttackValue" would not be matched by a marked
    // "meAttackValue%".
    for (const char* header : {"ironAttackValue%", "ironAttackLevel%", "ironAttackResearchImpact%", "meAttackValue"})
        EXPECT_THAT(all, testing::Contains(header));
    const auto combat = Headers(simulator->GetColumnsForGroup(Group::CombatStats));
    for (const char* header :
         {"reAttackValue%", "wAttackImpact%", "ww2AttackLevel%", "jaAttackValue", "ww1AttackValue"})
        EXPECT_THAT(combat, testing::Contains(header));
    // The equipment group keeps the plain header even for an age that is marked in the other
    // groups.
    EXPECT_THAT(Headers(simulator->GetColumnsForGroup(Group::Equipment)), testing::Contains("ironAttackValue"));
    // A value outside the enumeration falls back to the full group, with its headers unmarked.
    EXPECT_EQ(Headers(simulator->GetColumnsForGroup(static_cast<Group>(9))), Headers(Simulator::ColumnsOf(Group::All)));

    // Scenes open beside those already loaded, so the first simulator has to go before Open looks
    // one up by the same name.
    Scenes::UnloadAll();
    EXPECT_EQ(Headers(Open("")->GetColumnsForGroup(Group::All)), Headers(Simulator::ColumnsOf(Group::All)))
        << "without a research table no header is marked";
}

TEST_F(MinuteReportTest, TheReportWritesEveryStepthRecordWithoutItsSeparator) {
    const Ref<Simulator> simulator = Open();
    ASSERT_THROW(simulator->WriteDownMinuteStatsToCSV(0, Group::Stats), std::invalid_argument);
    // No run has filled the records yet, so the file is the header line alone.
    simulator->WriteDownMinuteStatsToCSV(1, Group::Stats);
    EXPECT_EQ(Lines(), std::vector<std::string>{"Минута;DPS;attack;attackLevel;health;healthLevel;defence;"
                                                "defenceLevel;regen;regenLevel"});

    // The project name carries the cell separator, which would split its row into 119 cells if it
    // were written as it is.
    for (int minute = 0; minute < 10; ++minute)
        simulator->runInfo.push_back({.minute = minute, .currentProjectName = "Attack; lvl:3"});
    simulator->WriteDownMinuteStatsToCSV(3, Group::All);
    const std::vector<std::string> lines = Lines();
    // Ten records at a step of 3 leave minutes 0, 3, 6 and 9: four rows under the header.
    ASSERT_EQ(lines.size(), 5);
    for (std::size_t row = 1; row < lines.size(); ++row) {
        // The cells are views into the line, so the list of lines must outlive them.
        const std::vector<std::string_view> cells = Strings::Split(lines[row], ';');
        ASSERT_EQ(cells.size(), 118);
        EXPECT_EQ(cells[0], std::to_string((row - 1) * 3));
        EXPECT_EQ(cells[79], "Attack, lvl:3");
    }
    // A step longer than the run still writes the first record. Two lines also show that the file
    // is replaced, not appended to.
    simulator->WriteDownMinuteStatsToCSV(20, Group::Stats);
    EXPECT_EQ(Lines().size(), 2);
}

} // namespace
