/*
 * Checks tables of keyed rows read from YAML assets, the variants that can replace them, and the
 * tool runner that moves rows to and from CSV sheets. A small row type and a table of it are
 * loaded as assets, then used directly or through calls that the runner takes as text. Sheets lie
 * in a Tables folder of the data directory, and those of a variant in Variants and its name below
 * that. A loaded table is shared, so a change made by a test or by the runner is seen by later
 * reads in the same run.
 */
#include "engine/data/Assets.h"
#include "engine/data/Fields.h"
#include "game/core/localization/TabrixTable.h"
#include "game/devtools/tools/TableSheets.h"
#include "game/devtools/tools/ToolRunner.h"
#include "support/EngineTest.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// The order in Describe is also the order of a sheet's columns and of the fields in a written row,
// so the expected texts below depend on it. A row without a name is refused, while price and note
// fall back to 0 and an empty text.
struct Fruit {
    static void Describe(Fields<Fruit>& fields) {
        fields.Required("name", &Fruit::name);
        fields.Optional("price", &Fruit::price);
        fields.Optional("note", &Fruit::note);
    }
    bool operator==(const Fruit&) const = default;

    std::string name;
    int price = 0;
    std::string note;
};

/// A table of rows keyed by their name.
class FruitTable : public TabrixTable<Fruit> {
public:
    static void Describe(Fields<FruitTable>& fields);
    std::string SelectKey(const Fruit& item) const override { return item.name; }
};

REGISTER_TYPE(FruitTable) {
    // The settings that the assets below use but this type does not list, such as name, variants
    // and overrides, come from the base.
    fields.Base<TabrixTable>();
    fields.Optional("items", &FruitTable::items);
}

class DataTablesTest : public EngineTest {
protected:
    DataTablesTest() {
        // Apple appears twice, at 3 and at 9, so that tests can tell which twin a lookup or an
        // edit reaches. The comment line within the YAML is there to show that writing the table
        // back keeps it.
        AddAsset("data/Fruit", R"(type: FruitTable
name: Fruit
# The first apple wins.
items:
  - {name: Apple, price: 3}
  - {name: Pear, price: 4, note: "ripe, sweet"}
  - {name: Apple, price: 9}
)");
    }

    // Assets are handed out as const, but the tests edit rows. The cast reaches the shared table
    // itself, not a copy, so edits stay until the table is loaded anew.
    static FruitTable& Table(const std::string& path = "data/Fruit") {
        return const_cast<FruitTable&>(*Asset<FruitTable>(path));
    }

