#pragma once

#include "engine/base/Strings.h"
#include "engine/data/Assets.h"
#include "engine/data/Checker.h"

#include <string>
#include <string_view>
#include <vector>

template <class T>
class Fields;

/// What all data tables share: a name, which for a variant has the form "Winter [Localization]".
class TabrixTableBase : public Owner {
public:
    bool IsVariant() const { return name.find('[') != name.npos && name.find(']') != name.npos; }

    /// Empty for a table that is no variant.
    std::string_view VariantName() const {
        return IsVariant() ? Strings::Trim(std::string_view(name).substr(0, name.find('['))) : "";
    }

    std::string SheetName() const {
        if (!customSheetName.empty() || !IsVariant())
            return customSheetName.empty() ? name : customSheetName;
        const std::size_t start = name.find('[') + 1;
        return name.substr(start, name.find(']', start) - start);
    }

protected:
    std::string name;
    std::string customSheetName;
};

/// A data asset of rows, each with a text `key`. It may name a variant, a table that replaces it as a whole.
template <class Row>
class TabrixTable : public TabrixTableBase {
public:
    /// The rows are left to the concrete table, which knows where they are written.
    static void Describe(Fields<TabrixTable>& fields) {
        fields.Required("name", &TabrixTable::name);
        fields.Optional("customSheetName", &TabrixTable::customSheetName);
        fields.Optional("variantName", &TabrixTable::variantName);
        fields.Optional("variants", &TabrixTable::variants);
        fields.Rule([](const TabrixTable& table, const Checker& checker) {
            if (!table.IsVariant() && table.variantName.empty() && !table.variants.empty())
                checker.Fault("Variant Value is required");
        });
    }

    const std::vector<Row>& Items() const { return items; }

    /// The first row with exactly that key, or null.
    const Row* Find(std::string_view key) const {
        for (const Row& row : items)
            if (row.key == key)
                return &row;
        return nullptr;
    }

    /// The variant that `variantName` chooses; failing that, this table.
    const TabrixTable& Variant() const {
        for (const auto& variant : variants)
            if (variant && !variantName.empty() && variant->VariantName() == variantName)
                return *variant;
        return *this;
    }

protected:
    std::vector<Row> items;

private:
    std::string variantName;
    std::vector<Asset<TabrixTable>> variants;
};
