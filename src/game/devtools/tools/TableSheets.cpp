/*
 * Turns table rows into CSV text and back, and hands these functions to the engine-side table
 * hooks. Uploading takes rows through CellOf and Quoted into a file, while loading runs the file
 * through ReadCsv and NodeOf and replaces the table's rows. Variants share the loading path, but
 * read from a folder of their own and report the asset to the editing callback first. Install has
 * to run before the hooks or that callback work, and both are cleared once the last copy of its
 * handle is gone.
 */
#include "game/devtools/tools/TableSheets.h"

#include "engine/base/Log.h"
#include "engine/data/Assets.h"
#include "engine/platform/Application.h"
#include "game/core/localization/TabrixTable.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

constexpr std::string_view settingsPath = "data/TabrixEditorSettings";

using Line = std::vector<std::string>;

// Null becomes an empty cell; lists and maps become their text form, which NodeOf recognises by
// its opening bracket when the sheet is read again.
std::string CellOf(const Node& value) {
    return value.IsNull() ? "" : value.IsScalar() ? value.Text() : value.ToText();
}

// The first character alone decides: [1, 2] is parsed into a list, while 1 stays plain text in a
// scalar.
Node NodeOf(const std::string& cell) {
    if (cell.starts_with('[') || cell.starts_with('{'))
        return Node::Parse(cell, "a sheet cell");
    return Node::Scalar(cell);
}

std::string Quoted(const std::string& cell) {
    // A carriage return needs quotes too, because ReadCsv drops those that stand outside them.
    if (cell.find_first_of(",\"\n\r") == std::string::npos)
        return cell;
    // Inner quotes are doubled, so the cell a "b" is written as "a ""b""".
    std::string quoted = "\"";
    for (const char character : cell)
        quoted += character == '"' ? std::string("\"\"") : std::string(1, character);
    return quoted + '"';
}

/// Cells split at commas; double quotes keep commas, quotes ("") and line breaks in a cell.
std::vector<Line> ReadCsv(const std::string& text) {
    // There is at least one line with one cell from the start, so taking the last cell below is
    // valid even for the first character.
    std::vector<Line> lines(1, Line(1));
    bool isQuoted = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char character = text[at];
        // Taken anew for each character, since a comma or line break moves on to another cell and
        // may reallocate the vectors.
        std::string& cell = lines.back().back();
        if (isQuoted) {
            // The doubled quote has to be tested before the closing one; ++at then skips its
            // second half. The text "x""y" gives x"y.
            if (character == '"' && at + 1 < text.size() && text[at + 1] == '"')
                cell += text[++at];
            else if (character == '"')
                isQuoted = false;
            else
                cell += character;
        } else if (character == '"') {
            isQuoted = true;
        } else if (character == ',') {
            lines.back().emplace_back();
        } else if (character == '\n') {
            lines.emplace_back(1);
        } else if (character != '\r') {
            cell += character;
        }
    }
    // Text that ends in a line break leaves a last line with one empty cell, which goes here along
    // with blank lines. A line holding just a comma has two cells and stays.
    std::erase_if(lines, [](const Line& line) { return line.size() == 1 && line[0].empty(); });
    return lines;
}

const TabrixEditorSettings& Settings() {
    static const TabrixEditorSettings defaults;
    return TabrixEditorSettings::Instance() ? *TabrixEditorSettings::Instance() : defaults;
}

