#include "support/LargeLocation.h"

#include "engine/data/Node.h"
#include "engine/platform/Application.h"

#include <fmt/core.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>

namespace fs = std::filesystem;

namespace {

constexpr int columns = 9;
constexpr float cellSize = 44;
/// What a copy leaves out: its own bridges, which the grid's replace, and the pieces that the game has once.
constexpr std::string_view leftOut[] = {"prefabs/world/TaskBridge", "prefabs/world/Bridge",
                                        "prefabs/world/ControlPanel", "prefabs/world/FusionMachine",
                                        "prefabs/world/PanelGuard"};
constexpr std::string_view originals[] = {"Fire1", "Water1", "Earth1"};

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    if (!in)
        throw std::runtime_error("Cannot read " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

float Number(const Node& node) {
    return std::stof(node.Text());
}

Node Scalar(const std::string& text) {
    return Node::Scalar(text);
}

Node Numbers(std::initializer_list<float> values) {
    std::vector<Node> items;
    for (const float value : values)
        items.push_back(Scalar(fmt::format("{:g}", std::round(value * 100) / 100)));
    return Node::List(items);
}

/// A map with `key` set to `value`, added at the end if it was missing.
Node With(const Node& map, const std::string& key, const Node& value) {
    std::vector<Node::Entry> entries = map.Entries();
    const auto found = std::ranges::find(entries, key, [](const Node::Entry& entry) { return entry.first.Text(); });
    if (found == entries.end())
        entries.emplace_back(Scalar(key), value);
    else
        found->second = value;
    return Node::Map(entries, map);
}

/// `node` with every text `from` turned into `to`, so that a copy's teleport and zone name the copy.
Node Renamed(const Node& node, const std::string& from, const std::string& to) {
    if (node.IsScalar())
        return node.Text() == from ? Node::Scalar(to, node) : node;
    std::vector<Node> items;
    for (const Node& item : node.Items())
        items.push_back(Renamed(item, from, to));
    if (node.IsList())
        return Node::List(items, node);
    std::vector<Node::Entry> entries;
    for (const auto& [key, value] : node.Entries())
        entries.emplace_back(key, Renamed(value, from, to));
    return node.IsMap() ? Node::Map(entries, node) : node;
}

struct Island {
    std::string id;
    Node source;
    float x = 0, z = 0;
    std::vector<Node> bridges;
    std::vector<Node> clear;

    float Radius(float alongX, float alongZ) const {
        const Node& with = source["with"];
        return 1 / std::hypot(alongX / Number(with["x"]), alongZ / Number(with["z"]));
    }
};

/// An open bridge from `from` to `to`, whose ends lie a metre inside each island, in a clear circle of each.
void Join(Island& from, Island& to) {
    const float dx = to.x - from.x, dz = to.z - from.z, distance = std::hypot(dx, dz);
    const float alongX = dx / distance, alongZ = dz / distance;
    const float start = from.Radius(alongX, alongZ) - 1, end = distance - (to.Radius(alongX, alongZ) - 1);
    const float length = std::max(1.f, std::round(end - start));
    const float yaw = std::atan2(alongX, alongZ) * 180 / std::numbers::pi_v<float>;
    from.bridges.push_back(Node::Map({
        {Scalar("name"), Scalar("To" + to.id)},
        {Scalar("prefab"), Scalar("prefabs/world/Bridge")},
        {Scalar("position"), Numbers({alongX * start, 0, alongZ * start})},
        {Scalar("rotation"), Numbers({0, yaw, 0})},
        {Scalar("with"),
         Node::Map({{Scalar("to"), Scalar(to.id)}, {Scalar("length"), Scalar(fmt::format("{}", length))}})},
        {Scalar("Bridge"), Node::Map({{Scalar("unlockedByDefault"), Scalar("true")}})},
    }));
    constexpr float clearing = 4.5f;
    from.clear.push_back(Numbers({alongX * start, alongZ * start, clearing}));
    const float landing = start + length - distance;
    to.clear.push_back(Numbers({alongX * landing, alongZ * landing, clearing}));
}

/// The island as a line of its file: the original's, moved and renamed, with the grid's bridges.
std::string Emit(const Island& island, bool isCopy) {
    const std::string sourceId = island.source["with"]["id"].Text();
    const Node source = isCopy ? Renamed(island.source, sourceId, island.id) : island.source;
    std::vector<Node> children;
    for (const Node& child : source["children"].Items())
        if (!isCopy || std::ranges::find(leftOut, child["prefab"].Text()) == std::end(leftOut))
            children.push_back(child);
    children.insert(children.end(), island.bridges.begin(), island.bridges.end());
    std::vector<Node> clear = source["with"]["clear"].Items();
    clear.insert(clear.end(), island.clear.begin(), island.clear.end());

    Node written = With(source, "position", Numbers({island.x, 0, island.z}));
    written = With(written, "with", With(source["with"], "clear", Node::List(clear)));
    written = With(written, "children", Node::List(children));
    return "- " + written.ToText() + "\n";
}

std::string CopyId(std::string_view original, int number) {
    return fmt::format("{}{}", original.substr(0, original.size() - 1), 100 + number);
}

} // namespace

std::vector<std::string> LargeLocation::IslandIds(int times) {
    std::vector<std::string> ids(std::begin(originals), std::end(originals));
    for (int i = 0; i < 3 * (times - 1); ++i)
        ids.push_back(CopyId(originals[i % 3], i / 3 + 1));
    return ids;
}

void LargeLocation::Write(const std::string& folder, int times) {
    const fs::path from = Application::SourceDir() + "/assets", to = folder;
    fs::create_directories(to);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);

