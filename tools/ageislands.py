#!/usr/bin/env python3
"""Lays out the age islands of a location from a short table (tools/ages/*.yaml); see docs/world.md.

For each island of the table it writes the island's own scene, its line in the location's map and in
data/IslandsConfig, the bridge that leads there (a child of the island it starts from) and the island's tasks, which
go between two marker lines of the location's chain. A run keeps what the economy simulator has written into the
spawners (their health, damage, age and the like), so that a table can be changed and run again before the next
simulator run. With --check it writes nothing and fails if a file is not as the table makes it.

    tools/ageislands.py tools/ages/Location1.yaml [--check]
"""

import argparse
import itertools
import math
import pathlib
import re
import sys

import yaml

root = pathlib.Path(__file__).resolve().parent.parent
assets = root / "assets"

# What the economy simulator writes into a spawner, kept from the last file as it stands.
simulated_parameters = ("health", "damage")
simulated_fields = ("age", "health", "attackDamage", "attackRadius", "moveSpeed", "spawnDelay")

# Where a bridge leaves an island: the direction it runs and the bridge's turn about y.
sides = {"north": ((0, 1), 0), "east": ((1, 0), 90), "south": ((0, -1), 180), "west": ((-1, 0), -90)}


def flow(value):
    """A value as the asset files write it on one line."""
    if isinstance(value, dict):
        return "{" + ", ".join(f"{key}: {flow(item)}" for key, item in value.items()) + "}"
    if isinstance(value, (list, tuple)):
        return "[" + ", ".join(flow(item) for item in value) + "]"
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, float):
        return f"{value:g}" if value != int(value) else str(int(value))
    if isinstance(value, str) and (not value or re.fullmatch(r"[0-9.]+|.*[:{}\[\],#].*", value)):
        return f'"{value}"'
    return str(value)


def snap(value):
    """Half metres, so that the files stay readable and positions, which are save keys, stay put."""
    return round(value * 2) / 2


def load(path):
    with open(path, encoding="utf-8") as file:
        return yaml.safe_load(file)


class Island:
    def __init__(self, row, known):
        self.row = row
        self.id = row["id"]
        self.radii = row["radii"]
        source = known[row["from"]]
        (dx, dz), self.turn = sides[row["side"]]
        along = source.radii[0] if dx else source.radii[1]
        shift = row.get("shift", 0)
        # The bridge's foot lies a metre inside the island it leaves, its end a metre inside this one.
        local = [dx * (along - 1) + dz * shift, dz * (along - 1) + dx * shift]
        self.bridge_foot = (source.middle[0] + local[0], source.middle[1] + local[1])
        self.bridge_local = local
        length = row["bridge"]
        reach = self.radii[0] if dx else self.radii[1]
        self.middle = [snap(self.bridge_foot[0] + dx * (length + reach - 1)),
                       snap(self.bridge_foot[1] + dz * (length + reach - 1))]
        self.landing = [snap(self.bridge_foot[0] + dx * length - self.middle[0]),
                        snap(self.bridge_foot[1] + dz * length - self.middle[1])]
        self.source = source
        self.bridges = {}


class Known:
    """An island that the table does not make, as the map has it."""

    def __init__(self, line):
        self.middle = line["middle"]
        self.radii = line["radii"]


def bridge_line(island):
    row = island.row
    lock = row.get("opens", {})
    fields = {"name": f"To{island.id}", "prefab": "prefabs/world/Bridge",
              "position": [snap(island.bridge_local[0]), 0, snap(island.bridge_local[1])]}
    if island.turn:
        fields["rotation"] = [0, island.turn, 0]
    fields["with"] = {"to": island.id, "length": row["bridge"]}
    if "age" in lock:
        fields["Bridge"] = {"isLockedByUnlockConditions": True,
                            "unlockConditions": [{"type": "AgeUnlockCondition", "requiredAge": lock["age"]}]}
    elif "task" in lock:
        fields["Bridge"] = {"isLockedByTask": True, "taskId": str(lock["task"])}
    else:
        fields["Bridge"] = {"unlockedByDefault": True}
    return fields


def former_ends(island):
    """The feet of bridges since taken away, which the island's spawners and groves keep clear of as before: a
    spawner's place is its save key, so the rest stay where they stood."""
    return [list(end) for end in island.row.get("formerBridges", [])]


