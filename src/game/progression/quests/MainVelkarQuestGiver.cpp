/*
 * Runs the main quest giver, from gems arriving to its repair. Entering its trigger opens the
 * window, and Complete takes the price, saves the completion and forces the mine to be built. The
 * repaired look comes last, after the reward is collected and the shake has ended. Other quest
 * givers register here, and their bolts use BoltTarget and PlayQuestCompleteAnimation.
 */
#include "game/progression/quests/MainVelkarQuestGiver.h"

#include "engine/animation/Tween.h"
#include "engine/base/Text.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Register.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/rewards/RewardInfos.h"
#include "game/economy/rewards/RewardWindow.h"
#include "game/hero/camera/CameraStateController.h"
#include "game/progression/quests/BoltParticle.h"
#include "game/progression/quests/VelkarWindow.h"
#include "game/world/TriggerArea.h"
#include "game/world/mines/AgeMapBuildings.h"

namespace {

constexpr Vec3 boltLift(0, 1.5f, 0);

} // namespace

REGISTER_COMPONENT(MainVelkarQuestGiver) {
    fields.Base<AQuestGiver>();
    fields.Required("mainObject", &MainVelkarQuestGiver::mainObject);
    fields.Optional("repairFx", &MainVelkarQuestGiver::repairFx);
    fields.Required("velkarGems", &MainVelkarQuestGiver::velkarGems);
    fields.Required("boltPrefab", &MainVelkarQuestGiver::boltPrefab);
    // Optional because the constructor has already set the default of one gem of each kind.
    fields.Optional("requirementPrice", &MainVelkarQuestGiver::requirementPrice);
}

Price MainVelkarQuestGiver::DefaultRequirement() {
    using enum Currency;
    return {{VelkarGem1, 1}, {VelkarGem2, 1}, {VelkarGem3, 1}, {VelkarGem4, 1},
            {VelkarGem5, 1}, {VelkarGem6, 1}, {VelkarGem7, 1}};
}

void MainVelkarQuestGiver::OnCreate() {
    Service<MainVelkarQuestGiver>::Replace(this);
    // The save key is made from the position, so moving the object in the scene makes it look for
    // its completion under another key.
    isCompleted = SavedBool(fmt::format("mainvelkarquestgiver{}iscompleted", Text::PositionKey(Object().Position())));
    triggerArea->Entered.Subscribe(this, [this] {
        if (IsCompleted())
            return;
        MainVelkarWindow::Instance()->SetData(questKey, requirementPrice);
        MainVelkarWindow::Instance()->Open();
    });
    triggerArea->Exited.Subscribe(this, [] { MainVelkarWindow::Instance()->Close(); });
}

void MainVelkarQuestGiver::OnFirstFrame() {
    // The base sets the signs and the broken or repaired look from isCompleted, which OnCreate has
    // loaded by then.
    AQuestGiver::OnFirstFrame();
    triggerArea->Object().SetActive(!IsCompleted());
    // Paid in a run that ended before the mine could stand.
    if (IsCompleted() && GemMineBuilding::Instance() && !GemMineBuilding::Instance()->IsBuilt())
        GemMineBuilding::Instance()->ForceBuild();
    // A gem is lit when the bag holds its full amount. Every currency of the price needs an entry
    // in velkarGems.
    for (const auto& [currency, amount] : requirementPrice)
        velkarGems.At(currency)->SetActive(Bag::Instance()->GetCurrency(currency) >= amount);
}

void MainVelkarQuestGiver::RegisterQuestGiver(Ref<VelkarQuestGiver> questGiver) {
    // Added before the event is raised, so listeners that go through QuestGivers already find it.
    questGivers.push_back(questGiver);
    QuestGiverRegistered->Raise(questGiver);
}

Vec3 MainVelkarQuestGiver::BoltTarget() const {
    return Object().Position() + boltLift;
}

void MainVelkarQuestGiver::PlayQuestCompleteAnimation(Currency currency, OwnedCallback callback) {
    velkarGems.At(currency)->SetActive(true);
    // A shake still running from an earlier gem is finished first, so two shakes do not work on
    // the same scale at once.
    Tweens::Complete(mainObject);
    Tweens::ShakeScale(*mainObject, 1, 0.5f, 5).OnComplete(this, [callback] {
        CameraStateController::Instance()->Return();
        callback();
    });
}

void MainVelkarQuestGiver::Complete() {
    // Leaves everything untouched when already paid or when the bag falls short, so the price is
    // taken once.
    if (IsCompleted() || !IsCanBeCompleted())
        return;
    {
        // The payment and the flag are saved as one: otherwise a quit in between could take the
        // gems without the repair.
        const Preferences::Batch together;
        Bag::Instance()->WastePrice(requirementPrice);
        isCompleted.SetValue(true);
    }
    // Comes after the batch, so the payment does not hang on it; if the mine has no instance yet,
    // OnFirstFrame builds it in a later run.
    if (GemMineBuilding::Instance() && !GemMineBuilding::Instance()->IsBuilt())
        GemMineBuilding::Instance()->ForceBuild();
    RewardWindow::Show(std::make_shared<GenericRewardInfo>(Tools::SpriteTag("UFO")),
                       {this, [this] { OnRewardCollected(); }});
    triggerArea->Object().SetActive(false);
    // The bag's handler ignores a completed giver, so the signs have to be cleared here.
    HideSigns();
    Completed.Raise();
}

void MainVelkarQuestGiver::OnRewardCollected() {
    Tweens::Complete(mainObject);
    Tweens::ShakeScale(*mainObject, 1.5f, 0.6f, 10).OnComplete(this, [this] {
        if (repairFx)
            repairFx->Play();
        // The swap waits for the shake to end, so the broken model is the one seen shaking.
        ShowRepaired();
    });
}
