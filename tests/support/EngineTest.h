#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "support/LogWatch.h"
#include "support/TemporaryFolder.h"

#include <gmock/gmock.h>

#include <list>

/// Runs the engine headless on a temporary data folder, with simulated clocks and no scene.
/// Small tests load a few lines of scene text into it.
class EngineTest : public testing::Test {
protected:
    static constexpr float frameTime = 1.f / 30;
    /// Noon UTC on 1 June 2026.
    static constexpr Ticks firstLaunch = Clock::unixEpoch + 20'605 * Clock::day + 12 * Clock::hour;

    EngineTest();

    /// Shuts the engine down as a clean quit does. The data folder stays.
    void Quit();
    /// Starts it again with no scene, `away` after the quit.
    void Launch(Ticks away = 0);
    virtual void Relaunch(Ticks away = 0);
    /// Stops it as a kill does, keeping only what had reached the disk, and starts it again with no scene.
    void KillAndLaunch();
    /// Keeps what a kill at this moment would leave behind: the store flushed, but for what a batch still holds
    /// back, and the data folder copied. Call it from the events that a payment sets off.
    void KeepRemains();
    /// From now until the relaunch from them, keeps what a kill right after each commit of the store would leave, and
    /// commits after every frame that changed something, as any frame may end with a commit.
    void KeepRemainsOfEachCommit();
    /// Relaunches from each kept copy in turn, oldest first, and checks it; then goes on from the test's own folder.
    void RelaunchFromRemains(const std::function<void()>& check);

    /// Adds or replaces a YAML asset, like "prefabs/Rock", for this test and all its launches.
    void AddAsset(const std::string& path, std::string text);
    /// Loads scene text beside what is loaded. Creation has run on return, first frames have not.
    Ref<Scene> LoadScene(std::string text);

    void Step(int frames = 1, float seconds = frameTime);
    /// Steps through that much real frame time.
    void Run(double seconds);
    /// Steps until `condition` holds; false if it did not within `seconds`.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, double seconds = 10);

    /// Steps through the commands of a play script (docs/scripts.md). Throws if one fails.
    void Play(std::string_view commands);

    /// The object of that name or path, active or not. Throws if there is none.
    static Ref<SceneObject> Object(std::string_view path);
    template <class T>
    static Ref<T> Get(std::string_view path) {
        return Object(path)->Require<T>();
    }

    TemporaryFolder dataFolder;
    std::list<TemporaryFolder> remains;
    /// Changes apply from the next launch.
    LaunchOptions options;

private:
    OrderedMap<std::string, std::string> assets;
    int sceneCount = 0;
    std::optional<Engine> engine;
};
