/*
 * Runs one quest from the hero's first visit to its reward. Entering the trigger area opens the
 * shared window with this giver's data, and the window's button calls back into Complete, which
 * pays, grants and saves in one batch and then shows the reward cards. Collecting the gem's card
 * leads to OnRewardCollected, which launches the gem, shows the giver repaired and raises
 * Completed, so that event comes later than the saved completion. Both saved flags are keyed by
 * the giver's position.
 */
#include "game/progression/quests/VelkarQuestGiver.h"

#include "engine/base/Text.h"
#include "engine/data/Checker.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Register.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/rewards/RewardInfos.h"
#include "game/economy/rewards/RewardWindow.h"
#include "game/hero/camera/CameraStateController.h"
#include "game/progression/quests/BoltParticle.h"
#include "game/progression/quests/MainVelkarQuestGiver.h"
#include "game/progression/quests/VelkarWindow.h"
#include "game/world/TriggerArea.h"

namespace {

/// The gem leaves from above the repaired giver's head.
constexpr Vec3 boltLift(0, 1.5f, 0);

} // namespace

REGISTER_COMPONENT(VelkarQuestGiver) {
    fields.Base<AQuestGiver>();
    fields.Optional("completeFx", &VelkarQuestGiver::completeFx);
    fields.Required("requirementPrice", &VelkarQuestGiver::requirementPrice);
    fields.Required("rewardPrice", &VelkarQuestGiver::rewardPrice);
    fields.Rule(&VelkarQuestGiver::Check);
}

void VelkarQuestGiver::Check(const Checker& checker) const {
    // The gem check below tests for an empty price again before it reads the first entry, since an
    // empty price has none to read.
    if (requirementPrice.IsEmpty())
        checker.Fault("a quest giver asks for something");
    // Its first reward is the gem that flies to the main quest giver.
    if (rewardPrice.IsEmpty() || rewardPrice.values.begin()->first < Currency::VelkarGem1
        || rewardPrice.values.begin()->first > Currency::VelkarGem7)
        checker.Fault("a quest giver's first reward is a quest gem");
    // The position is part of the save keys, so two givers on one spot would share their progress.
    if (checker.IsInScene())
        checker.Unique("quest giver position", Text::PositionKey(Object().Position()));
}

void VelkarQuestGiver::OnCreate() {
    // Moving a placed giver changes both keys, and the progress saved under the old ones is no
    // longer read.
    const std::string position = Text::PositionKey(Object().Position());
    isCompleted = SavedBool(fmt::format("velkarquestgiver{}iscompleted", position));
    isTriggeredOnce = SavedBool(fmt::format("velkarquestgiver{}istriggered", position));
    triggerArea->Entered.Subscribe(this, &VelkarQuestGiver::OnEntered);
    triggerArea->Exited.Subscribe(this, [] { VelkarWindow::Instance()->Close(); });
}

void VelkarQuestGiver::OnFirstFrame() {
    AQuestGiver::OnFirstFrame();
    // The main quest giver must have set its instance by the first frame.
    MainVelkarQuestGiver::Instance()->RegisterQuestGiver(this);
}

void VelkarQuestGiver::OnEntered() {
    // Written on the first visit alone; later visits find the flag set and save nothing.
    if (!IsQuestStarted())
        isTriggeredOnce.SetValue(true);
    if (IsCompleted())
        return;
    // The givers share one window, so it takes this one's data before it opens.
    VelkarWindow::Instance()->SetData(this, questKey, requirementPrice, rewardPrice);
    VelkarWindow::Instance()->Open();
}

void VelkarQuestGiver::Complete() {
    // A second call finds the quest completed and takes no second payment.
    if (IsCompleted() || !IsCanBeCompleted())
        return;
    {
        // The payment, the gem and the flag stand or fall together.
        const Preferences::Batch together;
        Bag::Instance()->WastePrice(requirementPrice);
        Bag::Instance()->RewardPrice(rewardPrice);
        isCompleted.SetValue(true);
    }
    HideSigns();
    // A card shows one good, so each has its own and flies to its counter. The gem comes last: collecting it sends it
    // off to the great keeper.
    const auto& [gem, gems] = *rewardPrice.begin();
    // With a gem and 50 of one other currency, this loop shows the card for the 50, and the call
    // after it shows the gem's card with the callback.
    for (const auto& [currency, amount] : rewardPrice)
        if (currency != gem)
            RewardWindow::Show(std::make_shared<CurrencyRewardInfo>(Price(currency, amount, true)));
    RewardWindow::Show(std::make_shared<CurrencyRewardInfo>(Price(gem, gems, true)),
                       {this, [this] { OnRewardCollected(); }});
}

void VelkarQuestGiver::OnRewardCollected() {
    const Ref<MainVelkarQuestGiver> main = MainVelkarQuestGiver::Instance();
    const Ref<BoltParticle> bolt = main->BoltTemplate().Instantiate({.position = Object().Position() + boltLift});
    bolt->SetData(rewardPrice.values.begin()->first);
    CameraStateController::Instance()->FocusOnIgnoring(&bolt->Object(), {}, FocusTarget::untilReturned, true, true);
    if (completeFx) {
        // The effect becomes a sibling of the giver before it plays, so changes to the giver's own
        // object no longer reach it through the hierarchy.
        completeFx->Object().SetParent(Object().Parent());
        completeFx->Play();
    }
    ShowRepaired();
    Completed.Raise();
}
