#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "game/types/Elements.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class Scene;

/// The face of a saved variable that the saves manager sees.
class ISavedVar {
public:
    virtual ~ISavedVar() = default;

    virtual const std::string& Key() const = 0;
    /// The scene that was active when it was made.
    virtual const Ref<Scene>& Home() const = 0;
    virtual void ForceSave() = 0;
    virtual void ForceRestore() = 0;
    virtual void Reset() = 0;
};

namespace SavedVar {

/// Whether the store holds `key`.
bool Exist(const std::string& key);

/// Warns once of a value under `key` that a sound save never holds, now set to `fitting`; the run makes no copy
/// of the save.
void WarnUnsound(const std::string& key, std::string_view held, std::string_view fitting);

} // namespace SavedVar

/// The most of one currency that play can bring; a save that holds more is damaged.
inline constexpr double mostOfACurrency = 1e36;

/// One value under one key of the preferences store; see docs/saves.md.
///
/// A member starts empty and gets its variable when the owner is created. Using an empty one throws.
///
///     SavedInt level;                                         // in the class
///     level = SavedInt("Well" + id + "Level", 1).Persistent(); // in OnCreate
///
/// Copies share one variable. Two made apart on the same key do not see each other's writes until restored.
template <class T>
class Saved {
public:
    Saved() = default;
    /// Registers with the SavesManager, which must exist, and restores at once. An absent key gets the default written.
    explicit Saved(std::string key, T defaultValue = {}, bool isAutoSave = true);

    /// Marks the key to outlast the next prestige.
    Saved Persistent() const;
    /// The values that a sound save holds. One outside is warned of and set to the nearest, now and at each restore.
    Saved Within(T least, T most) const
        requires(std::is_arithmetic_v<T> && !std::same_as<T, bool>);

    /// False until it has been given a variable.
    bool IsCreated() const { return variable != nullptr; }
    const std::string& Key() const;

    /// Never touches the store.
    T Value() const;
    /// Writes through while auto-save is on, even an unchanged value.
    void SetValue(T value);
    void Add(T amount)
        requires(std::is_arithmetic_v<T> && !std::same_as<T, bool>);

    void ForceSave();
    /// An absent key gives the default; a damaged value or a number that is not finite is warned of and gives the
    /// default too.
    void ForceRestore();
    /// Deletes the key and goes back to the default.
    void Reset();

    void EnableAutoSave();
    void DisableAutoSave();

private:
    class Variable;

    Variable& Get() const;

    std::shared_ptr<Variable> variable;
};

using SavedInt = Saved<int>;
using SavedFloat = Saved<float>;
using SavedString = Saved<std::string>;
using SavedBool = Saved<bool>;
using SavedLong = Saved<std::int64_t>;
/// Keeps 15 significant digits across a save.
using SavedDouble = Saved<double>;
using SavedVector3 = Saved<Vec3>;
/// A stored name that is no element reads as Fire.
using SavedElementType = Saved<ElementType>;
