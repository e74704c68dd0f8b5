#pragma once

#include "game/core/locations/LocationsHandler.h"
#include "game/progression/tasks/TasksManager.h"
#include "game/ui/windows/WindowsController.h"
#include "support/GameTest.h"
#include "support/Interface.h"
#include "support/RoadBot.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

/// A newcomer on a fresh save, whom the road bot carries along the chain between the steps taken by taps.
class RoadPlayTest : public GameTest {
protected:
    /// That task of that location is the current one, and no window stands in the way.
    static bool IsTheCurrentTask(const std::string& id, int location = 2) {
        const Ref<ATaskObjective> task = TasksManager::Instance()->GetCurrentTask();
        return LocationsHandler::SavedPrestige() == location && task && task->ID() == id
               && !WindowsController::Instance()->IsAnyWindowOpened();
    }

    /// False, with the journal's last lines, if that does not come within so many minutes of play.
    bool PlayUntil(const std::function<bool()>& isDone, double minutes, const std::string& what) {
        try {
            Perform(bot.Play(isDone, minutes));
            return true;
        } catch (const std::exception& failure) {
            constexpr std::ptrdiff_t lines = 400;
            const std::vector<std::string>& journal = bot.Journal();
            ADD_FAILURE() << what << ": " << failure.what() << "\n"
                          << fmt::format("{}", fmt::join(journal.end() - std::min(lines, std::ssize(journal)),
                                                         journal.end(), "\n"));
            return false;
        }
    }

    /// Puts the first elementie of the inventory into the team through the hero's inventory window.
    static void EquipTheFirstElementie() {
        Tap("HeroInventoryButton");
        Tap("HeroInventoryWindow/ElementiesTab");
        Tap("HeroInventoryWindow/ElementieCard");
        Tap("EquipElementyWindow/Equip");
        Tap("EquipElementyWindow/Close");
        Tap("HeroInventoryWindow/Close");
    }

    RoadBot bot;
};
