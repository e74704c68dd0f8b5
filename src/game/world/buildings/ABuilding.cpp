/*
 * Takes a building spot from locked to unlocked to built, each state kept in a save slot under the
 * spot's own key. OnCreate loads the slots, and the first frame settles what they imply before it
 * subscribes to the pad and the proximity trigger. From then on completed conditions lead to
 * Unlock, and coins lead through OnCoinLanded to Build. ShowState picks the ruin or the building
 * from isBuilt, so that flag has to change first.
 */
#include "game/world/buildings/ABuilding.h"

#include "engine/effects/ParticleEffect.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "game/core/analytics/Analytics.h"
#include "game/core/analytics/PlaytimeCounter.h"
#include "game/core/tools/Formatting.h"
#include "game/hero/camera/CameraStateController.h"
#include "game/ui/widgets/FloatingLabel.h"
#include "game/world/Proximity.h"
#include "game/world/TriggerArea.h"

namespace {

constexpr float unlockVisitSeconds = 2;
constexpr float windowDelaySeconds = 0.5f;

} // namespace

void ABuilding::Describe(Fields<ABuilding>& fields) {
    fields.Base<TaskTarget>();
    fields.Base<CoinTransfer>();
    fields.Required("brokenState", &ABuilding::brokenState);
    fields.Required("builtState", &ABuilding::builtState);
    fields.Required("triggerArea", &ABuilding::triggerArea);
    fields.Required("pricePanel", &ABuilding::pricePanel);
    fields.Required("infoPanel", &ABuilding::infoPanel);
    fields.Required("infoText", &ABuilding::infoText);
    fields.Required("buildFx", &ABuilding::buildFx);
    fields.Optional("floor", &ABuilding::floor);
    fields.Optional("isSilentUnlock", &ABuilding::isSilentUnlock);
    fields.Optional("unlockConditions", &ABuilding::unlockConditions);
    fields.Rule([](const ABuilding& spot, const Checker& checker) {
        if (spot.IsOnePerLocation())
            checker.UniqueInTopScene("save key of a building spot", spot.SaveKey());
        else
            checker.UniqueInGame("save key of a building spot", spot.SaveKey());
    });
}

void ABuilding::OnCreate() {
    TaskTarget::OnCreate();
    // Comes before isUnlocked, whose default reads it: a built spot with no saved lock state
    // starts open even if it has conditions. An unbuilt one with conditions starts locked, and the
    // first frame tests them.
    isBuilt = SavedBool(BuildingSaveKey + SaveKey(), false).Persistent();
    CreateTransfer(BuildingGoldReceivedSaveKey + SaveKey());
    const bool hasNoLock = unlockConditions.empty() && IsAvailableToUnlock();
    isUnlocked = SavedBool(BuildingUnlockedSaveKey + SaveKey(), hasNoLock || IsBuilt());
}

void ABuilding::OnFirstFrame() {
    if (!IsUnlocked())
        WatchConditions();
    // The game closed while the last coin was in the air, or the spot is free.
    if (IsUnlocked() && IsReadyToBuild()) {
        // Set without Build, so a restored spot plays no effects, sends no analytics and does not
        // raise OnBuilt; only Built follows below.
        currencyReceived.SetValue(price);
        isBuilt.SetValue(true);
    }
    ShowState();
    triggerArea->Object().SetActive(IsUnlocked() && IsDisplayTriggerArea());
    if (IsBuilt())
        Built.Raise();
    else
        ShowRemainder();

    triggerArea->Entered.Subscribe(this, &ABuilding::OnTriggerAreaEntered);
    triggerArea->Exited.Subscribe(this, &ABuilding::OnTriggerAreaExited);
    WatchProximity(*this, [this] { OnPlayerApproached(); }, [this] { OnPlayerLeft(); });
}

void ABuilding::OnFrame() {
    if (!IsBuilt())
        Transfer(*this, IsAvailableToBuild());
}

void ABuilding::OnDestroy() {
    TaskTarget::OnDestroy();
    Unlocks::Dispose(unlockConditions);
}

