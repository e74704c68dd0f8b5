/*
 * Keeps single values of the game in Preferences, each under its key, and mends those that do not
 * read or do not fit. A Saved<T> is a handle to a shared Variable, which registers with the
 * SavesManager, restores its key if there is one, and writes on each change while auto-save is on.
 * A Soundness decides what a stored value may be. It can also describe itself as JSON, from which
 * CheckOf rebuilds the same check for a key that nothing has declared in this run.
 */
#include "game/core/saves/SavedVar.h"

#include "engine/base/Global.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/base/Text.h"
#include "engine/base/Time.h"
#include "engine/data/JsonRecord.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Scene.h"
#include "game/core/saves/SavesManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <unordered_set>

namespace {

/// The texts' soundness that a description can name, known from the program's start; a function-local static, since
/// they make themselves known as the program's statics are made.
std::unordered_map<std::string, Soundness<std::string> (*)(const Json&)>& KnownTexts() {
    static std::unordered_map<std::string, Soundness<std::string> (*)(const Json&)> texts;
    return texts;
}

// Nothing for a name that was not made known, which leaves the key without a check instead of
// judging it by a wrong rule.
std::optional<Soundness<std::string>> KnownText(const std::string& name, const Json& detail) {
    const auto found = KnownTexts().find(name);
    return found != KnownTexts().end() ? std::optional(found->second(detail)) : std::nullopt;
}

// The text forms below are the save format.

template <class T>
std::optional<T> FromText(std::string_view text);

std::string ToText(bool value) {
    return value ? "True" : "False";
}

template <>
std::optional<bool> FromText(std::string_view text) {
    // Spaces around the word and the case of its letters do not matter: ' TRUE ' reads as true,
    // while '1' or 'yes' gives nothing and so counts as damaged.
    const auto spells = [word = Strings::Trim(text)](std::string_view expected) {
        return std::ranges::equal(word, expected, {}, [](unsigned char letter) { return std::tolower(letter); });
    };
    return spells("true") || spells("false") ? std::optional(spells("true")) : std::nullopt;
}

std::string ToText(std::int64_t value) {
    return std::to_string(value);
}

template <>
std::optional<std::int64_t> FromText(std::string_view text) {
    return Text::ParseLong(text);
}

std::string ToText(double value) {
    return Text::General(value);
}

template <>
std::optional<double> FromText(std::string_view text) {
    return Text::ParseDouble(text);
}

std::string ToText(Vec3 value) {
    return ToJsonText(value);
}

template <>
std::optional<Vec3> FromText(std::string_view text) {
    try {
        const Json json = Json::Parse(text);
        // JSON that parses but is no object, such as a bare number, counts as damaged too.
        return json.IsObject() ? std::optional(FromJson<Vec3>(json)) : std::nullopt;
    } catch (const JsonError&) {
        return std::nullopt;
    }
}

std::string ToText(ElementType value) {
    return EnumName(value);
}

/// Its name, or the number of a member as an older save may hold; anything else is damaged.
template <>
std::optional<ElementType> FromText(std::string_view text) {
    // A number that is no member is damaged at once and is not tried as a name. The range is
    // checked before the cast, so a large number cannot wrap round to a real member.
    if (const auto number = Text::ParseLong(text); number && std::in_range<int>(*number))
        return IsEnumMember(static_cast<ElementType>(*number)) ? std::optional(static_cast<ElementType>(*number))
                                                               : std::nullopt;
    return ParseEnum<ElementType>(Strings::Trim(text));
}

// A missing key gives the fallback, and a key whose value does not read gives nothing.
// ForceRestore relies on the difference: the second is warned of and repaired, the first is not.
template <class T>
std::optional<T> Read(const std::string& key, const T& fallback) {
    if (!Preferences::HasKey(key))
        return fallback;
    if constexpr (std::same_as<T, int>)
        return Preferences::FindInt(key);
    else if constexpr (std::same_as<T, float>)
        return Preferences::FindFloat(key);
    else if constexpr (std::same_as<T, std::string>)
        return Preferences::GetString(key, fallback);
    else
        return FromText<T>(Preferences::GetString(key, ToText(fallback)));
}

// Kinds without fractions are finite by nature. ForceRestore asks this before the soundness, so
// the fitting does not have to deal with NaN or infinity from a stored value.
template <class T>
bool IsFinite(const T& value) {
    if constexpr (std::is_floating_point_v<T>)
        return std::isfinite(value);
    else if constexpr (std::same_as<T, Vec3>)
        return std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z);
    else
        return true;
}