def layout(island):
    """Places the island's spawners clear of its bridges: the obstacles along the shore on the near side, where the
    hero comes ashore, and the enemies on the far side, out of reach of a hero working an obstacle."""
    rx, rz = island.radii
    ends = [island.landing] + [end for end in island.bridges.values()] + former_ends(island)
    ends_angles = [math.atan2(z, x) for x, z in ends]
    ashore = ends_angles[0]
    rows = island.row["spawners"]
    placed = {}
    for ring, share, near in (("enemies", 0.5, False), ("obstacles", 0.74, True)):
        group = [spawner for spawner in rows if (spawner.get("obstacle", False)) == (ring == "obstacles")
                 and "at" not in spawner]
        if not group:
            continue
        count = max(len(group) * 3, 24)
        while True:
            slots = []
            for i in range(count):
                angle = 2 * math.pi * (i + 0.5) / count
                # Obstacles take the shore within 105 degrees of the landing, enemies the 50 degrees either side of
                # the far point; between them lies a strip that neither takes.
                off = abs(math.remainder(angle - ashore, 2 * math.pi))
                is_free = off < math.radians(105) if near else off > math.radians(130)
                if is_free and all(abs(math.remainder(angle - end, 2 * math.pi)) > 0.55 for end in ends_angles):
                    slots.append(angle)
            # A bridge on the far side leaves few slots there: a finer ring gives each spawner one of its own, since
            # a spawner's place is its save key.
            if len(slots) >= len(group) or count > 720:
                break
            count *= 2
        if len(slots) < len(group):
            sys.exit(f"{island.id}: no room for its {ring} clear of its bridges")
        step = len(slots) / len(group)
        for i, spawner in enumerate(group):
            angle = slots[int(i * step)]
            # Many obstacles stand in two rows, every other one further inland.
            depth = share - (0.2 if near and len(group) > 6 and i % 2 else 0)
            placed[spawner["name"]] = [snap(math.cos(angle) * rx * depth), snap(math.sin(angle) * rz * depth)]
    places = [tuple(place) for place in placed.values()]
    if len(set(places)) < len(places):
        sys.exit(f"{island.id}: two spawners stand in one place")
    for spawner in rows:
        if "at" in spawner:
            placed[spawner["name"]] = spawner["at"]
    # A spawner given its own place may not stand on another, where their units would mingle.
    given = {spawner["name"] for spawner in rows if "at" in spawner}
    for (one, a), (other, b) in itertools.combinations(placed.items(), 2):
        if (one in given or other in given) and math.dist(a, b) < 2.5:
            sys.exit(f"{island.id}: {one} and {other} stand closer than 2.5 m")
    check_way(island, placed)
    check_apart(island, placed)
    for spot in island.row.get("spots", []):
        if spot.get("prefab") == spring_prefab:
            for name, place in placed.items():
                if math.dist(place, (spot["position"][0], spot["position"][2])) < spring_room:
                    sys.exit(f"{island.id}: {name} stands within {spring_room} m of the spring {spot['name']}")
        pad = pad_place(spot)
        if pad is None:
            continue
        for name, place in placed.items():
            if math.dist(pad, place) < pad_room:
                sys.exit(f"{island.id}: {name} stands {math.dist(pad, place):.1f} m from the pad of {spot['name']}, "
                         f"within {pad_room} m")
    return placed


# A hero of a later age walks through an island on his way to his own: a boss stands this far from the way, from the
# landing to the middle, where a visit leads, and on to each bridge, beyond the reach and aggro of a hero with battle
# arms, so that he meets none of them there. A spring heals only a hero with nothing to fight, so it stands as far from
# every spawner.
way_room = 10
spring_room = 10
spring_prefab = "prefabs/world/Spring"


def distance_to_segment(point, start, end):
    (px, pz), (ax, az), (bx, bz) = point, start, end
    dx, dz = bx - ax, bz - az
    length = dx * dx + dz * dz
    share = 0 if length == 0 else max(0, min(1, ((px - ax) * dx + (pz - az) * dz) / length))
    return math.dist(point, (ax + share * dx, az + share * dz))


def check_way(island, placed):
    """Fails if a boss of an island whose table keeps its way clear stands within reach of that way."""
    if not island.row.get("clearWay"):
        return
    ends = list(island.bridges.values())
    ways = [(island.landing, (0, 0))] + [((0, 0), end) for end in ends] + [(island.landing, end) for end in ends]
    for spawner in island.row["spawners"]:
        if spawner.get("preset") not in ("Boss", "BossWithDrop"):
            continue
        near = min(distance_to_segment(placed[spawner["name"]], *way) for way in ways)
        if near < way_room:
            sys.exit(f"{island.id}: the boss {spawner['name']} stands {near:.1f} m from the way through, "
                     f"within {way_room} m")


