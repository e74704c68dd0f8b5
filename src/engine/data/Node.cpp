/*
 * Turns YAML text into trees of shared, immutable nodes, builds nodes in code, and writes them as
 * one line of text. Parsing pulls libyaml events one at a time into a single current event:
 * ReadValue expects it to be the first event of a value and leaves it on that value's last, and
 * recurses for lists and maps. Finish, for parsed nodes, and Make, for those built in code, fill
 * in the file and the dollar flag before the data become const.
 */
#include "engine/data/Node.h"

#include "engine/base/OrderedMap.h"

#include <fmt/format.h>
#include <yaml.h>

#include <algorithm>
#include <deque>
#include <iterator>
#include <mutex>
#include <optional>
#include <set>
#include <variant>

namespace {

constexpr std::uint32_t noPlace = UINT32_MAX;

/// The one lasting copy of each file name, which every node of that file points at: a long game keeps a few hundred
/// thousand nodes, and they outlive any one owner.
const std::string* KeptFileName(std::string name) {
    static std::mutex mutex;
    // Never deleted, and a set does not move its elements as it grows, so the pointers stay good
    // even for nodes that are destroyed while the process exits.
    static auto* names = new std::set<std::string, std::less<>>();
    const std::lock_guard lock(mutex);
    return &*names->insert(std::move(name)).first;
}

} // namespace

// Made before any code runs, so reading them costs no check.
constinit const Node Node::noNode;
const std::string Node::noText;
constinit const std::vector<Node> Node::noItems;
constinit const std::vector<Node::Entry> Node::noEntries;

// Looks only one level down: children are finished before their parent, so their own flags already
// cover everything beneath them.
void Node::Data::FindDollar() {
    if (const auto* text = std::get_if<std::string>(&value))
        hasDollar = text->find('$') != std::string::npos;
    else if (const auto* items = std::get_if<std::vector<Node>>(&value))
        hasDollar = std::ranges::any_of(*items, &Node::HasDollar);
    else
        hasDollar = std::ranges::any_of(std::get<std::vector<Entry>>(value), [](const Entry& entry) {
            return entry.first.HasDollar() || entry.second.HasDollar();
        });
}

