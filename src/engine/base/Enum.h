#pragma once

#include <fmt/core.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Declares an `enum class` whose names and values are known at run time. Values must be decimal literals.
///
///     NAMED_ENUM(Currency, Gold, Gems, Food = 10);
#define NAMED_ENUM(Name, ...) ENUM_WITH_NAMES(inline, Name, __VA_ARGS__)
/// The same inside a class.
#define NESTED_ENUM(Name, ...) ENUM_WITH_NAMES(friend, Name, __VA_ARGS__)

#define ENUM_WITH_NAMES(linkage, Name, ...)                                                                            \
    enum class Name : int;                                                                                             \
    [[maybe_unused]] linkage std::string_view EnumDeclaration(Name) {                                                  \
        return #__VA_ARGS__;                                                                                           \
    }                                                                                                                  \
    enum class Name : int { __VA_ARGS__ }

template <class E>
concept NamedEnum = requires(E value) { EnumDeclaration(value); };

/// The members of one enumeration, in declaration order.
class EnumTable {
public:
    struct Member {
        std::string_view name;
        int value;
    };

    explicit EnumTable(std::string_view declaration);

    template <NamedEnum E>
    static const EnumTable& Of() {
        static const EnumTable table(EnumDeclaration(E{}));
        return table;
    }

    const std::vector<Member>& Members() const { return members; }
    std::optional<std::string_view> NameOf(int value) const;
    std::optional<int> ValueOf(std::string_view name) const;

private:
    std::vector<Member> members;
};

/// The member's name; a value without one gives its number.
template <NamedEnum E>
std::string EnumName(E value) {
    const auto name = EnumTable::Of<E>().NameOf(static_cast<int>(value));
    return name ? std::string(*name) : std::to_string(static_cast<int>(value));
}

/// The member of exactly that name.
template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view name) {
    const auto value = EnumTable::Of<E>().ValueOf(name);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

template <NamedEnum E>
bool IsEnumMember(E value) {
    return EnumTable::Of<E>().NameOf(static_cast<int>(value)).has_value();
}

/// Every member, in declaration order.
template <NamedEnum E>
const std::vector<E>& EnumValues() {
    static const std::vector<E> values = [] {
        std::vector<E> all;
        for (const auto& member : EnumTable::Of<E>().Members())
            all.push_back(static_cast<E>(member.value));
        return all;
    }();
    return values;
}

template <NamedEnum E>
struct fmt::formatter<E> : formatter<string_view> {
    auto format(E value, auto& context) const { return formatter<string_view>::format(EnumName(value), context); }
};
