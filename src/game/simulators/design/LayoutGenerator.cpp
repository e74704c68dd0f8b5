/*
 * Turns a designer's table of islands into scene text, map entries and expected minutes. For one
 * island, Place works out positions, index numbers and circles to keep clear, and throws where the
 * table contradicts itself; IslandText prints that result as YAML. Generate runs IslandText over
 * the whole table first, then writes the files, and then calls Place again to fill the location
 * map and the per-spawner rows. The text and the rows agree because Place changes nothing and
 * gives the same answer for the same table. Positions inside an island are relative to its middle,
 * with a Vec2's y standing for the world's z.
 */
#include "game/simulators/design/LayoutGenerator.h"

#include "engine/base/Enum.h"
#include "engine/base/Log.h"
#include "engine/data/Operations.h"
#include "engine/scene/Register.h"
#include "game/core/tools/Tools.h"
#include "game/simulators/design/ExpectedMinutes.h"
#include "game/types/Elements.h"
#include "game/world/islands/LocationMap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <ranges>
#include <stdexcept>

namespace {

/// A layout's numbers as a designer writes them: metres on an island, factors on a strength, minutes of play.
constexpr float mostReach = 1000, farthestMiddle = 1e5f, mostCoef = 1000;
// The index limit bounds the first number of a layout; the numbers counted up from it are not held
// to it.
constexpr int mostMinute = 100'000, mostIndex = 100'000;

} // namespace

// Without `at`, Place chooses where the spawner stands. A `reach` or `hpBonusRatio` of 0 is left
// out of the written text.
void LaidSpawner::Describe(Fields<LaidSpawner>& fields) {
    fields.Required("name", &LaidSpawner::name);
    fields.Required("enemy", &LaidSpawner::enemy);
    fields.Optional("preset", &LaidSpawner::preset);
    fields.Optional("coef", &LaidSpawner::coef, Within(0.f, mostCoef));
    fields.Optional("hpBonusRatio", &LaidSpawner::hpBonusRatio, Within(0.f, mostCoef));
    fields.Optional("zone", &LaidSpawner::zone, Within(0, 100));
    fields.Optional("reach", &LaidSpawner::reach, Within(0.f, mostReach));
    fields.Optional("at", &LaidSpawner::at, Within(-mostReach, mostReach));
}

void LaidChain::Describe(Fields<LaidChain>& fields) {
    fields.Optional("enemy", &LaidChain::enemy);
    fields.Optional("coef", &LaidChain::coef, Within(0.f, mostCoef));
    // The range holds for the minutes themselves; that there are as many as a chain has bosses is
    // checked in Place.
    fields.Required("minutes", &LaidChain::minutes, Within(0, mostMinute));
    fields.Optional("room", &LaidChain::room, Within(0.f, mostReach));
    fields.Optional("at", &LaidChain::at, Within(-mostReach, mostReach));
    fields.Optional("movedFrom", &LaidChain::movedFrom, Within(-mostReach, mostReach));
}

void LaidObstacles::Describe(Fields<LaidObstacles>& fields) {
    fields.Optional("enemy", &LaidObstacles::enemy);
    fields.Optional("obstacle", &LaidObstacles::obstacle);
    fields.Optional("currency", &LaidObstacles::currency);
    fields.Optional("coef", &LaidObstacles::coef, Within(0.f, mostCoef));
    fields.Optional("obstacleCoef", &LaidObstacles::obstacleCoef, Within(0.f, mostCoef));
    fields.Required("minutes", &LaidObstacles::minutes, Within(0, mostMinute));
}

void LaidPiece::Describe(Fields<LaidPiece>& fields) {
    fields.Required("name", &LaidPiece::name);
    fields.Required("prefab", &LaidPiece::prefab);
    fields.Required("at", &LaidPiece::at, Within(-mostReach, mostReach));
    fields.Optional("yaw", &LaidPiece::yaw, Within(-360.f, 360.f));
    fields.Optional("with", &LaidPiece::with);
    fields.Optional("components", &LaidPiece::components);
    fields.Optional("clear", &LaidPiece::clear, Within(0.f, mostReach));
    // Having a minute is what makes a piece a spawner: it then takes an index number, gets a row
    // in the minutes table and must keep its distance from an emblem chain that asks for room.
    fields.Optional("minute", &LaidPiece::minute, Within(0, mostMinute));
    fields.Optional("coef", &LaidPiece::coef, Within(0.f, mostCoef));
}

void LaidPipe::Describe(Fields<LaidPipe>& fields) {
    fields.Optional("element", &LaidPipe::element);
}

