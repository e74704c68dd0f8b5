#include "game/economy/rewards/RewardWindow.h"

#include "engine/audio/Haptics.h"
#include "engine/ui/Graphics.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/rewards/FlyingRewards.h"
#include "game/economy/rewards/RewardInfos.h"
#include "game/economy/rewards/RewardWidget.h"
#include "game/progression/elemental/ElementalUpgradeReward.h"
#include "game/progression/elemental/ElementalUpgradeRewardWindow.h"
#include "game/types/StatModifier.h"
#include "support/WindowSample.h"

namespace {

using std::make_shared;

struct BoarTask : Owner, IRewardedTask {
    std::string GetDescription() const override { return "Defeat the boars"; }
    float Destination() const override { return 5; }
};

std::shared_ptr<IRewardInfo> Food(double amount) {
    return make_shared<CurrencyRewardInfo>(Price(Currency::Food, amount));
}

std::shared_ptr<IRewardInfo> Litter(int count) {
    std::vector<std::shared_ptr<ElementieItem>> pets;
    for (int i = 0; i < count; ++i)
        pets.emplace_back(make_shared<ElementieItem>())
            ->SetItemData(ElementType(i % 15), PolyhedronTier(i), Gender(i % 3 - 1), 1);
    return make_shared<MultiplePetsRewardInfo>(pets);
}

std::shared_ptr<Item> Axe() {
    return make_shared<Item>(-1, ItemType::Weapon, Age::EarlyMedievalAge, ItemSetTag::Battle, 11, 0);
}

WINDOW_SAMPLE(RewardWindow, Coins) {
    window.SetRewardInfo(make_shared<CoinsRewardInfo>(200));
}
WINDOW_SAMPLE(RewardWindow, Task) {
    BoarTask task;
    window.SetRewardInfo(Food(40), {}, &task);
}
WINDOW_SAMPLE(RewardWindow, Elementie) {
    window.SetRewardInfo(make_shared<ElementieRewardInfo>(ElementType::Water, PolyhedronTier::C, Gender::Eternal), {},
                         {}, true, "<sprite=\"Gold\" index=0>1.5K", {&window, [] {}});
}
WINDOW_SAMPLE(RewardWindow, Litter) {
    window.SetRewardInfo(Litter(18));
}
WINDOW_SAMPLE(RewardWindow, Items) {
    window.SetRewardInfo(make_shared<MultipleItemRewardInfo>(Axe(), 3));
}
WINDOW_SAMPLE(ElementalUpgradeRewardWindow, Choice) {
    window.SetData({"water_shield", "fire_mantle", "lightning_fist"}, {}, {});
}

} // namespace
