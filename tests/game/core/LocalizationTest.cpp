/*
 * Checks how a text key becomes the text on screen: the choice of language, the fallbacks, the
 * filling of markers, the labels and buttons that follow a change, and the check of the tables.
 * The fixture adds two small tables as assets, but lookups give back the bare key until a scene
 * with the initializer is loaded. The current language is shared by all lookups, so setting it
 * also changes labels that already exist. Relaunching shows which part of that state comes from
 * the save and which from the device.
 */
#include "engine/data/Fields.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "support/EngineTest.h"

namespace {

// A data type with nothing but a required text key, through which the check can meet a good key
// and a mistyped one in data files.
struct Signpost : Owner {
    static void Describe(Fields<Signpost>& fields);
    TextKey text;
};

REGISTER_TYPE(Signpost) {
    fields.Required("text", &Signpost::text);
}

class LocalizationTest : public EngineTest {
protected:
    LocalizationTest() {
        // The gaps matter: the empty FR column must fall back to English, and the ZH text lacks
        // the marker, which the check reports. The other columns are absent altogether.
        AddAsset("text/TestA", "TestHello: {EN: Hello <name>, DE: Hallo <name>, ZH: 你好, FR: }");
        // A bare text without columns counts as the English one.
        AddAsset("text/TestB", "TestBye: Bye");
    }

