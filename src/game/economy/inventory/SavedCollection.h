#pragma once

#include "engine/base/Enum.h"
#include "game/core/saves/SavedVar.h"
#include "game/economy/StoredRecord.h"

#include <map>
#include <set>

/// Things of one kind that outlast a prestige, each saved as a text under a prefix and its id. Ids are never reused.
template <class T>
class SavedCollection {
public:
    using Map = std::map<int, std::shared_ptr<T>>;

    SavedCollection(std::string counterKey, std::string prefix)
        : counterKey(std::move(counterKey)), prefix(std::move(prefix)) {}

    /// Calls `read(id, text)` for each stored record, then `restored(thing)` unless that threw; a record that it
    /// throws for is set aside. Before, `fit(id, text)` gives the nearest sound text of a record that reads but holds
    /// a number out of its range, which is written back, or nothing when it is sound.
    void Restore(auto read, auto restored, auto fit) {
        nextId = SavedInt(counterKey, 0, Within(0, mostRecordId)).Persistent();
        const std::vector<std::int64_t> ids = StoredRecordIds(prefix);
        RepairNextId(nextId, ids);
        check = [read, fit](int id, std::string_view text) -> std::optional<std::string> {
            (void)read(id, text);
            return fit(id, text);
        };
        for (const std::int64_t longId : ids) {
            const int id = static_cast<int>(longId);
            const auto record = Record(id);
            if (const auto thing = ReadStoredRecord(record, [&](std::string_view text) { return read(id, text); })) {
                things.emplace(id, *thing);
                records.emplace(id, record);
                restored(*thing);
            }
        }
    }

    const Map& All() const { return things; }
    int NextId() const { return nextId.Value(); }

    /// Keeps `thing` under NextId.
    void Add(std::shared_ptr<T> thing, std::string text) {
        const int id = NextId();
        nextId.Add(1);
        things.emplace(id, std::move(thing));
        records.emplace(id, Record(id)).first->second.SetValue(std::move(text));
    }

    /// Does nothing for a thing that is not kept, so one that a window still shows cannot come back.
    void Save(int id, const T& thing, std::string text) {
        if (const auto found = things.find(id); found != things.end() && found->second.get() == &thing)
            records.at(id).SetValue(std::move(text));
    }

    /// Throws for an id that is not kept.
    void Remove(int id) {
        records.at(id).Reset();
        records.erase(id);
        things.erase(id);
    }

    void Clear() {
        while (!things.empty())
            Remove(things.begin()->first);
    }

private:
    std::string Key(int id) const { return prefix + std::to_string(id); }
    SavedString Record(int id) const {
        return SavedString(Key(id), {},
                           RecordFitting([check = check, id](std::string_view text) -> std::optional<std::string> {
                               return check ? check(id, text) : std::nullopt;
                           }))
            .Persistent();
    }

    std::string counterKey;
    std::string prefix;
    SavedInt nextId;
    /// Throws for a text that reads as no thing, and fits one that does.
    std::function<std::optional<std::string>(int, std::string_view)> check;
    Map things;
    std::map<int, SavedString> records;
};

/// The members of an enumeration that the player has ever owned, saved by name under a prefix and 0, 1, 2...
template <NamedEnum E>
class SavedUnlocks {
public:
    explicit SavedUnlocks(std::string prefix) : prefix(std::move(prefix)) {}

    /// A name that is no member is set aside and unlocks nothing.
    void Restore() {
        for (const std::int64_t id : StoredRecordIds(prefix)) {
            recordCount = static_cast<int>(id);
            if (const auto member = ParseEnum<E>(OpenNext().Value()))
                members.insert(*member);
        }
    }

    const std::set<E>& All() const { return members; }

    /// True the first time.
    bool Unlock(E member) {
        if (!members.insert(member).second)
            return false;
        OpenNext().SetValue(EnumName(member));
        return true;
    }

private:
    std::string NextKey() const { return prefix + std::to_string(recordCount); }

    SavedString OpenNext() {
        const auto record = SavedString(NextKey(), {}, RecordRead([](std::string_view name) {
                                            if (!ParseEnum<E>(name))
                                                throw std::invalid_argument("no member has this name");
                                        }))
                                .Persistent();
        ++recordCount;
        return record;
    }

    std::string prefix;
    int recordCount = 0;
    std::set<E> members;
};