/// The value as a warning quotes it.
template <class T>
std::string Shown(const T& value) {
    if constexpr (std::same_as<T, std::string>)
        return value;
    else if constexpr (std::same_as<T, int>)
        return std::to_string(value);
    else if constexpr (std::same_as<T, float>)
        return Text::General(value);
    else
        return ToText(value);
}

// Must split the kinds just as Read does: int, float and text go in as they are, and the rest go
// through ToText, so a bool is stored as the text 'True' or 'False'.
template <class T>
void Write(const std::string& key, const T& value) {
    if constexpr (std::same_as<T, int>)
        Preferences::SetInt(key, value);
    else if constexpr (std::same_as<T, float>)
        Preferences::SetFloat(key, value);
    else if constexpr (std::same_as<T, std::string>)
        Preferences::SetString(key, value);
    else
        Preferences::SetString(key, ToText(value));
}

/// The kind of a value as a description tells it; the names are the save format.
template <class T>
constexpr std::string_view KindName() {
    // A kind without a branch would be called a point, so a new one needs its name here and its
    // case in CheckOf.
    if constexpr (std::same_as<T, int>)
        return "int";
    else if constexpr (std::same_as<T, float>)
        return "float";
    else if constexpr (std::same_as<T, std::string>)
        return "text";
    else if constexpr (std::same_as<T, bool>)
        return "bool";
    else if constexpr (std::same_as<T, std::int64_t>)
        return "long";
    else if constexpr (std::same_as<T, double>)
        return "double";
    else if constexpr (std::same_as<T, ElementType>)
        return "element";
    else
        return "point";
}

/// Reads what Shown writes.
template <class T>
std::optional<T> FromShown(std::string_view text) {
    if constexpr (std::same_as<T, std::string>) {
        return std::string(text);
    } else if constexpr (std::same_as<T, int>) {
        // Parsed as 64 bits first, so that '3000000000' gives nothing instead of a wrapped int.
        const auto number = Text::ParseLong(text);
        return number && std::in_range<int>(*number) ? std::optional(static_cast<int>(*number)) : std::nullopt;
    } else if constexpr (std::same_as<T, float>) {
        const auto number = Text::ParseDouble(text);
        return number ? std::optional(static_cast<float>(*number)) : std::nullopt;
    } else {
        return FromText<T>(text);
    }
}

template <class T>
T NumberOf(const Json& number) {
    // Whole numbers are checked against the range of T, and a bound that does not fit throws,
    // which CheckOf turns into no check at all.
    if constexpr (std::is_integral_v<T>) {
        const std::int64_t whole = number.AsInteger();
        if (!std::in_range<T>(whole))
            throw JsonError("a bound beyond its kind");
        return static_cast<T>(whole);
    } else {
        return static_cast<T>(number.AsDouble());
    }
}

