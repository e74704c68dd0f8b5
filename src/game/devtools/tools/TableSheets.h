#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class TabrixTableBase;

/// The table tooling of the tool runner. A table's sheet is a CSV file in the data folder, under the settings'
/// `workPath`, named by the table's sheet name: one column for each field of its rows, the key's first, and one line
/// for each row.
namespace TableSheets {

/// Sets the table hooks and the tooling's settings (`data/TabrixEditorSettings` if there is one, else the defaults)
/// until the returned value is dropped. `onEditing` hears of each table asset that a hook is about to change.
std::shared_ptr<void> Install(std::function<void(const std::string& path)> onEditing = {});

/// Where the sheet of that table lies.
std::string SheetPath(const TabrixTableBase& table);

/// The folder of a variant's sheets: under the settings' `variantsPath`, or `Variants` beside the tables' sheets.
/// A variant table such as "Winter [Fruit]" reads its rows from `Fruit.csv` there.
std::filesystem::path VariantFolder(const std::string& variantName);

} // namespace TableSheets