# From the Renaissance on a hero with battle arms reaches seven metres and turns on any foe within eight, and a group
# of the age's quick foes takes much of his health alone: one quick group stands beyond the chase of another, so that
# its units stay out of that fight, and beyond the road bot's room from a lord or a group that drops arms, which he
# keeps his fights away from only while their island is awake.
apart_from_minute = 1601
boss_room = 10
boss_presets = ("Boss", "BossWithDrop")
# What the spawner prefab and the simulator's writes give a unit: its aggro, its reach unless the table gives one, how
# far its leash runs in zones, and the reach that the writes raise it to from the Renaissance by its kind.
unit_aggro = 3.5
unit_reach = 1.8
leash_zones = 3
written_reach = {"RANGE": 6, "MELEE": 2}


def preset_field(preset, key):
    return (load(assets / f"data/presets/{preset}.yaml") or {}).get(key, 1)


def chase(spawner):
    """How far from its spawner a unit of the group follows and still hits the hero: its leash and its reach."""
    preset = spawner.get("preset", "Single")
    reach = spawner.get("reach", unit_reach)
    for kind, least in written_reach.items():
        if kind in spawner["enemy"]:
            reach = max(reach, least)
    zone = spawner.get("zone", 3) * preset_field(preset, "zoneMultiplierCoef")
    return (unit_aggro * preset_field(preset, "aggroRadiusMultiplier") + leash_zones * zone
            + reach * preset_field(preset, "attackRadiusMultiplier"))


def is_quick(spawner):
    """A group of ordinary foes that stands again within the minute, which a player farms."""
    return (not spawner.get("obstacle", False) and spawner.get("preset", "Single") not in boss_presets
            and spawner.get("delay", 20) <= 60 and not spawner.get("settings", {}).get("isWaterEnemy", False))


def check_apart(island, placed):
    """Fails if a quick group from the Renaissance on stands within another's chase, or near a lord or arms group."""
    rows = island.row["spawners"]
    quick = [spawner for spawner in rows if is_quick(spawner) and spawner["minute"] >= apart_from_minute]
    for one, other in itertools.combinations(quick, 2):
        room = max(chase(one), chase(other))
        if (apart := math.dist(placed[one["name"]], placed[other["name"]])) < room:
            sys.exit(f"{island.id}: {one['name']} and {other['name']} stand {apart:.1f} m apart, within the "
                     f"{room:.1f} m of a chase")
    for group in quick:
        # The bot keeps away each unit, and a unit stands anywhere in its group's zone.
        zone = group.get("zone", 3) * preset_field(group.get("preset", "Single"), "zoneMultiplierCoef")
        room = boss_room + zone / math.sqrt(2)
        for boss in rows:
            if boss.get("preset") in boss_presets:
                if (apart := math.dist(placed[group["name"]], placed[boss["name"]])) < room:
                    sys.exit(f"{island.id}: {group['name']} stands {apart:.1f} m from {boss['name']}, within "
                             f"{room:.1f} m")


# A hero on a spot's pad reaches nothing that stands this far off: his aggro is his reach and a metre, and an obstacle
# on the pad itself would keep him off it.
pad_room = 3.5


def pad_place(spot):
    """Where a spot's pad lies on its island, from its `with` or its prefab's; None for a spot without one."""
    pad = (spot.get("with") or {}).get("pad")
    prefab = spot.get("prefab")
    while pad is None and prefab:
        data = load(assets / (prefab + ".yaml"))
        pad = (data.get("params") or {}).get("pad")
        prefab = data.get("prefab")
    if pad is None:
        return None
    # Turned about y as the engine turns a child: +z forward, +x right.
    yaw = math.radians((spot.get("rotation") or [0, 0, 0])[1])
    x = pad[0] * math.cos(yaw) + pad[2] * math.sin(yaw)
    z = -pad[0] * math.sin(yaw) + pad[2] * math.cos(yaw)
    return (spot["position"][0] + x, spot["position"][2] + z)


