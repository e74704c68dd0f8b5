/*
 * Registers the rocket set-up tables' fields and converts a quest's id between its text, panel and
 * number with a dot between, and its two integers.
 */
#include "game/simulators/design/RocketSpawnerSetup.h"

#include "engine/data/Assets.h"
#include "engine/scene/Register.h"

#include <charconv>

REGISTER_COMPONENT(RocketSpawnerStatSetuper) {}

void RocketSpawnerSetup::Describe(Fields<RocketSpawnerSetup>& fields) {
    fields.Optional("ability", &RocketSpawnerSetup::ability);
    fields.Optional("pet", &RocketSpawnerSetup::pet);
    fields.Optional("essenceForPet", &RocketSpawnerSetup::essenceForPet);
    fields.Optional("gloves", &RocketSpawnerSetup::gloves);
    fields.Optional("isGloveCounter", &RocketSpawnerSetup::isGloveCounter);
    fields.Optional("gloveRarity", &RocketSpawnerSetup::gloveRarity);
    fields.Optional("glovesLevel", &RocketSpawnerSetup::glovesLevel);
    fields.Optional("elementie", &RocketSpawnerSetup::elementie);
    fields.Optional("isElementieCounter", &RocketSpawnerSetup::isElementieCounter);
}

REGISTER_TYPE(SetupRocketSpawnerData) {
    fields.Optional("setupDict", &SetupRocketSpawnerData::setupDict);
    fields.Optional("testStorage", &SetupRocketSpawnerData::testStorage);
}

void Codec<QuestID>::Read(const Node& node, QuestID& id, Reader&) {
    const std::string text(node.Text());
    const auto dot = text.find('.');
    // from_chars stops at the first character that is no digit, so the end check is what rejects
    // trailing text. "2.5" gives 2 and 5; "2.5.1" fails because its second part is "5.1", and "2."
    // because its second part is empty.
    const auto number = [](std::string_view part, int& value) {
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        return error == std::errc() && end == part.data() + part.size() && !part.empty();
    };
    // Parsed into a local first, so a faulty text never leaves `id` half changed.
    QuestID read;
    if (dot == std::string::npos || !number(std::string_view(text).substr(0, dot), read.panelNumber)
        || !number(std::string_view(text).substr(dot + 1), read.questNumber))
        Assets::Fault(node, "expected a quest as its panel and its number, like 2.5");
    else
        id = read;
}

Node Codec<QuestID>::Write(const QuestID& id) {
    // Goes through the formatter in the header, which keeps the written form the one that Read
    // accepts.
    return Codec<std::string>::Write(fmt::format("{}", id));
}