void LaidIsland::Describe(Fields<LaidIsland>& fields) {
    fields.Optional("about", &LaidIsland::about);
    fields.Optional("element", &LaidIsland::element);
    fields.Optional("look", &LaidIsland::look);
    fields.Optional("floor", &LaidIsland::floor, Within(0, 9));
    fields.Required("middle", &LaidIsland::middle, Within(-farthestMiddle, farthestMiddle));
    fields.Required("radii", &LaidIsland::radii, Within(1.f, mostReach));
    fields.Optional("seed", &LaidIsland::seed, Within(0, std::numeric_limits<int>::max()));
    fields.Optional("groves", &LaidIsland::groves, Within(0, 100));
    fields.Required("islandIndex", &LaidIsland::islandIndex, Within(0, 1000));
    // Names an island of this table or one that the map already has. Left empty, no bridge leads
    // here and the road starts from the -z side.
    fields.Optional("from", &LaidIsland::from);
    fields.Optional("task", &LaidIsland::task);
    fields.Required("firstMinute", &LaidIsland::firstMinute, Within(0, mostMinute));
    fields.Required("bossMinute", &LaidIsland::bossMinute, Within(0, mostMinute));
    fields.Optional("scenery", &LaidIsland::scenery);
    fields.Optional("spawners", &LaidIsland::spawners);
    fields.Optional("boss", &LaidIsland::boss);
    fields.Optional("emblems", &LaidIsland::emblems);
    fields.Optional("obstacles", &LaidIsland::obstacles);
    fields.Optional("pieces", &LaidIsland::pieces);
    fields.Optional("pipe", &LaidIsland::pipe);
}

REGISTER_TYPE(LocationLayout) {
    fields.Required("folder", &LocationLayout::folder);
    fields.Required("list", &LocationLayout::list);
    // Index numbers are counted up from here through the islands in the table's order, so a
    // spawner added to one island shifts the numbers of those laid after it.
    fields.Optional("firstIndex", &LocationLayout::firstIndex, Within(0, mostIndex));
    fields.Required("islands", &LocationLayout::islands);
}

REGISTER_COMPONENT(LayoutGenerator) {
    fields.Required("layout", &LayoutGenerator::layout);
    fields.Required("map", &LayoutGenerator::map);
    fields.Required("spawnersIndexEtm", &LayoutGenerator::spawnersIndexEtm);
}

REGISTER_OPERATIONS(LayoutGenerator) {
    operations.Add("Generate", &LayoutGenerator::Generate);
}

namespace {

// Bosses in a chain, and so the minutes that its table entry must list. An emblem chain takes 10
// index numbers, an obstacle chain 20.
constexpr int chainLength = 10;
// Bridges start and land this many metres inside the outline, so that both ends rest on ground.
constexpr float footInset = 1;
constexpr float footClearing = 4.5f;
constexpr float chainClearing = 5.5f;
constexpr float pipeClearing = 4;
// The cleared circle of an obstacle chain is centred half of this north of the chain's place,
// between the bosses and their obstacles.
constexpr float obstaclesNorth = 4.6f;
constexpr float obstaclesClearing = 7;
constexpr float sceneryRoom = 3;

/// A tenth of a metre is as fine as a layout needs, and a file reads better without the float's tail.
std::string Number(float value) {
    // A small negative such as -0.04 rounds to -0, which would print with its sign; the comparison
    // holds for -0 too and puts a plain 0 in its place.
    const float rounded = std::round(value * 10) / 10;
    return fmt::format("{}", rounded == 0 ? 0.0f : rounded);
}

// The flat point's y is written as z, at height 0.
std::string Point(Vec2 at) {
    return fmt::format("[{}, 0, {}]", Number(at.x), Number(at.y));
}

/// How far the island's outline lies from its middle along a unit direction.
float Reach(Vec2 radii, Vec2 direction) {
    // Solves the ellipse equation for the distance along the direction. With radii 30 and 20, the
    // direction (0.6, 0.8) gives 1 / sqrt(0.0004 + 0.0016), about 22.4. The direction must have
    // length 1 for the result to be in metres.
    return 1 / std::sqrt(std::pow(direction.x / radii.x, 2.0f) + std::pow(direction.y / radii.y, 2.0f));
}

// Rounds to the same tenth that Number prints, so the distances checked in Place are those of the
// written positions.
Vec2 Tenths(Vec2 at) {
    return glm::round(at * 10.0f) / 10.0f;
}

/// The point, drawn in towards the middle until it lies within that share of the island's outline.
Vec2 KeptWithin(Vec2 at, Vec2 radii, float share) {
    // Here `reach` is a share of the outline, 1 on the shore and 0 in the middle. With both radii
    // 20, a point 18 m out has 0.9, and a share of 0.8 draws it in to 16 m. The middle itself
    // comes back untouched, so there is no division by 0.
    const float reach = std::sqrt(std::pow(at.x / radii.x, 2.0f) + std::pow(at.y / radii.y, 2.0f));
    return reach > share ? at * (share / reach) : at;
}

// Positive degrees turn +x towards +y: (1, 0) turned by 90 becomes (0, 1).
Vec2 Turned(Vec2 direction, float degrees) {
    const float angle = degrees * std::numbers::pi_v<float> / 180;
    return {direction.x * std::cos(angle) - direction.y * std::sin(angle),
            direction.x * std::sin(angle) + direction.y * std::cos(angle)};
}

/// The yaw that turns a bridge's +z along the direction.
float Yaw(Vec2 direction) {
    // The x comes first in atan2 because yaw is counted from +z: (0, 1) gives 0, (1, 0) gives 90
    // and (0, -1) gives 180.
    return std::atan2(direction.x, direction.y) * 180 / std::numbers::pi_v<float>;
}

template <class T>
T& Edited(const Asset<T>& asset) {
    // Hands out the loaded asset itself and not a copy, so whatever else holds the same asset sees
    // the changes.
    return const_cast<T&>(*asset);
}

} // namespace

