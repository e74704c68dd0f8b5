#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

/// One value of an asset file, with the place where it was written. Immutable and cheap to copy.
class Node {
public:
    enum class Kind : unsigned char { Null, Scalar, List, Map };
    using Entry = std::pair<Node, Node>;

    /// Reads YAML; throws AssetError. `file` is the name that faults will show.
    static Node Parse(std::string_view text, std::string file);

    /// New nodes take their file and line from `origin`.
    static Node Scalar(std::string text, const Node& origin = {});
    static Node List(std::vector<Node> items, const Node& origin = {});
    static Node Map(std::vector<Entry> entries, const Node& origin = {});

    Node() = default;

    Kind GetKind() const;
    bool IsNull() const { return GetKind() == Kind::Null; }
    bool IsScalar() const { return GetKind() == Kind::Scalar; }
    bool IsList() const { return GetKind() == Kind::List; }
    bool IsMap() const { return GetKind() == Kind::Map; }

    /// Each is empty for a node of another kind.
    const std::string& Text() const;
    const std::vector<Node>& Items() const;
    const std::vector<Entry>& Entries() const;

    /// Whether a '$' stands in any of its texts or keys, or in those of any node within it.
    bool HasDollar() const;

    /// The value under `key`; a null node when there is none.
    const Node& operator[](std::string_view key) const;

    /// The characters (code points, not bytes) [begin, end) of its file that hold it as written, for tools that edit
    /// the file in place.
    struct Span {
        std::size_t begin = 0, end = 0;
    };
    /// Empty for a node made in code.
    std::optional<Span> Place() const;

    const std::string& File() const;
    /// "file:line"
    std::string Where() const;

    /// As YAML on one line.
    std::string ToText() const;

private:
    struct Data;
    class Parser;

    static Node Make(Data data, const Node& origin);
    const Data& Get() const;

    // What a node of another kind, or a missing key, gives.
    static const Node noNode;
    static const std::string noText;
    static const std::vector<Node> noItems;
    static const std::vector<Entry> noEntries;

    std::shared_ptr<const Data> data;
};

// Defined here so that the accessors, which reading a scene calls hundreds of thousands of times, are inlined.
struct Node::Data {
    Kind kind = Kind::Null;
    /// Worked out as the node is made, so that a prefab's parameters are sought only where they can stand.
    bool hasDollar = false;
    int line = 0;
    /// The characters of the file that hold it as written; UINT32_MAX for a node made in code.
    std::uint32_t begin = UINT32_MAX, end = UINT32_MAX;
    const std::string* file = nullptr;
    /// A text for a scalar, items for a list, entries for a map; nodes are many, so they hold only their own kind's.
    std::variant<std::string, std::vector<Node>, std::vector<Entry>> value;

    std::string& Text() { return std::get<std::string>(value); }
    std::vector<Node>& Items() { return value.index() == 1 ? std::get<1>(value) : value.emplace<1>(); }
    std::vector<Entry>& Entries() { return value.index() == 2 ? std::get<2>(value) : value.emplace<2>(); }
    void FindDollar();
};

inline Node::Kind Node::GetKind() const {
    return data ? data->kind : Kind::Null;
}

inline bool Node::HasDollar() const {
    return data && data->hasDollar;
}

inline const std::string& Node::Text() const {
    const auto* text = data ? std::get_if<std::string>(&data->value) : nullptr;
    return text ? *text : noText;
}

inline const std::vector<Node>& Node::Items() const {
    const auto* items = data ? std::get_if<std::vector<Node>>(&data->value) : nullptr;
    return items ? *items : noItems;
}

inline const std::vector<Node::Entry>& Node::Entries() const {
    const auto* entries = data ? std::get_if<std::vector<Entry>>(&data->value) : nullptr;
    return entries ? *entries : noEntries;
}

inline const Node& Node::operator[](std::string_view key) const {
    // Most keys differ in their length or their first letter, which spares a call to compare the rest.
    for (const auto& [name, value] : Entries())
        if (const std::string& text = name.Text();
            text.size() == key.size() && (key.empty() || text[0] == key[0]) && text == key)
            return value;
    return noNode;
}

/// An asset that is missing, unreadable or not what was asked for.
class AssetError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};