/// The soundness that `described` (Soundness::Description) tells for a value of kind T; nothing when this build does
/// not know it. Throws JsonError for a description that does not read.
template <class T>
std::optional<Soundness<T>> SoundnessFrom(const Json& described) {
    // A description is an object with one member, whose name is the rule and whose value is its
    // detail: {"within":[1,50]} on an int gives Within(1, 50).
    if (!described.IsObject() || described.Members().size() != 1)
        return std::nullopt;
    const auto& [kind, detail] = described.Members().front();
    // A bool is arithmetic to the language but has no range, so it is kept out.
    if constexpr (std::is_arithmetic_v<T> && !std::same_as<T, bool>) {
        if (kind == "within" && detail.Items().size() == 2)
            return Soundness<T>(Within(NumberOf<T>(detail.Items()[0]), NumberOf<T>(detail.Items()[1])));
    }
    if constexpr (std::same_as<T, int>) {
        if (kind == "member") {
            std::unordered_set<int> members;
            for (const Json& member : detail.Items())
                members.insert(NumberOf<int>(member));
            return Soundness<int>(
                [members](const int& held, const int& fallback) -> std::optional<int> {
                    // A soundness answers nothing for a value that may stay, and otherwise the
                    // value to put in its place.
                    return members.contains(held) ? std::nullopt : std::optional(fallback);
                },
                false, false, described.ToText());
        }
    }
    if constexpr (std::same_as<T, std::int64_t>) {
        if (kind == "stamp")
            return Stamp(detail.AsInteger());
    }
    if constexpr (std::same_as<T, int> || std::same_as<T, std::int64_t>) {
        if (kind == "unixstamp")
            return UnixStamp<T>(NumberOf<T>(detail));
    }
    if constexpr (std::same_as<T, std::string>) {
        if (kind == "oneof") {
            std::vector<std::string> words;
            for (const Json& word : detail.Items())
                words.push_back(word.AsString());
            return OneOf(std::move(words));
        }
        if (kind == "record")
            return KnownText(detail.AsString(), Json());
        if (kind == "named" && detail.Items().size() == 2)
            return KnownText(detail.Items()[0].AsString(), detail.Items()[1]);
        if (kind == "any")
            return AnyText();
    }
    if constexpr (std::same_as<T, Vec3>) {
        // Three numbers for the first corner, then three for the second.
        if (kind == "within" && detail.Items().size() == 6) {
            const auto& at = detail.Items();
            return Soundness<Vec3>(Within(Vec3(at[0].AsFloat(), at[1].AsFloat(), at[2].AsFloat()),
                                          Vec3(at[3].AsFloat(), at[4].AsFloat(), at[5].AsFloat())));
        }
    }
    return std::nullopt;
}

template <class T>
std::function<void(const std::string&)> CheckAs(const Json& described) {
    // The default is stored as Shown wrote it. If it no longer reads as a T there is nothing to
    // fall back on, so the key gets no check.
    const std::optional<T> fallback = FromShown<T>(described["default"].AsString());
    if (!fallback)
        return {};
    std::optional<Soundness<T>> sound;
    // Kinds that are sound by their kind carry no rule. For the others an unknown rule means no
    // check, so that a value is not changed by a guess.
    if constexpr (!SoundByKind<T>) {
        sound = SoundnessFrom<T>(described["sound"]);
        if (!sound)
            return {};
    }
    // Holds copies, since the function is called after the parsed description is gone.
    return [fallback = *fallback, sound](const std::string& key) { Saved<T>::CheckStored(key, fallback, sound); };
}

/// The scene being created, or the island whose hook makes the value after its creation: its list of keys must have
/// what it saves, though the location is the active scene by then.
Ref<Scene> HomeScene() {
    const Ref<Scene> active = Scenes::Active();
    const Ref<Scene> calling = Scenes::Calling();
    return calling && active && calling->Within().Get() == active.Get() ? calling : active;
}

/// The keys warned of in this start.
Global<std::unordered_set<std::string>> warnedKeys;

/// Says once a start what became of the value under `key`; the run makes no copy of the save.
void WarnOnce(const std::string& key, std::string_view message) {
    // Noted before the test for a repeated key, so a repair counts even when its warning is left
    // out.
    Preferences::NoteRepair();
    if (warnedKeys->insert(key).second)
        Log::Warning("{}", message);
}

} // namespace

bool SavedVar::KnowText(std::string name, Soundness<std::string> (*make)(const Json& detail)) {
    // A name made known twice keeps the later maker.
    KnownTexts().insert_or_assign(std::move(name), make);
    return true;
}

