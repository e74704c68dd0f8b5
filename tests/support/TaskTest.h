#pragma once

#include "game/economy/inventory/Inventory.h"
#include "game/progression/tasks/TasksManager.h"
#include "game/shop/exchanger/ExchangerBlock.h"
#include "support/HeroTest.h"
#include "support/Interface.h"

/// A small location with a task chain.
class TaskTest : public HeroTest {
protected:
    /// Each task is its fields without the braces. They get the ids "01", "02"... and pay 10 Gems unless they name a
    /// reward. Without a type, a task counts Spin.
    void LoadChain(const std::vector<std::string>& tasks, const std::string& sceneText = {}) {
        std::string chain = "\n- name: Tasks\n  prefab: prefabs/tasks/Chain\n  TasksManager:\n    tasks:\n";
        for (std::size_t i = 0; i < tasks.size(); ++i) {
            const bool hasType = tasks[i].starts_with("type:");
            const bool hasReward = tasks[i].find("reward:") != std::string::npos;
            chain += fmt::format(
                "      '{:02}': {{{}{}{}}}\n", i + 1, hasType ? "" : "type: UseExchangerTaskObjective, ",
                hasReward ? "" : "reward: {type: KorvCurrenciesReward, currency: Gem, amount: 10}, ", tasks[i]);
        }
        LoadLocation(sceneText + chain);
    }

    static ATaskObjective& TaskOf(const std::string& id) { return *TasksManager::Instance()->FindTask(id); }
    static void Spin() { ExchangerBlock::Used->Raise(false); }
    static double Gems() { return Inventory::Instance()->GetCurrency(KorvCurrencies::Gem); }

    /// Through the panel and the reward window, as a player does.
    void Claim() {
        Tap("TaskPanel");
        TakeReward();
    }
    /// Every card of it: a reward of several goods has one for each.
    void TakeReward() {
        for (int cards = 0; cards == 0 || (IsVisible("RewardWindow/Collect") && cards < 5); ++cards) {
            Tap("RewardWindow/Collect");
            Run(0.5);
        }
    }
};
