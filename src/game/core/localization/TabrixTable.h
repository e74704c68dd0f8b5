#pragma once

#include "engine/base/Strings.h"
#include "engine/data/Assets.h"
#include "engine/data/Checker.h"
#include "engine/data/Codec.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

template <class T>
class Fields;
class TabrixTableBase;

/// What the table tooling does with tables. Unset in the game, where tables are only read; the tool runner sets them
/// (docs/tools.md). An operation whose hook is unset does nothing.
struct TabrixEditorHooks {
    static inline std::function<void(TabrixTableBase&)> LoadTable, UploadTable, ApplyOverrides;
    static inline std::function<void(const std::string& variant)> LoadCustomSheetVariantTables;
    static inline std::function<void(const std::string& variantName)> DeleteVariant;
};

/// The settings of the table tooling, a data asset. Unset in the game.
class TabrixEditorSettings : public Owner {
public:
    static void Describe(Fields<TabrixEditorSettings>& fields);

    /// A named document of variant sheets.
    struct Variant {
        static void Describe(Fields<Variant>& fields);
        /// Calls the hook that loads its tables.
        void Load() const;

        std::string name;
        std::string googleSheetId;
    };

    /// The settings in use; null in the game.
    static inline const TabrixEditorSettings* settingsCached = nullptr;
    static const TabrixEditorSettings* Instance() { return settingsCached; }

    /// Without one trailing "/".
    static std::string FixPath(std::string_view path);

    std::string CredentialsPath() const { return FixPath(credentialsPath); }
    std::string VariablesPath() const { return FixPath(variablesPath); }
    /// The folder of the sheets, in the data folder.
    std::string WorkPath() const { return FixPath(workPath); }
    std::string VariantsPath() const { return FixPath(variantsPath); }
    const std::string& TechnicalSheetName() const { return technicalSheetName; }
    bool AllowTableUpload() const { return allowTableUpload; }
    const std::vector<Variant>& CustomSheetVariants() const { return variants; }

    /// Open the current or the default sheet document: `documentAddress` followed by its identifier.
    void OpenCurrentTable() const;
    void OpenDefaultTable() const;
    void ResetToDefaultTable() { googleSheetId = defaultGoogleSheetId; }
    void DeleteVariant(const std::string& variantName) const;
    /// The tool runner's entries, on the settings in use: the listed variant of that name loads its tables' sheets,
    /// or a variant's sheets are deleted. Nothing happens in the game.
    static void LoadVariantTables(const std::string& variantName);
    static void DeleteVariantSheets(const std::string& variantName);

    std::string defaultGoogleSheetId, googleSheetId;
    std::string credentialsPath, variablesPath, workPath = "Tables", variantsPath;
    std::string technicalSheetName = "TechnicalSheet";
    bool allowTableUpload = true;
    std::vector<Variant> variants;
    /// Where documents are opened; empty for the data folder's sheets.
    std::string documentAddress;

private:
    void Open(const std::string& document) const;
};

/// What all data tables share: a name, which for a variant has the form "Winter [Localization]", and the rows
/// passed as a map of their fields, so that tooling which knows no row type can read and write them.
class TabrixTableBase : public Owner {
public:
    /// One stored change of one field of one row of a variant.
    struct ItemOverride {
        static void Describe(Fields<ItemOverride>& fields);

        std::string key;
        std::string name;
        std::string type;
        std::vector<std::string> value;
    };

    static void Describe(Fields<TabrixTableBase>& fields);

    const std::string& Name() const { return name; }
    const std::string& DebugName() const { return name; }
    const std::string& GlobalsClassName() const { return globalsClassName; }
    bool IsCustomSheetVariant() const { return isCustomSheetVariant; }
    /// The table this one was made from; null for a base table.
    const TabrixTableBase* BaseTable() const { return baseTable ? &*baseTable : nullptr; }
    const std::vector<ItemOverride>& EnumerateOverrides() const { return overrides; }

