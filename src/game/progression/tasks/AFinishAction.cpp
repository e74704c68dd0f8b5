/*
 * Runs a step's work after a real-time delay and saves it as finished before raising Completed, so
 * listeners already read it as done.
 */
#include "game/progression/tasks/AFinishAction.h"

#include "engine/animation/Tween.h"
#include "engine/data/Fields.h"

void AFinishAction::Describe(Fields<AFinishAction>& fields) {
    fields.Optional("isAutoFinish", &AFinishAction::isAutoFinish);
    fields.Optional("delay", &AFinishAction::delay);
}

void AFinishAction::Initialize(std::string key) {
    // The default for a key not yet saved: an auto-finish step reads as finished before it has
    // run.
    isFinished = SavedBool(std::move(key), isAutoFinish);
}

void AFinishAction::Invoke() {
    Tweens::Delay(this, delay, TimeKind::Real, [this] { InvokeLocal(); });
}

void AFinishAction::Finish() {
    isFinished.SetValue(true);
    Completed.Raise();
}
