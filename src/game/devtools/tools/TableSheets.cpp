#include "game/devtools/tools/TableSheets.h"

#include "engine/data/Assets.h"
#include "engine/platform/Application.h"
#include "game/core/localization/TabrixTable.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

constexpr std::string_view settingsPath = "data/TabrixEditorSettings";

using Line = std::vector<std::string>;

std::string CellOf(const Node& value) {
    return value.IsNull() ? "" : value.IsScalar() ? value.Text() : value.ToText();
}

Node NodeOf(const std::string& cell) {
    if (cell.starts_with('[') || cell.starts_with('{'))
        return Node::Parse(cell, "a sheet cell");
    return Node::Scalar(cell);
}

std::string Quoted(const std::string& cell) {
    if (cell.find_first_of(",\"\n\r") == std::string::npos)
        return cell;
    std::string quoted = "\"";
    for (const char character : cell)
        quoted += character == '"' ? std::string("\"\"") : std::string(1, character);
    return quoted + '"';
}

/// Cells split at commas; double quotes keep commas, quotes ("") and line breaks in a cell.
std::vector<Line> ReadCsv(const std::string& text) {
    std::vector<Line> lines(1, Line(1));
    bool isQuoted = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char character = text[at];
        std::string& cell = lines.back().back();
        if (isQuoted) {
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
    const Node empty = table.CreateBoxedItem();
    for (const auto& [name, value] : empty.Entries())
        columns.push_back(name.Text());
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
    if (!file.write(text.data(), static_cast<std::streamsize>(text.size())))
        throw std::runtime_error(fmt::format("cannot write {}", path.string()));
}

void Load(TabrixTableBase& table) {
    const std::string path = TableSheets::SheetPath(table);
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error(fmt::format("there is no sheet {}", path));
    std::ostringstream text;
    text << file.rdbuf();
    const std::vector<Line> lines = ReadCsv(text.str());
    if (lines.empty())
        throw std::runtime_error(fmt::format("{} has no header line", path));
    const Line& columns = lines.front();
    table.Clear();
    for (auto line = lines.begin() + 1; line != lines.end(); ++line) {
        std::vector<Node::Entry> entries;
        for (std::size_t column = 0; column < columns.size() && column < line->size(); ++column)
            if (!(*line)[column].empty())
                entries.emplace_back(Node::Scalar(columns[column]), NodeOf((*line)[column]));
        table.SetBoxedItem(line->front(), Node::Map(std::move(entries)));
    }
}

/// Each override sets one field of one row, which it makes if the table lacks it.
void ApplyOverrides(TabrixTableBase& table) {
    for (const TabrixTableBase::ItemOverride& change : table.EnumerateOverrides()) {
        const std::optional<Node> row = table.GetBoxedItem(change.key);
        std::vector<Node::Entry> entries = row.value_or(table.CreateBoxedItem()).Entries();
        // A new row gets its key, which is the first column.
        if (!row && !entries.empty())
            entries.front().second = Node::Scalar(change.key);
        std::vector<Node> texts;
        for (const std::string& text : change.value)
            texts.push_back(NodeOf(text));
        const Node value = texts.size() == 1 ? texts.front() : Node::List(std::move(texts));
        const auto same = std::ranges::find(entries, change.name, [](const Node::Entry& e) { return e.first.Text(); });
        if (same == entries.end())
            entries.emplace_back(Node::Scalar(change.name), value);
        else
            same->second = value;
        table.SetBoxedItem(change.key, Node::Map(std::move(entries)));
    }
}

} // namespace

std::shared_ptr<void> TableSheets::Install() {
    TabrixEditorHooks::LoadTable = Load;
    TabrixEditorHooks::UploadTable = Upload;
    TabrixEditorHooks::ApplyOverrides = ::ApplyOverrides;
    static const TabrixEditorSettings defaults;
    TabrixEditorSettings::settingsCached =
        Assets::Exists(std::string(settingsPath))
            ? dynamic_cast<const TabrixEditorSettings*>(Assets::LoadData(std::string(settingsPath)).get())
            : &defaults;
    return std::shared_ptr<void>(nullptr, [](void*) {
        TabrixEditorHooks::LoadTable = nullptr;
        TabrixEditorHooks::UploadTable = nullptr;
        TabrixEditorHooks::ApplyOverrides = nullptr;
        TabrixEditorSettings::settingsCached = nullptr;
    });
}

std::string TableSheets::SheetPath(const TabrixTableBase& table) {
    return (std::filesystem::path(Application::Options().dataDir) / Settings().WorkPath()
            / (table.SheetName() + ".csv"))
        .string();
}