void Upload(TabrixTableBase& table) {
    if (!TabrixTableBase::IsTableUploadAllowed())
        throw std::runtime_error("the tooling's settings do not allow uploading tables");
    std::vector<std::string> columns;
    // The header comes from an empty item, so a table without rows still gets one, and each row is
    // written in this same column order.
    const Node empty = table.CreateBoxedItem();
    for (const auto& [name, value] : empty.Entries())
        columns.push_back(name.Text());
    // The whole sheet is built in memory before the file is opened, so a failure while reading
    // rows leaves an existing sheet as it was.
    std::string text;
    const auto write = [&](const Line& line) {
        std::vector<std::string> cells;
        for (const std::string& cell : line)
            cells.push_back(Quoted(cell));
        text += fmt::format("{}\n", fmt::join(cells, ","));
    };
    write(columns);
    for (const Node& row : table.EnumerateBoxedItems()) {
        Line line;
        for (const std::string& column : columns)
            line.push_back(CellOf(row[column]));
        write(line);
    }
    const std::filesystem::path path = TableSheets::SheetPath(table);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // Writing to a stream that failed to open fails as well, so this one check covers both cases.
    if (!file.write(text.data(), static_cast<std::streamsize>(text.size())))
        throw std::runtime_error(fmt::format("cannot write {}", path.string()));
}

void LoadFrom(TabrixTableBase& table, const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error(fmt::format("there is no sheet {}", path));
    std::ostringstream text;
    text << file.rdbuf();
    const std::vector<Line> lines = ReadCsv(text.str());
    if (lines.empty())
        throw std::runtime_error(fmt::format("{} has no header line", path));
    const Line& columns = lines.front();
    // Rows missing from the sheet disappear from the table. This comes after the checks above, so
    // a missing or empty sheet leaves the rows alone.
    table.Clear();
    for (auto line = lines.begin() + 1; line != lines.end(); ++line) {
        std::vector<Node::Entry> entries;
        // Cells beyond the header are ignored, and a short line or an empty cell leaves its field
        // out of the row's map instead of setting it to empty text.
        for (std::size_t column = 0; column < columns.size() && column < line->size(); ++column)
            if (!(*line)[column].empty())
                entries.emplace_back(Node::Scalar(columns[column]), NodeOf((*line)[column]));
        // The first cell is the row's key, whatever its column is called.
        table.SetBoxedItem(line->front(), Node::Map(std::move(entries)));
    }
}

void Load(TabrixTableBase& table) {
    LoadFrom(table, TableSheets::SheetPath(table));
}

/// Tells the tool runner of a table that a hook is about to change, so that it is written back.
std::function<void(const std::string& path)> editing;

/// A variant's name is the name of its folder of sheets, so it must not lead out of the variants' folder.
void CheckVariantName(const std::string& name) {
    // DeleteVariant removes the resulting folder with all its contents: an empty name would mean
    // the folder of all variants, and .. the one above it.
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos)
        throw std::invalid_argument(
            fmt::format("'{}' cannot name a variant: a name is one folder's, without / or \\", name));
}

/// Every variant table of that name, loaded, with its asset path.
std::vector<std::pair<std::string, TabrixTableBase*>> VariantTables(const std::string& variantName) {
    std::vector<std::pair<std::string, TabrixTableBase*>> found;
    for (const std::string& path : Assets::List("data")) {
        // Only a table's name carries a variant, so other assets are not loaded.
        const Node& node = Assets::Load(path);
        if (!node.IsMap() || !node["name"].IsScalar() || node["name"].Text().find('[') == std::string::npos)
            continue;
        // Assets are handed out as const, but LoadFrom changes the table in place. The cast gives
        // null for an asset of another type.
        auto* table = const_cast<TabrixTableBase*>(dynamic_cast<const TabrixTableBase*>(Assets::LoadData(path).get()));
        if (table && table->IsVariant() && table->VariantName() == variantName)
            found.emplace_back(path, table);
    }
    return found;
}

void LoadVariant(const std::string& variantName) {
    CheckVariantName(variantName);
    const auto tables = VariantTables(variantName);
    if (tables.empty())
        throw std::runtime_error(fmt::format("no table is a variant named {}", variantName));
    for (const auto& [path, table] : tables) {
        const std::string sheet = (TableSheets::VariantFolder(variantName) / (table->SheetName() + ".csv")).string();
        // Called before the rows change, so that a listener can still note the old values, as
        // AssetWriter::WatchAsset does. It is empty if Install got no callback.
        if (editing)
            editing(path);
        LoadFrom(*table, sheet);
        Log::Info("{} has the rows of {}", path, sheet);
    }
}

