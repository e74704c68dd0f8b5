#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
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

    std::shared_ptr<const Data> data;
};

/// An asset that is missing, unreadable or not what was asked for.
class AssetError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};
