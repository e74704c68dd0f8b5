#pragma once

#include "engine/audio/Audio.h"
#include "engine/scene/Singleton.h"
#include "game/core/locations/SceneLoader.h"
#include "game/core/saves/SavedVar.h"

#include <algorithm>
#include <vector>

class LoadingScreen;

/// The location of each prestige number.
class LocationsConfig : public Owner {
public:
    static void Describe(Fields<LocationsConfig>& fields);

    /// Throws for a number without a location.
    const SceneReference& GetPrestigeLocation(int prestige) const { return locations.At(prestige); }
    /// Null for a number without a location.
    const SceneReference* TryGetPrestigeLocation(int prestige) const { return locations.Find(prestige); }
    bool IsContainsPrestige(int prestige) const { return locations.Contains(prestige); }
    /// The number with a location that is nearest to `prestige`.
    int NearestPrestige(int prestige) const;
    const OrderedMap<int, SceneReference>& Locations() const { return locations; }
    /// Whether the location of that number is the hero mode's, whose road moves through no age.
    bool IsHeroMode(int prestige) const { return std::ranges::find(heroMode, prestige) != heroMode.end(); }

private:
    OrderedMap<int, SceneReference> locations;
    std::vector<int> heroMode;
};

/// Runs the game from the boot scene: loads the location of the saved prestige number, and moves on to the next.
class LocationsHandler : public Component, public Singleton<LocationsHandler> {
public:
    static void Describe(Fields<LocationsHandler>& fields);

    /// 1 in the first location; 0 where no handler has run.
    static int SavedPrestige();

    /// The prestige: deletes all that is not persistent and loads the next location, or the last one afresh.
    void LoadNext();

    bool IsLocationLoaded() const { return isLocationLoaded; }
    /// While the loading screen still covers the location, which it does for a moment after the loading. It lifts with
    /// every first unit of the location made.
    bool IsLoadingShown() const { return isLoadingShown; }
    /// After every change of location, the first included. Who subscribes late asks IsLocationLoaded first.
    Event<> LocationLoaded;
    /// Within the prestige's commit, before its reset, while the location left is still there.
    Event<> PrestigeResetting;

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnLoadingStarted(const SceneOperations& operations);
    void OnLoadingFinished();
    void PlayMusic();
    void LoadCurrent();
    void ShowLoadingObjects(bool isShown);

    Ref<SceneLoader> sceneLoader;
    Asset<LocationsConfig> locationsConfig;
    std::vector<Ref<SceneObject>> loadingObjects;
    Ref<LoadingScreen> loadingScreen;
    SoundId music;

    SavedInt prestige;
    Sound backgroundMusic;
    bool isLoadingShown = false;
    bool isLocationLoaded = false;
    /// The tables that had failed to read before the location began to load, none before the first one.
    std::size_t failedReadsBefore = 0;
};
