#pragma once

#include "game/types/Price.h"

#include <algorithm>
#include <memory>

/// What something that the player has beaten once would bring if it were beaten whenever it returns.
struct ObstacleIncome {
    ObstacleIncome(const Price& price, float respawnSeconds, std::string name, bool isObstacle)
        : name(std::move(name)), incomePerMin(price / (respawnSeconds / 60.0)), isObstacle(isObstacle) {}

    std::string name;
    Price incomePerMin;
    bool isObstacle;
};

/// Income entries in the order they were added, each at most once.
class ObstacleIncomeSet {
public:
    using Entry = std::shared_ptr<const ObstacleIncome>;

    void Add(const Entry& entry) {
        if (std::ranges::find(entries, entry) == entries.end())
            entries.push_back(entry);
    }
    void Remove(const Entry& entry) { std::erase(entries, entry); }

    std::size_t size() const { return entries.size(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

private:
    std::vector<Entry> entries;
};
