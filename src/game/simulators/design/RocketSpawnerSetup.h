#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/data/Codec.h"
#include "engine/scene/Component.h"
#include "game/types/Items.h"

// What the designers mean to try out on the rocket spawners, quest by quest. Nothing reads it yet.

/// Marks a spawner whose rocket set-up is to be tried.
class RocketSpawnerStatSetuper : public Component {
public:
    static void Describe(Fields<RocketSpawnerStatSetuper>& fields);
};

/// What the hero brings to one quest's rocket spawner.
struct RocketSpawnerSetup {
    static void Describe(Fields<RocketSpawnerSetup>& fields);

    bool ability = false;
    bool pet = false;
    int essenceForPet = 0;
    bool gloves = false;
    bool isGloveCounter = false;
    ItemRarity gloveRarity = ItemRarity::Common;
    int glovesLevel = 0;
    bool elementie = false;
    bool isElementieCounter = false;
};

/// A quest by its panel and its place there; written "2.5" in the tables.
struct QuestID {
    QuestID() = default;
    QuestID(int panelNumber, int questNumber) : panelNumber(panelNumber), questNumber(questNumber) {}
    bool operator==(const QuestID&) const = default;

    int panelNumber = 0;
    int questNumber = 0;
};

template <>
struct Codec<QuestID> {
    static void Read(const Node& node, QuestID& id, Reader& reader);
    static Node Write(const QuestID& id);
};

template <>
struct fmt::formatter<QuestID> : formatter<std::string> {
    auto format(const QuestID& id, auto& context) const {
        return formatter<std::string>::format(fmt::format("{}.{}", id.panelNumber, id.questNumber), context);
    }
};

using SetupRocketSpawnerDict = OrderedMap<QuestID, RocketSpawnerSetup>;
/// Each quest's spawner by its path from the top of its scene, since a data asset holds no references to objects.
using TestStorage = OrderedMap<QuestID, std::string>;

/// The designers' table of rocket set-ups, and the spawners they try them on.
class SetupRocketSpawnerData : public Owner {
public:
    static void Describe(Fields<SetupRocketSpawnerData>& fields);

    SetupRocketSpawnerDict setupDict;
    TestStorage testStorage;
};
