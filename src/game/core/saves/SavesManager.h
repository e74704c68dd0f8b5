#pragma once

#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class ISavedVar;
class Scene;

/// The registry of saved variables, by key, through which a prestige resets all that is not marked persistent.
/// A key stays registered after its variables are gone.
class SavesManager : public Component {
public:
    static void Describe(Fields<SavesManager>& fields);

    /// The first manager of the run, found even before its own creation; false when there is none.
    static Ref<SavesManager> Instance();

    void RegisterVariable(const std::shared_ptr<ISavedVar>& variable);
    /// Holds for every variable of the key, until the registrations are cleared. An unregistered key is ignored.
    void MarkPersistent(const std::string& key);
    /// Forgets every key and mark. The variables keep their values and go on writing.
    void ClearRegistrations();

    /// `leaving` is a location that runs on for a moment: its variables, and those of the scenes loaded within it,
    /// cannot bring the deleted keys back. The keys listed for scenes that are away are deleted too.
    void DeleteAllUnpersistent(Ref<Scene> leaving = {});
    /// Adds to the save's list for `scene` the keys that its variables have registered and that a prestige resets,
    /// so that it resets them also while the scene is not loaded.
    void ListKeysOf(const Ref<Scene>& scene) const;
    /// Forgets the registrations of the keys listed for a scene that has unloaded, whose variables are all gone: its
    /// list resets them at a prestige, so that a long walk past many islands holds none of theirs.
    void ForgetUnloaded(const std::string& scenePath);
    /// Whether the lists hold every key of the scenes that come and go; not so in a save from before there were
    /// lists, until its first prestige.
    static bool AreKeysListed();
    /// A new save has every list that it needs: none.
    static void NoteKeysListed();
    void DeleteAll();
    void ForceRestoreAll();
    /// Writes the oldest variable of each key, and with `isSaveFile` flushes the store.
    void ForceSaveAll(bool isSaveFile);

    /// Keeps in the save, for each scene, what a sound value is under each key that its variables have declared and
    /// that the save does not know yet, so that a start that does not declare a key, such as one of an island far
    /// away, still checks it. Called after each frame; it costs nothing when no key is new.
    void KeepSoundness();
    /// Checks and mends, as its variable would, each stored key that an earlier run declared and this one has not,
    /// so that no copy of the save takes a damaged value unchecked. A damaged list is warned of and written anew from
    /// this run's declarations; keys that are gone are no longer listed.
    void CheckUndeclared();

    /// The oldest living variable of each key, in the order of first registration.
    std::vector<std::shared_ptr<ISavedVar>> Declarations() const;

    /// Whether a variable made in `home` has lost the right to write `key`.
    bool IsRetired(const Ref<Scene>& home, const std::string& key) const;

private:
    struct VariablesBlock {
        std::vector<std::shared_ptr<ISavedVar>> Living() const;
        void Reset() const;

        std::string key;
        bool isPersistent = false;
        /// Whether its soundness is in the save, and the hash of the description that told it.
        bool isDescribed = false;
        std::size_t describedHash = 0;
        /// Until it is told: what the latest declaration says, and the scene of the first. Kept here, since the
        /// variables may be gone by the commit, as those of an island that unloads in the frame that made them.
        std::string description;
        std::string home;
        std::vector<std::weak_ptr<ISavedVar>> list;
    };

    void OnCreate() override;

    /// Finds a text by a view of it without copying it.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    /// In the order of first registration.
    std::vector<VariablesBlock> blocks;
    std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>> blockOfKey;
    /// Whether a block is not yet described.
    bool hasUndescribed = false;
    Ref<Scene> retiredScene;
    /// Sorted: a prestige retires hundreds of thousands at once.
    std::vector<std::string> retiredKeys;
};