def spawner_line(island, spawner, place, old):
    obstacle = spawner.get("obstacle", False)
    fields = {"name": spawner["name"],
              "prefab": "prefabs/spawners/Obstacle" if obstacle else "prefabs/spawners/Spawner",
              "position": [place[0], spawner.get("y", 0), place[1]]}
    kept = old.get(spawner["name"], {})
    given = {"enemy": spawner["enemy"]}
    for key in ("color", "preset", "count", "reach", "zone", "delay", "reward"):
        if key in spawner:
            given[key] = spawner[key]
    if not obstacle and "zone" not in given:
        given["zone"] = 3
    for key in simulated_parameters:
        if obstacle and key == "damage":
            continue
        given[key] = kept.get("with", {}).get(key, 30 if key == "health" else 3)
    given["minute"] = spawner["minute"]
    given["island"] = island.row["index"]
    fields["with"] = given
    settings = {"coef": spawner.get("coef", 1)}
    if "hpBonusRatio" in spawner or island.row.get("hpBonusRatio") is not None:
        settings["hpBonusRatio"] = spawner.get("hpBonusRatio", island.row.get("hpBonusRatio"))
    settings.update(spawner.get("settings", {}))
    for key in simulated_fields:
        if key in kept.get("EnemySpawner", {}):
            settings[key] = kept["EnemySpawner"][key]
    fields["EnemySpawner"] = settings
    return fields


def island_scene(island, old, extra):
    row = island.row
    place = layout(island)
    clear = [[island.landing[0], island.landing[1], 4.5]]
    clear += [[end[0], end[1], 4.5] for end in list(island.bridges.values()) + former_ends(island)]
    clear += [[x, z, 2.5] for x, z in place.values()]
    clear += [list(item["clear"]) for item in row.get("spots", []) if "clear" in item]
    # A name carries its languages; the file's comment gives the English one.
    name = row["name"]["EN"] if isinstance(row["name"], dict) else row["name"]
    lines = [f"# {name}: {row['about']}",
             "# Laid out by tools/ageislands.py from its table; change the table and run it again, not this file.",
             f"- name: {island.id}",
             "  prefab: prefabs/world/Island",
             f"  position: {flow([island.middle[0], 0, island.middle[1]])}",
             "  with: " + flow({"id": island.id, "look": row["look"], "x": island.radii[0], "z": island.radii[1],
                                "seed": row.get("seed", 1), "groves": row.get("groves", 5), "clear": clear}),
             "  children:"]
    for prop in row.get("props", []):
        fields = {"name": pathlib.Path(prop["prefab"]).name, "prefab": prop["prefab"],
                  "position": [prop["at"][0], 0, prop["at"][1]]}
        for key in ("scale", "rotation", "with"):
            if key in prop:
                fields[key] = prop[key]
        lines.append("    - " + flow(fields))
    lines.append("")
    for spawner in row["spawners"]:
        lines.append("    - " + flow(spawner_line(island, spawner, place[spawner["name"]], old)))
    for spot in row.get("spots", []):
        lines.append("    - " + flow({key: value for key, value in spot.items() if key != "clear"}))
    if extra:
        lines.append("")
        lines += ["    - " + flow(item) for item in extra]
    return "\n".join(lines) + "\n"


def old_children(path):
    if not path.exists():
        return {}
    data = load(path)
    return {child["name"]: child for child in (data[0].get("children") or []) if "name" in child}


begin_marker = "# Age islands, laid out by tools/ageislands.py: begin"
end_marker = "# Age islands, laid out by tools/ageislands.py: end"


def replace_block(text, block, indent, path):
    """Puts the block between the marker lines, or at the end of the file when it has none yet."""
    begin = f"{indent}{begin_marker}\n"
    end = f"{indent}{end_marker}\n"
    body = "".join(f"{indent}{line}\n" if line else "\n" for line in block)
    if begin in text:
        if end not in text:
            sys.exit(f"{path}: its begin marker has no end marker")
        head, rest = text.split(begin, 1)
        tail = rest.split(end, 1)[1]
        return head + begin + body + end + tail
    return text + begin + body + end


