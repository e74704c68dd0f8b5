#pragma once

#include "engine/animation/Tween.h"
#include "engine/base/Async.h"
#include "game/core/locations/SceneLoader.h"

#include <functional>

class FilledGraphic;

/// The bar that is shown while the location changes.
class LoadingScreen : public Component {
public:
    static void Describe(Fields<LoadingScreen>& fields);

    /// Empties the bar, then fills it with the mean progress of the operations, eased in over the first second.
    void BeginLoading(SceneOperations loadOperations);
    /// Shows the bar full for a moment, however fast the loading was, then calls `done`: at once in a run whose frames
    /// nobody sees.
    void EndLoading(std::function<void()> done);

private:
    Async<> FillBar(SceneOperations operations);

    Ref<FilledGraphic> progressFiller;
    RoutineHandle filling;
    Tween hold;
};
