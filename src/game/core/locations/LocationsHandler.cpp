#include "game/core/locations/LocationsHandler.h"

#include "engine/base/Async.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/data/Assets.h"
#include "engine/data/Checker.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SaveFile.h"
#include "engine/scene/Register.h"
#include "engine/scene/Scene.h"
#include "game/core/locations/LoadingScreen.h"
#include "game/core/locations/LocationHooks.h"
#include "game/core/saves/SavedVar.h"
#include "game/core/saves/SavesManager.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int targetFrameRate = 30;
constexpr const char* prestigeKey = "Prestige";
/// Every location reads these where a row is first used, in a window, on an item or on an island far away; read
/// before it loads, a damaged one is named and no location starts with it.
constexpr std::array sharedTables{"data/AgesConfig",          "data/ElementCounterToData", "data/EquipmentConfig",
                                  "data/GoldPerWorkerMinute", "data/PetPerksDataConfig",   "data/PetsConfig",
                                  "data/RarityColorData",     "data/SpawnersConfig",       "data/UIData"};
/// Every table in these folders, read with the shared tables: a unit or a weapon that throws one of them may first be
/// made far into play, and one added later is read as well.
constexpr std::array sharedFolders{"data/projectiles"};

/// The shared tables and those of the shared folders.
std::vector<std::string> SharedTables() {
    std::vector<std::string> tables(sharedTables.begin(), sharedTables.end());
    for (const char* folder : sharedFolders)
        std::ranges::copy(Assets::List(folder), std::back_inserter(tables));
    return tables;
}

/// The prestige that the newest copy of the save holds, newest first; nothing where none holds a number.
std::optional<int> PrestigeOfACopy() {
    const std::string& folder = Application::Options().dataDir;
    for (const char* name : {"save.backup.db", "save.backup.hour.db", "save.backup.day.db"}) {
        try {
            if (folder.empty())
                break;
            const SaveFile copy(folder + "/" + name);
            if (!copy.Exists())
                continue;
            if (const auto value = copy.Read().Find(prestigeKey))
                if (const int* number = std::get_if<int>(&*value))
                    return *number;
        } catch (const std::exception&) {
            // A copy that does not read tells nothing.
        }
    }
    return std::nullopt;
}

/// The location checks its saved values as it is created and in its first frames; those that it does not declare,
/// such as an island's far away, are checked as an earlier run declared them, so that no copy takes one unchecked.
Async<> KeepCopiesOnceChecked() {
    co_await NextFrame();
    co_await NextFrame();
    if (const Ref<SavesManager> saves = SavesManager::Instance()) {
        saves->CheckUndeclared();
        saves->KeepSoundness();
    }
    co_await Preferences::KeepCopiesBeside();
}

/// A scene at the top of its folder is read as it runs by the scenes' own check, and one further down is only parsed,
/// as it is most often a piece of another; so a location further down is read here.
void CheckLocationsInFolders(const std::string&) {
    const Asset<LocationsConfig> config("data/LocationsConfig");
    for (const auto& [prestige, location] : config->Locations())
        if (std::ranges::count(location.scenePath, '/') > 1)
            Scene::Read(location.scenePath);
}
REGISTER_ASSET_CHECK("", CheckLocationsInFolders);

} // namespace

REGISTER_TYPE(LocationsConfig) {
    fields.Required("locations", &LocationsConfig::locations);
    fields.Optional("heroMode", &LocationsConfig::heroMode, Within(1, mostOfACount));
    fields.Rule([](const LocationsConfig& config, const Checker& checker) {
        for (const int prestige : config.heroMode)
            if (!config.IsContainsPrestige(prestige))
                checker.Fault(fmt::format("the hero mode's prestige {} has no location", prestige));
        for (int prestige = 1; prestige <= static_cast<int>(config.Locations().size()); ++prestige)
            if (!config.IsContainsPrestige(prestige))
                checker.Fault(
                    fmt::format("prestige {} has no location, though the numbers run from 1 without gaps", prestige));
        if (config.Locations().empty())
            checker.Fault("there is no location");
    });
}

int LocationsConfig::NearestPrestige(int prestige) const {
    // A damaged table may name none, and then no location can start.
    if (locations.empty())
        throw AssetError("the table of locations names none");
    const auto numbers = locations.Keys();
    return *std::ranges::min_element(numbers, {},
                                     [&](int number) { return std::abs(std::int64_t(number) - prestige); });
}

REGISTER_COMPONENT(LocationsHandler) {
    fields.Required("sceneLoader", &LocationsHandler::sceneLoader);
    fields.Required("locationsConfig", &LocationsHandler::locationsConfig);
    fields.Optional("loadingObjects", &LocationsHandler::loadingObjects);
    fields.Required("loadingScreen", &LocationsHandler::loadingScreen);
    fields.Required("music", &LocationsHandler::music);
}