// One island worked out. It points into the layout's own entries, so it must not outlive the
// layout or a change to its islands.
struct LayoutGenerator::Placed {
    struct Group {
        const LaidSpawner* spawner;
        Vec2 at;
        int minute, index;
        SpawnerType type;
    };
    // Serves for the road, the pipe and the outgoing bridges alike. The road has no target or
    // task, and the pipe sets just its foot and yaw.
    struct Crossing {
        std::string to, task;
        Vec2 foot;
        float yaw;
        int length;
    };

    const LaidIsland* island;
    /// From the middle towards the island that its bridge comes from.
    Vec2 inward{0, -1};
    // In the order of the table's spawners, boss apart.
    std::vector<Group> groups;
    std::optional<Group> boss;
    Vec2 chainAt{0};
    /// Beside the road near the bridge, its pad turned to the road.
    std::optional<Crossing> pipe;
    // At most one of this and the obstacle indexes is filled, since an island may not have both
    // chains.
    std::vector<int> chainIndexes;
    /// Each pair's boss and then its obstacle.
    std::vector<int> obstacleIndexes;
    /// 0 for a piece that is no spawner.
    std::vector<int> pieceIndexes;
    // Those that leave this island for islands of the table that name it in `from`. The one that
    // leads here belongs to the other island.
    std::vector<Crossing> bridges;
    Crossing road;
    std::vector<Vec2> scenery;
    /// [x, z, radius] kept free of groves.
    std::vector<Vec3> clear;
};