NamedSoundness::NamedSoundness(std::string name, Make make) : name(std::move(name)), make(make) {
    // Read through this, as the parameter of the same name has already been moved from.
    SavedVar::KnowText(this->name, make);
}

// The description holds the name and the detail, which is what the 'named' rule in SoundnessFrom
// needs to call the same maker again.
Soundness<std::string> NamedSoundness::operator()(const Json& detail) const {
    return make(detail).Describing(Soundness<std::string>::Described("named", Json::Array({Json(name), detail})));
}

// Gives an empty function when the kind or the rule is unknown, or when the description does not
// read; the caller must test it before the call.
std::function<void(const std::string&)> SavedVar::CheckOf(std::string_view description) {
    try {
        const Json described = Json::Parse(description);
        const std::string& kind = described["kind"].AsString();
        if (kind == "int")
            return CheckAs<int>(described);
        if (kind == "float")
            return CheckAs<float>(described);
        if (kind == "text")
            return CheckAs<std::string>(described);
        if (kind == "bool")
            return CheckAs<bool>(described);
        if (kind == "long")
            return CheckAs<std::int64_t>(described);
        if (kind == "double")
            return CheckAs<double>(described);
        if (kind == "point")
            return CheckAs<Vec3>(described);
        if (kind == "element")
            return CheckAs<ElementType>(described);
    } catch (const std::exception&) {
        // A description of a later build, or damaged: the key is checked when its owner declares it.
    }
    return {};
}

bool SavedVar::Exist(const std::string& key) {
    return Preferences::HasKey(key);
}

void SavedVar::WarnUnsound(const std::string& key, std::string_view held, std::string_view fitting) {
    WarnOnce(key, fmt::format("The saved '{}' holds {}, which a sound save never does; it is {}", key, held, fitting));
}

void SavedVar::WarnDamaged(const std::string& key, std::string_view message) {
    WarnOnce(key, message);
}

void SavedVar::WarnDamaged(const std::string& key, std::string_view held, std::string_view now) {
    constexpr std::size_t longest = 80;
    // A text of 81 bytes is cut to its first 80 with dots after them, so that a long record does
    // not flood the log.
    const std::string shown = held.size() > longest ? fmt::format("{}...", held.substr(0, longest)) : std::string(held);
    WarnOnce(key, fmt::format("The saved value of '{}' is damaged, as it holds '{}'; it is {}", key, shown, now));
}

Soundness<std::int64_t> Stamp(std::int64_t ahead) {
    return Soundness<std::int64_t>(
        [ahead](const std::int64_t& held, const std::int64_t&) -> std::optional<std::int64_t> {
            // An allowance below zero counts as zero, so the present moment itself is always
            // allowed.
            const std::int64_t latest = Clock::UtcNow() + std::max<std::int64_t>(ahead, 0);
            if (held < 0)
                return 0;
            // The slack widens the test but not the result: a moment slightly past the latest is
            // left alone, and one beyond the slack is set back to the latest itself.
            return held > latest + clockSlack * Clock::second ? std::optional(latest) : std::nullopt;
        },
        false, true, Soundness<std::int64_t>::Described("stamp", Json(ahead)));
}

Soundness<std::string> AnyText() {
    // Holds every text sound, yet still has a description: with an empty one Variable::Description
    // would return nothing, and the key could not be checked in a run that does not declare it.
    return Soundness<std::string>([](const std::string&, const std::string&) { return std::optional<std::string>(); },
                                  false, false, Soundness<std::string>::Described("any", Json::Array()));
}

Soundness<std::string> OneOf(std::vector<std::string> words) {
    // Built before the words are moved into the function below, which leaves the vector empty.
    Json described = Json::Array();
    for (const std::string& word : words)
        described.Add(word);
    return Soundness<std::string>(
        [words = std::move(words)](const std::string& held, const std::string& fallback) -> std::optional<std::string> {
            return std::ranges::find(words, held) != words.end() ? std::nullopt : std::optional(fallback);
        },
        false, false, Soundness<std::string>::Described("oneof", std::move(described)));
}