void ABuilding::WatchConditions() {
    Unlocks::Initialize(unlockConditions, SaveKey());
    for (const auto& condition : unlockConditions) {
        // With two conditions, the first to complete only swaps the label to the other; the second
        // finds none missing and unlocks. The IsUnlocked test keeps a spot that ForceBuild opened
        // meanwhile from unlocking again and drawing the camera.
        condition->Completed.Subscribe(this, [this] {
            if (!ShowMissingCondition() && !IsUnlocked())
                Unlock();
        });
        condition->DescriptionUpdated.Subscribe(this, [this] { ShowMissingCondition(); });
    }
    // Conditions already met on loading set the flag directly, as Unlock could send the camera to
    // the spot.
    if (!ShowMissingCondition() && IsAvailableToUnlock())
        isUnlocked.SetValue(true);
}

bool ABuilding::ShowMissingCondition() {
    const Ref<AUnlockCondition> missing = Unlocks::FirstIncomplete(unlockConditions);
    if (!missing)
        return false;
    infoText->SetText(missing->Description());
    return true;
}

void ABuilding::Unlock() {
    isUnlocked.SetValue(true);
    triggerArea->Object().SetActive(IsDisplayTriggerArea());
    // A spot with nothing left to pay builds at once. Otherwise a hero already inside the trigger
    // will not enter it again, so the labels are swapped here.
    if (IsReadyToBuild()) {
        Build();
    } else if (isPlayerClose) {
        FloatingLabel::Hide(*infoPanel);
        if (!IsBuilt() && !IsPaid())
            FloatingLabel::Show(*pricePanel);
        priceText->SetText(Tools::FormatNumber(price));
    }
    if (!isSilentUnlock)
        CameraStateController::Instance()->FocusOnBatched(&Object(), {}, unlockVisitSeconds, true, true);
}

void ABuilding::ForceBuild() {
    // Built by another hand before its own lock opened, as the gem mine by its keeper: a built spot stands open.
    if (!IsUnlocked()) {
        isUnlocked.SetValue(true);
        triggerArea->Object().SetActive(IsDisplayTriggerArea());
    }
    Build();
}

// Payment counts before a coin lands: if three coins in the air complete the price, the first to
// land builds and the other two stop at the IsBuilt check.
void ABuilding::OnCoinLanded() {
    if (IsBuilt())
        return;
    ShowCoinLanding(*brokenState);
    if (IsPaid())
        Build();
}

// The flag is set before the events, so listeners find IsBuilt true. The coins received stay as
// they are: after ForceBuild, IsPaid can still be false.
void ABuilding::Build() {
    isBuilt.SetValue(true);
    ShowState();
    buildFx->Play();
    buildSound.Play();
    Analytics::SendEvent({"New_Building", {SaveKey(), "Playtime", std::to_string(PlaytimeCounter::Playtime())}},
                         AnalyticsProvider::AppMetrica);
    Built.Raise();
    OnBuilt->Raise(this);
}

void ABuilding::OpenWindowAfterBuild(std::function<void()> open) {
    if (!IsPlayerInTrigger())
        return;
    // The hero may step off during this half second, hence the second check; it runs in real time,
    // not game time.
    Tweens::Delay(this, windowDelaySeconds, TimeKind::Real, [this, open = std::move(open)] {
        if (IsPlayerInTrigger())
            open();
    });
}

void ABuilding::ShowState() {
    brokenState->SetActive(!IsBuilt());
    builtState->SetActive(IsBuilt());
    FloatingLabel::Hide(*infoPanel);
    FloatingLabel::Hide(*pricePanel);
}

void ABuilding::HideTriggerArea() {
    triggerArea->Object().SetActive(false);
}

void ABuilding::EnableTriggerArea() {
    triggerArea->Object().SetActive(true);
}

void ABuilding::OnPlayerApproached() {
    isPlayerClose = true;
    if (IsBuilt())
        return;
    // A locked spot that is not available to unlock, and a paid one that is not built yet, show no
    // label.
    if (!IsUnlocked() && IsAvailableToUnlock())
        FloatingLabel::Grow(*infoPanel);
    else if (IsUnlocked() && !IsPaid())
        FloatingLabel::Grow(*pricePanel);
}

void ABuilding::OnPlayerLeft() {
    FloatingLabel::Shrink(*infoPanel);
    FloatingLabel::Shrink(*pricePanel);
    isPlayerClose = false;
}