    void Initialize() {
        LoadScene("- {name: Texts, LocalizationInitializer: {localizationDataTable: data/Localization}}");
    }
    static std::string Hello() { return TMPLocalizeTextStyle::GetLocalizedString("TestHello", {{"name", "Bo"}}); }
};

TEST_F(LocalizationTest, ATextFallsBackToEnglishAndAMissingOneToItsKey) {
    // No table is set yet, so the key itself comes back and the variables go unused.
    EXPECT_EQ(Hello(), "TestHello");
    Initialize();
    using enum SystemLanguage;
    for (const auto& [language, text] : OrderedMap<SystemLanguage, std::string>{{German, "Hallo Bo"},
                                                                                {French, "Hello Bo"},
                                                                                {Chinese, "你好"},
                                                                                {ChineseSimplified, "你好"},
                                                                                {ChineseTraditional, "Hello Bo"},
                                                                                {SystemLanguage(28), "Hello Bo"}}) {
        LocalizationDataTable::SetCurrentLanguage(language);
        EXPECT_EQ(Hello(), text) << EnumName(language);
    }
    EXPECT_EQ(TextKey{"TestBye"}.Localized(), "Bye");
    // Keys are matched by case, and an unknown one is shown as it is.
    EXPECT_EQ(TextKey{"testbye"}.Localized(), "testbye");
}

TEST_F(LocalizationTest, ThePlayersChoiceIsSavedAndWinsOverTheDevice) {
    options.language = "pt";
    Relaunch();
    // A device language the game does not know gives Unknown here.
    EXPECT_EQ(LocalizationDataTable::CurrentLanguage(), SystemLanguage::Unknown);
    options.language = "uk";
    Relaunch();
    EXPECT_EQ(LocalizationDataTable::CurrentLanguage(), SystemLanguage::Ukrainian);
    // The device's language is used without being stored. Were it saved, a later change of the
    // device's language would have no effect.
    EXPECT_FALSE(Preferences::HasKey("SelectedLanguage"));

    int changes = 0;
    LocalizationDataTable::LanguageChanged->Subscribe(Lifetime::OfRun(), [&] { ++changes; });
    LocalizationDataTable::SetCurrentLanguage(SystemLanguage::German);
    LocalizationDataTable::SetCurrentLanguage(SystemLanguage::German);
    // Choosing the language already in use raises the event again, so subscribers must bear a
    // repeat.
    EXPECT_EQ(changes, 2);
    Relaunch();
    EXPECT_EQ(LocalizationDataTable::CurrentLanguage(), SystemLanguage::German);
    // The choice is stored as the enum's number, so renumbering the languages would change the
    // meaning of existing saves.
    EXPECT_EQ(Preferences::GetInt("SelectedLanguage"), 15);

    // A choice that names no language, as a damaged save holds, gives way to the device's, with one warning.
    for (const char* damaged : {"9999", "garbage"}) {
        // One value is a number outside the enum and the other no number at all; both must end in
        // the same fallback.
        Preferences::SetString("SelectedLanguage", damaged);
        Relaunch();
        EXPECT_EQ(LocalizationDataTable::CurrentLanguage(), SystemLanguage::Ukrainian) << damaged;
        EXPECT_EQ(LogWatch::TakeWarnings("'SelectedLanguage'"), 1) << damaged;
    }
}

TEST_F(LocalizationTest, ALabelFollowsItsKeyItsVariablesAndTheLanguage) {
    LoadScene(R"(
- name: Sign
  Label: {text: authored}
  TMPLocalizeTextStyle: {value: TestHello, variables: [{key: name, value: Bo}]}
)");
    const auto style = Get<TMPLocalizeTextStyle>("Sign");
    // A reference to the label's own text, so the checks below see each change without fetching it
    // again.
    const std::string& shown = Get<Label>("Sign")->Text();
    EXPECT_EQ(LogWatch::TakeWarnings("LocalizationDataTable is null"), 1);
    EXPECT_EQ(shown, "authored");

    Initialize();
    // The label must follow the language even while its object is inactive, as the next check
    // shows.
    Object("Sign")->SetActive(false);
    LocalizationDataTable::SetCurrentLanguage(SystemLanguage::German);
    EXPECT_EQ(shown, "Hallo Bo");
    style->SetVariable("name", 7);
    EXPECT_EQ(shown, "Hallo 7");
    // Setting a key drops the variables, even when the key is the same, so the marker stays
    // unfilled until they are set again.
    style->SetKey("TestHello");
    EXPECT_EQ(shown, "Hallo <name>");

    style->SetKey("TestTypo");
    style->SetKey("");
    // The two calls together give one warning, and the label keeps its last good text.
    EXPECT_EQ(LogWatch::TakeWarnings("not found"), 1);
    EXPECT_EQ(shown, "Hallo <name>");
}

TEST_F(LocalizationTest, TheSelectorLightsTheButtonOfTheLanguageInUse) {
    LoadScene(R"(
- name: Languages
  LanguageSelector: {languages: [{language: English, button: En}, {language: Korean, button: Ko}]}
  children: [{name: En, Panel: , Button: }, {name: Ko, Panel: , Button: }]
)");
    // Lit means exactly the default colour, so a button with any other tint counts as unlit.
    const auto isLit = [](const char* name) { return Get<Panel>(name)->GetColor() == Color(); };
    EXPECT_TRUE(isLit("En") && !isLit("Ko"));
    // Raises the click directly, with no tap through the interface. The selector must both set the
    // language and recolour the two buttons.
    Get<Button>("Ko")->Clicked.Raise();
    EXPECT_EQ(LocalizationDataTable::CurrentLanguage(), SystemLanguage::Korean);
    EXPECT_TRUE(!isLit("En") && isLit("Ko"));
}

TEST_F(LocalizationTest, MarkersAreReplacedInOnePass) {
    // The first of two variables with the same name wins, so the value is 5 and not 6. The name
    // with brackets in it matches no marker, since a marker's name is what stands between its
    // brackets.
    const TextVariables variables = {{"value", 5}, {"echo", "<value>"}, {"value", 6}, {"<odd>", "x"}};
    // An inserted text is not searched again, so echo leaves a literal marker behind. A stray
    // opening bracket stays and does not hide the marker after it. Names must match whole and by
    // case, and an unclosed marker is plain text.
    for (const auto& [line, expected] : OrderedMap<std::string, std::string>{{"<value>+<value>", "5+5"},
                                                                             {"1 <<value> <", "1 <5 <"},
                                                                             {"<echo>", "<value>"},
                                                                             {"<b><Value><odd>", "<b><Value><odd>"},
                                                                             {"<values> <value", "<values> <value"},
                                                                             {"", ""}})
        EXPECT_EQ(StringUtils::Replace(line, variables), expected);
}

TEST_F(LocalizationTest, TheCheckFindsUnknownKeysRepeatedKeysStrayColumnsLostMarkersAndGlyphs) {
    // Every column but German holds the English text.
    const auto row = [](std::string_view key, std::string_view german) {
        std::string line = fmt::format("{}: {{DE: '{}'", key, german);
        for (const char* column : {"EN", "RU", "FR", "JA", "KO", "ES", "IT", "TR", "ZH", "UK"})
            line += fmt::format(R"(, {}: '<v> of <n><sprite="Gold" index=0>')", column);
        return line + "}\n";
    };
    // TestTurned has the same markers in another order, which is no fault. TestRenamed changes the
    // case of one, TestUntagged loses the sprite and TestGlyphless adds a character that no font
    // has. The unquoted comma in TestComma splits the row, so EN holds One and two becomes a
    // column.
    AddAsset("text/TestC",
             "TestBye: Again\nTestComma: {EN: One, two}\n" + row("TestTurned", R"(<sprite="Gold" index=0><n>: <v>)")
                 + row("TestRenamed", R"(<v> von <N><sprite="Gold" index=0>)") + row("TestUntagged", "<v> von <n>")
                 + row("TestGlyphless", "<v> von <n><sprite=\"Gold\" index=0> \U0001F9FF"));
    AddAsset("data/TestGood", "{type: Signpost, text: TestHello}");
    AddAsset("data/TestBad", "{type: Signpost, text: TestTypo}");
    Checker::CheckAll();
    // Each entry is a part of a message and how many errors contain it. TestBye stands in two
    // tables and is reported for its missing columns in both, though the second is also a repeated
    // key.
    for (const auto& [fault, count] :
         OrderedMap<std::string, int>{{"'TestTypo'", 1},
                                      {"'TestBye' is already used", 1},
                                      {"'two' is no language", 1},
                                      {"TestA.yaml:1: 'TestHello' has no RU, FR, JA, KO, ES, IT, TR, UK text", 1},
                                      {"the ZH text of 'TestHello' has other markers", 1},
                                      {"'TestBye' has no RU, DE, FR, JA, KO, ES, IT, TR, ZH, UK text", 2},
                                      {"'TestComma' has no", 1},
                                      {"the DE text of 'TestRenamed'", 1},
                                      {"the DE text of 'TestUntagged'", 1},
                                      {"the DE text of 'TestGlyphless' has U+1F9FF, which no font", 1}})
        EXPECT_EQ(LogWatch::TakeErrors(fault), count) << fault;
}

TEST_F(LocalizationTest, AVariantReplacesItsTableAsAWhole) {
    AddAsset("winter/Texts", "TestSnow: Snow");
    // The sheet's name is the part in brackets; the part before them is what a table's variantName
    // selects.
    AddAsset("data/Winter", "{type: LocalizationDataTable, name: 'Winter [Texts]', folder: winter}");
    for (const char* name : {"Winter", "Summer"})
        AddAsset(fmt::format("data/In{}", name),
                 fmt::format("{{type: LocalizationDataTable, name: Texts, folder: text, variantName: {}, "
                             "variants: [none, data/Winter]}}",
                             name));

    // Winter finds its variant and gets that table's rows alone, without TestBye from its own
    // folder. Summer matches none of the variants and keeps its own rows.
    const auto winter = Asset<LocalizationDataTable>("data/InWinter")->VariantApi();
    EXPECT_EQ(Asset<LocalizationDataTable>("data/Winter")->SheetName(), "Texts");
    LocalizationDefComponent row;
    EXPECT_TRUE(winter.TryGetValue("TestSnow", row));
    EXPECT_FALSE(winter.TryGetValue("TestBye", row));
    EXPECT_TRUE(Asset<LocalizationDataTable>("data/InSummer")->VariantApi().TryGetValue("TestBye", row));
}

} // namespace