class Output:
    def __init__(self, check):
        self.check = check
        self.stale = []

    def write(self, path, text):
        now = path.read_text(encoding="utf-8") if path.exists() else None
        if now == text:
            return
        if self.check:
            self.stale.append(str(path.relative_to(root)))
        else:
            path.write_text(text, encoding="utf-8")
            print(f"wrote {path.relative_to(root)}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("table")
    parser.add_argument("--check", action="store_true", help="write nothing; fail if a file is not as made")
    arguments = parser.parse_args()
    table = load(arguments.table)
    output = Output(arguments.check)

    map_path = assets / (table["map"] + ".yaml")
    map_data = load(map_path)
    known = {key: Known(line) for key, line in map_data["islands"].items()}
    islands = []
    for row in table["islands"]:
        island = Island(row, known)
        known[island.id] = island
        islands.append(island)
    made = {island.id: island for island in islands}
    for island in islands:
        end = [snap(island.bridge_local[0]), snap(island.bridge_local[1])]
        if island.source in islands:
            island.source.bridges[island.id] = end

    # The islands' scenes, each with the bridges that leave it.
    folder = assets / table["scenes"]
    for island in islands:
        path = folder / f"{island.id}.yaml"
        extra = [bridge_line(other) for other in islands if other.row["from"] == island.id]
        output.write(path, island_scene(island, old_children(path), extra))

    # The bridges that leave islands the table does not make, in a block at the end of their files.
    for source in {island.row["from"] for island in islands if island.row["from"] not in made}:
        path = folder / f"{source}.yaml"
        leaving = [bridge_line(island) for island in islands if island.row["from"] == source]
        block = [flow(item).join(["- ", ""]) for item in leaving]
        output.write(path, replace_block(path.read_text(encoding="utf-8"), block, "    ", path))

    # The location: each island loaded apart, after those it names already.
    location_path = assets / (table["location"] + ".yaml")
    block = [f"- {{apart: {table['scenes']}/{island.id}}}" for island in islands]
    text = location_path.read_text(encoding="utf-8")
    anchor = table["after"]
    if begin_marker not in text:
        text = text.replace(anchor + "\n", anchor + "\n" + begin_marker + "\n" + end_marker + "\n", 1)
    output.write(location_path, replace_block(text, block, "", location_path))

    # The map, line by line, so that its comments and hand-written lines stay.
    map_text = map_path.read_text(encoding="utf-8")
    for island in islands:
        map_text = set_map_line(map_text, island.id, {
            "floor": 0, "middle": island.middle, "radii": island.radii,
            "bridges": {other.id: "Shut" for other in islands if other.row["from"] == island.id},
            "pipe": ""})
    for source in {island.row["from"] for island in islands if island.row["from"] not in made}:
        line = map_data["islands"][source]
        bridges = dict(line.get("bridges") or {})
        for island in islands:
            if island.row["from"] == source:
                bridges[island.id] = "Shut"
        line["bridges"] = bridges
        map_text = set_map_line(map_text, source, line)
    output.write(map_path, map_text)

    # The islands' names.
    config_path = assets / "data/IslandsConfig.yaml"
    config = config_path.read_text(encoding="utf-8")
    for island in islands:
        entry = f"  {island.id}: {flow({'name': island.row['name']})}\n"
        pattern = re.compile(rf"^  {island.id}: .*\n", re.M)
        if pattern.search(config):
            config = pattern.sub(lambda _: entry, config)
        else:
            # After the last name of the list, which a blank line ends.
            head, tail = config.split("\n\nislandsRoutesData:", 1)
            config = head + "\n" + entry.rstrip("\n") + "\n\nislandsRoutesData:" + tail
    output.write(config_path, config)

    # The tasks, in the chain between the markers.
    tasks_path = assets / (table["tasks"] + ".yaml")
    block = []
    for island in islands:
        for task_id, task in island.row.get("tasks", {}).items():
            note = task.pop("note", None) if isinstance(task, dict) else None
            block.append(f'"{task_id}":' + (f" # {note}" if note else ""))
            for key, value in task.items():
                block.append(f"  {key}: {flow(value)}")
            if note:
                task["note"] = note
    output.write(tasks_path, replace_block(tasks_path.read_text(encoding="utf-8"), block, "      ", tasks_path))

    if output.stale:
        sys.exit("Not as tools/ageislands.py makes them from " + arguments.table + ": " + ", ".join(output.stale))


def set_map_line(text, island_id, line):
    entry = f"  {island_id}: {flow(line)}\n"
    pattern = re.compile(rf"^  {island_id}: .*\n", re.M)
    if pattern.search(text):
        return pattern.sub(lambda _: entry, text)
    return text.rstrip("\n") + "\n" + entry


if __name__ == "__main__":
    main()
