#pragma once

#include "engine/base/Event.h"
#include "game/core/saves/SavedVar.h"

template <class T>
class Fields;

/// A step that runs when a task is collected, before its reward. One that a quit cuts short runs again at the next
/// start, unless it is `isAutoFinish`.
class AFinishAction : public Owner {
public:
    static void Describe(Fields<AFinishAction>& fields);

    void Initialize(std::string key);
    /// Starts it after its delay, which is real time.
    void Invoke();
    void Finish();
    bool IsFinished() const { return isFinished.Value(); }

    Event<> Completed;

private:
    /// The work of the kind, which ends in Finish.
    virtual void InvokeLocal() = 0;

    bool isAutoFinish = false;
    float delay = 0;
    SavedBool isFinished;
};
