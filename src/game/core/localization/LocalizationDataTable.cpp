/*
 * Reads the translated texts, checks them, and keeps the language in use. One table ties each
 * heading to its language and its member of a row, and reading, checking, writing and lookup all
 * go through it. Sheets become rows with a key, while a TranslatedText takes the same forms in
 * place. The language is cached on first use, and a change updates the cache and the preferences
 * before it is announced, so listeners already see the new one.
 */
#include "game/core/localization/LocalizationDataTable.h"

#include "engine/data/Fields.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/text/Fonts.h"
#include "engine/ui/text/RichText.h"
#include "game/core/saves/SavedVar.h"

#include <fmt/format.h>

namespace {

using Row = LocalizationDefComponent;

constexpr const char* langSaveKey = "SelectedLanguage";

struct Column {
    /// The two-letter code of the language, in capitals.
    std::string_view heading;
    SystemLanguage language;
    std::string Row::* text;
};

// A language counts as supported only through an entry here. Each entry also makes its text
// required when the data is checked.
constexpr Column columns[] = {
    {"EN", SystemLanguage::English, &Row::english},    {"RU", SystemLanguage::Russian, &Row::russian},
    {"DE", SystemLanguage::German, &Row::german},      {"FR", SystemLanguage::French, &Row::french},
    {"JA", SystemLanguage::Japanese, &Row::japanese},  {"KO", SystemLanguage::Korean, &Row::korean},
    {"ES", SystemLanguage::Spanish, &Row::spanish},    {"IT", SystemLanguage::Italian, &Row::italian},
    {"TR", SystemLanguage::Turkish, &Row::turkish},    {"ZH", SystemLanguage::Chinese, &Row::chinese},
    {"UK", SystemLanguage::Ukrainian, &Row::ukrainian}};

// Empty until the language is first asked for or set.
Global<std::optional<SystemLanguage>> cacheLanguage;

// Only the heading is lowered, so the device's code must be in lower case and match in full: "de"
// finds German, while a longer code such as "de-DE" finds nothing and gives Unknown.
SystemLanguage DeviceLanguage() {
    const auto hasCode = [code = Application::SystemLanguage()](const Column& column) {
        return std::ranges::equal(column.heading, code, {}, [](unsigned char letter) { return std::tolower(letter); });
    };
    const auto column = std::ranges::find_if(columns, hasCode);
    return column == std::end(columns) ? SystemLanguage::Unknown : column->language;
}

/// The markers and tags of a text, sorted, since a translation may put them in another order.
std::vector<std::string_view> MarkersOf(std::string_view text) {
    // These views point into the caller's text, which must outlive them.
    std::vector<std::string_view> markers;
    for (std::size_t open; (open = text.find('<')) != text.npos;) {
        // Another '<' before any '>' means that the first was plain text: "a < b <i>" yields only
        // "<i>".
        const std::size_t close = text.find_first_of("<>", open + 1);
        if (close == text.npos)
            break;
        if (text[close] == '>')
            markers.push_back(text.substr(open, close + 1 - open));
        // The closing character stays in the text, since it may be the '<' that opens the next
        // marker.
        text.remove_prefix(close);
    }
    // Duplicates are kept, so a tag that the English uses twice must also appear twice in a
    // translation.
    std::ranges::sort(markers);
    return markers;
}

/// The first character of a text that no font of the game draws, or 0. The word joiner is drawn as nothing.
char32_t FirstUndrawable(std::string_view text) {
    // Sprites need no glyph, nor do control characters such as line breaks. A glyph index of 0
    // counts as not found.
    for (const RichText::Character& character : RichText::Parse(text, 1))
        if (character.sprite.empty() && character.code >= U' ' && character.code != U'\u2060'
            && Fonts::Find(character.code, false).id.index == 0)
            return character.code;
    return 0;
}

/// Every language has its own text, which the game fills in as it fills the English one and can draw.
void CheckColumns(const Node& key, const Row& row) {
    // Gathered first, so that one fault names all the empty columns of a row.
    std::vector<std::string_view> missing;
    for (const Column& column : columns)
        if ((row.*column.text).empty())
            missing.push_back(column.heading);
    if (!missing.empty())
        Assets::Fault(key, fmt::format("'{}' has no {} text", row.key, fmt::join(missing, ", ")));
    const auto english = MarkersOf(row.english);
    for (const Column& column : columns) {
        const std::string& text = row.*column.text;
        // An empty text is already reported as missing, so its lack of markers is not reported as
        // well.
        if (!text.empty() && MarkersOf(text) != english)
            Assets::Fault(key, fmt::format("the {} text of '{}' has other markers or tags than the English one",
                                           column.heading, row.key));
        if (const char32_t character = FirstUndrawable(text))
            Assets::Fault(key, fmt::format("the {} text of '{}' has U+{:04X}, which no font of the game draws",
                                           column.heading, row.key, static_cast<std::uint32_t>(character)));
    }
}

/// The columns of a row, from one text (its English) or from a map of languages.
void ReadColumns(const Node& texts, Row& row, Reader& reader) {
    if (texts.IsScalar())
        row.english = texts.Text();
    else if (reader.Expect(texts, Node::Kind::Map))
        for (const auto& [heading, text] : texts.Entries()) {
            // The heading must match exactly, capitals included: "DE" is found, "de" is a fault. A
            // null text leaves its column empty, and the lookup then falls back to English.
            const auto column = std::ranges::find(columns, heading.Text(), &Column::heading);
            if (column == std::end(columns))
                Assets::Fault(heading, fmt::format("'{}' is no language; quote a text with a comma", heading.Text()));
            else if (!text.IsNull())
                Codec<std::string>::Read(text, row.*column->text, reader);
        }
}

Row ReadRow(const Node& key, const Node& texts, Reader& reader) {
    Row row{.key = key.Text()};
    ReadColumns(texts, row, reader);
    // Outside a check, neither a repeated key nor a missing translation is looked for here.
    if (Checker::IsChecking()) {
        Checker(key, reader.document).Unique("text key", row.key);
        CheckColumns(key, row);
    }
    return row;
}

} // namespace

