/*
 * Holds the parts of data tables and their tooling settings that depend on no row type: the names
 * their fields are stored under, sheet names, the making of variants, and the operations offered
 * by name. Work on the sheets themselves is handed to the functions in TabrixEditorHooks, and an
 * unset one is skipped. The static entries reach the settings through one shared pointer, which
 * may be null. Rows are touched only through virtual methods, which the TabrixTable template
 * implements.
 */
#include "game/core/localization/TabrixTable.h"

#include "engine/data/Fields.h"
#include "engine/data/Operations.h"
#include "engine/platform/Application.h"

#include <algorithm>
#include <stdexcept>

void TabrixTableBase::ItemOverride::Describe(Fields<ItemOverride>& fields) {
    fields.Required("key", &ItemOverride::key);
    fields.Required("name", &ItemOverride::name);
    fields.Optional("type", &ItemOverride::type);
    fields.Optional("value", &ItemOverride::value);
}

void TabrixTableBase::Describe(Fields<TabrixTableBase>& fields) {
    fields.Required("name", &TabrixTableBase::name);
    fields.Optional("globalsClassName", &TabrixTableBase::globalsClassName);
    fields.Optional("isCustomSheetName", &TabrixTableBase::isCustomSheetName);
    fields.Optional("customSheetName", &TabrixTableBase::customSheetName);
    fields.Optional("isCustomSheetVariant", &TabrixTableBase::isCustomSheetVariant);
    fields.Optional("baseTable", &TabrixTableBase::baseTable);
    fields.Optional("overrides", &TabrixTableBase::overrides);
}

// A custom name wins over everything, even for a variant. Otherwise a variant shares the sheet
// name of the table in its brackets: in "Winter [Localization]" the "[" is at 7, so start is 8,
// end is 20, and the 12 characters between give "Localization". A plain table uses its own name.
std::string TabrixTableBase::SheetName() const {
    if (isCustomSheetName)
        return customSheetName;
    if (!IsVariant())
        return name;
    const std::size_t start = name.find('[') + 1;
    const std::size_t end = name.find(']', start);
    // A name whose only "]" stands before its "[" reads to its end.
    return name.substr(start, end == name.npos ? name.npos : end - start);
}

// Without settings the answer is no, whatever the default of the stored flag.
bool TabrixTableBase::IsTableUploadAllowed() {
    const TabrixEditorSettings* settings = TabrixEditorSettings::Instance();
    return settings && settings->AllowTableUpload();
}

// Copies the whole table under its real type, then turns the copy into a variant. The name is
// copied too, so the result does not count as a variant until it gets a name with brackets. The
// template's override calls this first and then empties the rows and the variant list.
std::unique_ptr<TabrixTableBase> TabrixTableBase::CreateVariant() const {
    std::unique_ptr<Owner> copy = TypeInfo::CopyTyped(*this, {});
    auto* table = dynamic_cast<TabrixTableBase*>(copy.get());
    // A table without a path cannot be referred to as an asset, so the copy's base is then left as
    // it was copied.
    if (const std::string path = Assets::PathOf(*this); !path.empty())
        table->baseTable = Asset<TabrixTableBase>(path);
    table->overrides.clear();
    // Ownership moves from the Owner pointer to the table pointer. Releasing only here lets the
    // first pointer free the copy if a step above throws.
    copy.release();
    return std::unique_ptr<TabrixTableBase>(table);
}

// Gives paths instead of pointers, so that the result can be passed on as text. Entries without a
// table are already skipped by EnumerateVariants, and a table that is itself a variant yields an
// empty list.
std::vector<std::string> TabrixTableBase::VariantFiles() const {
    std::vector<std::string> files;
    for (const TabrixTableBase* variant : EnumerateVariants())
        files.push_back(Assets::PathOf(*variant));
    return files;
}

// The call is virtual, so a concrete table writes its variant without rows. The new table lives
// only until its text is made; nothing is saved here.
std::string TabrixTableBase::CreateVariantFile() const {
    return TypeInfo::WriteTyped(*CreateVariant()).ToText();
}

void TabrixTableVariant::Describe(Fields<TabrixTableVariant>& fields) {
    fields.Optional("variant", &TabrixTableVariant::variant);
    fields.Optional("IsCustomSheetVariant", &TabrixTableVariant::IsCustomSheetVariant);
}

// Accepts both forms that Write produces. The short form carries only the reference and leaves the
// flag untouched, which is false in a fresh entry.
void Codec<TabrixTableVariant>::Read(const Node& node, TabrixTableVariant& value, Reader& reader) {
    if (node.IsScalar())
        Codec<Asset<TabrixTableBase>>::Read(node, value.variant, reader);
    else
        FieldList::Of<TabrixTableVariant>().Read(node, &value, reader);
}

Node Codec<TabrixTableVariant>::Write(const TabrixTableVariant& value) {
    // The short form has no place for the flag, so a set flag needs the map, or it would be lost
    // on the next read.
    if (!value.IsCustomSheetVariant)
        return value.variant ? Node::Scalar(value.variant.Path()) : Node::Scalar(std::string(noReference));
    return Node::Map(FieldList::Of<TabrixTableVariant>().Write(&value));
}

void TabrixEditorSettings::Variant::Describe(Fields<Variant>& fields) {
    fields.Required("name", &Variant::name);
    fields.Required("googleSheetId", &Variant::googleSheetId);
}