void DeleteVariant(const std::string& variantName) {
    CheckVariantName(variantName);
    const std::filesystem::path folder = TableSheets::VariantFolder(variantName);
    if (!std::filesystem::exists(folder)) {
        Log::Warning("The variant {} has no sheets in {}", variantName, folder.string());
        return;
    }
    // The count includes the folder itself: three sheets give 4.
    const auto removed = std::filesystem::remove_all(folder);
    Log::Info("Deleted the variant {}: {} files and folders in {}", variantName, removed, folder.string());
}

/// Each override sets one field of one row, which it makes if the table lacks it.
void ApplyOverrides(TabrixTableBase& table) {
    for (const TabrixTableBase::ItemOverride& change : table.EnumerateOverrides()) {
        // Read again for each override, so that several overrides of one row add up.
        const std::optional<Node> row = table.GetBoxedItem(change.key);
        std::vector<Node::Entry> entries = row.value_or(table.CreateBoxedItem()).Entries();
        // A new row gets its key, which is the first column.
        if (!row && !entries.empty())
            entries.front().second = Node::Scalar(change.key);
        std::vector<Node> texts;
        for (const std::string& text : change.value)
            texts.push_back(NodeOf(text));
        // A single text is the value itself, while none or several make a list: 5 stays a scalar,
        // 5 and 7 become a list of two.
        const Node value = texts.size() == 1 ? texts.front() : Node::List(std::move(texts));
        // An existing field is replaced where it stands, which keeps the order of the fields.
        const auto same = std::ranges::find(entries, change.name, [](const Node::Entry& e) { return e.first.Text(); });
        if (same == entries.end())
            entries.emplace_back(Node::Scalar(change.name), value);
        else
            same->second = value;
        table.SetBoxedItem(change.key, Node::Map(std::move(entries)));
    }
}

} // namespace

std::shared_ptr<void> TableSheets::Install(std::function<void(const std::string& path)> onEditing) {
    TabrixEditorHooks::LoadTable = Load;
    TabrixEditorHooks::UploadTable = Upload;
    TabrixEditorHooks::ApplyOverrides = ::ApplyOverrides;
    TabrixEditorHooks::LoadCustomSheetVariantTables = LoadVariant;
    TabrixEditorHooks::DeleteVariant = ::DeleteVariant;
    editing = std::move(onEditing);
    // Static, because settingsCached keeps its address after this function returns.
    static const TabrixEditorSettings defaults;
    TabrixEditorSettings::settingsCached =
        Assets::Exists(std::string(settingsPath))
            ? dynamic_cast<const TabrixEditorSettings*>(Assets::LoadData(std::string(settingsPath)).get())
            : &defaults;
    // A shared_ptr runs its deleter even for a null pointer, so this handle works although it
    // tests as false. A caller that ignores it loses the hooks at once.
    return std::shared_ptr<void>(nullptr, [](void*) {
        TabrixEditorHooks::LoadTable = nullptr;
        TabrixEditorHooks::UploadTable = nullptr;
        TabrixEditorHooks::ApplyOverrides = nullptr;
        TabrixEditorHooks::LoadCustomSheetVariantTables = nullptr;
        TabrixEditorHooks::DeleteVariant = nullptr;
        editing = nullptr;
        TabrixEditorSettings::settingsCached = nullptr;
    });
}

std::string TableSheets::SheetPath(const TabrixTableBase& table) {
    return (std::filesystem::path(Application::Options().dataDir) / Settings().WorkPath()
            / (table.SheetName() + ".csv"))
        .string();
}

// Appends the name as it is, so callers that change or delete files run CheckVariantName first.
std::filesystem::path TableSheets::VariantFolder(const std::string& variantName) {
    const std::filesystem::path data = Application::Options().dataDir;
    const std::string variants = Settings().VariantsPath();
    // With a work path of Sheets and no variants path, Fruit lies in Sheets/Variants/Fruit below
    // the data folder.
    return (variants.empty() ? data / Settings().WorkPath() / "Variants" : data / variants) / variantName;
}