    bool IsVariant() const { return name.find('[') != name.npos && name.find(']') != name.npos; }
    /// Empty for a table that is no variant.
    std::string_view VariantName() const {
        return IsVariant() ? Strings::Trim(std::string_view(name).substr(0, name.find('['))) : "";
    }
    std::string SheetName() const;

    /// Each calls its hook with this table; nothing happens while the hook is unset.
    void LoadTable() { Call(TabrixEditorHooks::LoadTable); }
    void UploadTable() { Call(TabrixEditorHooks::UploadTable); }
    void ApplyOverrides() { Call(TabrixEditorHooks::ApplyOverrides); }
    /// Always false in the game.
    static bool IsTableUploadAllowed();

    virtual std::vector<std::string> EnumerateKeys() const = 0;
    /// Every row in row order, twins included.
    virtual std::vector<Node> EnumerateBoxedItems() const = 0;
    /// A new row with every field unset.
    virtual Node CreateBoxedItem() const = 0;
    /// The first row with that key; nothing when no row has it.
    virtual std::optional<Node> GetBoxedItem(std::string_view key) const = 0;
    /// Replaces the first row with that key, or appends the row.
    virtual void SetBoxedItem(std::string_view key, const Node& newItem) = 0;
    virtual std::vector<const TabrixTableBase*> EnumerateVariants() const = 0;
    /// A copy of this table that names it as its base, with no overrides.
    virtual std::unique_ptr<TabrixTableBase> CreateVariant() const;
    virtual void Clear() = 0;

    /// For the tool runner: the files of the variant tables, and a new variant as its file would hold it, which the
    /// designer names and fills.
    std::vector<std::string> VariantFiles() const;
    std::string CreateVariantFile() const;

protected:
    std::string name;
    std::string globalsClassName;
    bool isCustomSheetName = false;
    std::string customSheetName;
    bool isCustomSheetVariant = false;
    Asset<TabrixTableBase> baseTable;
    std::vector<ItemOverride> overrides;

private:
    void Call(const std::function<void(TabrixTableBase&)>& hook) {
        if (hook)
            hook(*this);
    }
};

/// One entry of a table's variants: written as the variant's path, "none" for an entry without a table, or as a map
/// of both fields.
struct TabrixTableVariant {
    static void Describe(Fields<TabrixTableVariant>& fields);
    /// Null for an entry without a table.
    const TabrixTableBase* Table() const { return variant ? &*variant : nullptr; }

    Asset<TabrixTableBase> variant;
    bool IsCustomSheetVariant = false;
};

template <>
struct Codec<TabrixTableVariant> {
    static void Read(const Node& node, TabrixTableVariant& value, Reader& reader);
    static Node Write(const TabrixTableVariant& value);
};

/// A data asset of rows of one record type, each with a text key. It may name a variant, a table that replaces it as
/// a whole. A concrete table says which field is the key, and the row type describes its fields: those are the
/// columns of its sheet.
template <class Row>
class TabrixTable : public TabrixTableBase {
public:
    using TableVariant = TabrixTableVariant;

    /// All reading goes through one of these.
    class Api {
    public:
        explicit Api(const TabrixTable& table) : table(&table) {}

        const std::vector<Row>& Items() const { return table->Items(); }
        std::string SelectKey(const Row& item) const { return table->SelectKey(item); }
        std::vector<std::string> EnumerateKeys() const { return table->EnumerateKeys(); }

        /// Copies the first row with exactly that key into `result`; otherwise the empty row, and false.
        bool TryGetValue(std::string_view key, Row& result) const {
            const Row* row = table->Find(key);
            result = row ? *row : Row();
            return row != nullptr;
        }

    private:
        const TabrixTable* table;
    };

    /// The rows are left to the concrete table, which knows where they are written.
    static void Describe(Fields<TabrixTable>& fields) {
        fields.template Base<TabrixTableBase>();
        fields.Optional("variantName", &TabrixTable::variantName);
        fields.Optional("variants", &TabrixTable::variants);
        fields.Rule([](const TabrixTable& table, const Checker& checker) {
            if (std::string error; !table.ValidateVariantName(table.variantName, error))
                checker.Fault(error);
        });
    }

