#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/base/Time.h"
#include "engine/data/JsonRecord.h"
#include "game/types/Elements.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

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
    /// What a sound value under the key is, as a text that the save keeps for a start that does not declare the key;
    /// empty when the declaration cannot be told so.
    virtual std::string Description() const = 0;
};

namespace SavedVar {

/// Whether the store holds `key`.
bool Exist(const std::string& key);

/// Warns once of a value under `key` that a sound save never holds, now set to `fitting`; the run makes no copy
/// of the save.
void WarnUnsound(const std::string& key, std::string_view held, std::string_view fitting);
/// Warns once of `message` about the value under `key`, which a sound save never holds; the run makes no copy.
void WarnDamaged(const std::string& key, std::string_view message);
/// The same for a value under `key` that does not read, `held` (cut short, as a damaged one may be long), now `now`.
void WarnDamaged(const std::string& key, std::string_view held, std::string_view now);

/// The check of a key by its `description` (ISavedVar::Description), as its variable would check and mend it, for a
/// start that does not declare the key; empty for a description that this build cannot read.
std::function<void(const std::string& key)> CheckOf(std::string_view description);

} // namespace SavedVar

/// The most of one currency that play can bring; a save that holds more is damaged.
inline constexpr double mostOfACurrency = 1e36;
/// More ids than any player makes records, and far from the end of the numbers.
inline constexpr int mostRecordId = std::numeric_limits<std::int32_t>::max() / 2;
/// More of one thing done (hatches, ads, breeds) than play brings; a count beyond it is damaged.
inline constexpr int mostOfACount = 100'000'000;
/// Farther from the middle of a location than anything in the world.
inline constexpr float farthestPoint = 1e5f;

/// What a sound save holds under one key. Every saved variable declares it with its key, once.
///
///     level = SavedInt("Current Level", 1, Within(1, LevelManager::MostLevel()));
///     start = SavedLong("researchstarttime" + id, 0, Stamp(0));       // a moment looked back from
///     record = SavedString(key, {}, Record<PetSave>());             // read through its field list
template <class T>
class Soundness {
public:
    /// The nearest sound value to `held`, or nothing when `held` is sound; `fallback` is the variable's default.
    using Fit = std::function<std::optional<T>(const T& held, const T& fallback)>;

    /// An unsound `record` is set aside under a key of its own rather than replaced. `description` tells the
    /// soundness as a JSON object for a start that does not declare the key; empty, such a start leaves the key alone.
    explicit Soundness(Fit fit, bool isRecord = false, bool followsClock = false, std::string description = {})
        : fit(std::move(fit)), isRecord(isRecord), followsClock(followsClock), description(std::move(description)) {}

    template <class Least, class Most>
        requires(std::is_arithmetic_v<T> && !std::same_as<T, bool>)
    Soundness(Within<Least, Most> bounds)
        : Soundness(
              [least = Cast(bounds.least), most = Cast(bounds.most)](const T& held, const T&) -> std::optional<T> {
                  const T fitting = std::clamp(held, least, std::max(least, most));
                  return fitting == held ? std::nullopt : std::optional(fitting);
              },
              false, false, Described("within", Json::Array({Json(Cast(bounds.least)), Json(Cast(bounds.most))}))) {}

    Soundness(Within<Vec3, Vec3> bounds)
        requires std::same_as<T, Vec3>
        : Soundness(
              [bounds](const Vec3& held, const Vec3&) -> std::optional<Vec3> {
                  const Vec3 fitting = glm::clamp(held, bounds.least, bounds.most);
                  return fitting == held ? std::nullopt : std::optional(fitting);
              },
              false, false,
              Described("within", Json::Array({bounds.least.x, bounds.least.y, bounds.least.z, bounds.most.x,
                                               bounds.most.y, bounds.most.z}))) {}

    std::optional<T> Fitting(const T& held, const T& fallback) const { return fit(held, fallback); }
    bool IsRecord() const { return isRecord; }
    /// Whether soundness depends on the calendar clock, so that it is checked again at each read.
    bool FollowsClock() const { return followsClock; }
    const std::string& Description() const { return description; }
    /// The same soundness, told by `text` (see Described).
    Soundness Describing(std::string text) const {
        Soundness told = *this;
        told.description = std::move(text);
        return told;
    }

    /// `{"kind": detail}`, the form of a description.
    static std::string Described(std::string kind, Json detail) {
        return Json::Object({{std::move(kind), std::move(detail)}}).ToText();
    }

private:
    /// An end beyond the numbers of T is the last of them.
    template <class Number>
    static T Cast(Number end) {
        if constexpr (std::is_integral_v<T> && std::is_floating_point_v<Number>)
            return end <= static_cast<Number>(std::numeric_limits<T>::lowest()) ? std::numeric_limits<T>::lowest()
                   : end >= static_cast<Number>(std::numeric_limits<T>::max())  ? std::numeric_limits<T>::max()
                                                                                : static_cast<T>(end);
        else if constexpr (std::is_integral_v<T> && std::is_integral_v<Number>)
            return std::in_range<T>(end) ? static_cast<T>(end)
                   : end < 0             ? std::numeric_limits<T>::lowest()
                                         : std::numeric_limits<T>::max();
        else
            return static_cast<T>(end);
    }