    // A missing sheet gives an empty text here, not an error.
    std::string SheetText() const {
        std::ifstream file(std::filesystem::path(options.dataDir) / "Tables" / "Fruit.csv");
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
};

TEST_F(DataTablesTest, RowsAreFoundByKeyInRowOrderAndTheFirstOfTwinsWins) {
    FruitTable& table = Table();
    Fruit found;
    EXPECT_TRUE(table.SelfApi().TryGetValue("Apple", found));
    EXPECT_EQ(found.price, 3);
    EXPECT_FALSE(table.SelfApi().TryGetValue("apple", found));
    // Keys are matched by case, and a miss also clears the result: `found` held the Apple at 3 and
    // is now a default row.
    EXPECT_EQ(found, Fruit());
    EXPECT_EQ(table.EnumerateKeys(), (std::vector<std::string>{"Apple", "Pear", "Apple"}));

    // Setting an existing key replaces the first twin where it stands, so its price goes from 3 to
    // 5 while the second keeps 9. An unknown key, such as Plum, is appended at the end.
    table.SetBoxedItem("Apple", Node::Parse("{name: Apple, price: 5}", "test"));
    table.SetBoxedItem("Plum", Node::Parse("{name: Plum}", "test"));
    EXPECT_EQ(table.GetBoxedItem("Apple")->ToText(), "{name: Apple, price: 5, note: \"\"}");
    EXPECT_EQ(table.SelfApi().Items().back().price, 0);
    EXPECT_EQ(table.EnumerateKeys(), (std::vector<std::string>{"Apple", "Pear", "Apple", "Plum"}));
    EXPECT_EQ(table.SelfApi().Items()[2].price, 9);
    EXPECT_FALSE(table.GetBoxedItem("Fig"));
    // Lookups made before the edits must not leave stale answers: Apple now gives 5, and the new
    // Plum is found.
    EXPECT_TRUE(table.SelfApi().TryGetValue("Apple", found));
    EXPECT_EQ(found.price, 5);
    EXPECT_TRUE(table.SelfApi().TryGetValue("Plum", found));

    table.Clear();
    EXPECT_FALSE(table.SelfApi().TryGetValue("Pear", found));
    EXPECT_TRUE(table.EnumerateKeys().empty());
}

TEST_F(DataTablesTest, ANameInBracketsMakesAVariantOfThatSheet) {
    struct Case {
        std::string_view name;
        bool isCustom;
        bool isVariant;
        std::string_view variantName, sheetName;
    };
    // The text before the bracket is trimmed and becomes the variant, and whatever follows the
    // closing bracket is ignored. Without a closing bracket the whole name is the sheet's. A
    // custom sheet name replaces the sheet alone, so the last case is still the variant Winter.
    for (const auto& [name, isCustom, isVariant, variantName, sheetName] : {
             Case{"Winter [Localization]", false, true, "Winter", "Localization"},
             Case{" Winter  [Localization] extra", false, true, "Winter", "Localization"},
             Case{"Localization", false, false, "", "Localization"},
             Case{"Winter [Localization", false, false, "", "Winter [Localization"},
             Case{"Winter [Localization]", true, true, "Winter", "Custom"},
         }) {
        SCOPED_TRACE(name);
        // The doubled braces are fmt's way to write single ones, which YAML needs around the
        // mapping.
        AddAsset("data/Named", fmt::format("{{type: FruitTable, name: '{}', isCustomSheetName: {}, customSheetName: "
                                           "Custom}}",
                                           name, isCustom));
        // Each case reuses the same asset path, and a loaded table stays loaded for the run, so
        // without a relaunch the later cases would read the first one's table.
        Relaunch();
        const FruitTable& table = Table("data/Named");
        EXPECT_EQ(table.IsVariant(), isVariant);
        EXPECT_EQ(table.VariantName(), variantName);
        EXPECT_EQ(table.SheetName(), sheetName);
    }
}

TEST_F(DataTablesTest, TheChosenVariantReplacesTheTableAndOthersAreSkipped) {
    AddAsset("data/WinterFruit", "{type: FruitTable, name: 'Winter [Fruit]', items: [{name: Quince, price: 7}]}");
    // The entry "none" leads to no table. It marks the list as having invalid variants, but it is
    // skipped and does not keep Winter from being found.
    AddAsset("data/Chosen", "{type: FruitTable, name: Fruit, variantName: Winter, variants: [none, data/WinterFruit], "
                            "items: [{name: Apple}]}");
    AddAsset("data/Unknown", "{type: FruitTable, name: Fruit, variantName: Spring, variants: [data/WinterFruit], "
                             "items: [{name: Apple}]}");
    Fruit found;
    const FruitTable& chosen = Table("data/Chosen");
    EXPECT_TRUE(chosen.VariantApi().TryGetValue("Quince", found));
    // The variant's rows take the place of the table's own and are not merged with them, so Apple
    // is gone.
    EXPECT_FALSE(chosen.VariantApi().TryGetValue("Apple", found));
    EXPECT_TRUE(chosen.HasInvalidVariants());
    EXPECT_EQ(chosen.EnumerateVariants(),
              (std::vector<const TabrixTableBase*>{&*Asset<FruitTable>("data/WinterFruit")}));
    // No listed variant is called Spring, so the table falls back to its own rows. An unmatched
    // choice does not count as an invalid variant.
    EXPECT_TRUE(Table("data/Unknown").VariantApi().TryGetValue("Apple", found));
    EXPECT_FALSE(Table("data/Unknown").HasInvalidVariants());
    EXPECT_TRUE(Table("data/WinterFruit").EnumerateVariants().empty());

    // A new variant begins with no rows and no variants of its own. It takes over the name and
    // points back to the table it was made from.
    const auto variant = chosen.CreateVariant();
    const auto& copy = dynamic_cast<const FruitTable&>(*variant);
    EXPECT_EQ(copy.BaseTable(), &chosen);
    EXPECT_TRUE(copy.EnumerateKeys().empty());
    EXPECT_TRUE(copy.EnumerateVariants().empty());
    EXPECT_TRUE(copy.VariantApi().Items().empty());
    EXPECT_EQ(copy.Name(), "Fruit");
    // The tool runner lists the variants by their files, and gives a new one as its file would hold it.
    EXPECT_EQ(ToolRunner::Call("data/Chosen.EnumerateVariants"), "[data/WinterFruit]");
    const std::optional<std::string> made = ToolRunner::Call("data/Chosen.CreateVariant");
    ASSERT_TRUE(made);
    EXPECT_THAT(*made, testing::HasSubstr("type: FruitTable"));
    EXPECT_THAT(*made, testing::HasSubstr("baseTable: data/Chosen"));
    EXPECT_THAT(*made, testing::Not(testing::HasSubstr("Apple")));

    std::string error;
    // An empty name passes for a table that lists no variants, but one that has them requires a
    // choice.
    EXPECT_TRUE(Table("data/Fruit").ValidateVariantName("", error));
    EXPECT_TRUE(chosen.ValidateVariantName("Winter", error));
    EXPECT_EQ(error, "");
    EXPECT_FALSE(chosen.ValidateVariantName("", error));
    EXPECT_EQ(error, "Variant Value is required");
}

TEST_F(DataTablesTest, FixPathRemovesOneTrailingSlash) {
    EXPECT_EQ(TabrixEditorSettings::FixPath("sheets/"), "sheets");
    EXPECT_EQ(TabrixEditorSettings::FixPath("sheets//"), "sheets/");
    EXPECT_EQ(TabrixEditorSettings::FixPath("sheets"), "sheets");
}

TEST_F(DataTablesTest, InTheGameTheToolingDoesNothing) {
    FruitTable& table = Table();
    // Outside the tool runner both calls must leave things as they are: there is no sheet to load,
    // yet the three rows stay, and the upload creates no folder.
    table.LoadTable();
    table.UploadTable();
    EXPECT_FALSE(TabrixTableBase::IsTableUploadAllowed());
    EXPECT_EQ(table.EnumerateKeys().size(), 3);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(options.dataDir) / "Tables"));
}