    virtual std::string SelectKey(const Row& item) const = 0;
    virtual Row CreateItem() const { return Row(); }

    Api SelfApi() const { return Api(*this); }
    /// The variant that `variantName` chooses; failing that, this table.
    Api VariantApi() const {
        if (variantName.empty())
            return SelfApi();
        for (const TableVariant& entry : variants)
            if (const auto* variant = dynamic_cast<const TabrixTable*>(entry.Table());
                variant && variant->VariantName() == variantName)
                return Api(*variant);
        return SelfApi();
    }

    bool HasInvalidVariants() const {
        return std::ranges::any_of(variants, [](const TableVariant& entry) { return !entry.Table(); });
    }
    bool ValidateVariantName(const std::string& it, std::string& error) const {
        if (IsVariant() || !it.empty() || variants.empty())
            return true;
        error = "Variant Value is required";
        return false;
    }

    std::vector<std::string> EnumerateKeys() const override {
        std::vector<std::string> keys;
        for (const Row& row : items)
            keys.push_back(SelectKey(row));
        return keys;
    }
    std::vector<Node> EnumerateBoxedItems() const override {
        std::vector<Node> rows;
        for (const Row& row : items)
            rows.push_back(Box(row));
        return rows;
    }
    Node CreateBoxedItem() const override { return Box(CreateItem()); }
    std::optional<Node> GetBoxedItem(std::string_view key) const override {
        for (const Row& row : items)
            if (SelectKey(row) == key)
                return Box(row);
        return std::nullopt;
    }
    void SetBoxedItem(std::string_view key, const Node& newItem) override {
        keyHashes.clear();
        Row row = CreateItem();
        Reader reader;
        Codec<Row>::Read(newItem, row, reader);
        for (Row& existing : items)
            if (SelectKey(existing) == key) {
                existing = std::move(row);
                return;
            }
        items.push_back(std::move(row));
    }
    std::vector<const TabrixTableBase*> EnumerateVariants() const override {
        std::vector<const TabrixTableBase*> found;
        if (!IsVariant())
            for (const TableVariant& entry : variants)
                if (entry.Table())
                    found.push_back(entry.Table());
        return found;
    }
    std::unique_ptr<TabrixTableBase> CreateVariant() const override {
        auto copy = TabrixTableBase::CreateVariant();
        auto& table = dynamic_cast<TabrixTable&>(*copy);
        table.variantName.clear();
        table.variants.clear();
        table.items.clear();
        return copy;
    }
    void Clear() override {
        keyHashes.clear();
        items.clear();
    }

    const std::vector<Row>& Items() const { return items; }

protected:
    std::vector<Row> items;

private:
    static Node Box(const Row& row) { return Codec<Row>::Write(row); }

    /// The first row with exactly that key, or null.
    const Row* Find(std::string_view key) const {
        if (keyHashes.size() != items.size()) {
            keyHashes.clear();
            for (std::size_t i = 0; i < items.size(); ++i)
                keyHashes.emplace_back(std::hash<std::string_view>()(SelectKey(items[i])), i);
            std::ranges::sort(keyHashes);
        }
        const std::size_t hash = std::hash<std::string_view>()(key);
        auto place = std::ranges::lower_bound(keyHashes, std::pair(hash, std::size_t(0)));
        for (; place != keyHashes.end() && place->first == hash; ++place)
            if (SelectKey(items[place->second]) == key)
                return &items[place->second];
        return nullptr;
    }

    std::string variantName;
    std::vector<TableVariant> variants;
    /// Each row's key hash and place, sorted, made at the first look-up: a start looks up hundreds of texts among
    /// thousands of rows.
    mutable std::vector<std::pair<std::size_t, std::size_t>> keyHashes;
};
