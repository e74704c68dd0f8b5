#pragma once

#include "engine/base/Ref.h"

template <class T>
class Fields;
class Billboard;
class FilledGraphic;
class SceneObject;
struct SpawnerSettings;

/// The sign on the ground that says what will come back here, and when. Any part of it may be missing.
class SpawnerPanels {
public:
    static void Describe(Fields<SpawnerPanels>& fields);

    /// Lays it on the ground and dresses it for the spawner's kind.
    void SetUp(const SpawnerSettings& settings) const;
    void SetShown(bool isShown) const;
    void SetProgress(float share) const;
    void SetCapReached(bool isReached) const;
    void SetSquired(bool isSquired) const;

private:
    Ref<SceneObject> respawnInfoPanel;
    Ref<FilledGraphic> respawnFiller;
    /// The preset's icon, or what an obstacle yields. It is not on the canvas, so that the hero can stand on it.
    Ref<Billboard> spawnPresetImage;
    Ref<SceneObject> obstacleRespawnInfoPanel, obstacleResetPanel;
    Ref<SceneObject> bossRespawnInfoPanel, bossResetPanel;
    Ref<SceneObject> squireIcon, squireFx;
};