TEST_F(DataTablesTest, TheToolRunnerUploadsLoadsAndWritesATableBack) {
    ASSERT_TRUE(ToolRunner::Run({.calls = {"data/Fruit.UploadTable"}}));
    // Both Apples are written, in row order. The note with a comma is quoted, as its comma would
    // otherwise begin a new column, and an empty note leaves the line ending in a comma.
    EXPECT_EQ(SheetText(), "name,price,note\nApple,3,\nPear,4,\"ripe, sweet\"\nApple,9,\n");

    // Within a quoted CSV field a doubled quote means one quote, so Fig's note reads: said
    // "fresh". The temporary stream closes the file before the runner reads it.
    std::ofstream(std::filesystem::path(options.dataDir) / "Tables" / "Fruit.csv")
        << "name,price,note\nFig,2,\"said \"\"fresh\"\"\"\nPear,6,\n";
    // The calls run in order on the same table, and `wantsWrite` then puts the result into the
    // YAML file. Loading replaces all rows, so both Apples disappear, while the text before the
    // items, with its comment, stays as it was.
    ASSERT_TRUE(ToolRunner::Run({.calls = {"data/Fruit.LoadTable", "data/Fruit.EnumerateKeys"}, .wantsWrite = true}));
    EXPECT_EQ(Assets::ReadFile("data/Fruit.yaml"), R"(type: FruitTable
name: Fruit
# The first apple wins.
items:
  [{name: Fig, price: 2, note: "said \"fresh\""}, {name: Pear, price: 6, note: ""}]
)");
}