class Node::Parser {
public:
    Parser(std::string_view text, std::string file) : file(KeptFileName(std::move(file))) {
        yaml_parser_initialize(&parser);
        yaml_parser_set_input_string(&parser, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    }
    ~Parser() {
        yaml_event_delete(&event);
        yaml_parser_delete(&parser);
    }

    Node ReadDocument() {
        Next();
        // Text without a document, such as comments alone, goes straight from the stream's start
        // to its end and gives a null node with a file but no place.
        if (Next() == YAML_STREAM_END_EVENT)
            return Finish({});
        Next();
        const Node root = ReadValue(0);
        Next();
        if (Next() != YAML_STREAM_END_EVENT)
            Fail("a file holds one document");
        return root;
    }

private:
    static constexpr int maxDepth = 120;

    static std::string TextOf(const yaml_char_t* text) { return text ? reinterpret_cast<const char*>(text) : ""; }
    int Line() const { return static_cast<int>(event.start_mark.line) + 1; }

    [[noreturn]] void Fail(std::string_view problem) const {
        throw AssetError(fmt::format("{}:{}: {}", *file, Line(), problem));
    }

    yaml_event_type_t Next() {
        yaml_event_delete(&event);
        if (!yaml_parser_parse(&parser, &event)) {
            event.start_mark = parser.problem_mark;
            Fail(parser.problem ? parser.problem : "unreadable text");
        }
        return event.type;
    }

    Node ReadValue(int depth) {
        // Bounds the recursion, so that deep nesting throws instead of exhausting the stack. The
        // root has depth 0, so a value at depth 120 is still read and one at 121 fails.
        if (depth > maxDepth)
            Fail("nested too deeply");
        Data data{.line = Line()};
        const std::size_t begin = event.start_mark.index;
        std::string anchor;
        switch (event.type) {
        case YAML_ALIAS_EVENT:
            // An alias shares the anchored node, with the line and place of the anchor. Nodes are
            // entered only once complete, so an alias cannot lead back to a node that encloses it.
            if (const Node* named = anchors.Find(TextOf(event.data.alias.anchor)))
                return *named;
            Fail("unknown anchor");
        case YAML_SCALAR_EVENT:
            anchor = TextOf(event.data.scalar.anchor);
            data.Text().assign(reinterpret_cast<const char*>(event.data.scalar.value), event.data.scalar.length);
            // Only an unquoted ~ or nothing at all is null: "a:" and "a: ~" give a null node,
            // while a quoted "~" stays a text of one character, and the bare word null stays a
            // text too.
            if (event.data.scalar.style == YAML_PLAIN_SCALAR_STYLE && (data.Text().empty() || data.Text() == "~"))
                data.Text().clear();
            else
                data.kind = Kind::Scalar;
            break;
        case YAML_SEQUENCE_START_EVENT: {
            anchor = TextOf(event.data.sequence_start.anchor);
            data.kind = Kind::List;
            // This reference is held while the children are read; they gather their own parts at
            // depth + 1 or deeper, so they never clear this list.
            std::vector<Node>& items = Scratch(itemsAt, depth);
            while (Next() != YAML_SEQUENCE_END_EVENT)
                items.push_back(ReadValue(depth + 1));
            data.Items().assign(std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
            break;
        }
        default: {
            anchor = TextOf(event.data.mapping_start.anchor);
            data.kind = Kind::Map;
            std::vector<Entry>& entries = Scratch(entriesAt, depth);
            while (Next() != YAML_MAPPING_END_EVENT)
                ReadEntry(entries, depth + 1);
            data.Entries().assign(std::make_move_iterator(entries.begin()), std::make_move_iterator(entries.end()));
        }
        }
        data.begin = static_cast<std::uint32_t>(begin);
        // The current event is now the scalar itself or the end of the list or map, so its end
        // mark closes the whole value: "[a, b]" at the start of a file gets 0 to 6.
        data.end = static_cast<std::uint32_t>(event.end_mark.index);
        Node node = Finish(std::move(data));
        if (!anchor.empty())
            anchors.Set(anchor, node);
        return node;
    }

    void ReadEntry(std::vector<Entry>& entries, int depth) {
        Node key = ReadValue(depth);
        // Compares texts, so 1 and "1" are the same key; a key that is null, a list or a map is
        // not checked. This comes before the value is read, while the current event still gives
        // the line of the key.
        for (const Entry& earlier : entries)
            if (key.IsScalar() && earlier.first.Text() == key.Text())
                Fail(fmt::format("the key '{}' stands twice", key.Text()));
        Next();
        entries.emplace_back(std::move(key), ReadValue(depth));
    }

    /// An empty list for the parts of a node at that depth. The parts are gathered there and then copied to a list of
    /// their exact size, which spares growing each node's list, and the memory that growing leaves unused.
    template <class Part>
    static std::vector<Part>& Scratch(std::deque<std::vector<Part>>& lists, int depth) {
        // A deque, as the lists of the nodes around this one stay where they are while it grows.
        if (lists.size() <= static_cast<std::size_t>(depth))
            lists.resize(depth + 1);
        lists[depth].clear();
        return lists[depth];
    }

    Node Finish(Data data) const {
        data.file = file;
        data.FindDollar();
        Node node;
        node.data = std::make_shared<Data>(std::move(data));
        return node;
    }

    const std::string* file;
    yaml_parser_t parser{};
    yaml_event_t event{};
    OrderedMap<std::string, Node> anchors;
    std::deque<std::vector<Node>> itemsAt;
    std::deque<std::vector<Entry>> entriesAt;
};

Node Node::Parse(std::string_view text, std::string file) {
    // An empty view may hold a null pointer, which libyaml does not take as input, so it gets the
    // address of a literal instead.
    return Parser(text.empty() ? "" : text, std::move(file)).ReadDocument();
}

// Leaves begin and end unset, which is how Place knows a node made in code. With the default
// origin there is no file either, and Where gives "?:0".
Node Node::Make(Data data, const Node& origin) {
    data.file = origin.Get().file;
    data.line = origin.Get().line;
    data.FindDollar();
    Node node;
    node.data = std::make_shared<Data>(std::move(data));
    return node;
}

Node Node::Scalar(std::string text, const Node& origin) {
    return Make({.kind = Kind::Scalar, .value = std::move(text)}, origin);
}

Node Node::List(std::vector<Node> items, const Node& origin) {
    return Make({.kind = Kind::List, .value = std::move(items)}, origin);
}

Node Node::Map(std::vector<Entry> entries, const Node& origin) {
    return Make({.kind = Kind::Map, .value = std::move(entries)}, origin);
}

const Node::Data& Node::Get() const {
    static const Data nothing;
    return data ? *data : nothing;
}

std::optional<Node::Span> Node::Place() const {
    if (Get().begin == noPlace)
        return std::nullopt;
    return Span{Get().begin, Get().end};
}

const std::string& Node::File() const {
    static const std::string unknown = "?";
    return Get().file ? *Get().file : unknown;
}

std::string Node::Where() const {
    return fmt::format("{}:{}", File(), Get().line);
}

std::string Node::ToText() const {
    if (IsNull())
        return "~";
    if (IsScalar()) {
        // The five marks have positions 0 to 4 and a failed search gives npos, so "< 5" means
        // found. The character is unsigned because isalnum is undefined for negative values.
        const auto isPlain = [](unsigned char c) { return std::isalnum(c) || std::string_view("_./+-").find(c) < 5; };
        // An empty text needs quotes or it would read back as null, and a lone "-" would start a
        // list item.
        const bool needsNoQuotes = !Text().empty() && Text() != "-" && std::ranges::all_of(Text(), isPlain);
        return needsNoQuotes ? Text() : fmt::format("{:?}", Text());
    }
    std::vector<std::string> parts;
    // Items and Entries are empty for other kinds, so at most one of these two loops adds parts.
    for (const Node& item : Items())
        parts.push_back(item.ToText());
    for (const auto& [key, value] : Entries())
        parts.push_back(key.ToText() + ": " + value.ToText());
    return IsList() ? fmt::format("[{}]", fmt::join(parts, ", ")) : fmt::format("{{{}}}", fmt::join(parts, ", "));
}
