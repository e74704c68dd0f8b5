#pragma once

#include "game/types/Price.h"

#include <algorithm>
#include <memory>
#include <string>

/// What something that the player has beaten once would bring if it were beaten whenever it returns.
struct ObstacleIncome {
    ObstacleIncome(const Price& price, float respawnSeconds, std::string name, bool isObstacle)
        : name(std::move(name)), incomePerMin(price / (respawnSeconds / 60.0)), isObstacle(isObstacle) {}
    ObstacleIncome(std::string name, Price incomePerMin, bool isObstacle)
        : name(std::move(name)), incomePerMin(std::move(incomePerMin)), isObstacle(isObstacle) {}

    std::string name;
    Price incomePerMin;
    bool isObstacle;
};

/// Income entries in the order they were added, each under a key of its source, at most once.
class ObstacleIncomeSet {
public:
    using Entry = std::shared_ptr<const ObstacleIncome>;

    /// Replaces what the key held, in its place.
    void Add(const std::string& key, const Entry& entry) {
        const auto found = std::ranges::find(keys, key);
        if (found == keys.end()) {
            keys.push_back(key);
            entries.push_back(entry);
        } else
            entries[std::size_t(found - keys.begin())] = entry;
    }
    void Remove(const std::string& key) {
        if (const auto found = std::ranges::find(keys, key); found != keys.end()) {
            entries.erase(entries.begin() + (found - keys.begin()));
            keys.erase(found);
        }
    }
    void Clear() {
        keys.clear();
        entries.clear();
    }

    std::size_t size() const { return entries.size(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

private:
    std::vector<std::string> keys;
    std::vector<Entry> entries;
};
