#pragma once

#include "engine/base/Color.h"

#include <string>

class AStats;
struct SpawnerSettings;

/// How a fight against one of a spawner's units looks for the hero, from "Easy" to "Impossible".
struct DifficultyLabel {
    static DifficultyLabel Rate(const SpawnerSettings& spawner, const AStats& hero);

    std::string typeName;
    Color color;
};
