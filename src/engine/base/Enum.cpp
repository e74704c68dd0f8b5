/*
 * Builds a table of names and values from the text of an enum declaration, and searches it in
 * either direction.
 */
#include "engine/base/Enum.h"

#include "engine/base/Strings.h"

#include <algorithm>

EnumTable::EnumTable(std::string_view declaration) {
    int next = 0;
    for (const std::string_view member : Strings::Split(declaration, ',')) {
        const auto sides = Strings::Split(member, '=');
        // Counting goes on from an explicit value: "Gold, Food = 10, Wood" gives 0, 10, 11.
        if (sides.size() > 1)
            next = Strings::Parse<int>(Strings::Trim(sides[1])).value();
        if (const std::string_view name = Strings::Trim(sides[0]); !name.empty())
            members.push_back({name, next++});
    }
}

std::optional<std::string_view> EnumTable::NameOf(int value) const {
    // Where members share a value, the first declared gives the name.
    const auto found = std::ranges::find(members, value, &Member::value);
    return found == members.end() ? std::nullopt : std::optional(found->name);
}

std::optional<int> EnumTable::ValueOf(std::string_view name) const {
    const auto found = std::ranges::find(members, name, &Member::name);
    return found == members.end() ? std::nullopt : std::optional(found->value);
}