Soundness<std::string> RecordRead(std::function<void(std::string_view)> read) {
    // The reader reports a bad record by throwing, which RecordFitting turns into the default. A
    // normal return means that the record stays as it is.
    return RecordFitting([read = std::move(read)](std::string_view text) -> std::optional<std::string> {
        read(text);
        return std::nullopt;
    });
}

Soundness<std::string> RecordFitting(std::function<std::optional<std::string>(std::string_view)> fit) {
    return Soundness<std::string>(
        [fit = std::move(fit)](const std::string& held, const std::string& fallback) -> std::optional<std::string> {
            try {
                std::optional<std::string> fitting = fit(held);
                // The default is what a record that does not read becomes, so a fitted one never is.
                return fitting && *fitting == fallback ? std::nullopt : fitting;
            } catch (const std::exception&) {
                return fallback;
            }
        },
        true);
}

void FieldFit::Note(std::string_view name, std::string_view held, std::string_view fitting) {
    // Collects the changes in one line: 'gold' from -5 to 0 and then 'level' from 99 to 50,
    // without a prefix, gives 'gold -5 is 0, level 99 is 50'.
    changes += fmt::format("{}{}{} {} is {}", changes.empty() ? "" : ", ", prefix, name, held, fitting);
}

// Replaces the named fields and keeps the rest: {"a":1,"b":9} with {"b":5} becomes {"a":1,"b":5}.
// A text that does not parse throws, and inside a RecordFitting function that means the default.
std::string WithFittedFields(std::string_view text, const Json& fields) {
    Json record = Json::Parse(text);
    for (const auto& [name, value] : fields.Members())
        record.Set(name, value);
    return record.ToText();
}

// The state behind a Saved<T>, shared by the copies of that handle, so a change through one is
// seen by the others. Peek and CheckStored make one for a moment without registering it.
template <class T>
class Saved<T>::Variable final : public ISavedVar {
public:
    // Members are made in the order in which they are declared, not in the order of this list. The
    // value must stay declared above defaultValue, as it copies the argument that defaultValue
    // then moves away.
    Variable(std::string key, T defaultValue, std::optional<Soundness<T>> sound, bool isAutoSave)
        : value(defaultValue),
          isAutoSave(isAutoSave),
          sound(std::move(sound)),
          key(std::move(key)),
          defaultValue(std::move(defaultValue)) {}

    const std::string& Key() const override { return key; }
    const Ref<Scene>& Home() const override { return home; }

    void ForceSave() override {
        // A key that the manager has retired for this home is not written. Without a manager,
        // which only Peek and CheckStored let pass, the write goes ahead.
        if (!manager || !manager->IsRetired(home, key))
            Write(key, value);
    }

    void ForceRestore() override {
        // Three ends: a value that does not read becomes the default, one that is not finite does
        // too, and one that reads is kept as far as Fit allows.
        auto stored = Read(key, defaultValue);
        if (!stored) {
            // The warning quotes the raw stored text, so it must come before SaveRepair writes
            // over it.
            SavedVar::WarnDamaged(key, Preferences::GetString(key), Shown(defaultValue));
            value = defaultValue;
            SaveRepair();
        } else if (!IsFinite(*stored)) {
            SavedVar::WarnUnsound(key, Shown(*stored), Shown(defaultValue));
            value = defaultValue;
            SaveRepair();
        } else {
            value = std::move(*stored);
            Fit();
        }
    }

    /// So that the next run finds a sound save; a variable that is written only when its owner says is left alone.
    void SaveRepair() {
        if (isAutoSave)
            ForceSave();
    }