// Numbers are handed out in a fixed order: groups, boss, chain, then pieces with a minute.
// Whatever is added to that order must also be added to the count over the earlier islands, or two
// islands would share numbers.
LayoutGenerator::Placed LayoutGenerator::Place(const std::string& id) const {
    const LaidIsland& island = layout->islands.At(id);
    Placed placed{.island = &island};
    const auto islandOf = [this](const std::string& other) -> std::pair<Vec2, Vec2> {
        // The table is asked before the map, because the map may still hold the place that an
        // island had at an earlier run.
        if (const LaidIsland* laid = layout->islands.Find(other))
            return {laid->middle, laid->radii};
        if (const MappedIsland* mapped = map->Islands().Find(other))
            return {mapped->middle, mapped->radii};
        throw std::invalid_argument(
            fmt::format("a bridge comes from {}, which neither the table nor the map has", other));
    };
    if (!island.from.empty()) {
        const auto [from, fromRadii] = islandOf(island.from);
        // Two equal middles give no direction, and normalizing a zero vector would spread NaN
        // through the positions.
        if (from == island.middle)
            throw std::invalid_argument(fmt::format("{} lies on {}", id, island.from));
        placed.inward = glm::normalize(from - island.middle);
    }
    const Vec2 inward = placed.inward;
    // At right angles to the road. For an island entered from -z, `inward` is (0, -1) and `side`
    // is (-1, 0), so a positive `across` lies towards -x.
    const Vec2 side{inward.y, -inward.x};
    const float entry = Reach(island.radii, inward) - footInset;
    const float far = Reach(island.radii, -inward) - 2;
    const float width = Reach(island.radii, side);
    // Along the road from the bridge's foot to the far shore, t from 0 to 1.
    const auto along = [&](float t, float across) {
        // `across` is a share of the island's width at its middle. With both radii 20 and `inward`
        // (0, -1), `entry` is 19 and `far` is 18, so t 0.5 and across 0.4 give (-8, -0.5). At t
        // 0.95 and across 0 the point would be 16.15 m out and is drawn in to 16.
        return Tenths(KeptWithin(inward * Math::Lerp(entry, -far, t) + side * (across * width), island.radii, 0.8f));
    };
    // Kept clear even where `from` is empty, since the road starts at this foot too.
    placed.clear.emplace_back(inward.x * entry, inward.y * entry, footClearing);
    // Paving from the bridge's foot in, as far as the groups stand.
    placed.road = {.to = "",
                   .foot = Tenths(inward * entry),
                   .yaw = Yaw(-inward),
                   .length = std::max(2, static_cast<int>(std::round((entry + far) * 0.45f)))};

    // Finds this island's first number by adding up what the islands before it take. From 100, an
    // earlier island with 3 spawners, a boss, an emblem chain and one piece with a minute takes 3
    // + 1 + 10 + 1, so the next begins at 115.
    int index = layout->firstIndex;
    for (const auto& [other, laid] : layout->islands) {
        if (other == id)
            break;
        index += static_cast<int>(laid.spawners.size()) + (laid.boss ? 1 : 0) + (laid.emblems ? chainLength : 0)
                 + (laid.obstacles ? 2 * chainLength : 0)
                 + static_cast<int>(std::ranges::count_if(
                     laid.pieces, [](const LaidPiece& piece) { return piece.minute.has_value(); }));
    }
    // One more minute than there are groups is asked for, the last place being the boss's. The
    // groups read the first `count` of them, and the boss takes `bossMinute` directly.
    const int count = static_cast<int>(island.spawners.size());
    std::vector<int> minutes = count + 1 >= 2 ? Tools::ETMStretcher(island.firstMinute, island.bossMinute, count + 1)
                                              : std::vector<int>{island.bossMinute};
    // A chain takes the far part of the road, 7 m across, so the groups keep nearer the bridge.
    const bool hasChain = island.emblems || island.obstacles;
    // Both would stand on the same `chainAt`, and the code below takes one kind or the other.
    if (island.emblems && island.obstacles)
        throw std::invalid_argument(fmt::format("{} has two chains, where one has room", id));
    if (hasChain) {
        const char* kind = island.emblems ? "emblem" : "obstacle";
        // Generate files an emblem chain in the map under its element and dereferences the parsed
        // value without a check of its own, so it relies on this one.
        if (!ParseEnum<ElementType>(island.element))
            throw std::invalid_argument(fmt::format("{} has an {} chain but no element", id, kind));
        // The loops that write the chain and its rows index the minutes up to `chainLength`, so a
        // shorter list must stop here.
        if ((island.emblems ? island.emblems->minutes : island.obstacles->minutes).size() != chainLength)
            throw std::invalid_argument(fmt::format("the {} chain of {} wants {} minutes", kind, id, chainLength));
        placed.chainAt =
            island.emblems && island.emblems->at ? *island.emblems->at : along(0.72f, island.boss ? -0.1f : 0);
    }
    // Without an emblem chain, or with no room asked, this is 0 and `isApart` holds everywhere,
    // which turns off the distance checks below. An obstacle chain asks for no room.
    const float room = island.emblems ? island.emblems->room : 0;
    const auto isApart = [&](Vec2 at) { return glm::distance(at, placed.chainAt) >= room; };
    // With room kept round the chain, the groups draw in towards the bridge until the last of them is clear of it.
    const auto groupAt = [&](int k, float last) {
        // A place that the designer gave is taken as it stands, whatever `last` is. The others run
        // evenly from t 0.12 to `last`, on alternate sides of the road: three groups with `last`
        // 0.65 stand at 0.12, 0.385 and 0.65. A lone group stands at 0.12, the max keeping the
        // divisor from being 0.
        if (const std::optional<Vec2>& at = island.spawners[k].at)
            return *at;
        const float t = 0.12f + (last - 0.12f) * static_cast<float>(k) / static_cast<float>(std::max(count - 1, 1));
        return along(t, k % 2 == 0 ? 0.4f : -0.4f);
    };
    // A place of the designer's, mistyped, would stand a group or a piece in the sea without a word.
    const auto refuseOffTheIsland = [&](const std::string& name, Vec2 at) {
        // The sum is 1 on the outline, so a point exactly on the shore still passes.
        if (std::pow(at.x / island.radii.x, 2.0f) + std::pow(at.y / island.radii.y, 2.0f) > 1)
            throw std::invalid_argument(
                fmt::format("{} of {} stands off the island, at [{}, {}]", name, id, Number(at.x), Number(at.y)));
    };
    for (const LaidSpawner& spawner : island.spawners)
        if (spawner.at)
            refuseOffTheIsland(spawner.name, *spawner.at);
    if (island.boss && island.boss->at)
        refuseOffTheIsland(island.boss->name, *island.boss->at);
    for (const LaidPiece& piece : island.pieces)
        refuseOffTheIsland(piece.name, piece.at);
    if (island.emblems && island.emblems->at)
        refuseOffTheIsland("the emblem chain", *island.emblems->at);
    float lastGroup = hasChain ? 0.45f : 0.65f;
    // Pulls the far end back by 0.01 at a time until the groups are clear of the chain or the end
    // reaches about 0.12. It can give up without success, for instance when a group's fixed place
    // is too near, and the check in the next loop then throws.
    while (room > 0 && lastGroup > 0.12f && count > 0
           && !std::ranges::all_of(std::views::iota(0, count), [&](int k) { return isApart(groupAt(k, lastGroup)); }))
        lastGroup -= 0.01f;
    for (int k = 0; k < count; ++k) {
        placed.groups.push_back({.spawner = &island.spawners[k],
                                 .at = groupAt(k, lastGroup),
                                 .minute = minutes[k],
                                 .index = index++,
                                 .type = k == 0 ? SpawnerType::FirstOnIsland : SpawnerType::Intermediate});
        if (!isApart(placed.groups.back().at))
            throw std::invalid_argument(
                fmt::format("the groups of {} cannot keep {} m from its chain", id, Number(room)));
    }
    if (island.boss) {
        // The boss ends the road beside the chain; with room kept round the chain, on the shore across the road. A
        // place of the designer's keeps it off the walk to a bridge beyond, where it would chase every passer-by.
        Vec2 at = island.boss->at.value_or(along(hasChain ? 0.95f : 0.85f, hasChain ? 0.4f : 0));
        // Tries points further out to the side, from the far shore back towards the middle, while
        // t stays above 0.5. It does not start if the first place is already clear or the designer
        // chose one. The check after it catches the case where no point was far enough.
        for (float t = 0.95f; !island.boss->at && !isApart(at) && t > 0.5f; t -= 0.05f)
            at = along(t, 0.75f);
        if (!isApart(at))
            throw std::invalid_argument(
                fmt::format("the boss of {} cannot keep {} m from its chain", id, Number(room)));
        placed.boss = Placed::Group{.spawner = &*island.boss,
                                    .at = at,
                                    .minute = island.bossMinute,
                                    .index = index++,
                                    .type = SpawnerType::Boss};
    }
    if (hasChain) {
        // An obstacle chain's obstacles stand to the north of its bosses, and each pair takes two index numbers.
        if (island.emblems)
            placed.clear.emplace_back(placed.chainAt.x, placed.chainAt.y, chainClearing);
        else
            placed.clear.emplace_back(placed.chainAt.x, placed.chainAt.y + obstaclesNorth / 2, obstaclesClearing);
        // The numbers are consecutive. For obstacles, pair k holds the entries 2k and 2k + 1, its
        // boss and its obstacle.
        std::vector<int>& indexes = island.emblems ? placed.chainIndexes : placed.obstacleIndexes;
        for (int k = 0; k < (island.emblems ? 1 : 2) * chainLength; ++k)
            indexes.push_back(index++);
    }
    // A piece without a minute may stand inside the chain's room, as it brings no enemies to keep
    // apart.
    for (const LaidPiece& piece : island.pieces)
        if (piece.minute && !isApart(piece.at))
            throw std::invalid_argument(
                fmt::format("{} of {} stands within {} m of its chain", piece.name, id, Number(room)));
    // One entry is pushed for each piece, spawner or not, so that the indexes keep step with the
    // table's pieces.
    for (const LaidPiece& piece : island.pieces) {
        placed.pieceIndexes.push_back(piece.minute ? index++ : 0);
        placed.clear.emplace_back(piece.at.x, piece.at.y, piece.clear);
    }
    // Near the bridge and to the other side from the first group, which stands at t 0.12 and
    // across 0.4 unless the designer places it.
    if (island.pipe) {
        const Vec2 at = along(0.1f, -0.6f);
        placed.pipe = Placed::Crossing{.foot = at, .yaw = Yaw(-side)};
        placed.clear.emplace_back(at.x, at.y, pipeClearing);
    }
    // Around the edge, clear of the road and of the bridges, which leave near the middle of each side.
    for (const float degrees : {65.f, -65.f, 115.f, -115.f, 155.f, -155.f, 35.f, -35.f}) {
        // A refused angle is passed over and the next one tried, so the scenery takes the first
        // free places in this order. There are eight angles; names in the table beyond the places
        // found are left out.
        if (placed.scenery.size() == island.scenery.size())
            break;
        const Vec2 direction = Turned(inward, degrees);
        const Vec2 at = direction * (Reach(island.radii, direction) * 0.75f);
        // Where the groups keep room round a chain, nor in a group's ground, where its units would walk into it; nor
        // on a boss's ground where the designer placed it.
        const bool isNearBoss = placed.boss && glm::distance(placed.boss->at, at) < sceneryRoom;
        // Groups count here just where a chain asks for room. The boss counts in that case too,
        // and also when the designer placed it by hand.
        const bool isOnGroup = (room > 0
                                && (std::ranges::any_of(placed.groups,
                                                        [&](const Placed::Group& group) {
                                                            return glm::distance(group.at, at) < sceneryRoom;
                                                        })
                                    || isNearBoss))
                               || (island.boss && island.boss->at && isNearBoss);
        if (!isOnGroup)
            placed.scenery.push_back(at);
    }

    // Looks through the whole table for islands that name this one, so a bridge is written with
    // the island it leaves, while its task comes from the island it leads to.
    for (const auto& [other, laid] : layout->islands) {
        if (laid.from != id)
            continue;
        // Foot and landing are both measured from this island's middle. With middles 100 m apart
        // and both radii 20, the foot is at 19 m and the landing at 81 m, which makes a length of
        // 62. Islands that touch still get a length of 1.
        const Vec2 out = glm::normalize(laid.middle - island.middle);
        const Vec2 foot = out * (Reach(island.radii, out) - footInset);
        const Vec2 landing = laid.middle - island.middle - out * (Reach(laid.radii, -out) - footInset);
        placed.bridges.push_back({.to = other,
                                  .task = laid.task,
                                  .foot = foot,
                                  .yaw = Yaw(out),
                                  .length = std::max(1, static_cast<int>(std::round(glm::length(landing - foot))))});
        placed.clear.emplace_back(foot.x, foot.y, footClearing);
    }
    return placed;
}

