/*
 * Builds a map from full sprite name to recipe out of the asset files, and reads a recipe's layers
 * on request. The catalog expands a name with table placeholders into one entry per matching row,
 * but keeps the file's node unfilled beside the rows chosen. Recipes::Layers fills in those rows
 * and reads the result anew at each call. Faulty names are reported while the catalog is built;
 * the registered check then reads the layers and follows the sprites inside them.
 */
#include "engine/ui/paint/Recipes.h"

#include "engine/base/Global.h"
#include "engine/base/Strings.h"
#include "engine/ui/text/Fonts.h"
#include "engine/ui/text/RichText.h"

namespace {

const std::string folder = "sprites";

/// A family member's row of one table.
struct Binding {
    Node table, row, columns;
};

struct Recipe {
    Node node;
    std::vector<Binding> bindings;
};

std::string Placeholder(const Node& table) {
    return "{" + table.Text() + "}";
}

// Gives the node with one table's placeholders filled in, at any depth; map keys stay as they are.
// With table "gem" and row "ruby" whose column "hue" holds "red", the text "{gem}" becomes "ruby"
// and "{gem.hue}" becomes "red".
Node Substitute(const Node& node, const Binding& binding) {
    if (node.IsScalar()) {
        std::string text = Strings::Replace(node.Text(), Placeholder(binding.table), binding.row.Text());
        for (const auto& [column, value] : binding.columns.Entries())
            text = Strings::Replace(text, fmt::format("{{{}.{}}}", binding.table.Text(), column.Text()), value.Text());
        return Node::Scalar(std::move(text), node);
    }
    if (node.IsMap()) {
        auto entries = node.Entries();
        for (auto& [key, value] : entries)
            value = Substitute(value, binding);
        return Node::Map(std::move(entries), node);
    }
    auto items = node.Items();
    for (Node& item : items)
        item = Substitute(item, binding);
    return Node::List(std::move(items), node);
}

/// Only the names are worked out up front, since most runs draw few sprites or none.
struct Catalog {
    Catalog() {
        const std::vector<std::string> paths = Assets::List(folder);
        // The others are parsed beside the main thread while it reads the first.
        for (const std::string& path : paths)
            Assets::Preload(path);
        for (const std::string& path : paths) {
            const Node& file = Assets::Load(path);
            for (const auto& [name, node] : file["sprites"].Entries())
                Add(name.Text(), {node, {}}, file["tables"]);
        }
    }

    // Calls itself for each row of the first table that the name mentions, until no table's
    // placeholder is left. With rows red and blue in "hue" and 1 and 2 in "size",
    // "gem_{hue}_{size}" ends as four entries, from "gem_red_1" to "gem_blue_2".
    void Add(const std::string& name, const Recipe& recipe, const Node& tables) {
        for (const auto& [table, rows] : tables.Entries()) {
            if (name.find(Placeholder(table)) == std::string::npos)
                continue;
            for (const auto& [row, columns] : rows.Entries()) {
                Recipe member = recipe;
                member.bindings.push_back({table, row, columns});
                Add(Strings::Replace(name, Placeholder(table), row.Text()), member, tables);
            }
            // The calls above deal with the other tables. Without this return, the unexpanded name
            // would go on to the fault below. A table without rows yields no sprite.
            return;
        }
        if (name.find('{') != std::string::npos)
            Assets::Fault(recipe.node, fmt::format("'{}' names a table that this file lacks", name));
        else if (const auto [first, isNew] = recipes.emplace(name, recipe); !isNew)
            Assets::Fault(recipe.node,
                          fmt::format("the sprite '{}' is already at {}", name, first->second.node.Where()));
    }

    std::map<std::string, Recipe> recipes;
};
Global<Catalog> catalog;

void CheckLayer(const SpriteLayer& layer, const Checker& checker) {
    if (!layer.emoji.empty() + !layer.svg.empty() + !layer.text.empty() + static_cast<bool>(layer.sprite) != 1)
        checker.Fault("a layer needs exactly one of emoji, svg, text and sprite");
    // TakeCharacter shortens this view, so what remains is whatever follows the first character;
    // only the variation selector U+FE0F may.
    if (std::string_view rest = layer.emoji; !rest.empty()) {
        const bool isKnown = Fonts::HasEmoji(RichText::TakeCharacter(rest));
        if (!isKnown || (!rest.empty() && rest != "\uFE0F"))
            checker.Fault(fmt::format("'{}' is not a single character of the emoji font", layer.emoji));
    }
}

// The users are the path from the outermost sprite down to this one. They are passed by value, so
// a sprite used by two neighbouring layers is not taken for a cycle, while a name met again on its
// own path ends the descent.
void CheckRecipe(const std::string& name, std::vector<std::string> users) {
    if (std::ranges::find(users, name) != users.end())
        return Assets::Fault(catalog->recipes.at(name).node, fmt::format("the sprite '{}' contains itself", name));
    users.push_back(name);
    for (const SpriteLayer& layer : Recipes::Layers(name))
        if (Recipes::Has(layer.sprite.Name()))
            CheckRecipe(layer.sprite.Name(), users);
}

void CheckRecipes(const std::string&) {
    for (const std::string& path : Assets::List(folder))
        for (const auto& [key, value] : Assets::Load(path).Entries())
            if (key.Text() != "tables" && key.Text() != "sprites")
                Assets::Fault(key, fmt::format("expected tables or sprites, found {}", key.Text()));
    for (const std::string& name : Recipes::Names())
        CheckRecipe(name, {});
}
REGISTER_ASSET_CHECK("", CheckRecipes);

} // namespace

void SpriteLayer::Describe(Fields<SpriteLayer>& fields) {
    fields.Optional("emoji", &SpriteLayer::emoji);
    fields.Optional("svg", &SpriteLayer::svg);
    fields.Optional("text", &SpriteLayer::text);
    fields.Optional("sprite", &SpriteLayer::sprite);
    fields.Optional("recolor", &SpriteLayer::recolor);
    fields.Optional("tint", &SpriteLayer::tint);
    fields.Optional("scale", &SpriteLayer::scale);
    fields.Optional("rotation", &SpriteLayer::rotation);
    fields.Optional("offset", &SpriteLayer::offset);
    fields.Optional("outline", &SpriteLayer::outline);
    fields.Rule(CheckLayer);
}

bool Recipes::Has(const std::string& name) {
    return catalog->recipes.contains(name);
}

std::vector<std::string> Recipes::Names() {
    std::vector<std::string> names;
    for (const auto& [name, recipe] : catalog->recipes)
        names.push_back(name);
    return names;
}

std::vector<SpriteLayer> Recipes::Layers(const std::string& name) {
    const auto found = catalog->recipes.find(name);
    if (found == catalog->recipes.end())
        throw AssetError(fmt::format("there is no sprite '{}'", name));
    Node node = found->second.node;
    // Each pass works on the result of the one before, so a cell of an earlier table may hold a
    // placeholder of a later one.
    for (const Binding& binding : found->second.bindings)
        node = Substitute(node, binding);
    // A recipe of one layer may be written without a list, and is wrapped into one here.
    return ReadValue<std::vector<SpriteLayer>>(node.IsList() ? node : Node::List({node}, node));
}