REGISTER_TYPE(TabrixEditorSettings) {
    fields.Optional("defaultGoogleSheetId", &TabrixEditorSettings::defaultGoogleSheetId);
    fields.Optional("googleSheetId", &TabrixEditorSettings::googleSheetId);
    fields.Optional("credentialsPath", &TabrixEditorSettings::credentialsPath);
    fields.Optional("variablesPath", &TabrixEditorSettings::variablesPath);
    fields.Optional("workPath", &TabrixEditorSettings::workPath);
    fields.Optional("variantsPath", &TabrixEditorSettings::variantsPath);
    fields.Optional("technicalSheetName", &TabrixEditorSettings::technicalSheetName);
    fields.Optional("allowTableUpload", &TabrixEditorSettings::allowTableUpload);
    fields.Optional("variants", &TabrixEditorSettings::variants);
    fields.Optional("documentAddress", &TabrixEditorSettings::documentAddress);
}

// Takes off a single slash: "Tables/" becomes "Tables", "Tables//" becomes "Tables/", and "/"
// becomes empty. Callers can then add their own separator.
std::string TabrixEditorSettings::FixPath(std::string_view path) {
    return std::string(path.ends_with('/') ? path.substr(0, path.size() - 1) : path);
}

void TabrixEditorSettings::Variant::Load() const {
    // Calling an empty std::function throws, hence the test. The hook gets only the name, not the
    // document's identifier.
    if (TabrixEditorHooks::LoadCustomSheetVariantTables)
        TabrixEditorHooks::LoadCustomSheetVariantTables(name);
}

void TabrixEditorSettings::OpenCurrentTable() const {
    Open(googleSheetId);
}

void TabrixEditorSettings::OpenDefaultTable() const {
    Open(defaultGoogleSheetId);
}

void TabrixEditorSettings::Open(const std::string& document) const {
    const std::string address =
        documentAddress.empty() ? "file://" + Application::Options().dataDir + "/" + WorkPath() + "/" : documentAddress;
    Application::OpenLink(address + document);
}

void TabrixEditorSettings::DeleteVariant(const std::string& variantName) const {
    if (TabrixEditorHooks::DeleteVariant)
        TabrixEditorHooks::DeleteVariant(variantName);
}

// Missing settings end the call quietly, but with settings a name that is not listed throws, even
// when no hook is set. If two variants share a name, the first is loaded.
void TabrixEditorSettings::LoadVariantTables(const std::string& variantName) {
    const TabrixEditorSettings* settings = Instance();
    if (!settings)
        return;
    const auto variant = std::ranges::find(settings->variants, variantName, &Variant::name);
    if (variant == settings->variants.end())
        throw std::invalid_argument(fmt::format("the table tooling's settings list no variant named {}", variantName));
    variant->Load();
}

// Unlike loading, this does not look the name up: any name reaches the hook, and the list of
// variants in the settings stays unchanged.
void TabrixEditorSettings::DeleteVariantSheets(const std::string& variantName) {
    if (const TabrixEditorSettings* settings = Instance())
        settings->DeleteVariant(variantName);
}

// The names are what a caller of the operations uses, so renaming one breaks that caller.
// EnumerateVariants and CreateVariant are bound to the methods that return paths and file text,
// not to the C++ methods of the same name, which return pointers.
REGISTER_OPERATIONS(TabrixTableBase) {
    operations.Add("EnumerateKeys", &TabrixTableBase::EnumerateKeys);
    operations.Add("CreateBoxedItem", &TabrixTableBase::CreateBoxedItem);
    operations.Add("GetBoxedItem", &TabrixTableBase::GetBoxedItem, {"key"});
    operations.Add("SetBoxedItem", &TabrixTableBase::SetBoxedItem, {"key", "newItem"});
    operations.Add("Clear", &TabrixTableBase::Clear);
    operations.Add("EnumerateVariants", &TabrixTableBase::VariantFiles);
    operations.Add("CreateVariant", &TabrixTableBase::CreateVariantFile);
    operations.Add("LoadTable", &TabrixTableBase::LoadTable);
    operations.Add("UploadTable", &TabrixTableBase::UploadTable);
    operations.Add("ApplyOverrides", &TabrixTableBase::ApplyOverrides);
    operations.Add("SheetName", &TabrixTableBase::SheetName);
    operations.Add("VariantName", &TabrixTableBase::VariantName);
    operations.Add("IsVariant", &TabrixTableBase::IsVariant);
}

REGISTER_OPERATIONS(TabrixEditorSettings) {
    operations.Add("FixPath", &TabrixEditorSettings::FixPath, {"path"});
    operations.Add("OpenCurrentTable", &TabrixEditorSettings::OpenCurrentTable);
    operations.Add("OpenDefaultTable", &TabrixEditorSettings::OpenDefaultTable);
    operations.Add("ResetToDefaultTable", &TabrixEditorSettings::ResetToDefaultTable);
    // The two variant operations are bound to static functions, which find the settings in use
    // themselves; the table operations above act on the object they are called on.
    operations.Add("LoadCustomSheetVariantTables", &TabrixEditorSettings::LoadVariantTables, {"variantName"});
    operations.Add("DeleteVariant", &TabrixEditorSettings::DeleteVariantSheets, {"variantName"});
}