// Builds the text and writes nothing, so Generate can call it for the whole table before touching
// a file. Doubled braces in the formats print as single ones. The table's names and snippets go in
// as they are, so they must be valid YAML where they land.
std::string LayoutGenerator::IslandText(const std::string& id) const {
    const Placed placed = Place(id);
    const LaidIsland& island = *placed.island;
    // An island without a look of its own takes its element's name for it.
    const std::string look = island.look.empty() ? island.element : island.look;
    std::string clear;
    for (const Vec3& circle : placed.clear)
        clear += fmt::format("{}[{}, {}, {}]", clear.empty() ? "" : ", ", Number(circle.x), Number(circle.y),
                             Number(circle.z));

    std::string text = fmt::format("# Written by the layout generator from {}; change the table, not this file.\n",
                                   Assets::PathOf(*layout));
    if (!island.about.empty())
        text += fmt::format("# {}\n", island.about);
    // This position is in the world; the children below it have theirs relative to the island's
    // middle, as Place gives them.
    text += fmt::format("- name: {}\n  prefab: prefabs/world/Island\n  position: {}\n", id, Point(island.middle));
    text += fmt::format("  with: {{id: {}, look: {}, x: {}, z: {}, seed: {}, floor: {}, groves: {}, clear: [{}]}}\n",
                        id, look, Number(island.radii.x), Number(island.radii.y), island.seed, island.floor,
                        island.groves, clear);
    text += "  children:\n";
    text += fmt::format("    - {{name: Road, prefab: prefabs/world/Road, position: {}, rotation: [0, {}, 0], with: "
                        "{{length: {}}}}}\n",
                        Point(placed.road.foot), Number(placed.road.yaw), placed.road.length);
    // Runs over the places found, which may be fewer than the names in the table.
    for (std::size_t k = 0; k < placed.scenery.size(); ++k)
        text += fmt::format("    - {{name: Scenery{}, prefab: prefabs/scenery/{}, position: {}}}\n", k + 1,
                            island.scenery[k], Point(placed.scenery[k]));
    // A boss is written with the preset Boss, whatever preset its table entry has. Coefficients
    // are printed in full, while positions and reach are rounded to tenths.
    const auto group = [&](const Placed::Group& laid, bool isBoss) {
        const LaidSpawner& spawner = *laid.spawner;
        std::string with = fmt::format("enemy: {}, color: {}, preset: {}", spawner.enemy, island.element,
                                       isBoss ? "Boss" : spawner.preset);
        if (spawner.reach > 0)
            with += fmt::format(", reach: {}", Number(spawner.reach));
        with += fmt::format(", zone: {}, minute: {}, island: {}", spawner.zone, laid.minute, island.islandIndex);
        std::string settings = fmt::format("indexNumber: {}, coef: {}", laid.index, spawner.coef);
        if (spawner.hpBonusRatio != 0)
            settings += fmt::format(", hpBonusRatio: {}", spawner.hpBonusRatio);
        return fmt::format("    - {{name: {}, prefab: prefabs/spawners/Spawner, position: {}, with: {{{}}}, "
                           "EnemySpawner: {{{}}}}}\n",
                           spawner.name, Point(laid.at), with, settings);
    };
    for (const Placed::Group& laid : placed.groups)
        text += group(laid, false);
    if (placed.boss)
        text += group(*placed.boss, true);
    if (island.emblems) {
        text += fmt::format("    - name: Emblems\n      prefab: prefabs/bosses/EmblemChain\n      position: {}\n",
                            Point(placed.chainAt));
        text += fmt::format("      with: {{element: {}, enemy: {}, island: {}, coef: {}}}\n      overrides:\n",
                            island.element, island.emblems->enemy, island.islandIndex, island.emblems->coef);
        // The names count from 1 and the lists from 0, so Boss1 takes the first minute. They must
        // match the names of the chain prefab's children for the overrides to find them.
        for (int k = 0; k < chainLength; ++k)
            text += fmt::format("        Boss{}: {{EnemySpawner: {{minute: {}, indexNumber: {}}}}}\n", k + 1,
                                island.emblems->minutes[k], placed.chainIndexes[k]);
    }
    if (island.obstacles) {
        const LaidObstacles& chain = *island.obstacles;
        text += fmt::format("    - name: Obstacles\n      prefab: prefabs/bosses/ObstacleChain\n      position: {}\n",
                            Point(placed.chainAt));
        text += fmt::format("      with: {{element: {}, enemy: {}, obstacle: {}, currency: {}, island: {}, coef: {}, "
                            "obstacleCoef: {}}}\n      overrides:\n",
                            island.element, chain.enemy, chain.obstacle, chain.currency, island.islandIndex, chain.coef,
                            chain.obstacleCoef);
        // The two of a pair share a minute but not a number: for k = 3, Boss4 takes entry 6 and
        // Obstacle4 entry 7, both with the fourth minute.
        for (int k = 0; k < chainLength; ++k)
            for (const auto& [part, at] : {std::pair{"Boss", 2 * k}, std::pair{"Obstacle", 2 * k + 1}})
                text += fmt::format("        {}{}: {{EnemySpawner: {{minute: {}, indexNumber: {}}}}}\n", part, k + 1,
                                    chain.minutes[k], placed.obstacleIndexes[at]);
    }
    for (std::size_t k = 0; k < island.pieces.size(); ++k) {
        const LaidPiece& piece = island.pieces[k];
        std::string with = piece.with;
        std::string components = piece.components;
        // The piece's own settings stay, with the generated ones joined to them by a comma if
        // there are any. A piece that is a spawner gets its EnemySpawner block here, so its own
        // components should not bring a second one.
        if (piece.minute) {
            with +=
                fmt::format("{}minute: {}, island: {}", with.empty() ? "" : ", ", *piece.minute, island.islandIndex);
            components = fmt::format("EnemySpawner: {{indexNumber: {}, coef: {}}}{}{}", placed.pieceIndexes[k],
                                     piece.coef, components.empty() ? "" : ", ", components);
        }
        text += fmt::format("    - {{name: {}, prefab: {}, position: {}", piece.name, piece.prefab, Point(piece.at));
        if (piece.yaw != 0)
            text += fmt::format(", rotation: [0, {}, 0]", Number(piece.yaw));
        if (!with.empty())
            text += fmt::format(", with: {{{}}}", with);
        if (!components.empty())
            text += fmt::format(", {}", components);
        text += "}\n";
    }
    if (placed.pipe) {
        std::string with = fmt::format("island: {}, floor: {}", id, island.floor);
        // Checked because the element goes into the text as a bare string; a mistyped one is
        // refused before a file is written. The first slot asks for this element, and the other
        // two are marked as not specific.
        if (!island.pipe->element.empty()) {
            if (!ParseEnum<ElementType>(island.pipe->element))
                throw std::invalid_argument(fmt::format("the pipe of {} asks for no element", id));
            with += fmt::format(", task: {{type: InventoryTeleportTask, slot1: {{element: {}}}, slot2: "
                                "{{isSpecificElement: false}}, slot3: {{isSpecificElement: false}}}}",
                                island.pipe->element);
        }
        text += fmt::format("    - {{name: Pipe, prefab: prefabs/world/Teleport, position: {}, rotation: [0, {}, 0], "
                            "with: {{{}}}}}\n",
                            Point(placed.pipe->foot), Number(placed.pipe->yaw), with);
    }
    for (const Placed::Crossing& bridge : placed.bridges)
        text += fmt::format("    - {{name: To{}, prefab: prefabs/world/TaskBridge, position: {}, rotation: [0, {}, 0], "
                            "with: {{to: {}, length: {}, task: \"{}\"}}}}\n",
                            bridge.to, Point(bridge.foot), Number(bridge.yaw), bridge.to, bridge.length, bridge.task);
    return text;
}