    /// Sets a value that the declaration does not hold sound to the nearest that it does.
    void Fit() {
        if (!sound)
            return;
        std::optional<T> fitting = sound->Fitting(value, defaultValue);
        if (!fitting)
            return;
        // A record that does not read becomes the default; one that reads with a number out of range, the nearest.
        if (sound->IsRecord() && *fitting == defaultValue) {
            SetAside();
            return;
        }
        // Both values are quoted before the new one is moved into place.
        SavedVar::WarnUnsound(key, Shown(value), Shown(*fitting));
        value = std::move(*fitting);
        SaveRepair();
    }

    /// Keeps a record that cannot be read under a key of its own, for whoever mends the save, and leaves its key
    /// empty as if it had never been made.
    void SetAside() {
        // Records are texts, so for other kinds this does nothing.
        if constexpr (std::same_as<T, std::string>) {
            if (isAutoSave && (!manager || !manager->IsRetired(home, key))) {
                std::string aside;
                // The first free number is taken, so an earlier damaged record is never
                // overwritten: with 'key.damaged-1' in use, this one goes to 'key.damaged-2'.
                for (int number = 1; aside.empty() || Preferences::HasKey(aside); ++number)
                    aside = fmt::format("{}.damaged-{}", key, number);
                // Copied before the key is deleted, so that at each step the record is held under
                // at least one name.
                Preferences::SetString(aside, value);
                Preferences::DeleteKey(key);
                WarnOnce(key, fmt::format("The saved record '{}' is damaged; it is kept as '{}'", key, aside));
            } else {
                WarnOnce(key, fmt::format("The saved record '{}' is damaged", key));
            }
            // Done in both cases, so the owner never gets the damaged text, even where the stored
            // one is left alone.
            value = defaultValue;
        }
    }

    /// A moment checked against the clock when it is read.
    void FitToClock() {
        if (sound && sound->FollowsClock())
            Fit();
    }

    // The default is not written back, so the key stays absent until the next save.
    void Reset() override {
        Preferences::DeleteKey(key);
        value = defaultValue;
    }

    std::string Description() const override {
        // Empty where a later run could not rebuild the check: a soundness that does not describe
        // itself, or a kind that needs one and was given none.
        if (sound ? sound->Description().empty() : !SoundByKind<T>)
            return {};
        // The rule goes in before the closing brace: {"kind":"int","default":"1"} becomes
        // {"kind":"int","default":"1","sound":{"within":[1,50]}}.
        std::string described = Json::Object({{"kind", KindName<T>()}, {"default", Shown(defaultValue)}}).ToText();
        // Every key of a location has one at its start, so the declaration's own text goes in as it is.
        if (sound)
            described.insert(described.size() - 1, ",\"sound\":" + sound->Description());
        return described;
    }

    T value;
    bool isAutoSave;
    std::optional<Soundness<T>> sound;
    const Ref<SavesManager> manager = SavesManager::Instance();

private:
    const std::string key;
    const T defaultValue;
    // Fixed when the variable is made, so one made after the scene has changed belongs to the new
    // scene.
    const Ref<Scene> home = HomeScene();
};

template <class T>
Saved<T>::Saved(std::string key, T defaultValue, Soundness<T> sound, bool isAutoSave)
    requires(!SoundByKind<T>)
{
    Make(std::move(key), std::move(defaultValue), std::move(sound), isAutoSave);
}

template <class T>
Saved<T>::Saved(std::string key, T defaultValue, bool isAutoSave)
    requires SoundByKind<T>
{
    Make(std::move(key), std::move(defaultValue), std::nullopt, isAutoSave);
}

template <class T>
void Saved<T>::Make(std::string key, T defaultValue, std::optional<Soundness<T>> sound, bool isAutoSave) {
    // The manager is looked up by the Variable itself, so the test for it comes after.
    // Registration comes before the restore, which may already write a repair.
    variable = std::make_shared<Variable>(std::move(key), std::move(defaultValue), std::move(sound), isAutoSave);
    if (!variable->manager)
        throw std::logic_error(fmt::format("The saved variable '{}' needs a SavesManager in the scene", Key()));
    variable->manager->RegisterVariable(variable);
    // A new key is written with its default at once, except for a record, whose key stays absent
    // until it is first saved.
    if (SavedVar::Exist(Key()))
        ForceRestore();
    else if (isAutoSave && !(variable->sound && variable->sound->IsRecord()))
        ForceSave();
}

