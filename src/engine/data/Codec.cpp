/*
 * Converts the basic values of asset files, such as numbers, vectors, text and colours, to and
 * from nodes. Codecs with a form to check report a mismatch as a fault with its place and do not
 * throw, so one pass can show several mistakes. A bad single value leaves the target as it was,
 * which keeps the field's default. Colour names are looked up in the palette, itself an asset read
 * through Assets.
 */
#include "engine/data/Codec.h"

#include "engine/base/Strings.h"

#include <fmt/format.h>

namespace {

// Without its ending, as Assets names YAML files.
const std::string palettePath = "theme/Palette";

void Unexpected(const Node& node, std::string_view expected) {
    // Cut to 60 characters, as the node may be a whole list or map.
    Assets::Fault(node, fmt::format("expected {}, found {:.60}", expected, node.ToText()));
}

template <class Number>
void ReadNumber(const Node& node, Number& value, std::string_view expected) {
    const auto number = Strings::Parse<Number>(node.Text());
    // Text that parses as infinity or NaN is refused too, so neither gets into a field from a
    // file.
    if (number && std::isfinite(static_cast<double>(*number)))
        value = *number;
    else
        Unexpected(node, expected);
}

Node WriteNumber(auto value) {
    // For a float or double this is the shortest text that reads back as the same value, so 0.1f
    // is written as 0.1 and not with the digits of its binary form.
    return Node::Scalar(fmt::to_string(value));
}

template <class Vector>
void ReadVector(const Node& node, Vector& vector) {
    // A list of the wrong length is refused before any component is touched.
    if (!node.IsScalar() && std::ssize(node.Items()) != Vector::length())
        return Unexpected(node, fmt::format("{} numbers", Vector::length()));
    // A single number is read once for each component, so 2 gives (2, 2, 2) for a Vec3. In a list,
    // a bad component is reported and keeps its old value while the others are set.
    for (int i = 0; i < Vector::length(); ++i)
        ReadNumber(node.IsScalar() ? node : node.Items()[i], vector[i], "a number");
}

template <class Vector>
Node WriteVector(const Vector& vector) {
    std::vector<Node> items;
    for (int i = 0; i < Vector::length(); ++i)
        items.push_back(WriteNumber(vector[i]));
    return Node::List(std::move(items));
}

/// "name" or "name opacity".
std::optional<Color> ParseColor(std::string_view text) {
    const auto space = text.find(' ');
    // For "ink 0.5" the space is at 3, so the name is "ink" and the opacity "0.5". Without a space
    // the whole text is the name. A hex colour may have an opacity as well.
    const std::string_view name = text.substr(0, space);
    const auto color = text.starts_with('#') ? Color::FromHex(name) : Palette::Find(name);
    if (!color || space == text.npos)
        return color;
    const std::string_view opacity = text.substr(space + 1);
    const auto alpha = Strings::Parse<float>(opacity);
    // The opacity replaces the alpha of the colour and does not multiply it. A second space makes
    // the whole text invalid.
    return alpha && opacity.find(' ') == opacity.npos ? std::optional(color->WithAlpha(*alpha)) : std::nullopt;
}

} // namespace

bool Reader::Expect(const Node& node, Node::Kind kind) const {
    if (node.GetKind() != kind)
        Unexpected(node, kind == Node::Kind::List ? "a list" : kind == Node::Kind::Map ? "a map" : "a single value");
    // The fault is already reported when this is false, so callers just return and leave their
    // value alone.
    return node.GetKind() == kind;
}

std::optional<Color> Palette::Find(std::string_view name) {
    const Node* palette = Assets::Find(palettePath);
    // Entries go to FromHex and not to ParseColor, so one palette colour cannot name another. The
    // document is asked for at each call, so a palette changed by Override or Write counts from
    // the next lookup.
    return palette ? Color::FromHex((*palette)[name].Text()) : std::nullopt;
}

Color Palette::Get(std::string_view name) {
    if (const auto color = Find(name))
        return *color;
    throw AssetError(fmt::format("the palette has no colour '{}'", name));
}

std::optional<int> ReadEnum(const Node& node, const EnumTable& table) {
    const auto value = table.ValueOf(node.Text());
    // The list of names is built only for a mistake: a misspelt TimeKind is told "one of Game,
    // Real". The caller gets no value and keeps its own.
    if (!value) {
        std::vector<std::string_view> names;
        for (const auto& member : table.Members())
            names.push_back(member.name);
        Unexpected(node, fmt::format("one of {}", fmt::join(names, ", ")));
    }
    return value;
}

void Codec<bool>::Read(const Node& node, bool& value, Reader&) {
    // Only these two spellings count; "True" or "yes" is reported.
    if (node.Text() == "true" || node.Text() == "false")
        value = node.Text() == "true";
    else
        Unexpected(node, "true or false");
}

Node Codec<bool>::Write(const bool& value) {
    return Node::Scalar(value ? "true" : "false");
}

// Defines both halves of a codec; `expected` is used only in the message, while the type decides
// how the text is parsed.
#define NUMBER_CODEC(Type, expected)                                                                                   \
    void Codec<Type>::Read(const Node& node, Type& value, Reader&) {                                                   \
        ReadNumber(node, value, expected);                                                                             \
    }                                                                                                                  \
    Node Codec<Type>::Write(const Type& value) {                                                                       \
        return WriteNumber(value);                                                                                     \
    }
NUMBER_CODEC(int, "a whole number")
NUMBER_CODEC(std::int64_t, "a whole number")
NUMBER_CODEC(float, "a number")
NUMBER_CODEC(double, "a number")

#define VECTOR_CODEC(Type)                                                                                             \
    void Codec<Type>::Read(const Node& node, Type& value, Reader&) {                                                   \
        ReadVector(node, value);                                                                                       \
    }                                                                                                                  \
    Node Codec<Type>::Write(const Type& value) {                                                                       \
        return WriteVector(value);                                                                                     \
    }
VECTOR_CODEC(Vec2)
VECTOR_CODEC(Vec3)
VECTOR_CODEC(Vec4)

void Codec<std::string>::Read(const Node& node, std::string& value, Reader& reader) {
    if (reader.Expect(node, Node::Kind::Scalar))
        value = node.Text();
}

Node Codec<std::string>::Write(const std::string& value) {
    return Node::Scalar(value);
}

void Codec<Node>::Read(const Node& node, Node& value, Reader&) {
    // Keeps the node unread, for a field whose content is interpreted later.
    value = node;
}

Node Codec<Node>::Write(const Node& value) {
    return value;
}

void Codec<Color>::Read(const Node& node, Color& value, Reader&) {
    if (node.IsList()) {
        // Three numbers get an alpha of 1. Lists of other lengths are read as a Vec4, so a list of
        // two is reported as lacking "4 numbers".
        const Vec4 channels = node.Items().size() == 3 ? Vec4(ReadValue<Vec3>(node), 1) : ReadValue<Vec4>(node);
        value = {channels.r, channels.g, channels.b, channels.a};
    } else if (const auto color = ParseColor(node.Text())) {
        value = *color;
    } else {
        Unexpected(node, "a colour");
    }
}

Node Codec<Color>::Write(const Color& value) {
    // The four channels are written, so a palette name or hex form is not kept, but the list reads
    // back through the Vec4 branch above.
    return WriteVector(Vec4(value.r, value.g, value.b, value.a));
}