    Fit fit;
    bool isRecord;
    bool followsClock;
    std::string description;
};

/// The number of a member of E; another is the default.
template <NamedEnum E>
Soundness<int> MemberOf() {
    Json members = Json::Array();
    for (const E member : EnumValues<E>())
        members.Add(static_cast<int>(member));
    return Soundness<int>(
        [](const int& held, const int& fallback) -> std::optional<int> {
            return IsEnumMember(static_cast<E>(held)) ? std::nullopt : std::optional(fallback);
        },
        false, false, Soundness<int>::Described("member", std::move(members)));
}

/// A point of the world.
inline Soundness<Vec3> InTheWorld() {
    return Within(Vec3(-farthestPoint), Vec3(farthestPoint));
}

/// Seconds that a phone's clock may be set back by, as a correction from the network does, with no moment saved before
/// it counting as damaged.
inline constexpr std::int64_t clockSlack = 60;

/// A calendar moment in ticks, or 0 for none: never before the first day, and never more than `ahead` (and the slack)
/// past the clock at a read. A moment looked back from (a start, the last claim) has 0; one waited for has its period,
/// so a clock put back after it ran ahead keeps nothing shut for longer than it would have been.
Soundness<std::int64_t> Stamp(std::int64_t ahead);
/// The same for a moment saved in whole seconds since 1970, such as a hatch's start or a chest's readiness.
template <class Number>
Soundness<Number> UnixStamp(Number aheadSeconds) {
    return Soundness<Number>(
        [aheadSeconds](const Number& held, const Number&) -> std::optional<Number> {
            const std::int64_t now = (Clock::UtcNow() - Clock::unixEpoch) / Clock::second;
            const std::int64_t latest =
                std::min<std::int64_t>(now + std::max<Number>(aheadSeconds, 0), std::numeric_limits<Number>::max());
            if (held < 0)
                return Number{0};
            return held > latest + clockSlack ? std::optional(static_cast<Number>(latest)) : std::nullopt;
        },
        false, true, Soundness<Number>::Described("unixstamp", Json(static_cast<std::int64_t>(aheadSeconds))));
}
/// Any text: a name or an id whose owner reads it and copes with one it does not know.
Soundness<std::string> AnyText();
/// One of `words`; another is the default.
Soundness<std::string> OneOf(std::vector<std::string> words);
/// A text that `read` takes without throwing. One that it does not take is set aside under a key of its own, and the
/// key then holds nothing, as if the record had never been made. A record is made by its owner's first write: an
/// absent key is not given the default.
Soundness<std::string> RecordRead(std::function<void(std::string_view)> read);
/// The same, where `fit` throws for a text that does not read, and gives the nearest sound text of one that reads but
/// holds a number out of its field's range, or nothing when every field is sound; that text is written back.
Soundness<std::string> RecordFitting(std::function<std::optional<std::string>(std::string_view)> fit);

/// Fits each number of a record that reads to the range that a sound save holds in that field, and tells what it
/// changed. A record declares the ranges of its fields once, beside its field list:
///
///     void Fit(FieldFit& fit) {
///         fit("level", level, Within(1, mostLevel));
///     }
///
/// A field that names nothing, such as an enumeration's number that is no member, leaves nothing to fit: the record
/// does not read, and is set aside.
class FieldFit {
public:
    template <class T, class Least, class Most>
        requires(std::is_arithmetic_v<T> && !std::same_as<T, bool>)
    void operator()(std::string_view name, T& field, Within<Least, Most> bounds) {
        T held = field;
        // Nothing is nearer to a number that is none than the least.
        if constexpr (std::is_floating_point_v<T>)
            if (std::isnan(held))
                held = static_cast<T>(bounds.least);
        const T fitting = Soundness<T>(bounds).Fitting(held, held).value_or(held);
        if constexpr (std::is_floating_point_v<T>)
            if (std::isnan(field)) {
                Note(name, "NaN", fmt::format("{}", fitting));
                field = fitting;
                return;
            }
        if (fitting != field) {
            Note(name, fmt::format("{}", field), fmt::format("{}", fitting));
            field = fitting;
        }
    }

    /// Fits the fields of a part of the record, such as each of its stats, through its own `Fit`.
    template <class Piece>
    void Part(std::string_view name, Piece& part) {
        const std::string outer = std::exchange(prefix, prefix + std::string(name) + ".");
        part.Fit(*this);
        prefix = outer;
    }

    bool IsChanged() const { return !changes.empty(); }
    /// Like "level 1000 is 100".
    const std::string& Changes() const { return changes; }

private:
    void Note(std::string_view name, std::string_view held, std::string_view fitting);

    std::string prefix;
    std::string changes;
};

/// `text`, a record's JSON object, with `fields` written over its own, so that keys that the record does not know
/// are kept.
std::string WithFittedFields(std::string_view text, const Json& fields);