template <class T>
T Saved<T>::Peek(const std::string& key, T defaultValue, Soundness<T> sound)
    requires(!SoundByKind<T>)
{
    // Made with auto-save on, so that a damaged or unsound value is repaired in the save as well
    // as in the result. A missing key gives the default and writes nothing.
    Variable unregistered(key, std::move(defaultValue), std::move(sound), true);
    if (SavedVar::Exist(key))
        unregistered.ForceRestore();
    return unregistered.value;
}

template <class T>
T Saved<T>::Peek(const std::string& key, T defaultValue)
    requires SoundByKind<T>
{
    Variable unregistered(key, std::move(defaultValue), std::nullopt, true);
    if (SavedVar::Exist(key))
        unregistered.ForceRestore();
    return unregistered.value;
}

template <class T>
void Saved<T>::CheckStored(const std::string& key, T defaultValue, std::optional<Soundness<T>> sound) {
    // Runs the restore for its repairs and warnings alone; the value is dropped.
    Variable unregistered(key, std::move(defaultValue), std::move(sound), true);
    if (SavedVar::Exist(key))
        unregistered.ForceRestore();
}

template <class T>
auto Saved<T>::Get() const -> Variable& {
    // A Saved<T> made without a key holds no variable until its owner assigns one.
    if (!variable)
        throw std::logic_error("Used a saved variable before its owner created it");
    return *variable;
}

// The returned handle shares the same variable, so the call can end a declaration, as in prestige
// = SavedInt(...).Persistent().
template <class T>
Saved<T> Saved<T>::Persistent() const {
    Get().manager->MarkPersistent(Key());
    return *this;
}

template <class T>
const std::string& Saved<T>::Key() const {
    return Get().Key();
}

template <class T>
T Saved<T>::Value() const {
    Variable& held = Get();
    // So a read can change the value and write it: a stamp too far ahead is set back here when the
    // clock has been turned back during the run.
    held.FitToClock();
    return held.value;
}

template <class T>
void Saved<T>::SetValue(T value) {
    // The soundness is not asked here; a value outside it stays until the next restore, or the
    // next read for one that follows the clock.
    Get().value = std::move(value);
    if (variable->isAutoSave)
        ForceSave();
}

// Whole numbers stop at the end of their range: an int at 2147483647 plus 5 stays there, and the
// sign of the amount picks which end. Fractions are simply added.
template <class T>
void Saved<T>::Add(T amount)
    requires(std::is_arithmetic_v<T> && !std::same_as<T, bool>)
{
    T sum{};
    if constexpr (std::is_integral_v<T>) {
        // A damaged save may hold a counter at the end of its range.
        if (__builtin_add_overflow(Value(), amount, &sum))
            sum = amount > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    } else {
        sum = Value() + amount;
    }
    SetValue(sum);
}

template <class T>
void Saved<T>::ForceSave() {
    Get().ForceSave();
}

template <class T>
void Saved<T>::ForceRestore() {
    Get().ForceRestore();
}

template <class T>
void Saved<T>::Reset() {
    Get().Reset();
}

template <class T>
void Saved<T>::EnableAutoSave() {
    // Does not write the value held now; the next SetValue does, or a ForceSave.
    Get().isAutoSave = true;
}

template <class T>
void Saved<T>::DisableAutoSave() {
    Get().isAutoSave = false;
}

// The templates are defined in this file, so a kind used elsewhere must be listed here or the
// program does not link.
template class Saved<int>;
template class Saved<float>;
template class Saved<std::string>;
template class Saved<bool>;
template class Saved<std::int64_t>;
template class Saved<double>;
template class Saved<Vec3>;
template class Saved<ElementType>;