TEST_F(DataTablesTest, OverridesSetFieldsOfRowsAndTheSettingsMayForbidUploads) {
    // An override holds its value as a list of texts, so "8" has to be converted to the whole
    // number of the price. Kiwi has no row yet, and its override creates one.
    AddAsset("data/Overridden", R"(type: FruitTable
name: Fruit
overrides: [{key: Pear, name: price, value: ["8"]}, {key: Kiwi, name: note, value: [green]}]
items: [{name: Pear, price: 4}]
)");
    ASSERT_TRUE(ToolRunner::Run({.calls = {"data/Overridden.ApplyOverrides"}}));
    // No write was asked for, so the result is read from the loaded table and not from its file.
    EXPECT_EQ(Table("data/Overridden").EnumerateKeys(), (std::vector<std::string>{"Pear", "Kiwi"}));
    EXPECT_EQ(Table("data/Overridden").SelfApi().Items()[0].price, 8);
    EXPECT_EQ(Table("data/Overridden").SelfApi().Items()[1].note, "green");

    AddAsset("data/TabrixEditorSettings", "{type: TabrixEditorSettings, allowTableUpload: false}");
    EXPECT_FALSE(ToolRunner::Run({.calls = {"data/Fruit.UploadTable"}}));
    EXPECT_EQ(LogWatch::TakeErrors("do not allow uploading tables"), 1);
}

TEST_F(DataTablesTest, AVariantLoadsItsTablesFromItsOwnSheetsAndIsDeletedByName) {
    AddAsset("data/TabrixEditorSettings", "{type: TabrixEditorSettings, variants: [{name: Winter, googleSheetId: w}]}");
    AddAsset("data/WinterFruit",
             "type: FruitTable\nname: 'Winter [Fruit]'\n# Cold fruit only.\nitems: [{name: Quince}]\n");
    const std::filesystem::path tables = std::filesystem::path(options.dataDir) / "Tables";
    const std::filesystem::path winter = tables / "Variants" / "Winter";
    std::filesystem::create_directories(winter);
    std::ofstream(winter / "Fruit.csv") << "name,price,note\nMedlar,5,soft\n";
    // The two sheets hold different rows, so reading the wrong one would show: the variant must
    // end up with Medlar, not Fig.
    std::ofstream(tables / "Fruit.csv") << "name,price,note\nFig,2,\n";

    ASSERT_TRUE(
        ToolRunner::Run({.calls = {"TabrixEditorSettings.LoadCustomSheetVariantTables Winter"}, .wantsWrite = true}));
    EXPECT_EQ(Assets::ReadFile("data/WinterFruit.yaml"),
              "type: FruitTable\nname: 'Winter [Fruit]'\n# Cold fruit only.\nitems: [{name: Medlar, price: 5, note: "
              "soft}]\n");
    EXPECT_EQ(Table("data/Fruit").EnumerateKeys().size(), 3) << "the base table reads its own sheet only";
    EXPECT_FALSE(ToolRunner::Run({.calls = {"TabrixEditorSettings.LoadCustomSheetVariantTables Spring"}}));
    EXPECT_EQ(LogWatch::TakeErrors("list no variant named Spring"), 1);

    // A name reaches no folder but its own.
    for (const std::string_view name : {"..", ".", "\"\"", "Winter/..", "..\\Tables"}) {
        EXPECT_FALSE(ToolRunner::Run({.calls = {fmt::format("TabrixEditorSettings.DeleteVariant {}", name)}}));
        EXPECT_EQ(LogWatch::TakeErrors("cannot name a variant"), 1) << name;
    }
    // The refused names must have removed nothing, which also leaves the folder in place for the
    // valid deletion that follows.
    EXPECT_TRUE(std::filesystem::exists(winter / "Fruit.csv"));
    ASSERT_TRUE(ToolRunner::Run({.calls = {"TabrixEditorSettings.DeleteVariant Winter"}}));
    EXPECT_FALSE(std::filesystem::exists(winter));
    // Deleting a variant takes its own folder only; the base table's sheet beside Variants
    // remains.
    EXPECT_TRUE(std::filesystem::exists(tables / "Fruit.csv"));
}

} // namespace
