#pragma once

#include <memory>
#include <string>

class TabrixTableBase;

/// The table tooling of the tool runner. A table's sheet is a CSV file in the data folder, under the settings'
/// `workPath`, named by the table's sheet name: one column for each field of its rows, the key's first, and one line
/// for each row.
namespace TableSheets {

/// Sets the table hooks and the tooling's settings (`data/TabrixEditorSettings` if there is one, else the defaults)
/// until the returned value is dropped.
std::shared_ptr<void> Install();

/// Where the sheet of that table lies.
std::string SheetPath(const TabrixTableBase& table);

} // namespace TableSheets