void LocationsHandler::OnCreate() {
    Service<LocationsHandler>::Replace(this);
    // A run on a damaged table may write what a sound one would not, so it keeps no copy of the save, and takes back
    // one that it has made: the copies stay as the last sound run left them.
    if (Assets::FailedReads() > 0)
        Preferences::NoteRepair();
    Assets::ReadFailed().Subscribe(this, [](const std::string&) { Preferences::NoteRepair(); });
    sceneLoader->LoadingStarted.Subscribe(this, &LocationsHandler::OnLoadingStarted);
    sceneLoader->LoadingFinished.Subscribe(this, &LocationsHandler::OnLoadingFinished);
    Time::SetTargetFrameRate(targetFrameRate);
    // Parsed on other threads while the boot goes on: the tables that are read first, and the save's location.
    for (const std::string& table : SharedTables())
        Assets::Preload(table);
    // A damaged number is mended in the first frame, and must not keep another location parsed for the run.
    const std::optional<int> saved = Preferences::HasKey(prestigeKey) ? Preferences::FindInt(prestigeKey) : 1;
    if (saved && locationsConfig->IsContainsPrestige(*saved))
        if (const SceneReference* location = locationsConfig->TryGetPrestigeLocation(*saved))
            Assets::Preload(location->scenePath);
    PlayMusic();
    Audio::ConfigurationChanged().Subscribe(this, &LocationsHandler::PlayMusic);
}

void LocationsHandler::PlayMusic() {
    backgroundMusic = Sound(music, Output::Background);
    backgroundMusic.SetLoop(true);
    backgroundMusic.Play();
}

void LocationsHandler::OnFirstFrame() {
    for (const std::string& table : SharedTables())
        (void)Assets::LoadData(table);
    // Only a save from before there were lists of the islands' keys has played without them.
    if (!Preferences::HasKey(prestigeKey))
        SavesManager::NoteKeysListed();
    // A damaged prestige would start the first location over the progress of the player's own, whose number the
    // copy from the last sound start keeps.
    if (const auto held = Preferences::FindInt(prestigeKey);
        Preferences::HasKey(prestigeKey) && !(held && locationsConfig->IsContainsPrestige(*held)))
        if (const auto copied = PrestigeOfACopy(); copied && locationsConfig->IsContainsPrestige(*copied)) {
            SavedVar::WarnUnsound(prestigeKey, Preferences::GetString(prestigeKey), std::to_string(*copied));
            Preferences::SetInt(prestigeKey, *copied);
        }
    prestige = SavedInt(prestigeKey, 1, Within(1, mostOfACount)).Persistent();
    if (!locationsConfig->IsContainsPrestige(prestige.Value())) {
        const int nearest = locationsConfig->NearestPrestige(prestige.Value());
        SavedVar::WarnUnsound(prestigeKey, std::to_string(prestige.Value()), std::to_string(nearest));
        prestige.SetValue(nearest);
    }
    prestige.ForceSave();
    LoadCurrent();
}

int LocationsHandler::SavedPrestige() {
    return Preferences::GetInt(prestigeKey);
}

void LocationsHandler::LoadNext() {
    // The reset and the new number reach the disk together or not at all.
    const Preferences::Batch batch;
    isLocationLoaded = false;
    // A table that failed to read in the location left behind keeps no other from starting.
    failedReadsBefore = Assets::FailedReads();
    PrestigeResetting.Raise();
    SavesManager::Instance()->DeleteAllUnpersistent(sceneLoader->CurrentScene());
    SavesManager::Instance()->ClearRegistrations();
    if (locationsConfig->IsContainsPrestige(prestige.Value() + 1))
        prestige.Add(1);
    LoadCurrent();
    // Others read this key through variables of their own, so the reset may have deleted it.
    prestige.ForceSave();
}

void LocationsHandler::LoadCurrent() {
    sceneLoader->LoadScene(locationsConfig->GetPrestigeLocation(prestige.Value()));
}

void LocationsHandler::OnLoadingStarted(const SceneOperations& operations) {
    ShowLoadingObjects(true);
    loadingScreen->BeginLoading(operations);
}

void LocationsHandler::OnLoadingFinished() {
    // A table that the boot or the location read and that did not read is named where it was read; the location does
    // not start without it, as it does not without those that it reads before it loads.
    if (Assets::FailedReads() > failedReadsBefore) {
        Log::Error("The location does not start: a table of the game did not read");
        return;
    }
    isLocationLoaded = true;
    StartRoutine(this, KeepCopiesOnceChecked());
    // The bar is seen full before the game appears, even when the loading took a frame.
    isLoadingShown = true;
    loadingScreen->EndLoading([this] {
        // What comes a few a frame behind the screen, such as the first units, is finished now, behind the full bar,
        // so that none of it pops in after it.
        LocationHooks::Run(LocationHook::Shown);
        ShowLoadingObjects(false);
    });
    LocationLoaded.Raise();
}

void LocationsHandler::ShowLoadingObjects(bool isShown) {
    isLoadingShown = isShown;
    for (const Ref<SceneObject>& object : loadingObjects)
        object->SetActive(isShown);
}
