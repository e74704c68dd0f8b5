#include "support/LargeLocation.h"

#include "engine/data/Node.h"
#include "engine/platform/Application.h"

#include <fmt/core.h>
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>

namespace fs = std::filesystem;

namespace {

/// How far north each copy of the first location lies from the one before.
constexpr float copySpacing = 66;
/// What a copy leaves out: the pieces that the game has once (a port is its age's only one, and its water enemies go
/// with it), and the way out of the location. A copy of the hub also leaves out its pipe home.
constexpr std::string_view leftOut[] = {"prefabs/world/ControlPanel", "prefabs/world/FusionMachine",
                                        "prefabs/world/PanelGuard", "prefabs/tasks/Portal", "prefabs/world/Port"};
constexpr std::string_view homePipe = "prefabs/world/Teleport";
/// The islands of the first location, the hub first.
constexpr std::string_view originals[] = {"Base1", "Fire1", "Water1", "Earth1"};
constexpr std::size_t hub = 0, fire = 1;
constexpr const char* firstMapPath = "data/maps/Location1";
constexpr const char* mapPath = "data/maps/Large";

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

using Names = std::map<std::string, std::string, std::less<>>;

/// `node` with every original island's id turned into its copy's, so that a copy's bridges, teleports and zone name
/// the copies.
Node Renamed(const Node& node, const Names& names) {
    if (node.IsScalar()) {
        const auto found = names.find(node.Text());
        return found == names.end() ? node : Node::Scalar(found->second, node);
    }
    std::vector<Node> items;
    for (const Node& item : node.Items())
        items.push_back(Renamed(item, names));
    if (node.IsList())
        return Node::List(items, node);
    std::vector<Node::Entry> entries;
    for (const auto& [key, value] : node.Entries())
        entries.emplace_back(key, Renamed(value, names));
    return node.IsMap() ? Node::Map(entries, node) : node;
}

/// A bridge of the first location that waits for a task, as one that is open from the start.
Node Opened(const Node& bridge) {
    Node opened = With(bridge, "prefab", Scalar("prefabs/world/Bridge"));
    opened = With(opened, "with",
                  Node::Map({{Scalar("to"), bridge["with"]["to"]}, {Scalar("length"), bridge["with"]["length"]}}));
    return With(opened, "Bridge", Node::Map({{Scalar("unlockedByDefault"), Scalar("true")}}));
}

struct Island {
    std::string id;
    Node source;
    /// The originals' ids and those of the copy that this island belongs to; empty for an original.
    Names names;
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

/// The island as its file has it: the original's, moved and renamed, with the bridges to the next copy.
Node Emitted(const Island& island) {
    const bool isCopy = !island.names.empty();
    const bool isHub = island.source["with"]["id"].Text() == originals[hub];
    const Node source = isCopy ? Renamed(island.source, island.names) : island.source;
    std::vector<Node> children;
    for (const Node& child : source["children"].Items()) {
        const std::string& prefab = child["prefab"].Text();
        if (!isCopy)
            children.push_back(child);
        else if (prefab == "prefabs/world/TaskBridge") {
            // A bridge to an island that is not copied, such as the homestead, would cross the next copy's bridge.
            if (std::ranges::any_of(island.names,
                                    [&](const auto& name) { return name.second == child["with"]["to"].Text(); }))
                children.push_back(Opened(child));
        } else if (std::ranges::find(leftOut, prefab) == std::end(leftOut) && !(isHub && prefab == homePipe)
                   && child["EnemySpawner"]["isWaterEnemy"].Text() != "true")
            children.push_back(child);
    }
    children.insert(children.end(), island.bridges.begin(), island.bridges.end());
    std::vector<Node> clear = source["with"]["clear"].Items();
    clear.insert(clear.end(), island.clear.begin(), island.clear.end());

    Node written = With(source, "position", Numbers({island.x, 0, island.z}));
    written = With(written, "with", With(source["with"], "clear", Node::List(clear)));
    return With(written, "children", Node::List(children));
}

/// The island's line in the location's map: where it lies, where its bridges lead, its pipe, and its original's emblem
/// chains moved with it.
std::string MapEntry(const Island& island, const Node& written, const Node& original) {
    std::vector<std::string> bridges;
    std::string pipe;
    for (const Node& child : written["children"].Items()) {
        const std::string& prefab = child["prefab"].Text();
        const bool isOpen = child["Bridge"]["unlockedByDefault"].Text() == "true";
        if (prefab == "prefabs/world/TaskBridge" || prefab == "prefabs/world/Bridge")
            bridges.push_back(fmt::format("{}: {}", child["with"]["to"].Text(), isOpen ? "Open" : "Shut"));
        else if (prefab == homePipe)
            pipe = fmt::format("/{}/{}", written["name"].Text(), child["name"].Text());
    }
    std::vector<std::string> emblems;
    const float north = island.z - Number(original["middle"].Items()[1]);
    for (const auto& [element, chain] : original["emblems"].Entries()) {
        const std::vector<Node>& first = chain["first"].Items();
        emblems.push_back(fmt::format("{}: {{first: [{}, {}, {:g}], bosses: {}}}", element.Text(), first[0].Text(),
                                      first[1].Text(), Number(first[2]) + north, chain["bosses"].Text()));
    }
    const Node& with = island.source["with"];
    return fmt::format(
        "  {}: {{middle: [{:g}, {:g}], radii: [{}, {}], bridges: {{{}}}, pipe: \"{}\", emblems: {{{}}}}}\n", island.id,
        island.x, island.z, with["x"].Text(), with["z"].Text(), fmt::join(bridges, ", "), pipe,
        fmt::join(emblems, ", "));
}

std::string CopyId(std::string_view original, int number) {
    return fmt::format("{}{}", original.substr(0, original.size() - 1), 100 + number);
}

} // namespace

std::vector<std::string> LargeLocation::IslandIds(int times) {
    std::vector<std::string> ids;
    for (int copy = 0; copy < times; ++copy)
        for (const std::string_view original : originals)
            ids.push_back(copy == 0 ? std::string(original) : CopyId(original, copy));
    return ids;
}

void LargeLocation::Write(const std::string& folder, int times) {
    const fs::path from = Application::SourceDir() + "/assets", to = folder;
    fs::create_directories(to);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);