// Runs in three steps whose order matters: build the texts, write the island files, then update
// the map and the minutes and write the list. The last two assets are changed in memory here; the
// files that it writes are the islands' and the list.
std::string LayoutGenerator::Generate() {
    LocationMap& location = Edited(map);
    auto& rows = Edited(spawnersIndexEtm).spawnersIndexETMData;
    std::string list = fmt::format("# Written by the layout generator from {}: the islands that it lays out, each "
                                   "loaded apart.\n",
                                   Assets::PathOf(*layout));
    // All is laid out before anything is written, so that a fault of the table leaves the files as they were.
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& [id, island] : layout->islands)
        files.emplace_back(fmt::format("{}/{}.yaml", layout->folder, id), IslandText(id));
    std::vector<std::string> written;
    for (const auto& [file, text] : files) {
        Assets::Write(file, text);
        written.push_back(file);
    }
    for (const auto& [id, island] : layout->islands) {
        // Worked out again rather than kept from the first pass. The map entries changed in this
        // loop do not alter the result, as Place reads islands of the table from the table itself.
        const Placed placed = Place(id);
        list += fmt::format("- {{apart: {}/{}}}\n", layout->folder, id);

        MappedIsland& mapped = location.Place(id);
        mapped.floor = island.floor;
        mapped.middle = island.middle;
        mapped.radii = island.radii;
        // The path is made of the names that IslandText gives the island and its pipe, so a change
        // of either name there must be made here too.
        mapped.pipe = placed.pipe ? fmt::format("/{}/Pipe", id) : "";
        // Emptied first, so that a bridge dropped from the table also leaves the map; the emblems
        // below are emptied for the same reason.
        mapped.bridges = {};
        for (const Placed::Crossing& bridge : placed.bridges)
            mapped.bridges.Set(bridge.to, BridgeStart::Shut);
        mapped.emblems = {};
        if (island.emblems) {
            const auto element = ParseEnum<ElementType>(island.element);
            // The map keeps world positions, so the island's middle is added to the chain's place,
            // and below to the place it was moved from.
            const Vec2 first = island.middle + placed.chainAt;
            MappedChain chain{.first = {first.x, 0, first.y}, .bosses = chainLength};
            if (const std::optional<Vec2>& before = island.emblems->movedFrom)
                chain.formerly = Vec3(island.middle.x + before->x, 0, island.middle.y + before->y);
            mapped.emblems.Set(*element, chain);
        }
        // A bridge from an island that the table does not lay out is the hand-made island's to lead.
        if (!island.from.empty() && !layout->islands.Contains(island.from)) {
            // The map is known to have this island: Place would have thrown for a `from` found in
            // neither the table nor the map.
            location.Place(island.from).bridges.Set(id, BridgeStart::Shut);
            const MappedIsland& from = location.Islands().At(island.from);
            // The same reckoning as for bridges in Place, but from the map's middle and radii. The
            // result goes to the log as a line to put into the other island's scene, whose file is
            // not written here.
            const Vec2 out = glm::normalize(island.middle - from.middle);
            const Vec2 foot = out * (Reach(from.radii, out) - footInset);
            const Vec2 landing = island.middle - from.middle - out * (Reach(island.radii, -out) - footInset);
            Log::Info("Lead {} to {}: - {{name: To{}, prefab: prefabs/world/TaskBridge, position: {}, rotation: "
                      "[0, {}, 0], with: {{to: {}, length: {}, task: \"{}\"}}}}, and keep [{}, {}, {}] clear there",
                      island.from, id, id, Point(foot), Number(Yaw(out)), id,
                      std::max(1, static_cast<int>(std::round(glm::length(landing - foot)))), island.task,
                      Number(foot.x), Number(foot.y), Number(footClearing));
        }

        // A row is replaced if its number is already there, so a second run over the same table
        // gives the same rows.
        const auto row = [&](int index, int minute, SpawnerType type) {
            rows.Set(index, SpawnerETMData{.minute = minute, .islandIndex = island.islandIndex, .spawnerType = type});
        };
        for (const Placed::Group& group : placed.groups)
            row(group.index, group.minute, group.type);
        if (placed.boss)
            row(placed.boss->index, placed.boss->minute, placed.boss->type);
        // The tenth boss of the chain is marked Boss, the nine before it Intermediate.
        for (int k = 0; k < static_cast<int>(placed.chainIndexes.size()); ++k)
            row(placed.chainIndexes[k], island.emblems->minutes[k],
                k + 1 == chainLength ? SpawnerType::Boss : SpawnerType::Intermediate);
        // Halving k gives both of a pair the same minute: entries 6 and 7 read minute 3. The one
        // marked Boss is entry 18, the last pair's boss; its obstacle at 19 stays Intermediate.
        for (int k = 0; k < static_cast<int>(placed.obstacleIndexes.size()); ++k)
            row(placed.obstacleIndexes[k], island.obstacles->minutes[k / 2],
                k + 2 == 2 * chainLength ? SpawnerType::Boss : SpawnerType::Intermediate);
        // Pieces without a minute are passed over, so the 0 that stands in for their number does
        // not become a row.
        for (std::size_t k = 0; k < island.pieces.size(); ++k)
            if (const std::optional<int> minute = island.pieces[k].minute)
                row(placed.pieceIndexes[k], *minute, SpawnerType::Intermediate);
    }
    // Written after the island files, so that the list does not name a file before it has been
    // written.
    Assets::Write(layout->list + ".yaml", list);
    written.push_back(layout->list + ".yaml");
    // The result tells whoever ran the operation which files were written, the list last.
    return fmt::format("{}", fmt::join(written, ", "));
}