/// The text of a record R that reads, with each number that its `Fit` declares out of range brought to the nearest
/// sound one; nothing when all were sound.
template <class R>
std::optional<std::string> FittedRecord(std::string_view text) {
    R record = FromJsonText<R>(text);
    FieldFit fit;
    record.Fit(fit);
    return fit.IsChanged() ? std::optional(WithFittedFields(text, ToJson(record))) : std::nullopt;
}

namespace SavedVar {
/// Lets a start check a text under a key that it does not declare, by what `make(detail)` gives for a description
/// that names `name` and `detail`; true.
bool KnowText(std::string name, Soundness<std::string> (*make)(const Json& detail));
} // namespace SavedVar

/// A soundness of texts by a function of its own, known by its name from the program's start, so that a start that
/// does not declare a key, such as one of a window not yet opened, still checks it. Made once, at namespace scope:
///
///     const NamedSoundness placedSound("PlacedBuilding", [](const Json&) { return RecordFitting(FitPlaced); });
///     record = SavedString(key, {}, placedSound());
///
/// The name is the save format: never rename one.
class NamedSoundness {
public:
    using Make = Soundness<std::string> (*)(const Json& detail);
    NamedSoundness(std::string name, Make make);

    /// What `make(detail)` gives, told by the name and `detail`, such as a period that the soundness depends on.
    Soundness<std::string> operator()(const Json& detail = Json()) const;

private:
    std::string name;
    Make make;
};

template <class R>
Soundness<std::string> Record();

/// The name under which a save's description tells a record of kind R; known from the program's start, so that a
/// run that never declares such a record can still check one.
template <class R>
struct RecordKind {
    static inline const std::string name =
        (SavedVar::KnowText(typeid(R).name(), [](const Json&) { return Record<R>(); }), typeid(R).name());
};

/// A text that reads as R through its field list; R may add `bool IsSound() const` for what its fields must hold,
/// and `void Fit(FieldFit&)` for the range of each number (see FieldFit).
template <class R>
Soundness<std::string> Record() {
    return RecordFitting([](std::string_view text) -> std::optional<std::string> {
               const R record = FromJsonText<R>(text);
               if constexpr (requires { record.IsSound(); })
                   if (!record.IsSound())
                       throw JsonError("its fields hold what a sound record never does");
               if constexpr (requires(R& fitted, FieldFit& fit) { fitted.Fit(fit); })
                   return FittedRecord<R>(text);
               return std::nullopt;
           })
        .Describing(Soundness<std::string>::Described("record", RecordKind<R>::name));
}

/// The kinds whose every value is sound (a bool, an element), so they declare no Soundness: a text that reads as none
/// is damaged.
template <class T>
concept SoundByKind = std::same_as<T, bool> || std::same_as<T, ElementType>;

/// One value under one key of the preferences store; see docs/saves.md.
///
/// A member starts empty and gets its variable when the owner is created. Using an empty one throws.
///
///     SavedInt level;                                                            // in the class
///     level = SavedInt("Well" + id + "Level", 1, Within(1, mostLevel)).Persistent(); // in OnCreate
///
/// Copies share one variable. Two made apart on the same key do not see each other's writes until restored.
template <class T>
class Saved {
public:
    Saved() = default;
    /// Registers with the SavesManager, which must exist, and restores at once. An absent key gets the default written.
    /// A stored value that `sound` does not hold is warned of and set to the nearest it holds, now and at each read of
    /// the store.
    Saved(std::string key, T defaultValue, Soundness<T> sound, bool isAutoSave = true)
        requires(!SoundByKind<T>);
    explicit Saved(std::string key, T defaultValue = {}, bool isAutoSave = true)
        requires SoundByKind<T>;

    /// The value under `key` as such a variable would read it, warned of and mended alike, for a reader that must not
    /// register the key (a prestige would delete it).
    static T Peek(const std::string& key, T defaultValue, Soundness<T> sound)
        requires(!SoundByKind<T>);
    static T Peek(const std::string& key, T defaultValue = {})
        requires SoundByKind<T>;
    /// Checks and mends the value under `key` as such a variable would, without registering it; for a key that the
    /// run does not declare.
    static void CheckStored(const std::string& key, T defaultValue, std::optional<Soundness<T>> sound);

    /// Marks the key to outlast the next prestige.
    Saved Persistent() const;

    /// False until it has been given a variable.
    bool IsCreated() const { return variable != nullptr; }
    const std::string& Key() const;

    /// Never touches the store; a moment is fitted to the clock.
    T Value() const;
    /// Writes through while auto-save is on, even an unchanged value.
    void SetValue(T value);
    void Add(T amount)
        requires(std::is_arithmetic_v<T> && !std::same_as<T, bool>);

    void ForceSave();
    /// An absent key gives the default; a damaged value or a number that is not finite is warned of and gives the
    /// default too, and a damaged record is set aside.
    void ForceRestore();
    /// Deletes the key and goes back to the default.
    void Reset();

    void EnableAutoSave();
    void DisableAutoSave();

private:
    class Variable;

    Variable& Get() const;
    void Make(std::string key, T defaultValue, std::optional<Soundness<T>> sound, bool isAutoSave);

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
/// A stored name that is no element is damaged.
using SavedElementType = Saved<ElementType>;