    const std::vector<std::string> ids = IslandIds(times);
    std::vector<Island> islands;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const std::string_view original = originals[i % std::size(originals)];
        const std::string file = fmt::format("scenes/location1/{}.yaml", original);
        const Node source = Node::Parse(ReadText(from / file), "assets/" + file).Items().at(0);
        const Node& position = source["position"];
        Island& island = islands.emplace_back(Island{.id = ids[i],
                                                     .source = source,
                                                     .x = Number(position.Items()[0]),
                                                     .z = Number(position.Items()[2]) + float(i / 4) * copySpacing});
        for (std::size_t kind = 0; i >= 4 && kind < std::size(originals); ++kind)
            island.names.emplace(originals[kind], ids[i / 4 * 4 + kind]);
    }
    // Each copy's Ember Isle leads north to the next copy's hub, whose bridges lead on to its other islands.
    for (std::size_t i = fire; i + 4 - fire < islands.size(); i += 4)
        Join(islands[i], islands[i + 4 - fire]);

    // An island has a file of its own, as names resolve within their file; all but the hub load apart.
    std::string apart;
    std::string map = fmt::format("# Generated with {}.\ntype: LocationMap\nislands:\n", scene);
    const Node firstMap = Node::Parse(ReadText(from / (std::string(firstMapPath) + ".yaml")), firstMapPath);
    for (std::size_t i = 0; i < islands.size(); ++i) {
        const Node written = Emitted(islands[i]);
        map += MapEntry(islands[i], written, firstMap["islands"][originals[i % std::size(originals)]]);
        // The first location's hub stays as it is written.
        const std::string path = i == hub ? "scenes/location1/Base1" : "scenes/large/" + islands[i].id;
        if (i != hub) {
            WriteText(to / (path + ".yaml"),
                      "# Generated from the first location's island.\n- " + written.ToText() + "\n");
            apart += "- {apart: " + path + "}\n";
        }
    }
    // What the first location has once, as the homestead, keeps its line.
    for (const auto& [id, entry] : firstMap["islands"].Entries())
        if (std::ranges::find(originals, id.Text()) == std::end(originals))
            map += fmt::format("  {}: {}\n", id.Text(), entry.ToText());
    WriteText(to / (std::string(mapPath) + ".yaml"), map);

    std::string location = "# Generated: the first location with its element islands many times over.\n";
    const Node first = Node::Parse(ReadText(from / "scenes/Location1.yaml"), "assets/scenes/Location1.yaml");
    for (const Node& part : first.Items()) {
        const std::string& include = part["include"].Text();
        // Islands that are not copied, such as the age islands beyond the homestead, keep their lines.
        const std::string& scenePath = part["apart"].IsNull() ? include : part["apart"].Text();
        if (part["IslandsMap"].IsMap())
            location += fmt::format("- {{name: {}, IslandsMap: {{map: {}}}}}\n", part["name"].Text(), mapPath);
        else if (include == "scenes/location1/Base1"
                 || std::ranges::none_of(originals, [&](std::string_view id) { return scenePath.ends_with(id); }))
            location += "- " + part.ToText() + "\n";
    }
    location += apart;
    WriteText(to / (std::string(scene) + ".yaml"), location);

    const Node config = Node::Parse(ReadText(from / "data/IslandsConfig.yaml"), "assets/data/IslandsConfig.yaml");
    std::vector<Node::Entry> known = config["islandsData"].Entries();
    for (std::size_t i = std::size(originals); i < islands.size(); ++i) {
        const Node& original = config["islandsData"][originals[i % std::size(originals)]];
        // A name carries its languages, each numbered alike.
        std::vector<Node::Entry> name;
        for (const auto& [language, text] : original["name"].Entries())
            name.emplace_back(language, Scalar(fmt::format("{} {}", text.Text(), i / 4 + 1)));
        known.emplace_back(Scalar(ids[i]), With(original, "name", Node::Map(std::move(name))));
    }
    WriteText(to / "data/IslandsConfig.yaml", With(config, "islandsData", Node::Map(known)).ToText() + "\n");

    std::string locations = ReadText(from / "data/LocationsConfig.yaml");
    const std::string firstLocation = "scenes/Location1";
    locations.replace(locations.find(firstLocation), firstLocation.size(), LargeLocation::scene);
    WriteText(to / "data/LocationsConfig.yaml", locations);
    // The large location takes the first one's place, and its islands' save keys with it.
    fs::remove(to / (firstLocation + ".yaml"));
}