    std::vector<Island> islands;
    for (const std::string_view original : originals) {
        const std::string file = fmt::format("scenes/location1/{}.yaml", original);
        const Node source = Node::Parse(ReadText(from / file), "assets/" + file).Items().at(0);
        const Node& position = source["position"];
        islands.push_back({.id = std::string(original),
                           .source = source,
                           .x = Number(position.Items()[0]),
                           .z = Number(position.Items()[2])});
    }
    const float gridStart = islands[0].z + cellSize;
    const std::vector<std::string> ids = IslandIds(times);
    for (std::size_t i = 3; i < ids.size(); ++i) {
        const int cell = int(i) - 3, row = cell / columns, column = cell % columns;
        islands.push_back({.id = ids[i],
                           .source = islands[i % 3].source,
                           .x = float(column - columns / 2) * cellSize,
                           .z = gridStart + float(row) * cellSize});
    }
    // Ember Isle leads to the grid's first row, and each copy to its neighbours east and north.
    if (islands.size() > 3)
        Join(islands[0], islands[3 + std::min<std::size_t>(columns / 2, islands.size() - 4)]);
    for (std::size_t i = 3; i < islands.size(); ++i) {
        const std::size_t cell = i - 3;
        if (cell % columns + 1 < columns && i + 1 < islands.size())
            Join(islands[i], islands[i + 1]);
        if (i + columns < islands.size())
            Join(islands[i], islands[i + columns]);
    }

    // An island has a file of its own, as names resolve within their file.
    std::string includes;
    for (std::size_t i = 0; i < islands.size(); ++i) {
        const std::string path = "scenes/large/" + islands[i].id;
        WriteText(to / (path + ".yaml"), "# Generated from the first location's island.\n" + Emit(islands[i], i >= 3));
        includes += "- include: " + path + "\n";
    }

    std::string location = "# Generated: the first location with its element islands many times over.\n";
    const Node first = Node::Parse(ReadText(from / "scenes/Location1.yaml"), "assets/scenes/Location1.yaml");
    for (const Node& part : first.Items()) {
        const std::string& include = part["include"].Text();
        if (include == "scenes/location1/Fire1")
            location += includes;
        else if (std::ranges::none_of(originals, [&](std::string_view id) { return include.ends_with(id); }))
            location += "- " + part.ToText() + "\n";
    }
    WriteText(to / (std::string(scene) + ".yaml"), location);

    const Node config = Node::Parse(ReadText(from / "data/IslandsConfig.yaml"), "assets/data/IslandsConfig.yaml");
    std::vector<Node::Entry> known = config["islandsData"].Entries();
    for (std::size_t i = 3; i < islands.size(); ++i) {
        const Node& original = config["islandsData"][originals[i % 3]];
        known.emplace_back(
            Scalar(ids[i]),
            With(original, "name", Scalar(fmt::format("{} {}", original["name"].Text(), (i - 3) / 3 + 2))));
    }
    WriteText(to / "data/IslandsConfig.yaml", With(config, "islandsData", Node::Map(known)).ToText() + "\n");

    std::string locations = ReadText(from / "data/LocationsConfig.yaml");
    const std::string firstLocation = "scenes/Location1";
    locations.replace(locations.find(firstLocation), firstLocation.size(), LargeLocation::scene);
    WriteText(to / "data/LocationsConfig.yaml", locations);
}