/// The rows are written as the folder that holds their files.
template <>
struct Codec<std::vector<Row>> {
    static void Read(const Node& folder, std::vector<Row>& rows, Reader&) {
        // The folder is the document for the rows of all its sheets, and is what the check of
        // unique keys is given.
        Reader reader{.document = folder.Text()};
        const std::vector<std::string> paths = Assets::List(folder.Text());
        // The sheets are the largest text that a start reads, so other threads parse them while this one reads rows.
        for (const std::string& path : paths)
            Assets::Preload(path);
        for (const std::string& path : paths)
            if (const Node& sheet = Assets::Load(path); reader.Expect(sheet, Node::Kind::Map))
                for (const auto& [key, texts] : sheet.Entries())
                    rows.push_back(ReadRow(key, texts, reader));
    }
    // Rows are not written back; an empty node stands in their place.
    static Node Write(const std::vector<Row>&) { return {}; }
};

void Row::Describe(Fields<Row>& fields) {
    fields.Required("key", &Row::key);
    for (const Column& column : columns)
        fields.Optional(column.heading, column.text);
}

REGISTER_TYPE(LocalizationDataTable) {
    fields.Base<TabrixTable>();
    fields.Required("folder", &LocalizationDataTable::items);
}

// The table lists Chinese under one value only, so the simplified kind is mapped by hand. A
// language without a column, Unknown included, gets the English text.
const std::string& Row::GetText(SystemLanguage language) const {
    if (language == SystemLanguage::ChineseSimplified)
        return chinese;
    const auto column = std::ranges::find(columns, language, &Column::language);
    return column == std::end(columns) ? english : this->*column->text;
}

// The result is a reference into this row, so the row must outlive it. It can still be empty, when
// the English is empty too.
const std::string& Row::GetLocalizedText(SystemLanguage language) const {
    const std::string& text = GetText(language);
    return text.empty() ? english : text;
}

// The device's language is only the default handed to the saved setting, and is not stored as a
// choice here.
SystemLanguage LocalizationDataTable::CurrentLanguage() {
    // Read where no variable registers it, since the texts are read before any location.
    if (!*cacheLanguage)
        *cacheLanguage = static_cast<SystemLanguage>(
            SavedInt::Peek(langSaveKey, static_cast<int>(DeviceLanguage()), MemberOf<SystemLanguage>()));
    return **cacheLanguage;
}

void LocalizationDataTable::SetCurrentLanguage(SystemLanguage language) {
    *cacheLanguage = language;
    Preferences::SetInt(langSaveKey, static_cast<int>(language));
    // Written out before the listeners run, so the choice does not depend on what they do.
    Preferences::Flush();
    LanguageChanged->Raise();
}

// The language is looked up on each call, so a caller that keeps the text must ask again after
// LanguageChanged.
const std::string& TranslatedText::Localized() const {
    return texts.GetLocalizedText(LocalizationDataTable::CurrentLanguage());
}

void Codec<TranslatedText>::Read(const Node& node, TranslatedText& value, Reader& reader) {
    // ReadColumns sets only the columns it finds, so without this a value that is read again would
    // keep old translations.
    value.texts = {};
    ReadColumns(node, value.texts, reader);
    // The English stands for the key in what the check says.
    value.texts.key = value.texts.english;
    if (Checker::IsChecking() && !value.IsEmpty())
        CheckColumns(node, value.texts);
}

// Reverses ReadColumns, leaving out the empty columns. A value with no text at all gives an empty
// map.
Node Codec<TranslatedText>::Write(const TranslatedText& value) {
    std::vector<std::pair<Node, Node>> entries;
    for (const Column& column : columns)
        if (const std::string& text = value.texts.*column.text; !text.empty())
            entries.emplace_back(Node::Scalar(std::string(column.heading)), Node::Scalar(text));
    // Only a lone English text may become a scalar, because a scalar is read back as English. A
    // value with nothing but a German text stays a map with the one entry DE.
    if (entries.size() == 1 && !value.texts.english.empty())
        return Node::Scalar(value.texts.english);
    return Node::Map(std::move(entries));
}
